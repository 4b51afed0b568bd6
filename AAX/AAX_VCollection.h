#pragma once

#include <memory>
#include <vector>

#include "AAX/AAX_IACFCollection.h"
#include "AAX/AAX_ICollection.h"
#include "AAX/AAX_VEffectDescriptor.h"

// Forwards to the host's collection, which it asks the host's factory for; owns the effect
// descriptors made through it. Without a host collection every call answers
// AAX_ERROR_NULL_OBJECT.
class AAX_VCollection final : public AAX_ICollection
{
public:
  explicit AAX_VCollection(IACFUnknown* host);
  ~AAX_VCollection() override;
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(std::uint32_t version) override;

  // The host's collection, which the host gets back as the plug-in definition; may be null.
  IACFUnknown* GetIUnknown() const { return mHostCollection; }

private:
  IACFUnknown* mHost;
  AAX_IACFCollection* mHostCollection;
  std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mDescriptors;
};
