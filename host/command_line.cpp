#include "host/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include "host/host_error.h"

namespace jaskhost
{

namespace
{

constexpr int kMaxBlockSize = 65536;
constexpr double kMaxTailSeconds = 3600.0;
// The mouse's positions travel in 16-bit fields, so no screen is wider than this.
constexpr double kMaxScreenPixels = 32767.0;
// A wheel message carries its turn in a 16-bit field, 120 to the notch.
constexpr double kMaxWheelNotches = 273.0;

// The text of a decimal number, checked before CLI11 converts it: its own conversion would
// take hexadecimal, octal, "nan" and "inf".
const CLI::Validator kDecimal(
    [](std::string& text)
    {
      try
      {
        ParseNumber(text, "the value");
      }
      catch (const HostError& error)
      {
        return std::string(error.what());
      }
      return std::string();
    },
    "", "decimal");

const CLI::Validator kWholeNumber(
    [](std::string& text)
    {
      if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return "wants a whole number, not \"" + text + "\"";
      // Without its leading zeros, so that CLI11 does not read it as octal.
      text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
      if (text.size() > 9)
        return "wants a whole number, not \"" + text + "\"";
      return std::string();
    },
    "", "whole");

// A range check whose limits the option's own help already states.
template <typename T> CLI::Validator Within(T least, T most)
{
  return CLI::Range(least, most).description("");
}

double Amount(const std::string& text, const std::string& what, double limit)
{
  const double value = ParseNumber(text, what);
  if (std::fabs(value) > limit)
    throw HostError(what + " is " + text + "; it can be at most " +
                    std::to_string(static_cast<int>(limit)) + " either way");
  return value;
}

// The editor's gestures run in the order given, whatever option each is: CLI11 keeps every
// option's values apart, and its parse order says how they interleave.
struct GestureOption
{
  EditorGesture::Kind kind;
  std::vector<std::string> values;
  std::size_t next = 0;
};

EditorGesture ReadGesture(const std::string& option, GestureOption& source)
{
  EditorGesture gesture;
  gesture.kind = source.kind;
  if (gesture.kind == EditorGesture::Kind::Shift)
    return gesture;
  const std::string& text = source.values.at(source.next++);
  switch (gesture.kind)
  {
    case EditorGesture::Kind::Drag:
    case EditorGesture::Kind::DragHold:
    case EditorGesture::Kind::Wheel:
    {
      const auto [name, amount] = SplitAtMark(text, ':', option, "NAME:AMOUNT");
      gesture.name = name;
      if (gesture.kind == EditorGesture::Kind::Wheel)
      {
        gesture.y = Amount(amount, option + " " + name, kMaxWheelNotches);
        if (gesture.y != std::floor(gesture.y))
          throw HostError(option + " wants a whole number of notches, not " + amount);
      }
      else
        gesture.y = Amount(amount, option + " " + name, kMaxScreenPixels);
      break;
    }
    case EditorGesture::Kind::Click: gesture.name = text; break;
    case EditorGesture::Kind::ResizeDrag:
    {
      const auto [dx, dy] = SplitAtMark(text, ':', option, "DX:DY");
      gesture.x = Amount(dx, option + " DX", kMaxScreenPixels);
      gesture.y = Amount(dy, option + " DY", kMaxScreenPixels);
      break;
    }
    case EditorGesture::Kind::HostSet:
    {
      const auto [name, value] = SplitAtMark(text, '=', option, "NAME=VALUE");
      gesture.name = name;
      gesture.y = ParseNumber(value, "the value of " + name);
      break;
    }
    case EditorGesture::Kind::Shift: break;
  }
  return gesture;
}

bool EndsWithPng(const std::string& path)
{
  if (path.size() < 4)
    return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".png";
}

} // namespace

double ParseNumber(const std::string& text, const std::string& what)
{
  if (text.empty())
    throw HostError(what + " is empty");
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value) ||
      text.find_first_of("xXnNiI") != std::string::npos)
    throw HostError(what + " is not a number: \"" + text + "\"");
  return value;
}

std::pair<std::string, std::string> SplitAtMark(const std::string& text, char mark,
                                                const std::string& option, const char* form)
{
  const std::size_t at = text.rfind(mark);
  if (at == std::string::npos || at == 0 || at + 1 == text.size())
    throw HostError(option + " wants " + form + ", not \"" + text + "\"");
  return {text.substr(0, at), text.substr(at + 1)};
}

