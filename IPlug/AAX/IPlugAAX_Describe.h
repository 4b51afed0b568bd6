#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_ICollection.h"
#include "IPlug/AAX/IPlugAAX_IOConfig.h"
#include "IPlug/AAX/IPlugAAX_SetupInfo.h"

// Jask's description of itself to the host. DescribeEffects (declared with the Library's
// registration) registers the one effect.

// The stem format of one bus of a configuration, from its channel count.
std::int32_t StemFormatForBus(iplug::ERoute direction, int busIndex,
                              const iplug::AAXIOConfig& config);

// Fills the record for one channel configuration over the framework's defaults.
void FillSetupInfo(const iplug::AAXIOConfig& config, AAX_CTypeID nativeID, AAX_CTypeID audioSuiteID,
                   iplug::SetupInfo& setupInfo);

// Adds the effect's names: the stretches of nameText between line feeds, up to the first empty
// one, each as a name of the effect and as a package name. Returns the OR of the name
// results; the package-name results are not looked at.
AAX_Result DescribeEffectNames(AAX_IEffectDescriptor* effectDescriptor, AAX_ICollection* collection,
                               const char* nameText);
