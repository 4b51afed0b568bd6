#pragma once

#include "AAX/AAX.h"
#include "AAX/AAX_IEffectDescriptor.h"
#include "IPlug/AAX/IPlugAAX_SetupInfo.h"

namespace iplug
{

// Adds one algorithm component for setupInfo to the effect: its context fields, its property
// map and the render callback. Every host call is checked: a failing one leaves as
// AAX::Exception::ResultError with the host's code. Returns AAX_SUCCESS.
AAX_Result DescribeComponent(AAX_IEffectDescriptor* effectDescriptor, const SetupInfo& setupInfo);

} // namespace iplug
