#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_DescriptionTypes.h"
#include "AAX/AAX_IComponentDescriptor.h"

// One effect, as the plug-in describes it.
class AAX_IEffectDescriptor
{
public:
  virtual ~AAX_IEffectDescriptor() = default;
  // Owned by this descriptor; null when the host gives none.
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(std::uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(AAXCreateObjectProc proc, AAX_CProcPtrID kind) = 0;
};
