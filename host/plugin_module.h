#pragma once

#include <cstdint>
#include <string>

#include "AAX/AAX_Exports.h"
#include "host/description_host.h"

namespace jaskhost
{

// One loaded plug-in library: mapped with the system loader, started with the host's services,
// reached only through its exported entry points. Shut down and unmapped on destruction, which
// must come after every object the library handed out has been released.
class PluginModule
{
public:
  // Raises HostError when the file cannot be loaded or lacks an entry point.
  explicit PluginModule(const std::string& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // Runs the library's registration into Host(); returns its result. Each call records afresh.
  AAX_Result Register();
  // Register(), raising HostError unless the library registered exactly one effect.
  EffectRecord RegisterSingleEffect();

  DescriptionHost& Host() { return mHost; }
  const std::string& Path() const { return mPath; }
  bool CanUnloadNow() const;
  std::uint64_t SDKVersion() const;

private:
  std::string mPath;
  void* mHandle = nullptr;
  DescriptionHost mHost;
  ACFRegisterPluginProc mRegisterPlugin = nullptr;
  ACFCanUnloadNowProc mCanUnloadNow = nullptr;
  ACFStartupProc mStartup = nullptr;
  ACFShutdownProc mShutdown = nullptr;
  ACFGetSDKVersionProc mGetSDKVersion = nullptr;
};

} // namespace jaskhost
