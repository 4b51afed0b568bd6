#include <windows.h>

#include <map>

#include "IGraphics/IGraphics.h"
#include "IGraphics/IGraphicsEditorDelegate.h"

// The editor delegate's opening half: creating, opening and closing the editor, and the
// timer that brings the host's changes to its controls.
namespace iplug::igraphics
{

namespace
{

constexpr UINT kParamTimerMs = 20;

// A timer without a window is known by its id alone; this finds the delegate behind one. Built
// as the module loads, not at a first use, whose guard would keep runtime locks past unloading.
std::map<UINT_PTR, IGEditorDelegate*> gTimerOwners;

void CALLBACK OnParamTimer(HWND, UINT, UINT_PTR id, DWORD)
{
  const auto it = gTimerOwners.find(id);
  if (it != gTimerOwners.end())
    it->second->ForwardParamChangesToEditor();
}

} // namespace

void* IGEditorDelegate::OpenEditor(void* parent)
{
  if (!graphics)
  {
    graphics = InstantiateGraphics();
    int width = GetRememberedWidth();
    int height = GetRememberedHeight();
    float scale = GetRememberedScale();
    if (graphics && IsEditorRecord(width, height, scale))
      graphics->Resize(width, height, scale);
  }
  if (!graphics)
    return nullptr;
  if (!paramTimer)
  {
    paramTimer = SetTimer(nullptr, 0, kParamTimerMs, OnParamTimer);
    gTimerOwners[paramTimer] = this;
  }
  return graphics->OpenEditorWindow(parent);
}

IGraphics* IGEditorDelegate::InstantiateGraphics()
{
  return graphicsFactory ? graphicsFactory() : nullptr;
}

void IGEditorDelegate::RunLayout(IGraphics* context)
{
  if (layoutFunction)
    layoutFunction(context);
}

void IGEditorDelegate::CloseEditor()
{
  if (paramTimer)
  {
    KillTimer(nullptr, paramTimer);
    gTimerOwners.erase(paramTimer);
    paramTimer = 0;
  }
  if (!graphics)
    return;
  RememberEditorState(graphics->Width(), graphics->Height(), graphics->GetDrawScale());
  graphics->CloseWindow();
  delete graphics;
  graphics = nullptr;
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  const IParam* param = ParamAt(paramIdx);
  if (!graphics || !param)
    return;
  graphics->SetControlValuesFromDelegate(paramIdx, normalized ? value : param->ToNormalized(value));
}

void IGEditorDelegate::SendAllParameterValuesToControls()
{
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, ParamAt(i)->GetNormalized(), true);
}

} // namespace iplug::igraphics
