/*
 * Implements the host-facing parameter interface on top of mParameterManager. Each getter checks
 * the caller's out pointer first, then looks the parameter up by index or id, and writes through
 * the pointer. Initialize acquires the controller and the optional automation delegate before
 * running EffectInit. ReleaseHostServices drops them on re-initialisation, on Uninitialize and on
 * destruction. Calls that can throw run inside AAX_CatchAll, so a failure reaches the host as a
 * code.
 */
#include "AAX/AAX_CEffectParameters.h"

#include <cmath>
#include <cstring>
#include <string>

#include "AAX/AAX_CatchAll.h"

AAX_CEffectParameters::~AAX_CEffectParameters()
{
  // Covers a host that never calls Uninitialize; a second release is harmless because the pointers
  // are nulled.
  ReleaseHostServices();
}

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* iController)
{
  return AAX_CatchAll(
      [&]() -> AAX_Result
      {
        if (!iController)
          return AAX_ERROR_NULL_OBJECT;
        // Drops any services from an earlier Initialize before taking new ones, so a repeated call
        // keeps no stale reference.
        ReleaseHostServices();
        void* found = nullptr;
        // The controller is required: if the query fails, both members stay null and EffectInit
        // does not run.
        if (iController->QueryInterface(IID_IAAXControllerV1, &found) != ACF_OK || !found)
          return AAX_ERROR_NULL_OBJECT;
        controller = static_cast<AAX_IController*>(found);
        // Reset so that a failed second query cannot leave the controller pointer behind as if it
        // were the delegate.
        found = nullptr;
        // The delegate is optional; when the query fails it stays null, and the effect must check
        // AutomationDelegate() before using it.
        if (iController->QueryInterface(IID_IAAXAutomationDelegateV1, &found) == ACF_OK)
          automationDelegate = static_cast<AAX_IAutomationDelegate*>(found);
        // If EffectInit fails, the acquired services stay held until Uninitialize or destruction.
        return EffectInit();
      });
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
  ReleaseHostServices();
  return AAX_SUCCESS;
}

void AAX_CEffectParameters::ReleaseHostServices()
{
  if (automationDelegate)
    automationDelegate->Release();
  if (controller)
    controller->Release();
  // Nulling after release makes a later call, such as the destructor after Uninitialize, do
  // nothing.
  automationDelegate = nullptr;
  controller = nullptr;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(std::int32_t* oNumControls) const
{
  if (!oNumControls)
    return AAX_ERROR_NULL_OBJECT;
  *oNumControls = mParameterManager.NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* oIDString) const
{
  if (!oIDString)
    return AAX_ERROR_NULL_OBJECT;
  // Reports the fixed id whether or not a parameter with that id has been registered.
  oIDString->Set(cDefaultMasterBypassID);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(std::int32_t iControlIndex,
                                                          AAX_IString* oParameterIDString) const
{
  if (!oParameterIDString)
    return AAX_ERROR_NULL_OBJECT;
  // GetParameter checks the range, so an index of -1 or NumParameters() comes back null and is
  // reported as AAX_ERROR_INVALID_PARAMETER_INDEX.
  const AAX_CParameter* parameter = mParameterManager.GetParameter(iControlIndex);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_INDEX;
  oParameterIDString->Set(parameter->Identifier());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID iParameterID,
                                                   AAX_IString* oName) const
{
  // Because the out pointer is checked before the lookup, a null pointer gives
  // AAX_ERROR_NULL_OBJECT even when the id is unknown.
  if (!oName)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  oName->Set(parameter->Name());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID iParameterID,
                                                            AAX_CBoolean* oAutomatable) const
{
  if (!oAutomatable)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *oAutomatable = parameter->Automatable() ? 1 : 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID iParameterID,
                                                            std::int32_t* oNumSteps) const
{
  if (!oNumSteps)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *oNumSteps = parameter->GetNumberOfSteps();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID iParameterID,
                                                                     double* oValue) const
{
  if (!oValue)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *oValue = parameter->GetNormalizedDefaultValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID iParameterID,
                                                              double* oValuePtr) const
{
  if (!oValuePtr)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *oValuePtr = parameter->GetNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID iParameterID,
                                                          AAX_IString* oValueString,
                                                          std::int32_t iMaxLength) const
{
  return AAX_CatchAll(
      [&]() -> AAX_Result
      {
        if (!oValueString)
          return AAX_ERROR_NULL_OBJECT;
        const AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
        if (!parameter)
          return AAX_ERROR_INVALID_PARAMETER_ID;
        // Formats the stored value through the parameter's callback; a parameter without a
        // callback yields the empty text.
        std::string text = parameter->GetValueString(parameter->GetNormalizedValue());
        // A limit of zero or less means no limit. For example, "12.5 dB" with iMaxLength 4 becomes
        // "12.5".
        if (iMaxLength > 0 && text.size() > static_cast<std::size_t>(iMaxLength))
          text.resize(static_cast<std::size_t>(iMaxLength));
        oValueString->Set(text.c_str());
        return AAX_SUCCESS;
      });
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID iParameterID,
                                                                 double iValue, AAX_EUpdateSource)
{
  // An unknown id is rejected before the value is looked at; the update source is not used.
  AAX_CParameter* parameter = mParameterManager.GetParameterByID(iParameterID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // A NaN would stick in the host's view of the parameter; the old position stays instead.
  if (!std::isnan(iValue))
    parameter->UpdateNormalizedValue(iValue < 0.0 ? 0.0 : (iValue > 1.0 ? 1.0 : iValue));
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* oData,
                                                 std::uint32_t iDataSize) const
{
  if (!oData)
    return AAX_ERROR_NULL_OBJECT;
  // Zeroes the whole block whatever the field index; a size of 0 writes nothing.
  std::memset(oData, 0, iDataSize);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(std::int32_t* oNumChunks) const
{
  if (!oNumChunks)
    return AAX_ERROR_NULL_OBJECT;
  *oNumChunks = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(std::int32_t, AAX_CTypeID*) const
{
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID, std::uint32_t*) const
{
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID, AAX_SPlugInChunk*) const
{
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID, const AAX_SPlugInChunk*)
{
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk*, AAX_CBoolean*) const
{
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(std::int32_t* oNumChanges) const
{
  if (!oNumChanges)
    return AAX_ERROR_NULL_OBJECT;
  *oNumChanges = changeCount.load(std::memory_order_relaxed);
  return AAX_SUCCESS;
}
