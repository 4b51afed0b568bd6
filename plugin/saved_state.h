#pragma once

// The layout of one instance's saved state, 108 bytes, little-endian, without header or
// version: int32 editor width, int32 editor height, float32 editor draw scale, then the twelve
// parameter values as float64 in ParamIndex order, each in its own unit.
struct SavedState
{
  static constexpr int kEditorPartSize = 12;
  static constexpr int kSize = 108;

  static constexpr int ValueOffset(int paramIdx) { return kEditorPartSize + 8 * paramIdx; }
};

static_assert(SavedState::ValueOffset(12) == SavedState::kSize);
