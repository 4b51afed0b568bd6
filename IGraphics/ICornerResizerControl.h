#pragma once

// The handle in the editor's bottom-right corner that rescales the whole editor.
#include "IGraphics/IControl.h"

namespace iplug::igraphics
{
class ICornerResizerControl : public IControl
{
public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 2.0f;

  ICornerResizerControl(float size, const IColor& color, const IColor& mouseOverColor,
                        const IColor& dragColor);

  void OnInit() override { OnRescale(); }
  // Keeps the same size on the screen at every draw scale.
  void OnRescale() override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  // Back to the built size at scale 1.0; starts no drag.
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  void Draw(IGraphics& g) override;

  bool IsDragging() const { return mDragging; }
  const IColor& CurrentColor() const;
  float GetSize() const { return mSize; }

private:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mDragging = false;
  float mStartScale = 1.0f;
  float mStartDeviceX = 0.0f;
  float mStartDeviceY = 0.0f;
};
} // namespace iplug::igraphics
