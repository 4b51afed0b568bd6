#include "AAX/AAX_CHostServices.h"

#include <windows.h>

#include "AAX/AAX_IACFHostServices.h"

namespace
{

// Reports may come from any thread; the lock keeps Set from releasing the services under one.
// A slim lock is ready from its initialiser and is never torn down: nothing of it outlives the
// module.
SRWLOCK gServicesLock = SRWLOCK_INIT;
AAX_IACFHostServices* gServices = nullptr;

class ServicesGuard
{
public:
  ServicesGuard() { AcquireSRWLockExclusive(&gServicesLock); }
  ~ServicesGuard() { ReleaseSRWLockExclusive(&gServicesLock); }
  ServicesGuard(const ServicesGuard&) = delete;
  ServicesGuard& operator=(const ServicesGuard&) = delete;
};

} // namespace

void AAX_CHostServices::Set(IACFUnknown* host)
{
  AAX_IACFHostServices* services = nullptr;
  if (host != nullptr)
  {
    void* out = nullptr;
    if (host->QueryInterface(IID_IAAXHostServicesV1, &out) == ACF_OK)
      services = static_cast<AAX_IACFHostServices*>(out);
  }
  const ServicesGuard guard;
  if (gServices != nullptr)
    gServices->Release();
  gServices = services;
}

bool AAX_CHostServices::Present()
{
  const ServicesGuard guard;
  return gServices != nullptr;
}

AAX_Result AAX_CHostServices::HandleAssertFailure(const char* file, std::int32_t line,
                                                  const char* note, std::int32_t flags)
{
  const ServicesGuard guard;
  return gServices != nullptr ? gServices->HandleAssertFailure(file, line, note, flags)
                              : AAX_SUCCESS;
}

AAX_Result AAX_CHostServices::Trace(std::int32_t priority, const char* message)
{
  const ServicesGuard guard;
  return gServices != nullptr ? gServices->Trace(priority, message) : AAX_SUCCESS;
}
