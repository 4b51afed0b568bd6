#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_DescriptionTypes.h"
#include "AAX/ACFResults.h"

inline constexpr acfIID IID_IAAXEffectDescriptorV1{
    0x4A61C013, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 1, 3}};

// The host's record of one effect.
class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
  // componentDescriptor is the host's own component object, handed back to it.
  virtual AAX_Result AddComponent(IACFUnknown* componentDescriptor) = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(std::uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(AAXCreateObjectProc proc, AAX_CProcPtrID kind) = 0;

protected:
  ~AAX_IACFEffectDescriptor() = default;
};
