/*
 * POSIX setup: arguments are argv past the program name, the module path stays as built, and
 * interrupts remove temporaries.
 */
#include "host/file_system.h"
#include "host/host_process.h"

namespace jaskhost
{

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string DefaultModulePath(const std::string& built)
{
  return built;
}

void PrepareProcess()
{
  file_system::RemoveTemporariesWhenInterrupted();
}

} // namespace jaskhost
