#pragma once

#include "AAX/AAX_CEffectGUI.h"

class AAX_IACFViewContainer;

namespace iplug
{

class IPlugAAX;

// The framework's editor object for one instance, made by the creation procedure of kind 1.
class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI
{
public:
  AAX_CEffectGUI_IPLUG() = default;
  ~AAX_CEffectGUI_IPLUG() override;

  // The host has handed over its parent view: the plug-in's editor opens in it, and the
  // plug-in's size requests go to the view from now on.
  void AttachEditorView(void* parentWindow);
  // A host's view is sized in pixels: it is asked for the size of the editor's window, which
  // has more pixels than the editor has units on a display of more than 96 dpi.
  void SizeViewToEditorWindow();

protected:
  void CreateViewContainer() override;
  void DeleteViewContainer() override;

private:
  // The instance behind the controller, or null.
  IPlugAAX* Plug() const;

  AAX_IACFViewContainer* container = nullptr;
};

} // namespace iplug
