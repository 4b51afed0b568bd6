#include "IGraphics/IGraphicsEditorDelegate.h"

#include <cstdint>

namespace iplug::igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate() = default;

int IGEditorDelegate::WriteEditorState(StateChunk& chunk) const
{
  int width = GetRememberedWidth();
  int height = GetRememberedHeight();
  float scale = GetRememberedScale();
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
  int pos = chunk.Get(&width, startPos);
  pos = chunk.Get(&height, pos);
  pos = chunk.Get(&scale, pos);
  if (!ResizeOpenEditor(width, height, scale))
    RememberEditorState(width, height, scale);
  return pos;
}

void IGEditorDelegate::RememberEditorState(int width, int height, float scale)
{
  rememberedWidth.store(width, std::memory_order_relaxed);
  rememberedHeight.store(height, std::memory_order_relaxed);
  rememberedScale.store(scale, std::memory_order_relaxed);
}

// No graphics context is ever open yet.
bool IGEditorDelegate::OpenEditorState(int&, int&, float&) const
{
  return false;
}

bool IGEditorDelegate::ResizeOpenEditor(int, int, float)
{
  return false;
}

} // namespace iplug::igraphics
