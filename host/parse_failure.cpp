/*
 * Turns a CLI11 parse failure into one sentence that names the command, the argument at fault and
 * what to write instead, usually ending with a pointer to that command's --help. ParseFailureText
 * picks a reader by the error's type: a missing requirement, an option left without its value, or
 * a switch given a word. If that reader finds nothing, LeftOverText explains the first argument
 * CLI11 left unread, and a general sentence ends the chain. The helpers walk the parsed App tree:
 * parents for names and options, and the used subcommands for how far the arguments reached.
 */
#include "host/parse_failure.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace jaskhost
{

namespace
{

// CLI11's reading of an argument: "--name..." and "-x..." are options, but a dash and a digit
// is a number.
bool IsOptionText(const std::string& text)
{
  // starts accepts the character after the dashes. So "--" alone, "---x" and "- x" are not
  // options, and "-5" is a number while "-x" is an option.
  const auto starts = [](char c) { return c != '-' && c != '!' && c != ' ' && c != '\n'; };
  if (text.size() > 2 && text.compare(0, 2, "--") == 0)
    return starts(text[2]);
  return text.size() > 1 && text[0] == '-' && starts(text[1]) &&
         !std::isdigit(static_cast<unsigned char>(text[1]));
}

// "--tail=3" names --tail.
std::string OptionName(const std::string& text)
{
  // Only a long option loses its "=value"; "-t3" stays whole.
  return text.compare(0, 2, "--") == 0 ? text.substr(0, text.find('=')) : text;
}

// A switch's written value (--master-bypass=no) is one of the words for on or off; CLI11 would
// also take any text that starts with a digit, "2abc" among them, as on.
bool ReadsAsSwitch(const std::string& value, bool onOnly)
{
  static const char* const kWords[] = {"true",  "on",  "yes", "enable",  "1",
                                       "false", "off", "no",  "disable", "0"};
  // The first five words mean on. An on-only switch is limited to them, so --x=off is refused for
  // it.
  const auto words = std::span(kWords).first(onOnly ? 5 : 10);
  std::string lower = value;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(words.begin(), words.end(), lower) != words.end();
}

// The command as it is typed: "jask-host state show".
std::string CommandLineOf(const CLI::App& command)
{
  std::string text = command.get_name();
  // Each parent's name goes in front, so the program's name ends up first.
  for (const CLI::App* up = command.get_parent(); up != nullptr; up = up->get_parent())
    text = up->get_name() + " " + text;
  return text;
}

// "state show"; the program's own name for the top level.
std::string CommandName(const CLI::App& command)
{
  const std::string line = CommandLineOf(command);
  // For any subcommand, the first word, the program's name, is dropped.
  return command.get_parent() == nullptr ? line : line.substr(line.find(' ') + 1);
}

std::string TryHelp(const CLI::App& command)
{
  return " (try " + CommandLineOf(command) + " --help)";
}

// "--block N", "IN".
std::string Usage(const CLI::Option& option)
{
  // A positional is shown by its name alone, and any other option with the type name of its value.
  return option.get_positional() ? option.get_name()
                                 : option.get_name() + " " + option.get_type_name();
}

// The help's text up to its first semicolon.
std::string Summary(const CLI::Option& option)
{
  const std::string& text = option.get_description();
  // A description without "; " is kept whole, because npos takes the rest.
  return text.substr(0, text.find("; "));
}

std::string Joined(const std::vector<std::string>& items, const std::string& between)
{
  std::string text;
  for (const std::string& item : items)
    text += (text.empty() ? "" : between) + item;
  return text;
}

// The command the arguments reached last: show in "state show FILE".
const CLI::App& CurrentCommand(const CLI::App& app)
{
  const CLI::App* command = &app;
  // Without a filter, get_subcommands gives those the parse used; the last one at each level is
  // followed down.
  while (!command->get_subcommands().empty())
    command = command->get_subcommands().back();
  return *command;
}

// The top level and every command the arguments reached, outermost first.
std::vector<const CLI::App*> ReachedCommands(const CLI::App& app)
{
  std::vector<const CLI::App*> commands = {&app};
  // This is a breadth-first walk. The vector grows while it is read, so an index is used because
  // it stays valid across push_back. Only subcommands with a count above zero, the ones the
  // arguments named, are added.
  for (std::size_t i = 0; i < commands.size(); ++i)
    for (const CLI::App* sub :
         commands[i]->get_subcommands([](const CLI::App* sub) { return sub->count() > 0; }))
      commands.push_back(sub);
  return commands;
}

// An option of the command or of a command it belongs to, which it also reads.
const CLI::Option* FindOption(const CLI::App& command, const std::string& name)
{
  // The nearest command is searched first, so a subcommand's option hides a parent's option of the
  // same name.
  for (const CLI::App* app = &command; app != nullptr; app = app->get_parent())
    if (const CLI::Option* option = app->get_option_no_throw(name))
      return option;
  return nullptr;
}

std::vector<const CLI::Option*> Positionals(const CLI::App& command)
{
  return command.get_options([](const CLI::Option* option) { return option->get_positional(); });
}

bool WantsAFile(const CLI::App& command)
{
  const std::vector<const CLI::Option*> positionals = Positionals(command);
  // A positional that is not yet filled means a dash-led argument may have been meant as that
  // file.
  return std::any_of(positionals.begin(), positionals.end(),
                     [](const CLI::Option* option) { return option->count() == 0; });
}

std::string NoSuchOption(const CLI::App& command, const std::string& text)
{
  const std::string start = CommandName(command) + " has no option " + OptionName(text);
  if (!WantsAFile(command))
    return start + TryHelp(command);
  // For example, "render -in.wav" suggests ./-in.wav or -- before it.
  return start + ": to name a file that starts with a dash, write ./" + text +
         ", or put -- before it";
}

// The option that an unexpected argument follows, if it follows one: a switch ("--master-bypass
// 1") or an option that has its value already ("--set A=1 B=2", "--set=A=1 B=2").
const CLI::Option* OptionBefore(const CLI::App& command, const std::vector<std::string>& arguments,
                                const std::string& text)
{
  // The argument's first occurrence is the one judged.
  const auto at = std::find(arguments.begin(), arguments.end(), text);
  if (at == arguments.end() || at == arguments.begin())
    return nullptr;
  const std::string& previous = at[-1];
  // An argument right after a switch, or after an option written with "=value", cannot belong to
  // that option, so that option is the one reported.
  if (IsOptionText(previous))
  {
    const CLI::Option* option = FindOption(command, OptionName(previous));
    const bool holdsValue =
        option != nullptr && (option->get_expected_max() == 0 || previous != OptionName(previous));
    return holdsValue ? option : nullptr;
  }
  // Otherwise, the argument two places back must be an option written without "=", with its one
  // value in between, as in --set A=1 B=2.
  if (at - arguments.begin() < 2 || previous == "--" || !IsOptionText(at[-2]) ||
      at[-2] != OptionName(at[-2]))
    return nullptr;
  const CLI::Option* option = FindOption(command, at[-2]);
  return option != nullptr && option->get_expected_max() > 0 ? option : nullptr;
}

// A required option or file, or a command's command, that is not there.
std::optional<std::string> MissingText(const CLI::App& app)
{
  const std::vector<std::string> left = app.remaining();
  // The outermost command comes first, so a missing top-level requirement is named before a
  // subcommand's.
  for (const CLI::App* command : ReachedCommands(app))
  {
    std::vector<std::string> needed;
    for (const CLI::Option* option : command->get_options())
      if (option->get_required() && option->count() == 0)
        needed.push_back(Usage(*option) + ", " + option->get_description());
    if (!needed.empty())
    {
      // "render -in.wav out.wav" reads the first name as an option.
      const auto dashed = std::find_if(left.begin(), left.end(),
                                       [&](const std::string& text) {
                                         return IsOptionText(text) &&
                                                FindOption(*command, OptionName(text)) == nullptr;
                                       });
      // When such an argument is present, its no-such-option text replaces the list of what is
      // needed.
      if (dashed != left.end())
        return NoSuchOption(*command, *dashed);
      return CommandName(*command) + " needs " + Joined(needed, ", and ") + TryHelp(*command);
    }
    // If a command needs a subcommand and got none, the first leftover word that is neither an
    // option nor -- is reported as a command name it does not have; the empty filter lists all
    // subcommands.
    if (command->get_require_subcommand_min() > 0 && command->get_subcommands().empty())
    {
      std::vector<std::string> names;
      for (const CLI::App* sub : command->get_subcommands({}))
        names.push_back(sub->get_name());
      const auto word =
          std::find_if(left.begin(), left.end(),
                       [](const std::string& text) { return !IsOptionText(text) && text != "--"; });
      if (word == left.end())
        return CommandName(*command) + " needs a command: " + Joined(names, ", ") +
               TryHelp(*command);
      return CommandName(*command) + " has no command " + *word + "; " +
             (names.size() == 1 ? "its one command is " : "its commands are ") +
             Joined(names, ", ") + TryHelp(*command);
    }
  }
  return std::nullopt;
}

// An option at the end of the arguments, where its value should follow.
std::optional<std::string> MissingValueText(const CLI::App& app,
                                            const std::vector<std::string>& arguments)
{
  if (arguments.empty())
    return std::nullopt;
  // Only the last argument can have run out of its value. An unknown name gives nothing here and
  // leaves the explaining to LeftOverText.
  const std::string name = OptionName(arguments.back());
  const CLI::Option* option = FindOption(CurrentCommand(app), name);
  if (option == nullptr)
    return std::nullopt;
  return name + " is missing its value (" + Usage(*option) + ": " + Summary(*option) + ")";
}

} // namespace

std::optional<std::string> SwitchValueText(const CLI::App& app,
                                           const std::vector<const CLI::Option*>& onOnly)
{
  // Each value written for an option that takes none (expected max 0) is checked, across every
  // command reached; the first value that is not a switch word is reported.
  for (const CLI::App* command : ReachedCommands(app))
    for (const CLI::Option* option : command->get_options())
      if (option->get_expected_max() == 0)
        for (const std::string& value : option->results())
          if (!ReadsAsSwitch(value,
                             std::find(onOnly.begin(), onOnly.end(), option) != onOnly.end()))
            return option->get_name() + " is a switch: give it alone, not as " +
                   option->get_name() + "=" + value;
  return std::nullopt;
}

std::string ParseFailureText(const CLI::App& app, const CLI::ParseError& error,
                             const std::vector<std::string>& arguments)
{
  std::optional<std::string> text;
  // An error of any other type, or a reader that finds nothing, falls to LeftOverText and then to
  // the general sentence.
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr)
    text = MissingText(app);
  else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
    text = MissingValueText(app, arguments);
  else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr)
    text = SwitchValueText(app, {});
  if (!text)
    text = LeftOverText(app, arguments);
  return text.value_or("jask-host cannot read this command line" + TryHelp(app));
}

