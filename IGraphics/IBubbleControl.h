#pragma once

// The value bubble: a white box with a black frame and an arrow that points at the control
// whose value it shows. It is not in the control list and takes no mouse events.
#include <string>

#include "IGraphics/IControl.h"

namespace iplug::igraphics
{
class IBubbleControl : public IControl
{
public:
  // How the bubble came up decides what hides it again.
  enum class EShownBy
  {
    Drag,
    Wheel
  };

  static constexpr float kPadding = 5.0f;   // inner margin around the content
  static constexpr float kArrowSize = 8.0f; // depth of the arrow

  IBubbleControl(const TextStyle& style, const IColor& fillColor, const IColor& frameColor);

  void Show(IControl* caller, float x, float y, const std::string& text, EDirection direction,
            const Rect& minimumContentBounds, EShownBy shownBy);
  void Hide();
  bool IsShown() const { return mShown; }
  IControl* GetCaller() const { return mCaller; }
  EShownBy GetShownBy() const { return mShownBy; }
  const std::string& GetText() const { return mText; }
  const TextStyle& GetStyle() const { return mStyle; }
  // Where the bubble may go, in units; the whole editor unless set.
  void SetAllowedArea(const Rect& area)
  {
    mAllowed = area;
    mHasAllowed = true;
  }
  // The content area inside the margin, where the text is drawn.
  const Rect& GetContentBounds() const { return mContent; }
  bool PointsDown() const { return mArrow == EArrow::Down; }

  void Draw(IGraphics& g) override;

private:
  enum class EArrow
  {
    Down,
    Up,
    Left,
    Right
  };

  TextStyle mStyle;
  IColor mFill;
  IColor mFrame;
  bool mShown = false;
  IControl* mCaller = nullptr;
  EShownBy mShownBy = EShownBy::Drag;
  std::string mText;
  Rect mContent;
  EArrow mArrow = EArrow::Down;
  float mArrowX = 0.0f;
  float mArrowY = 0.0f;
  Rect mAllowed;
  bool mHasAllowed = false;
};
} // namespace iplug::igraphics
