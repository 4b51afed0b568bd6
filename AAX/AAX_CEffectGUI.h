#pragma once

#include "AAX/AAX_IACFEffectGUI.h"
#include "AAX/ACFUnknown.h"

// The Library's editor base: keeps the host's controller and view container and tells the
// derived editor when a view comes and goes. Like every ACF object it starts without a
// reference; the host's first QueryInterface gives it one.
class AAX_CEffectGUI : public AAX_IACFEffectGUI, public CACFUnknown
{
public:
  AAX_CEffectGUI() = default;
  ~AAX_CEffectGUI() override;

  ACFRESULT QueryInterface(const acfIID& iid, void** interfaceOut) override;
  acfUInt32 AddRef() override { return InternalAddRef(); }
  acfUInt32 Release() override { return InternalRelease(); }

  AAX_Result Initialize(IACFUnknown* iController) override;
  AAX_Result Uninitialize() override;
  AAX_Result SetViewContainer(IACFUnknown* iViewContainer) override;
  AAX_Result ParameterUpdated(AAX_CParamID iParameterID) override;

protected:
  virtual void CreateViewContents() {}
  // A view container has arrived: the editor attaches its window to it.
  virtual void CreateViewContainer() {}
  virtual void DeleteViewContainer() {}

  IACFUnknown* Controller() const { return controller; }
  IACFUnknown* ViewContainer() const { return viewContainer; }

private:
  IACFUnknown* controller = nullptr;
  IACFUnknown* viewContainer = nullptr;
};