std::optional<std::string> LeftOverText(const CLI::App& app,
                                        const std::vector<std::string>& arguments)
{
  const std::vector<std::string> left = app.remaining();
  if (left.empty())
    return std::nullopt;
  const std::string& first = left.front();
  // No subcommand was reached, so the first leftover is judged at the top level.
  if (app.get_subcommands().empty())
  {
    if (first == "--")
      return std::string("-- goes after a command, before its file names: jask-host render -- "
                         "-in.wav out.wav");
    if (IsOptionText(first))
      return "jask-host has no option " + OptionName(first) + TryHelp(app);
    return "unknown command " + first + TryHelp(app);
  }

  const CLI::App& command = CurrentCommand(app);
  const auto at = std::find(arguments.begin(), arguments.end(), first);
  // afterMark means a -- came before this argument, so it was read as a file name.
  const bool afterMark = std::find(arguments.begin(), at, "--") != at;
  if (IsOptionText(first) && FindOption(command, OptionName(first)) == nullptr)
    return NoSuchOption(command, first);
  // An option of the command given before the command's name.
  if (IsOptionText(first) && !afterMark)
    return OptionName(first) + " is an option of " + CommandName(command) + ": give it after " +
           CommandName(command) + TryHelp(command);
  std::string text = "unexpected " + first + ": ";
  // The argument may be a value given where the preceding option had no room for one.
  if (const CLI::Option* before = OptionBefore(command, arguments, first))
  {
    if (before->get_expected_max() == 0)
      return text + before->get_name() + " is a switch and takes no value" + TryHelp(command);
    text += before->get_name() + " takes one " + before->get_type_name();
    // When an option takes several items one per use, the message tells the user to repeat the
    // option's name.
    if (before->get_items_expected_max() > 1)
      text += "; write " + before->get_name() + " before each";
    return text + TryHelp(command);
  }
  // Otherwise the argument is a surplus file name, and the command's positionals are listed by
  // name.
  std::vector<std::string> files;
  for (const CLI::Option* option : Positionals(command))
    files.push_back(option->get_name());
  text += CommandName(command) +
          (files.empty() ? " takes no file name" : " takes only " + Joined(files, " and "));
  // Option text reaches this point only after --, because an option of the command given before it
  // has already returned above.
  if (IsOptionText(first))
    text += "; after --, every argument is a file name";
  return text + TryHelp(command);
}

} // namespace jaskhost
