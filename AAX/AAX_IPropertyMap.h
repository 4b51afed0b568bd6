#pragma once

#include "AAX/AAX.h"
#include "AAX/AAX_Properties.h"

// One component's properties, as the plug-in sees them.
class AAX_IPropertyMap
{
public:
  virtual ~AAX_IPropertyMap() = default;
  virtual AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;
  virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
  virtual AAX_Result RemoveProperty(AAX_EProperty property) = 0;
};
