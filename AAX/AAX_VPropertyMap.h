/*
 * Declares the plug-in's view of one host property map. It owns exactly one reference to that map.
 */
#pragma once

#include "AAX/AAX_IACFPropertyMap.h"
#include "AAX/AAX_IPropertyMap.h"

// Forwards to the host's property map.
class AAX_VPropertyMap final : public AAX_IPropertyMap
{
public:
  // Takes over the one reference to hostMap.
  explicit AAX_VPropertyMap(AAX_IACFPropertyMap* hostMap);
  ~AAX_VPropertyMap() override;
  // Copies are deleted because two copies would each release the same host reference.
  AAX_VPropertyMap(const AAX_VPropertyMap&) = delete;
  AAX_VPropertyMap& operator=(const AAX_VPropertyMap&) = delete;

  AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override;
  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
  AAX_Result RemoveProperty(AAX_EProperty property) override;

  // Adds no reference; the pointer is valid only while this wrapper lives.
  IACFUnknown* GetIUnknown() const { return mHostMap; }

private:
  AAX_IACFPropertyMap* mHostMap;
};
