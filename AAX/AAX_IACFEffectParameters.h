#pragma once

#include "AAX/AAX.h"
#include "AAX/AAX_Enums.h"
#include "AAX/AAX_IString.h"
#include "AAX/AAX_SPlugInChunk.h"
#include "AAX/ACFUnknown.h"

// What the host calls on an effect's parameter object. Parameters are named by their id texts;
// values cross the interface as normalised positions from 0 to 1.
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
  // Life cycle. The controller answers QueryInterface for AAX_IController and, optionally,
  // AAX_IAutomationDelegate.
  virtual AAX_Result Initialize(IACFUnknown* iController) = 0;
  virtual AAX_Result Uninitialize() = 0;

  // Parameters.
  virtual AAX_Result GetNumberOfParameters(std::int32_t* oNumControls) const = 0;
  virtual AAX_Result GetMasterBypassParameter(AAX_IString* oIDString) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(std::int32_t iControlIndex,
                                             AAX_IString* oParameterIDString) const = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID iParameterID, AAX_IString* oName) const = 0;
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID iParameterID,
                                               AAX_CBoolean* oAutomatable) const = 0;
  virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID iParameterID,
                                               std::int32_t* oNumSteps) const = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID iParameterID,
                                                        double* oValue) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID iParameterID,
                                                 double* oValuePtr) const = 0;
  // The current value as the host shows it, cut to iMaxLength characters when that is positive.
  virtual AAX_Result GetParameterValueString(AAX_CParamID iParameterID, AAX_IString* oValueString,
                                             std::int32_t iMaxLength) const = 0;
  // The host's automation: the parameter takes the normalised value.
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID iParameterID, double iValue,
                                                    AAX_EUpdateSource iSource) = 0;

  // The private data of the render callback: the host hands each instance its block to fill.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex iFieldIndex, void* oData,
                                    std::uint32_t iDataSize) const = 0;

  // State chunks. The record given to GetChunk holds the header and the size GetChunkSize gave.
  virtual AAX_Result GetNumberOfChunks(std::int32_t* oNumChunks) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(std::int32_t iIndex, AAX_CTypeID* oChunkID) const = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID iChunkID, std::uint32_t* oSize) const = 0;
  virtual AAX_Result GetChunk(AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) = 0;
  virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* iChunkP,
                                        AAX_CBoolean* oIsEqual) const = 0;
  // Raised whenever the effect changed its state by itself; the host compares it to decide
  // whether its stored state is out of date.
  virtual AAX_Result GetNumberOfChanges(std::int32_t* oNumChanges) const = 0;

protected:
  ~AAX_IACFEffectParameters() = default;
};

// Later revisions of the interface add operations that this effect does not use.
class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
protected:
  ~AAX_IACFEffectParameters_V2() = default;
};

class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
protected:
  ~AAX_IACFEffectParameters_V3() = default;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
protected:
  ~AAX_IACFEffectParameters_V4() = default;
};

constexpr acfIID IID_IAAXEffectParametersV1{
    0x5A3C1E10, 0x7A21, 0x4C6E, {0x9B, 0x10, 0x45, 0x46, 0x50, 0x52, 0x4D, 0x31}};
constexpr acfIID IID_IAAXEffectParametersV2{
    0x5A3C1E10, 0x7A21, 0x4C6E, {0x9B, 0x10, 0x45, 0x46, 0x50, 0x52, 0x4D, 0x32}};
constexpr acfIID IID_IAAXEffectParametersV3{
    0x5A3C1E10, 0x7A21, 0x4C6E, {0x9B, 0x10, 0x45, 0x46, 0x50, 0x52, 0x4D, 0x33}};
constexpr acfIID IID_IAAXEffectParametersV4{
    0x5A3C1E10, 0x7A21, 0x4C6E, {0x9B, 0x10, 0x45, 0x46, 0x50, 0x52, 0x4D, 0x34}};
