#pragma once

// The base of every editor control: its bounds, its one value bound to a parameter, its
// action, and the mouse handlers that the graphics context calls.
#include <string>

#include "IGraphics/IGraphicsStructs.h"

namespace iplug::igraphics
{
class IGraphics;
class IGEditorDelegate;

class IControl
{
public:
  explicit IControl(const Rect& bounds, int paramIdx = -1, ControlAction action = nullptr);
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  virtual void Draw(IGraphics& g) = 0;
  // Called once by AddControl, after the control knows its context and delegate.
  virtual void OnInit() {}
  // The draw scale changed.
  virtual void OnRescale() {}

  virtual void OnMouseDown(float x, float y, const IMouseMod& mod);
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod);
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  // A double click arrives in place of the second press.
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod) { OnMouseDown(x, y, mod); }
  virtual void OnMouseWheel(float x, float y, const IMouseMod& mod, float notches);
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();

  // The parameter of the value binding, -1 when unbound; controls here have one value.
  int GetParamIdx(int valIdx = 0) const { return valIdx == 0 ? mParamIdx : -1; }
  double GetValue() const { return mValue; }
  void SetValue(double normalized) { mValue = normalized; }
  // A value from the delegate: shown, but neither sent back nor acted on.
  virtual void SetValueFromDelegate(double normalized);

  const Rect& GetRect() const { return mRect; }
  void SetRect(const Rect& r) { mRect = r; }
  bool IsMouseOver() const { return mMouseIsOver; }

  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  void Attach(IGraphics* graphics, IGEditorDelegate* delegate, int tag, const char* group);
  int GetTag() const { return mTag; }
  const std::string& GetGroup() const { return mGroup; }

  // Redraws; with triggerAction the value, limited to 0..1, goes to the delegate as the
  // user's change and then the action runs.
  void MarkDirty(bool triggerAction = true);

  ControlAction actionFunction;

protected:
  Rect mRect;
  int mParamIdx;
  double mValue = 0.0;
  bool mMouseIsOver = false;

private:
  IGraphics* mGraphics = nullptr;
  IGEditorDelegate* mDelegate = nullptr;
  int mTag = -1;
  std::string mGroup;
};
} // namespace iplug::igraphics
