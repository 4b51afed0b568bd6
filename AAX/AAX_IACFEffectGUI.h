#pragma once

#include "AAX/AAX.h"
#include "AAX/ACFUnknown.h"

// What the host calls on an effect's editor object.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
  // The controller is the same host object the effect's parameters were initialised with.
  virtual AAX_Result Initialize(IACFUnknown* iController) = 0;
  virtual AAX_Result Uninitialize() = 0;
  // The host's window for the editor, or null when the host takes it away.
  virtual AAX_Result SetViewContainer(IACFUnknown* iViewContainer) = 0;
  // The host tells the editor that a parameter changed.
  virtual AAX_Result ParameterUpdated(AAX_CParamID iParameterID) = 0;

protected:
  ~AAX_IACFEffectGUI() = default;
};

constexpr acfIID IID_IAAXEffectGUIV1{0x4A61C017, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 1, 7}};
