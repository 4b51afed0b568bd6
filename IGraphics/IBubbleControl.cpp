/*
 * Lays the value bubble out beside its caller and draws it as one outline polygon with the arrow
 * built in. Show measures the text, grows it to the minimum content size, and puts the box above
 * the point or to its right. It flips the box below or to the left of the caller when it would
 * leave the allowed area. It stores the content rect, the arrow tip and the bounds around both.
 * Draw rebuilds the outline from those fields alone, and it draws nothing until Show has run.
 */
#include "IGraphics/IBubbleControl.h"

#include <algorithm>

#include "IGraphics/IGraphics.h"

namespace iplug::igraphics
{
IBubbleControl::IBubbleControl(const TextStyle& style, const IColor& fillColor,
                               const IColor& frameColor)
    : IControl(Rect{}), mStyle(style), mFill(fillColor), mFrame(frameColor)
{
}

void IBubbleControl::Show(IControl* caller, float x, float y, const std::string& text,
                          EDirection direction, const Rect& minimumContentBounds, EShownBy shownBy)
{
  IGraphics* g = GetUI();
  // Without a context the text measures as empty, so only the minimum content bounds size the box.
  const Rect measured = g ? g->MeasureText(mStyle, text) : Rect{};
  const float contentW = std::max(measured.W(), minimumContentBounds.W());
  const float contentH = std::max(measured.H(), minimumContentBounds.H());
  const float boxW = contentW + 2.0f * kPadding;
  const float boxH = contentH + 2.0f * kPadding;
  // Unless SetAllowedArea was called, the allowed area is the context's size in units, or empty
  // when there is no context.
  const Rect allowed = mHasAllowed ? mAllowed
                                   : Rect{0.0f, 0.0f, g ? static_cast<float>(g->Width()) : 0.0f,
                                          g ? static_cast<float>(g->Height()) : 0.0f};
  // Without a caller its bounds shrink to the point itself, so a flip turns around (x, y).
  const Rect callerBounds = caller ? caller->GetRect() : Rect{x, y, x, y};

  Rect box;
  if (direction == EDirection::Vertical)
  {
    // Centred on x with the arrow tip at (x, y): a 40-unit-wide box at x = 100 spans 80 to 120,
    // and its bottom sits 8 units above y.
    box = Rect{x - boxW * 0.5f, y - kArrowSize - boxH, x + boxW * 0.5f, y - kArrowSize};
    mArrow = EArrow::Down;
    mArrowX = x;
    mArrowY = y;
    if (box.top < allowed.top)
    {
      // No room above: hang below the control instead, pointing up at its bottom edge.
      const float top = callerBounds.bottom + kArrowSize;
      box = Rect{box.left, top, box.right, top + boxH};
      mArrow = EArrow::Up;
      mArrowY = callerBounds.bottom;
    }
  }
  else
  {
    box = Rect{x + kArrowSize, y - boxH * 0.5f, x + kArrowSize + boxW, y + boxH * 0.5f};
    mArrow = EArrow::Left;
    mArrowX = x;
    mArrowY = y;
    // The test keeps room for the arrow depth and the margin as well as the box before it flips
    // the bubble to the caller's left side.
    if (box.right > allowed.right - kArrowSize - kPadding)
    {
      const float right = callerBounds.left - kArrowSize;
      box = Rect{right - boxW, box.top, right, box.bottom};
      mArrow = EArrow::Right;
      mArrowX = callerBounds.left;
    }
  }

  mContent =
      Rect{box.left + kPadding, box.top + kPadding, box.right - kPadding, box.bottom - kPadding};
  // mRect is the union of the box and the arrow tip, so it covers what Draw outlines.
  mRect = Rect{std::min(box.left, mArrowX), std::min(box.top, mArrowY),
               std::max(box.right, mArrowX), std::max(box.bottom, mArrowY)};
  mCaller = caller;
  mText = text;
  mShownBy = shownBy;
  mShown = true;
  if (g)
    g->MarkDirty();
}

void IBubbleControl::Hide()
{
  if (!mShown)
    return;
  mShown = false;
  mCaller = nullptr;
  if (GetUI())
    GetUI()->MarkDirty();
}

void IBubbleControl::Draw(IGraphics& g)
{
  if (!mShown)
    return;
  const Rect box{mContent.left - kPadding, mContent.top - kPadding, mContent.right + kPadding,
                 mContent.bottom + kPadding};
  const float half = kArrowSize; // the arrow is as wide at its base as it is deep, times two
  // At most seven points: the four corners and the three of the single arrow.
  float xs[7];
  float ys[7];
  int n = 0;
  auto add = [&](float px, float py)
  {
    xs[n] = px;
    ys[n] = py;
    ++n;
  };
  // The outline goes round clockwise from the top-left corner with the arrow on its side.
  add(box.left, box.top);
  if (mArrow == EArrow::Up)
  {
    add(mArrowX - half, box.top);
    add(mArrowX, mArrowY);
    add(mArrowX + half, box.top);
  }
  add(box.right, box.top);
  if (mArrow == EArrow::Right)
  {
    add(box.right, mArrowY - half);
    add(mArrowX, mArrowY);
    add(box.right, mArrowY + half);
  }
  add(box.right, box.bottom);
  if (mArrow == EArrow::Down)
  {
    add(mArrowX + half, box.bottom);
    add(mArrowX, mArrowY);
    add(mArrowX - half, box.bottom);
  }
  add(box.left, box.bottom);
  if (mArrow == EArrow::Left)
  {
    add(box.left, mArrowY + half);
    add(mArrowX, mArrowY);
    add(box.left, mArrowY - half);
  }
  g.FillPolygon(mFill, xs, ys, n);
  g.StrokePolygon(mFrame, xs, ys, n, 1.0f);
  g.DrawText(mStyle, mText, mContent);
}
} // namespace iplug::igraphics
