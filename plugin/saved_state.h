#pragma once

// The layout of one instance's saved state, 108 bytes, little-endian, without header or
// version: int32 editor width, int32 editor height, float32 editor draw scale, then the twelve
// parameter values as float64 in ParamIndex order, each in its own unit. A host reads and
// writes the chunk by this layout alone, so it includes nothing else.
struct SavedState
{
  static constexpr int kWidthOffset = 0;
  static constexpr int kHeightOffset = 4;
  static constexpr int kScaleOffset = 8;
  static constexpr int kEditorPartSize = 12;
  static constexpr int kValueCount = 12;
  static constexpr int kValueSize = 8;
  static constexpr int kSize = 108;

  static constexpr int ValueOffset(int paramIdx) { return kEditorPartSize + kValueSize * paramIdx; }
};

static_assert(SavedState::ValueOffset(SavedState::kValueCount) == SavedState::kSize);
