#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/ACFResults.h"

inline constexpr acfIID IID_IAAXCollectionV1{
    0x4A61C012, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 1, 2}};

// The host's collection: what one library registers.
class AAX_IACFCollection : public IACFUnknown
{
public:
  // effectDescriptor is the host's own descriptor object, handed back to it.
  virtual AAX_Result AddEffect(const char* effectID, IACFUnknown* effectDescriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;

protected:
  ~AAX_IACFCollection() = default;
};
