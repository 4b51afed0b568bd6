#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/editor_command.h"

namespace jaskhost
{

struct ParameterSetting
{
  std::string name;
  double value = 0.0;
};

struct SweepSetting
{
  std::string name;
  double from = 0.0;
  double to = 0.0;
};

struct RenderOptions
{
  std::string input;
  std::string output;
  int blockSize = 512;
  std::vector<ParameterSetting> settings;
  std::vector<SweepSetting> sweeps;
  double tailSeconds = 0.0;
  std::optional<std::string> stateIn;
  std::optional<std::string> stateOut;
  bool masterBypass = false;
};

struct Command
{
  enum class Kind
  {
    Help,
    Describe,
    Render,
    Demo,
    StateShow,
    Editor
  };
  Kind kind = Kind::Help;
  std::string modulePath;
  bool json = false;
  RenderOptions render;
  std::string demoOutput = "jask-demo.wav";
  std::string stateFile;
  EditorOptions editor;
  // For Help: the usage to print, and the command it is for ("" for the whole host).
  std::string helpText;
  std::string helpCommand;
};

// Reads the arguments after the program name; raises HostError with a message for the user
// on anything it does not understand.
Command ParseCommandLine(const std::vector<std::string>& arguments,
                         const std::string& defaultModulePath);

// A decimal number that fills the whole text and is finite; HostError naming `what` otherwise.
double ParseNumber(const std::string& text, const std::string& what);

// "NAME=VALUE", "NAME:AMOUNT": split at the last mark, since no number holds one; both sides
// must be there. HostError naming the option and its form otherwise.
std::pair<std::string, std::string> SplitAtMark(const std::string& text, char mark,
                                                const std::string& option, const char* form);

} // namespace jaskhost
