#pragma once

// Control actions that show the value of the control's parameter in the editor's value
// bubble. The knobs use ShowValueBubbleTopSmall; the others differ only in where the bubble
// stands, which way it points and how small it may be.
namespace iplug::igraphics
{
class IControl;
}

void ShowValueBubbleRight(iplug::igraphics::IControl* control);
void ShowValueBubbleRightSmall(iplug::igraphics::IControl* control);
void ShowValueBubbleTop(iplug::igraphics::IControl* control);
void ShowValueBubbleTopSmall(iplug::igraphics::IControl* control);
