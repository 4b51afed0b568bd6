/*
 * Declares the host's property map interface and its id; AAX_VPropertyMap forwards its three calls
 * to it.
 */
#pragma once

#include "AAX/AAX.h"
#include "AAX/AAX_Properties.h"
#include "AAX/ACFResults.h"

inline constexpr acfIID IID_IAAXPropertyMapV1{
    0x4A61C015, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 1, 5}};

// The host's property map of one component.
class AAX_IACFPropertyMap : public IACFUnknown
{
public:
  virtual AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;
  virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
  virtual AAX_Result RemoveProperty(AAX_EProperty property) = 0;

protected:
  // Protected and non-virtual, so no caller can delete through this pointer; its lifetime ends
  // through Release.
  ~AAX_IACFPropertyMap() = default;
};
