#pragma once

#include "AAX/AAX_CEffectGUI.h"

namespace iplug
{

// The framework's editor object for one instance, made by the creation procedure of kind 1.
class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI
{
public:
  AAX_CEffectGUI_IPLUG() = default;
  ~AAX_CEffectGUI_IPLUG() override = default;

protected:
  // The editor half attaches the plug-in's editor to the host's view here.
  void CreateViewContainer() override {}
  void DeleteViewContainer() override {}
};

} // namespace iplug
