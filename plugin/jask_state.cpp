/*
 * Saved state is the editor part followed by the parameter values; reading takes the same two
 * steps in the same order, each starting where the last one ended.
 */
#include "plugin/jask.h"

#include <limits>

#include "plugin/saved_state.h"

bool Jask::WriteState(iplug::StateChunk& chunk) const
{
  WriteEditorState(chunk);
  SerializeParams(chunk);
  return true;
}

int Jask::ReadState(const iplug::StateChunk& chunk, int startPos)
{
  const int pos = ReadEditorState(chunk, startPos);
  return UnserializeParams(chunk, pos);
}

bool Jask::ParamsMatchChunk(std::span<const std::uint8_t> data, int startPos) const
{
  // A negative start, or one where adding the 12 editor bytes would pass the int limit, counts as
  // no match.
  if (startPos < 0 || startPos > std::numeric_limits<int>::max() - SavedState::kEditorPartSize)
    return false;
  return iplug::IPlugAAX::ParamsMatchChunk(data, startPos + SavedState::kEditorPartSize);
}
