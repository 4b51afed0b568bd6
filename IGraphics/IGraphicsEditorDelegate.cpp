/*
 * Keeps the editor's width, height and draw scale in the plug-in's saved state. Writing takes the
 * open editor's values when there is a graphics context and the remembered ones otherwise; reading
 * zeroes anything that is not an editor record, then resizes an open editor or remembers the
 * values for the next opening. Because builtEditorWidth and builtEditorHeight start at 0 and a
 * record needs a positive width, nothing passes IsEditorRecord until SetBuiltEditorSize has run.
 */
#include "IGraphics/IGraphicsEditorDelegate.h"

#include <cstdint>

#include "IGraphics/ICornerResizerControl.h"
#include "IGraphics/IGraphics.h"

namespace iplug::igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate()
{
  CloseEditor();
}

int IGEditorDelegate::WriteEditorState(StateChunk& chunk) const
{
  int width = GetRememberedWidth();
  int height = GetRememberedHeight();
  float scale = GetRememberedScale();
  // The remembered values are replaced only when an editor is open; the result is not checked.
  OpenEditorState(width, height, scale);
  chunk.Put(static_cast<std::int32_t>(width));
  chunk.Put(static_cast<std::int32_t>(height));
  return chunk.Put(scale);
}

int IGEditorDelegate::ReadEditorState(const StateChunk& chunk, int startPos)
{
  std::int32_t width = 0;
  std::int32_t height = 0;
  float scale = 0.0f;
  // Each Get starts where the previous one ended.
  int pos = chunk.Get(&width, startPos);
  pos = chunk.Get(&height, pos);
  pos = chunk.Get(&scale, pos);
  // A chunk is outside input: a size the editor never has would show it cut off or unfilled.
  if (!IsEditorRecord(width, height, scale))
  {
    width = 0;
    height = 0;
    scale = 0.0f;
  }
  // False comes only with no editor open, so the values are remembered then, zeros included.
  if (!ResizeOpenEditor(width, height, scale))
    RememberEditorState(width, height, scale);
  return pos;
}

bool IGEditorDelegate::IsEditorRecord(int width, int height, float scale) const
{
  // A NaN scale fails both comparisons.
  return width > 0 && width == builtEditorWidth && height > 0 && height == builtEditorHeight &&
         scale >= ICornerResizerControl::kMinScale && scale <= ICornerResizerControl::kMaxScale;
}

void IGEditorDelegate::SetBuiltEditorSize(int width, int height)
{
  builtEditorWidth = width;
  builtEditorHeight = height;
}

void IGEditorDelegate::RememberEditorState(int width, int height, float scale)
{
  rememberedWidth.store(width, std::memory_order_relaxed);
  rememberedHeight.store(height, std::memory_order_relaxed);
  rememberedScale.store(scale, std::memory_order_relaxed);
}

bool IGEditorDelegate::OpenEditorState(int& width, int& height, float& scale) const
{
  if (!graphics)
    return false;
  width = graphics->Width();
  height = graphics->Height();
  scale = graphics->GetDrawScale();
  return true;
}

bool IGEditorDelegate::ResizeOpenEditor(int width, int height, float scale)
{
  if (!graphics)
    return false;
  // An open editor given a non-record keeps its size, yet true is returned, so those values are
  // not remembered either.
  if (IsEditorRecord(width, height, scale))
    graphics->Resize(width, height, scale);
  return true;
}

} // namespace iplug::igraphics
