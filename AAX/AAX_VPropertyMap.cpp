/*
 * Forwards each property call to the host's map and releases that map when destroyed.
 */
#include "AAX/AAX_VPropertyMap.h"

AAX_VPropertyMap::AAX_VPropertyMap(AAX_IACFPropertyMap* hostMap) : mHostMap(hostMap) {}

AAX_VPropertyMap::~AAX_VPropertyMap()
{
  // Releases the one reference taken over in the constructor; hostMap must not be null.
  mHostMap->Release();
}

AAX_CBoolean AAX_VPropertyMap::GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const
{
  return mHostMap->GetProperty(property, value);
}

AAX_Result AAX_VPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
  return mHostMap->AddProperty(property, value);
}

AAX_Result AAX_VPropertyMap::RemoveProperty(AAX_EProperty property)
{
  return mHostMap->RemoveProperty(property);
}
