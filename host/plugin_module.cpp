/*
 * Loads one plug-in library and drives it through its exported entry points. The constructor
 * refuses anything but a regular file, maps it, resolves all seven entry points and starts the
 * library with the DescriptionHost's services; any failure after mapping unmaps before rethrowing.
 * Register clears the host's records before each run, and RegisterSingleEffect insists on exactly
 * one effect. The destructor shuts the library down before unmapping.
 */
#include "host/plugin_module.h"

#include "AAX/AAX_ResultNames.h"
#include "host/file_system.h"
#include "host/host_error.h"
#include "host/module_loader.h"

namespace jaskhost
{

namespace
{

// A module is the file named: anything else, a folder, a device or a pipe the loader would wait
// on, is refused before the loader sees it.
void RefuseAllButAFile(const std::string& path)
{
  const file_system::FileStatus status = file_system::StatusOf(path);
  switch (status.kind)
  {
    case file_system::Kind::Regular: return;
    case file_system::Kind::Missing: throw HostError("cannot load " + path + ": " + status.reason);
    case file_system::Kind::Folder: throw HostError("cannot load " + path + ": it is a folder");
    case file_system::Kind::Other:
      throw HostError("cannot load " + path + ": it is not a regular file");
  }
}

template <typename Proc> Proc Resolve(void* handle, const char* name, const std::string& path)
{
  // A missing export throws HostError naming the path and the entry point; a found one is cast to
  // its typed procedure.
  void* symbol = module_loader::Find(handle, name);
  if (symbol == nullptr)
    throw HostError(path + ": no entry point " + name);
  return reinterpret_cast<Proc>(symbol);
}

} // namespace

PluginModule::PluginModule(const std::string& path) : mPath(path)
{
  RefuseAllButAFile(path);
  mHandle = module_loader::Load(path);
  try
  {
    mRegisterPlugin = Resolve<ACFRegisterPluginProc>(mHandle, "ACFRegisterPlugin", path);
    // These two are only required to exist; a library lacking either is refused.
    Resolve<ACFRegisterComponentProc>(mHandle, "ACFRegisterComponent", path);
    Resolve<ACFGetClassFactoryProc>(mHandle, "ACFGetClassFactory", path);
    mCanUnloadNow = Resolve<ACFCanUnloadNowProc>(mHandle, "ACFCanUnloadNow", path);
    mStartup = Resolve<ACFStartupProc>(mHandle, "ACFStartup", path);
    mShutdown = Resolve<ACFShutdownProc>(mHandle, "ACFShutdown", path);
    mGetSDKVersion = Resolve<ACFGetSDKVersionProc>(mHandle, "ACFGetSDKVersion", path);
    // Inside the try so that a failed startup still unmaps the library.
    if (mStartup(mHost.Unknown()) != ACF_OK)
      throw HostError(path + ": ACFStartup failed");
  }
  catch (...)
  {
    module_loader::Unload(mHandle);
    throw;
  }
}

PluginModule::~PluginModule()
{
  mShutdown(mHost.Unknown());
  module_loader::Unload(mHandle);
}

AAX_Result PluginModule::Register()
{
  // Cleared first so records from an earlier call never mix with this one.
  mHost.ClearRecords();
  IACFUnknown* definition = nullptr;
  const AAX_Result result = mRegisterPlugin(mHost.Unknown(), &definition);
  // The host's own collection comes back; what it recorded is all the host needs.
  if (definition != nullptr)
    definition->Release();
  return result;
}

EffectRecord PluginModule::RegisterSingleEffect()
{
  const AAX_Result result = Register();
  if (result != AAX_SUCCESS)
  {
    const char* name = AAX_ResultName(result);
    throw HostError(mPath + ": registration failed with " + (name != nullptr ? name : "code") +
                    " (" + std::to_string(result) + ")");
  }
  Registration recorded = mHost.Recorded();
  if (recorded.effects.size() != 1)
    throw HostError(mPath + ": registered " + std::to_string(recorded.effects.size()) +
                    " effects, not one");
  return recorded.effects[0];
}

bool PluginModule::CanUnloadNow() const
{
  // No object is passed; ACF_OK means the library allows unloading.
  return mCanUnloadNow(nullptr) == ACF_OK;
}

std::uint64_t PluginModule::SDKVersion() const
{
  std::uint64_t version = 0;
  // The call's result is not checked; version stays 0 if the call leaves it unset.
  mGetSDKVersion(&version);
  return version;
}

} // namespace jaskhost
