#pragma once

// What CLI11 stopped at, in the host's words: its own sentences name its workings ("A
// subcommand is required") rather than the option, the value and the range the usage shows.
// Both read the parser's state as the parse left it.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace jaskhost
{

// The message for a parse that CLI11 gave up on; `arguments` in the order given.
std::string ParseFailureText(const CLI::App& app, const CLI::ParseError& error,
                             const std::vector<std::string>& arguments);

// The message for a switch whose written value is not one of the words for on or off; the
// switches in `onOnly` take only the words for on.
std::optional<std::string> SwitchValueText(const CLI::App& app,
                                           const std::vector<const CLI::Option*>& onOnly);

// The message for arguments that no command took, if there are any.
std::optional<std::string> LeftOverText(const CLI::App& app,
                                        const std::vector<std::string>& arguments);

} // namespace jaskhost
