#pragma once

#include <memory>
#include <vector>

#include "AAX/AAX_IACFEffectDescriptor.h"
#include "AAX/AAX_IEffectDescriptor.h"
#include "AAX/AAX_VComponentDescriptor.h"

// Forwards to the host's effect descriptor; owns the component descriptors made through it.
class AAX_VEffectDescriptor final : public AAX_IEffectDescriptor
{
public:
  // Takes over the one reference to hostEffect; host is where new components come from.
  AAX_VEffectDescriptor(IACFUnknown* host, AAX_IACFEffectDescriptor* hostEffect);
  ~AAX_VEffectDescriptor() override;
  AAX_VEffectDescriptor(const AAX_VEffectDescriptor&) = delete;
  AAX_VEffectDescriptor& operator=(const AAX_VEffectDescriptor&) = delete;

  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(std::uint32_t category) override;
  AAX_Result AddProcPtr(AAXCreateObjectProc proc, AAX_CProcPtrID kind) override;

  IACFUnknown* GetIUnknown() const { return mHostEffect; }

private:
  IACFUnknown* mHost;
  AAX_IACFEffectDescriptor* mHostEffect;
  std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponents;
};
