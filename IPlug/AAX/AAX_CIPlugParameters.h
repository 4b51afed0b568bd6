#pragma once

#include "AAX/AAX_CEffectParameters.h"

namespace iplug
{

// The part of a plug-in instance that the host holds: its effect-parameters interface.
class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  AAX_CIPlugParameters() = default;
  ~AAX_CIPlugParameters() override = default;
};

} // namespace iplug