Command ParseCommandLine(const std::vector<std::string>& arguments,
                         const std::string& defaultModulePath)
{
  Command command;
  command.modulePath = defaultModulePath;
  RenderOptions& render = command.render;
  EditorOptions& editor = command.editor;

  CLI::App app("Loads the plug-in module as an AAX host would and drives it.", "jask-host");
  app.fallthrough();
  // CLI11 on Windows would take "/name" for an option; here it is a path on every system.
  app.allow_windows_style_options(false);
  app.add_option("--module", command.modulePath, "the plug-in module to load, a file path")
      ->type_name("PATH")
      ->capture_default_str();

  CLI::App* describe = app.add_subcommand(
      "describe", "what the module registers, and the parameters of an instance");
  describe->add_flag("--json", command.json, "print the same as one JSON object");

  CLI::App* renderCommand = app.add_subcommand("render", "run an audio file through the plug-in");
  renderCommand->add_option("IN", render.input, "the audio file to read")->required();
  renderCommand->add_option("OUT", render.output, "the audio file to write")->required();
  renderCommand->add_option("--block", render.blockSize, "frames per block, 1 to 65536")
      ->type_name("N")
      ->transform(kWholeNumber)
      ->check(Within(1, kMaxBlockSize))
      ->capture_default_str();
  // Numbers are read by ParseNumber, as strtod reads them; CLI11 would go through long double.
  std::string tailText;
  std::string scaleText;
  std::vector<std::string> sets;
  renderCommand
      ->add_option("--set", sets,
                   "set a parameter to a value in its unit, e.g. \"Decay Time=3\"; once per "
                   "parameter")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  std::vector<std::string> sweeps;
  renderCommand
      ->add_option("--automate", sweeps,
                   "sweep a parameter from one value to another over the file")
      ->type_name("NAME=FROM:TO")
      ->allow_extra_args(false);
  renderCommand
      ->add_option("--tail", tailText,
                   "render that much silence after the file, up to 3600 seconds")
      ->type_name("SECONDS")
      ->check(kDecimal)
      ->check(Within(0.0, kMaxTailSeconds));
  renderCommand->add_option("--state-in", render.stateIn, "apply a saved state before rendering")
      ->type_name("FILE");
  renderCommand
      ->add_option("--state-out", render.stateOut, "save the instance's state after rendering")
      ->type_name("FILE");
  renderCommand->add_flag("--master-bypass", render.masterBypass,
                          "engage the host's master bypass");

  CLI::App* demo = app.add_subcommand(
      "demo", "render a built-in test signal with a long decay and print its levels");
  demo->add_option("OUT", command.demoOutput, "the audio file to write")->capture_default_str();

  CLI::App* state = app.add_subcommand("state", "saved states");
  state->require_subcommand(1);
  CLI::App* show = state->add_subcommand("show", "print a saved state");
  show->add_option("FILE", command.stateFile, "a state saved with --state-out")->required();

  CLI::App* editorCommand = app.add_subcommand(
      "editor", "open the editor, act on it, write what it shows; gestures run in the order given");
  editorCommand->add_option("--snapshot", editor.snapshot, "the PNG file to write")
      ->type_name("FILE.png")
      ->required();
  editorCommand
      ->add_option("--dpi", editor.dpi,
                   "the display's DPI, 96 to 480, by default 96; 192 draws at twice the pixels. "
                   "On Windows a window has its display's DPI: the default, and the only one")
      ->type_name("N")
      ->transform(kWholeNumber)
      ->check(Within(96, 480));
  editorCommand
      ->add_option("--scale", scaleText,
                   "the editor's draw scale, 0.5 to 2.0, as the corner handle would set it")
      ->type_name("S")
      ->check(kDecimal)
      ->check(Within(0.5, 2.0));
  editorCommand->add_option("--state-in", editor.stateIn, "apply a saved state before opening")
      ->type_name("FILE");
  editorCommand
      ->add_option("--state-out", editor.stateOut,
                   "save the state, editor part included, at the end")
      ->type_name("FILE");
  struct GestureSpec
  {
    const char* name;
    EditorGesture::Kind kind;
    const char* form;
    const char* help;
  };
  const GestureSpec gestureSpecs[] = {
      {"--drag", EditorGesture::Kind::Drag, "NAME:DY",
       "press on a knob, move DY editor units (up is negative), release"},
      {"--drag-hold", EditorGesture::Kind::DragHold, "NAME:DY",
       "the same, keeping the button down for the snapshot"},
      {"--wheel", EditorGesture::Kind::Wheel, "NAME:NOTCHES",
       "turn the wheel over a knob (away from you is positive)"},
      {"--click", EditorGesture::Kind::Click, "NAME", "click a control, e.g. Bypass"},
      {"--resize-drag", EditorGesture::Kind::ResizeDrag, "DX:DY",
       "drag the corner handle by DX, DY device pixels"},
      {"--host-set", EditorGesture::Kind::HostSet, "NAME=VALUE",
       "the host sets a parameter to a value in its unit"},
  };
  std::array<GestureOption, std::size(gestureSpecs) + 1> sources;
  std::map<const CLI::Option*, GestureOption*> gestureOptions;
  for (std::size_t i = 0; i < std::size(gestureSpecs); ++i)
  {
    sources[i].kind = gestureSpecs[i].kind;
    const CLI::Option* option =
        editorCommand->add_option(gestureSpecs[i].name, sources[i].values, gestureSpecs[i].help)
            ->type_name(gestureSpecs[i].form)
            ->allow_extra_args(false)
            ->group("Gestures");
    gestureOptions[option] = &sources[i];
  }
  sources.back().kind = EditorGesture::Kind::Shift;
  int shifts = 0;
  gestureOptions[editorCommand
                     ->add_flag("--shift", shifts,
                                "hold Shift for the gestures after it (ten times finer)")
                     ->group("Gestures")] = &sources.back();

  for (CLI::App* sub : {describe, renderCommand, demo, state, show, editorCommand})
    sub->allow_extras(false);
  app.allow_extras();

  // CLI11 reads the arguments back to front.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try
  {
    app.parse(reversed);
  }
  catch (const CLI::CallForHelp&)
  {
    command.kind = Command::Kind::Help;
    command.helpText = app.help();
    for (CLI::App* sub : app.get_subcommands())
      command.helpCommand = sub->get_name();
    return command;
  }
  catch (const CLI::ParseError& error)
  {
    throw HostError(error.what());
  }

  if (app.get_subcommands().empty())
  {
    if (!app.remaining().empty())
      throw HostError("unknown command " + app.remaining().front() + " (try --help)");
    command.kind = Command::Kind::Help;
    command.helpText = app.help();
    return command;
  }
  if (!app.remaining().empty())
    throw HostError("unexpected " + app.remaining().front() + " (try --help)");

  if (describe->parsed())
    command.kind = Command::Kind::Describe;
  else if (renderCommand->parsed())
  {
    command.kind = Command::Kind::Render;
    if (!tailText.empty())
      render.tailSeconds = ParseNumber(tailText, "--tail");
    for (const std::string& text : sets)
    {
      const auto [name, value] = SplitAtMark(text, '=', "--set", "NAME=VALUE");
      render.settings.push_back({name, ParseNumber(value, "the value of " + name)});
    }
    for (const std::string& text : sweeps)
    {
      const auto [name, range] = SplitAtMark(text, '=', "--automate", "NAME=FROM:TO");
      const auto [from, to] = SplitAtMark(range, ':', "--automate", "NAME=FROM:TO");
      render.sweeps.push_back(
          {name, ParseNumber(from, "the start of " + name), ParseNumber(to, "the end of " + name)});
    }
  }
  else if (demo->parsed())
    command.kind = Command::Kind::Demo;
  else if (state->parsed())
    command.kind = Command::Kind::StateShow;
  else
  {
    command.kind = Command::Kind::Editor;
    if (!scaleText.empty())
      editor.scale = ParseNumber(scaleText, "--scale");
    if (!EndsWithPng(editor.snapshot))
      throw HostError("--snapshot writes a PNG file; its name must end in .png, not \"" +
                      editor.snapshot + "\"");
    for (const CLI::Option* option : editorCommand->parse_order())
    {
      const auto found = gestureOptions.find(option);
      if (found != gestureOptions.end())
        editor.gestures.push_back(ReadGesture(option->get_name(), *found->second));
    }
  }
  return command;
}

} // namespace jaskhost
