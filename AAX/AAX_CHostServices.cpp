#include "AAX/AAX_CHostServices.h"

#include <mutex>

#include "AAX/AAX_IACFHostServices.h"

namespace
{

// Reports may come from any thread; the lock keeps Set from releasing the services under one.
std::mutex& ServicesLock()
{
  static std::mutex lock;
  return lock;
}

AAX_IACFHostServices* gServices = nullptr;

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
  std::lock_guard<std::mutex> guard(ServicesLock());
  if (gServices != nullptr)
    gServices->Release();
  gServices = services;
}

bool AAX_CHostServices::Present()
{
  std::lock_guard<std::mutex> guard(ServicesLock());
  return gServices != nullptr;
}

AAX_Result AAX_CHostServices::HandleAssertFailure(const char* file, std::int32_t line,
                                                  const char* note, std::int32_t flags)
{
  std::lock_guard<std::mutex> guard(ServicesLock());
  return gServices != nullptr ? gServices->HandleAssertFailure(file, line, note, flags)
                              : AAX_SUCCESS;
}

AAX_Result AAX_CHostServices::Trace(std::int32_t priority, const char* message)
{
  std::lock_guard<std::mutex> guard(ServicesLock());
  return gServices != nullptr ? gServices->Trace(priority, message) : AAX_SUCCESS;
}
