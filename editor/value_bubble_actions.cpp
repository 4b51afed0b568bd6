/*
 * Shows the value of a control's first parameter, with its label, in the editor's value bubble.
 * Each public action picks a point from the control's rectangle (the middle of the right edge, or
 * the centre of the top edge), a direction and a smallest box. It hands these to ShowValueBubble,
 * which looks up the parameter through the control's delegate and asks the graphics context to
 * show the text.
 */
#include "editor/value_bubble_actions.h"

#include <string>

#include "IGraphics/IControl.h"
#include "IGraphics/IGraphics.h"
#include "IGraphics/IGraphicsEditorDelegate.h"

using iplug::igraphics::EDirection;
using iplug::igraphics::IControl;
using iplug::igraphics::Rect;

namespace
{
void ShowValueBubble(IControl* control, float x, float y, EDirection direction,
                     const Rect& minimumBox)
{
  iplug::igraphics::IGEditorDelegate* delegate = control->GetDelegate();
  iplug::igraphics::IGraphics* graphics = control->GetUI();
  // A negative index means no parameter is bound, so the delegate is not asked.
  const int paramIdx = control->GetParamIdx(0);
  const iplug::IParam* param = (delegate && paramIdx >= 0) ? delegate->ParamAt(paramIdx) : nullptr;
  // Every control given one of these actions is bound and every editor has a bubble; a
  // control that is not simply shows nothing.
  if (!param || !graphics)
    return;
  const std::string text = param->DisplayTextWithLabel();
  graphics->ShowValueBubble(control, x, y, text, direction, minimumBox);
}

float CentreX(const Rect& r)
{
  // Midpoint of the edges: left 10 and right 30 give 20.
  return (r.left + r.right) * 0.5f;
}
float CentreY(const Rect& r)
{
  return (r.top + r.bottom) * 0.5f;
}
} // namespace

void ShowValueBubbleRight(IControl* control)
{
  const Rect& r = control->GetRect();
  // The bubble stands at the right edge, halfway down, and is at least 50 by 30.
  ShowValueBubble(control, r.right, CentreY(r), EDirection::Horizontal,
                  Rect{0.0f, 0.0f, 50.0f, 30.0f});
}

void ShowValueBubbleRightSmall(IControl* control)
{
  const Rect& r = control->GetRect();
  // As in ShowValueBubbleRight, but the smallest box is only 20 high.
  ShowValueBubble(control, r.right, CentreY(r), EDirection::Horizontal,
                  Rect{0.0f, 0.0f, 50.0f, 20.0f});
}

void ShowValueBubbleTop(IControl* control)
{
  const Rect& r = control->GetRect();
  ShowValueBubble(control, CentreX(r), r.top, EDirection::Vertical, Rect{0.0f, 0.0f, 50.0f, 30.0f});
}

void ShowValueBubbleTopSmall(IControl* control)
{
  const Rect& r = control->GetRect();
  ShowValueBubble(control, CentreX(r), r.top, EDirection::Vertical, Rect{0.0f, 0.0f, 50.0f, 20.0f});
}
