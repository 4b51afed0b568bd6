#pragma once

#include <atomic>
#include <cstdint>

#include "AAX/AAX_CParameterManager.h"
#include "AAX/AAX_IAutomationDelegate.h"
#include "AAX/AAX_IController.h"
#include "AAX/AAX_IEffectParameters.h"

// The host's id of the master bypass parameter.
inline constexpr char cDefaultMasterBypassID[] = "MasterBypassID";

// The library's effect-parameters base: the host services, the host parameters with their
// normalised values, and the count of the effect's own state changes. An effect registers its
// parameters and answers the state chunks in the derived class.
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
  AAX_CEffectParameters() = default;
  ~AAX_CEffectParameters() override;

  AAX_Result Initialize(IACFUnknown* iController) override;
  AAX_Result Uninitialize() override;

  AAX_Result GetNumberOfParameters(std::int32_t* oNumControls) const override;
  AAX_Result GetMasterBypassParameter(AAX_IString* oIDString) const override;
  AAX_Result GetParameterIDFromIndex(std::int32_t iControlIndex,
                                     AAX_IString* oParameterIDString) const override;
  AAX_Result GetParameterName(AAX_CParamID iParameterID, AAX_IString* oName) const override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID iParameterID,
                                       AAX_CBoolean* oAutomatable) const override;
  AAX_Result GetParameterNumberOfSteps(AAX_CParamID iParameterID,
                                       std::int32_t* oNumSteps) const override;
  AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID iParameterID,
                                                double* oValue) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID iParameterID,
                                         double* oValuePtr) const override;
  AAX_Result GetParameterValueString(AAX_CParamID iParameterID, AAX_IString* oValueString,
                                     std::int32_t iMaxLength) const override;
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID iParameterID, double iValue,
                                            AAX_EUpdateSource iSource) override;

  // Zeroes the block.
  AAX_Result ResetFieldData(AAX_CFieldIndex iFieldIndex, void* oData,
                            std::uint32_t iDataSize) const override;

  // One chunk, whose operations the effect supplies.
  AAX_Result GetNumberOfChunks(std::int32_t* oNumChunks) const override;
  AAX_Result GetChunkIDFromIndex(std::int32_t iIndex, AAX_CTypeID* oChunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID iChunkID, std::uint32_t* oSize) const override;
  AAX_Result GetChunk(AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const override;
  AAX_Result SetChunk(AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* iChunkP,
                                AAX_CBoolean* oIsEqual) const override;
  AAX_Result GetNumberOfChanges(std::int32_t* oNumChanges) const override;

protected:
  // Runs at the end of Initialize, once the host services are known.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  AAX_IController* Controller() const { return controller; }
  AAX_IAutomationDelegate* AutomationDelegate() const { return automationDelegate; }
  void CountStateChange() { changeCount.fetch_add(1, std::memory_order_relaxed); }

  AAX_CParameterManager mParameterManager;

private:
  void ReleaseHostServices();

  AAX_IController* controller = nullptr;
  AAX_IAutomationDelegate* automationDelegate = nullptr;
  std::atomic<std::int32_t> changeCount{0};
};
