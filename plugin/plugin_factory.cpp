#include "plugin/plugin_factory.h"

#include "IPlug/AAX/IPlugAAX_Create.h"
#include "plugin/jask.h"
#include "win32/windows.h"

namespace
{

struct CreationLock
{
  CreationLock() { InitializeCriticalSection(&section); }
  ~CreationLock() { DeleteCriticalSection(&section); }
  CreationLock(const CreationLock&) = delete;
  CreationLock& operator=(const CreationLock&) = delete;

  CRITICAL_SECTION section;
};

class ScopedCreationGuard
{
public:
  explicit ScopedCreationGuard(CreationLock& lock) : lock(lock)
  {
    EnterCriticalSection(&lock.section);
  }
  ~ScopedCreationGuard() { LeaveCriticalSection(&lock.section); }
  ScopedCreationGuard(const ScopedCreationGuard&) = delete;
  ScopedCreationGuard& operator=(const ScopedCreationGuard&) = delete;

private:
  CreationLock& lock;
};

} // namespace

Jask* CreatePluginInstance(const iplug::InstanceInfo& info)
{
  // Created by the first call, once, even when calls overlap; destroyed at exit with the
  // library's other static objects.
  static CreationLock creationLock;
  const ScopedCreationGuard guard(creationLock);
  return new Jask(info);
}

// The framework's creation procedure asks for instances through this.
iplug::IPlugAAX* iplug::MakePlug(const InstanceInfo& info)
{
  return CreatePluginInstance(info);
}
