/*
 * Keeps the parameters in insertion order and finds them by index with a range check, or by id
 * with a string comparison.
 */
#include "AAX/AAX_CParameterManager.h"

#include <cstring>

AAX_CParameter* AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_CParameter> parameter)
{
  parameters.push_back(std::move(parameter));
  // The returned pointer stays valid when the vector grows, because each parameter lives in its
  // own heap object.
  return parameters.back().get();
}

AAX_CParameter* AAX_CParameterManager::GetParameter(std::int32_t index) const
{
  if (index < 0 || index >= NumParameters())
    return nullptr;
  return parameters[static_cast<std::size_t>(index)].get();
}

AAX_CParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier) const
{
  if (!identifier)
    return nullptr;
  // A linear search in which the first match wins, so a duplicate id can never be reached by id.
  for (const auto& parameter : parameters)
    if (std::strcmp(parameter->Identifier(), identifier) == 0)
      return parameter.get();
  return nullptr;
}
