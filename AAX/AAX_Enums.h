#pragma once

#include <cstdint>

// Who reports a parameter update to the effect.
enum AAX_EUpdateSource : std::int32_t
{
  AAX_eUpdateSource_Unspecified = 0,
  AAX_eUpdateSource_Parameter = 1,
  AAX_eUpdateSource_Chunk = 2,
  AAX_eUpdateSource_Delay = 3,
};

enum AAX_EParameterType : std::int32_t
{
  AAX_eParameterType_Continuous = 0,
  AAX_eParameterType_Discrete = 1,
};
