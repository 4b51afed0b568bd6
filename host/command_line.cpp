/*
 * Turns the host's arguments into a Command through CLI11, then rereads and checks every value
 * itself. Options that take one value keep all their values so OnlyValue can refuse repeats;
 * numbers go through ParseNumber or WholeNumber and a Limits range, and paired values through
 * SplitAtMark. After the parse, the one subcommand given chooses the Command's kind. For the
 * editor, the gestures are rebuilt in the order CLI11 met them, each drawing the next value from
 * its own option. Any failure leaves as a HostError carrying the message for the user.
 */
#include "host/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include "host/host_error.h"
#include "host/parse_failure.h"

namespace jaskhost
{

namespace
{

// The limits of the options that take one number, in the words their help uses.
struct Limits
{
  double least;
  double most;
  const char* text;
};
constexpr Limits kBlockLimits{1, 65536, "1 to 65536"};
constexpr Limits kTailLimits{0, 3600, "0 to 3600 seconds"};
constexpr Limits kDpiLimits{96, 480, "96 to 480"};
constexpr Limits kScaleLimits{0.5, 2.0, "0.5 to 2.0"};
// The mouse's positions travel in 16-bit fields, so no screen is wider than this.
constexpr double kMaxScreenPixels = 32767.0;
// A wheel message carries its turn in a 16-bit field, 120 to the notch.
constexpr double kMaxWheelNotches = 273.0;

// The one value of an option that takes one, if it is given.
std::optional<std::string> OnlyValue(const CLI::Option* option)
{
  const std::vector<std::string>& values = option->results();
  // Two or more values mean the option was repeated: for --block 256 --block 512 the message reads
  // --block is given 2 times ("256", "512"); give it once.
  if (values.size() > 1)
  {
    std::string given;
    for (const std::string& value : values)
      given += (given.empty() ? "\"" : ", \"") + value + "\"";
    throw HostError(option->get_name() + " is given " + std::to_string(values.size()) + " times (" +
                    given + "); give it once");
  }
  // No value means the option was not given, so the caller keeps its default.
  if (values.empty())
    return std::nullopt;
  return values.front();
}

void RequireWithin(double value, const std::string& option, const std::string& text,
                   const Limits& limits)
{
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too; both
  // ends themselves are allowed.
  if (!(value >= limits.least && value <= limits.most))
    throw HostError(option + " is " + text + "; it can be " + limits.text);
}

// Decimal digits only: CLI11's own reading would take a sign, hexadecimal and octal.
int WholeNumber(const std::string& option, const std::string& text, const Limits& limits)
{
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    throw HostError(option + " wants a whole number, " + limits.text + ", not \"" + text + "\"");
  // Leading zeros are dropped but one digit always stays: "0042" becomes "42" and "000" becomes
  // "0", so zeros alone never push a number past the nine-digit check.
  const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
  // Past nine digits it is beyond every limit here, and perhaps beyond an int.
  const int value = digits.size() > 9 ? -1 : std::stoi(digits);
  // The -1 for an over-long number lies below the least of both limits this is used with, 1 and
  // 96, so it fails here with the user's own text in the message.
  RequireWithin(value, option, text, limits);
  return value;
}

// Read as strtod reads it; CLI11 would go through long double.
double Number(const std::string& option, const std::string& text, const Limits& limits)
{
  const double value = ParseNumber(text, option);
  RequireWithin(value, option, text, limits);
  return value;
}

double Amount(const std::string& text, const std::string& what, double limit)
{
  const double value = ParseNumber(text, what);
  // A value at the limit passes, and the limit holds both ways, so -32767 and 32767 pixels are
  // both accepted.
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
  // Index of the value the next occurrence of this option takes; ReadGesture advances it.
  std::size_t next = 0;
};

EditorGesture ReadGesture(const std::string& option, GestureOption& source)
{
  EditorGesture gesture;
  gesture.kind = source.kind;
  // Shift is a flag with no values, so it returns before any value is taken.
  if (gesture.kind == EditorGesture::Kind::Shift)
    return gesture;
  // Each call consumes one value, so the n-th time this option appears in parse order it reads its
  // n-th value.
  const std::string& text = source.values.at(source.next++);
  switch (gesture.kind)
  {
    case EditorGesture::Kind::Drag:
    case EditorGesture::Kind::DragHold:
    case EditorGesture::Kind::Wheel:
    {
      // Split at the last colon, so a name may contain one: "Mix:Dry:-40" gives name "Mix:Dry" and
      // amount -40.
      const auto [name, amount] = SplitAtMark(text, ':', option, "NAME:AMOUNT");
      gesture.name = name;
      if (gesture.kind == EditorGesture::Kind::Wheel)
      {
        // The limit of 273 is the 16-bit field's 32767 divided by 120 per notch, rounded down.
        gesture.y = Amount(amount, option + " " + name, kMaxWheelNotches);
        // A fractional turn such as 1.5 passes Amount but is refused here.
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
      // Only ParseNumber checks this value; no range applies to it here.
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
  // Compared case-insensitively, so "shot.PNG" passes; a name shorter than four characters never
  // does.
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
  // strtod sets errno only on failure, so it is cleared first or an earlier error would show
  // through.
  errno = 0;
  char* end = nullptr;
  // With "1e999" strtod returns an infinite value and ERANGE, reported below as too far from 0;
  // with "1e-999" the value is under 1, reported as too close to 0.
  const double value = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses trailing words such as "3dB".
  // Refusing x, n and i turns away the hexadecimal, NaN and infinity forms that strtod also
  // accepts.
  if (end != text.c_str() + text.size() || text.find_first_of("xXnNiI") != std::string::npos)
    throw HostError(what + " is not a number: \"" + text + "\"");
  // Beyond a double either way; glibc says so for the subnormal numbers too.
  if (errno == ERANGE || !std::isfinite(value))
    throw HostError(what + " is out of range: " + text + " is too " +
                    (std::fabs(value) < 1.0 ? "close to 0" : "far from 0") + " to hold");
  return value;
}

std::pair<std::string, std::string> SplitAtMark(const std::string& text, char mark,
                                                const std::string& option, const char* form)
{
  // "Decay Time=3" gives "Decay Time" and "3", and "a=b=1" gives "a=b" and "1". A mark first or
  // last, as in "=3" or "Gain=", leaves one side empty and is refused.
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

  // The options that take one value keep every value given, so that the host can say when
  // one is given twice; the host reads and checks each value itself.
  const auto single = [](CLI::Option* option)
  { return option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll); };

  CLI::App app("Loads the plug-in module as an AAX host would and drives it.", "jask-host");
  // Options a subcommand does not know fall through to the top level, so --module is accepted
  // after the command name too.
  app.fallthrough();
  // CLI11 on Windows would take "/name" for an option; here it is a path on every system.
  app.allow_windows_style_options(false);
  // The default here is only the text help shows; readValues supplies the path and falls back to
  // defaultModulePath itself.
  const CLI::Option* moduleOption =
      single(app.add_option("--module", "the plug-in module to load, a file path")
                 ->type_name("PATH")
                 ->default_str(defaultModulePath));

  CLI::App* describe = app.add_subcommand(
      "describe", "what the module registers, and the parameters of an instance");
  describe->add_flag("--json", command.json, "print the same as one JSON object");

  CLI::App* renderCommand = app.add_subcommand("render", "run an audio file through the plug-in");
  renderCommand->add_option("IN", render.input, "the audio file to read")->required();
  renderCommand->add_option("OUT", render.output, "the audio file to write")->required();
  const CLI::Option* blockOption =
      single(renderCommand->add_option("--block")
                 ->description(std::string("frames per block, ") + kBlockLimits.text)
                 ->type_name("N")
                 ->default_str(std::to_string(render.blockSize)));
  // --set and --automate only collect raw texts here; they are split and parsed once render is
  // known to be the command.
  std::vector<std::string> sets;
  // With no extra arguments, each --set takes a single value, so the word after it is never taken
  // as a second setting.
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
  const CLI::Option* tailOption =
      single(renderCommand
                 ->add_option("--tail", "render that much silence after the file, up to 3600 "
                                        "seconds")
                 ->type_name("SECONDS"));
  const CLI::Option* renderStateIn =
      single(renderCommand->add_option("--state-in", "apply a saved state before rendering")
                 ->type_name("FILE"));
  const CLI::Option* renderStateOut =
      single(renderCommand->add_option("--state-out", "save the instance's state after rendering")
                 ->type_name("FILE"));
  renderCommand->add_flag("--master-bypass", render.masterBypass,
                          "engage the host's master bypass");

  CLI::App* demo = app.add_subcommand(
      "demo", "render a built-in test signal with a long decay and print its levels");
  // The positional is optional; when absent, demoOutput keeps its "jask-demo.wav" default, which
  // help also shows.
  demo->add_option("OUT", command.demoOutput, "the audio file to write")->capture_default_str();

  CLI::App* state = app.add_subcommand("state", "saved states");
  // Exactly one of state's subcommands must follow, so "state" alone is a parse error.
  state->require_subcommand(1);
  CLI::App* show = state->add_subcommand("show", "print a saved state");
  show->add_option("FILE", command.stateFile, "a state saved with --state-out")->required();

  CLI::App* editorCommand = app.add_subcommand(
      "editor", "open the editor, act on it, write what it shows; gestures run in the order given");
  const CLI::Option* snapshotOption =
      single(editorCommand->add_option("--snapshot", "the PNG file to write")
                 ->type_name("FILE.png")
                 ->required());
  const CLI::Option* dpiOption = single(
      editorCommand->add_option("--dpi")
          ->description(std::string("the display's DPI, ") + kDpiLimits.text +
                        ", by default 96; 192 draws at twice the pixels. On Windows a window has "
                        "its display's DPI: the default, and the only one")
          ->type_name("N"));
  const CLI::Option* scaleOption =
      single(editorCommand->add_option("--scale")
                 ->description(std::string("the editor's draw scale, ") + kScaleLimits.text +
                               ", as the corner handle would set it")
                 ->type_name("S"));
  const CLI::Option* editorStateIn =
      single(editorCommand->add_option("--state-in", "apply a saved state before opening")
                 ->type_name("FILE"));
  const CLI::Option* editorStateOut = single(
      editorCommand->add_option("--state-out", "save the state, editor part included, at the end")
          ->type_name("FILE"));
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
  // There is one source per gesture option plus a last one for --shift. The map turns the Option
  // pointers of the parse order back into these sources.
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
  bool shifted = false;
  const CLI::Option* shiftOption =
      editorCommand
          ->add_flag("--shift", shifted, "hold Shift for the gestures after it (ten times finer)")
          ->group("Gestures");
  gestureOptions[shiftOption] = &sources.back();

  // Subcommands refuse words they do not know, while the top level keeps them, so LeftOverText can
  // word the complaint after the parse.
  for (CLI::App* sub : {describe, renderCommand, demo, state, show, editorCommand})
    sub->allow_extras(false);
  app.allow_extras();

  // As CLI11 checked its own values before it answered --help.
  const auto readValues = [&]
  {
    command.modulePath = OnlyValue(moduleOption).value_or(defaultModulePath);
    if (const std::optional<std::string> text = OnlyValue(blockOption))
      render.blockSize = WholeNumber("--block", *text, kBlockLimits);
    if (const std::optional<std::string> text = OnlyValue(tailOption))
      render.tailSeconds = Number("--tail", *text, kTailLimits);
    render.stateIn = OnlyValue(renderStateIn);
    render.stateOut = OnlyValue(renderStateOut);
    editor.snapshot = OnlyValue(snapshotOption).value_or("");
    if (const std::optional<std::string> text = OnlyValue(dpiOption))
      editor.dpi = WholeNumber("--dpi", *text, kDpiLimits);
    if (const std::optional<std::string> text = OnlyValue(scaleOption))
      editor.scale = Number("--scale", *text, kScaleLimits);
    editor.stateIn = OnlyValue(editorStateIn);
    editor.stateOut = OnlyValue(editorStateOut);
    // A gesture switch is a gesture whatever its value, so it takes only the words for on.
    if (const std::optional<std::string> text = SwitchValueText(app, {shiftOption}))
      throw HostError(*text);
  };

  // CLI11 reads the arguments back to front.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try
  {
    app.parse(reversed);
  }
  catch (const CLI::CallForHelp&)
  {
    readValues();
    command.kind = Command::Kind::Help;
    command.helpText = app.help();
    // get_subcommands lists the commands parsed at the top level, so helpCommand names the command
    // given and stays empty when none was.
    for (CLI::App* sub : app.get_subcommands())
      command.helpCommand = sub->get_name();
    return command;
  }
  catch (const CLI::ParseError& error)
  {
    // ParseFailureText gets the arguments in their given order, not the reversed copy CLI11
    // parsed.
    throw HostError(ParseFailureText(app, error, arguments));
  }
  readValues();
  if (const std::optional<std::string> text = LeftOverText(app, arguments))
    throw HostError(*text);
  // "render in.wav out.wav describe" would run describe alone and report success.
  if (app.get_subcommands().size() > 1)
  {
    std::string names;
    for (const CLI::App* sub : app.get_subcommands())
      names += (names.empty() ? "" : " and ") + sub->get_name();
    throw HostError("one command at a time, not " + names +
                    "; a file named as a command is written ./NAME");
  }
  // No command at all, for instance only --module, is answered with the whole host's usage and an
  // empty helpCommand.
  if (app.get_subcommands().empty())
  {
    command.kind = Command::Kind::Help;
    command.helpText = app.help();
    return command;
  }
  if (describe->parsed())
    command.kind = Command::Kind::Describe;
  else if (renderCommand->parsed())
  {
    command.kind = Command::Kind::Render;
    for (const std::string& text : sets)
    {
      const auto [name, value] = SplitAtMark(text, '=', "--set", "NAME=VALUE");
      // Settings are kept in the order given and are not checked against the plug-in here; a
      // repeated name is stored twice.
      render.settings.push_back({name, ParseNumber(value, "the value of " + name)});
    }
    for (const std::string& text : sweeps)
    {
      const auto [name, range] = SplitAtMark(text, '=', "--automate", "NAME=FROM:TO");
      // The text is split at '=' and then at ':', so "Mix=0:1" sweeps Mix from 0 to 1. Negative
      // ends such as "Gain=-6:-12" also work, since both marks are found from the right.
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
    // Only the editor is left, because exactly one subcommand was parsed and the others are tested
    // above.
    command.kind = Command::Kind::Editor;
    // The extension is checked only here, after readValues, so other commands never see this
    // error.
    if (!EndsWithPng(editor.snapshot))
      throw HostError("--snapshot writes a PNG file; its name must end in .png, not \"" +
                      editor.snapshot + "\"");
    // parse_order holds an option once for each time it was given, so "--drag A:5 --shift --drag
    // B:-3" yields Drag A, Shift, Drag B. Options that are not gestures miss the map and are
    // skipped.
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
