#pragma once

// What the platform gives the host's process: its arguments as UTF-8 text, the module it loads
// unless told otherwise, and the process made ready for the host's work (process_posix.cpp,
// process_win32.cpp).
#include <string>
#include <vector>

namespace jaskhost
{

std::vector<std::string> ProgramArguments(int argc, char** argv);
// The module the build placed, from the path it was built with.
std::string DefaultModulePath(const std::string& built);
void PrepareProcess();

} // namespace jaskhost
