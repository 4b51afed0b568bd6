#include "host/commands.h"

#include "host/describe_output.h"
#include "host/host_error.h"
#include "host/plugin_module.h"

namespace jaskhost {

namespace {

int Describe(const Command& command, std::ostream& out)
{
  PluginModule module(command.modulePath);
  module.RegisterSingleEffect();
  PrintDescription(out, module.Host().Recorded(), {}, command.json);
  return 0;
}

}  // namespace

int RunCommand(const Command& command, std::ostream& out, std::ostream&)
{
  switch (command.kind)
  {
    case Command::Kind::Help:
      out << UsageText();
      return 0;
    case Command::Kind::Describe:
      return Describe(command, out);
    default:
      throw HostError("this command needs the plug-in instance, which is not built yet");
  }
}

}  // namespace jaskhost
