#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AAX/AAX.h"
#include "AAX/AAX_CParameter.h"

// The host parameters of one effect, in the order the host lists them. Filled while the effect
// initialises and left alone afterwards, so lookups need no lock.
class AAX_CParameterManager
{
public:
  std::int32_t NumParameters() const { return static_cast<std::int32_t>(parameters.size()); }
  AAX_CParameter* AddParameter(std::unique_ptr<AAX_CParameter> parameter);
  void RemoveAllParameters() { parameters.clear(); }

  // Null outside the list, or for an unknown or null id.
  AAX_CParameter* GetParameter(std::int32_t index) const;
  AAX_CParameter* GetParameterByID(AAX_CParamID identifier) const;

private:
  std::vector<std::unique_ptr<AAX_CParameter>> parameters;
};
