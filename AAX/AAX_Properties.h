#pragma once

#include <cstdint>

// Component properties the description sets; the numbers are what the host keys on.
using AAX_CPropertyValue = std::int32_t;

enum AAX_EProperty : std::int32_t
{
  AAX_eProperty_NoID = 0,
  AAX_eProperty_ManufacturerID = 11,
  AAX_eProperty_ProductID = 12,
  AAX_eProperty_PlugInID_Native = 13,
  AAX_eProperty_PlugInID_AudioSuite = 14,
  AAX_eProperty_InputStemFormat = 51,
  AAX_eProperty_OutputStemFormat = 52,
  AAX_eProperty_LatencyContribution = 56,
  AAX_eProperty_CanBypass = 60,
  AAX_eProperty_HybridOutputStemFormat = 90,
  AAX_eProperty_HybridInputStemFormat = 91,
  AAX_eProperty_SupportsSideChainInput = 116,
  AAX_eProperty_UsesClientGUI = 151,
  AAX_eProperty_Constraint_Location = 300,
  AAX_eProperty_Constraint_MultiMonoSupport = 304,
  AAX_eProperty_UsesTransport = 306,
};

// Value of AAX_eProperty_Constraint_Location that the framework always gives.
constexpr AAX_CPropertyValue AAX_eConstraintLocationMask_DataModel = 1;
