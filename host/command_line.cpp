#include "host/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/host_error.h"

namespace jaskhost
{

namespace
{

constexpr int kMaxBlockSize = 65536;
constexpr double kMaxTailSeconds = 3600.0;

// Splits "NAME=REST" at the first '='; both sides must be non-empty.
std::pair<std::string, std::string> SplitAssignment(const std::string& text,
                                                    const std::string& option)
{
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
    throw HostError(option + " wants NAME=VALUE, not \"" + text + "\"");
  return {text.substr(0, equals), text.substr(equals + 1)};
}

class ArgumentReader
{
public:
  explicit ArgumentReader(const std::vector<std::string>& arguments) : mArguments(arguments) {}
  bool Done() const { return mNext >= mArguments.size(); }
  const std::string& Next() { return mArguments[mNext++]; }
  const std::string& ValueFor(const std::string& option)
  {
    if (Done())
      throw HostError(option + " needs a value");
    return Next();
  }

private:
  const std::vector<std::string>& mArguments;
  std::size_t mNext = 0;
};

void ParseRenderOption(const std::string& option, ArgumentReader& reader, RenderOptions& render)
{
  if (option == "--block")
  {
    const std::string text = reader.ValueFor(option);
    const double value = ParseNumber(text, "--block");
    if (value != std::floor(value) || value < 1 || value > kMaxBlockSize)
      throw HostError("--block wants a whole number from 1 to " + std::to_string(kMaxBlockSize) +
                      ", not " + text);
    render.blockSize = static_cast<int>(value);
  }
  else if (option == "--set")
  {
    const auto [name, value] = SplitAssignment(reader.ValueFor(option), option);
    render.settings.push_back({name, ParseNumber(value, "the value of " + name)});
  }
  else if (option == "--automate")
  {
    const std::string text = reader.ValueFor(option);
    const auto [name, range] = SplitAssignment(text, option);
    const std::size_t colon = range.find(':', 1);
    if (colon == std::string::npos)
      throw HostError("--automate wants NAME=FROM:TO, not \"" + text + "\"");
    render.sweeps.push_back({name, ParseNumber(range.substr(0, colon), "the start of " + name),
                             ParseNumber(range.substr(colon + 1), "the end of " + name)});
  }
  else if (option == "--tail")
  {
    const std::string text = reader.ValueFor(option);
    const double seconds = ParseNumber(text, "--tail");
    if (seconds < 0 || seconds > kMaxTailSeconds)
      throw HostError("--tail wants seconds from 0 to 3600, not " + text);
    render.tailSeconds = seconds;
  }
  else if (option == "--state-in")
    render.stateIn = reader.ValueFor(option);
  else if (option == "--state-out")
    render.stateOut = reader.ValueFor(option);
  else if (option == "--master-bypass")
    render.masterBypass = true;
  else
    throw HostError("unknown option " + option + " for render");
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

Command ParseCommandLine(const std::vector<std::string>& arguments,
                         const std::string& defaultModulePath)
{
  Command command;
  command.modulePath = defaultModulePath;
  ArgumentReader reader(arguments);
  std::vector<std::string> positional;
  std::vector<std::string> editorArguments;
  std::string name;

  while (!reader.Done())
  {
    const std::string& argument = reader.Next();
    if (argument == "--module")
      command.modulePath = reader.ValueFor(argument);
    else if (argument == "--help" || argument == "-h")
    {
      command.kind = Command::Kind::Help;
      return command;
    }
    else if (name.empty() && argument.rfind("--", 0) != 0)
      name = argument;
    else if (name == "editor")
      editorArguments.push_back(argument);
    else if (name == "describe" && argument == "--json")
      command.json = true;
    else if (name == "render" && argument.rfind("--", 0) == 0)
      ParseRenderOption(argument, reader, command.render);
    else if (argument.rfind("--", 0) == 0 && argument.size() > 2)
      throw HostError("unknown option " + argument + (name.empty() ? "" : " for " + name));
    else
      positional.push_back(argument);
  }

  auto expect = [&](std::size_t least, std::size_t most, const char* usage)
  {
    if (positional.size() < least || positional.size() > most)
      throw HostError(std::string("usage: jask-host ") + usage);
  };
  if (name.empty())
    command.kind = Command::Kind::Help;
  else if (name == "describe")
  {
    expect(0, 0, "describe [--json]");
    command.kind = Command::Kind::Describe;
  }
  else if (name == "render")
  {
    expect(2, 2, "render IN OUT [options]");
    command.kind = Command::Kind::Render;
    command.render.input = positional[0];
    command.render.output = positional[1];
  }
  else if (name == "demo")
  {
    expect(0, 1, "demo [OUT]");
    command.kind = Command::Kind::Demo;
    if (!positional.empty())
      command.demoOutput = positional[0];
  }
  else if (name == "state")
  {
    if (positional.size() != 2 || positional[0] != "show")
      throw HostError("usage: jask-host state show FILE");
    command.kind = Command::Kind::StateShow;
    command.stateFile = positional[1];
  }
  else if (name == "editor")
  {
    command.kind = Command::Kind::Editor;
    command.editor = ParseEditorOptions(editorArguments);
  }
  else
    throw HostError("unknown command " + name + " (try --help)");
  return command;
}

std::string UsageText()
{
  return "usage: jask-host [--module PATH] COMMAND\n"
         "\n"
         "commands:\n"
         "  describe [--json]        what the library registers, and the parameters of an "
         "instance\n"
         "  render IN OUT [options]  run an audio file through the plug-in\n"
         "      --block N                 frames per block (default 512)\n"
         "      --set NAME=VALUE          set a parameter to a value in its unit, e.g. \"Decay "
         "Time=3\"\n"
         "      --automate NAME=FROM:TO   sweep a parameter from one value to another over the "
         "file\n"
         "      --tail SECONDS            render that much silence after the file\n"
         "      --state-in FILE           apply a saved state before rendering\n"
         "      --state-out FILE          save the instance's state after rendering\n"
         "      --master-bypass           engage the host's master bypass\n"
         "  demo [OUT]               render a built-in test signal with a long decay (default "
         "jask-demo.wav)\n"
         "  state show FILE          print a saved state\n" +
         std::string(kEditorUsage);
}

} // namespace jaskhost
