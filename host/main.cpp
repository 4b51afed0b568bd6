// jask-host: loads Jask.aaxplugin as an AAX host would and drives it from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/commands.h"
#include "host/host_error.h"
#include "host/host_process.h"

int main(int argc, char** argv)
{
  try
  {
    jaskhost::PrepareProcess();
    const std::vector<std::string> arguments = jaskhost::ProgramArguments(argc, argv);
    const jaskhost::Command command =
        jaskhost::ParseCommandLine(arguments, jaskhost::DefaultModulePath(JASK_MODULE_PATH));
    return jaskhost::RunCommand(command, std::cout, std::cerr);
  }
  catch (const jaskhost::HostError& error)
  {
    std::cerr << "jask-host: " << error.what() << "\n";
    return 2;
  }
  catch (const std::exception& error)
  {
    std::cerr << "jask-host: unexpected failure: " << error.what() << "\n";
    return 1;
  }
}
