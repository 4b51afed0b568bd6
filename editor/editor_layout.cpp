#include "editor/editor_layout.h"

#include "IGraphics/IBitmapControls.h"
#include "IGraphics/IGraphics.h"
#include "IGraphics/IKnobControls.h"
#include "editor/value_bubble_actions.h"

using namespace iplug::igraphics;

void LayoutEditor(IGraphics* g)
{
  // Scale mode: dragging the corner changes the draw scale, never the size in units.
  g->AddCornerResizer(EUIResizerMode::Scale, false, IColor{10, 0, 0, 0}, IColor{255, 0, 0, 0},
                      IColor{255, 0, 0, 0}, 20.0f);
  g->AddBackgroundImage("BG.png");
  g->mouseOverEnabled = true;
  g->multiTouchEnabled = g->SupportsMultiTouch();
  // The bubble must exist before any knob can act; it touches the font only when shown.
  g->AddValueBubble(kDefaultTextStyle);
  g->RegisterFont("Roboto-Regular", "Roboto-Regular.ttf");

  // Each control gets a strip of its own; the locals go in reverse order at the end, the
  // switch's first.
  ImageStrip knobStrips[kKnobCount];
  for (int i = 0; i < kKnobCount; ++i)
  {
    const KnobPlace& place = kKnobPlaces[i];
    knobStrips[i] = g->LoadImageStrip("KNOB.png", 61, false, 0);
    IControl* knob = g->AddControl(
        new IBKnobControl(place.x, place.y, knobStrips[i], place.param, EDirection::Vertical, 4.0),
        -1, "");
    knob->actionFunction = ControlAction(ShowValueBubbleTopSmall);
  }

  const ImageStrip switchStrip = g->LoadImageStrip("BYPASS.png", 2, false, 0);
  g->AddControl(new IBSwitchControl(kBypassSwitchX, kBypassSwitchY, switchStrip, kBypass), -1, "");
}
