/*
 * Gives controls their default mouse handling and their binding to a context and delegate. It also
 * sets the path by which a value change is redrawn and, when asked, sent to the delegate and then
 * to the action.
 */
#include "IGraphics/IControl.h"

#include <algorithm>

#include "IGraphics/IGraphics.h"
#include "IGraphics/IGraphicsEditorDelegate.h"

namespace iplug::igraphics
{
IControl::IControl(const Rect& bounds, int paramIdx, ControlAction action)
    : actionFunction(std::move(action)), mRect(bounds), mParamIdx(paramIdx)
{
}

void IControl::OnMouseDown(float, float, const IMouseMod&) {}
void IControl::OnMouseUp(float, float, const IMouseMod&) {}
void IControl::OnMouseDrag(float, float, float, float, const IMouseMod&) {}
void IControl::OnMouseWheel(float, float, const IMouseMod&, float) {}
void IControl::OnMouseOver(float, float, const IMouseMod&)
{
  mMouseIsOver = true;
}
void IControl::OnMouseOut()
{
  mMouseIsOver = false;
}

void IControl::SetValueFromDelegate(double normalized)
{
  // An unchanged value causes no redraw.
  if (mValue == normalized)
    return;
  mValue = normalized;
  MarkDirty(false);
}

void IControl::Attach(IGraphics* graphics, IGEditorDelegate* delegate, int tag, const char* group)
{
  mGraphics = graphics;
  mDelegate = delegate;
  mTag = tag;
  // A null group is stored as the empty string.
  mGroup = group ? group : "";
}

void IControl::MarkDirty(bool triggerAction)
{
  if (mGraphics)
    mGraphics->MarkDirty();
  if (!triggerAction)
    return;
  if (mParamIdx >= 0 && mDelegate)
  {
    // The clamp writes back into mValue, so the control keeps the limited value too: 1.2 becomes
    // 1.0 before the delegate sees it.
    mValue = std::clamp(mValue, 0.0, 1.0);
    mDelegate->ParameterChangeFromUI(mParamIdx, mValue);
  }
  if (actionFunction)
    actionFunction(this);
}
} // namespace iplug::igraphics
