#include "AAX/ACFUnknown.h"

acfUInt32 CACFUnknown::InternalAddRef()
{
  return referenceCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

acfUInt32 CACFUnknown::InternalRelease()
{
  // acq_rel: every use of the object by other holders happens before its deletion here.
  const acfUInt32 remaining = referenceCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (remaining == 0)
  {
    FinalRelease();
    delete this;
  }
  return remaining;
}
