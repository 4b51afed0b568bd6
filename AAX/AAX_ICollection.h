#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_IEffectDescriptor.h"

// Everything one library registers, as the plug-in describes it.
class AAX_ICollection
{
public:
  virtual ~AAX_ICollection() = default;
  // Owned by the collection; null when the host gives none.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;
};
