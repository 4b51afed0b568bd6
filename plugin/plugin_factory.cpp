#include "plugin/plugin_factory.h"

#include <windows.h>

#include "IPlug/AAX/IPlugAAX_Create.h"
#include "plugin/jask.h"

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

// Built and destroyed with the library's other static objects, before any call can come and
// after the last: a lock made at a first call would take a guard whose runtime lock outlives
// the library.
CreationLock gCreationLock;

} // namespace

Jask* CreatePluginInstance(const iplug::InstanceInfo& info)
{
  const ScopedCreationGuard guard(gCreationLock);
  return new Jask(info);
}

// The framework's creation procedure asks for instances through this.
iplug::IPlugAAX* iplug::MakePlug(const InstanceInfo& info)
{
  return CreatePluginInstance(info);
}
