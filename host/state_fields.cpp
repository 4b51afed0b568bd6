/*
 * Reads and writes fixed fields of the plug-in's saved-state bytes at offsets SavedState gives.
 * Each access first checks that the vector is long enough, so a short chunk yields nothing or
 * false.
 */
#include "host/state_fields.h"

#include <cstring>

#include "plugin/saved_state.h"

namespace jaskhost
{

namespace
{

// The chunk is little-endian, as is every machine this host runs on.
template <typename T> void Get(const std::vector<std::uint8_t>& data, int offset, T& value)
{
  // memcpy rather than a pointer cast, so a field at any alignment can be read or written.
  std::memcpy(&value, data.data() + offset, sizeof value);
}

template <typename T> void Put(std::vector<std::uint8_t>& data, int offset, const T& value)
{
  std::memcpy(data.data() + offset, &value, sizeof value);
}

bool Holds(const std::vector<std::uint8_t>& data, int offset, int size)
{
  // The sum is taken in size_t so that a large offset plus size cannot overflow int, and a
  // negative offset is refused first.
  return offset >= 0 &&
         static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) <= data.size();
}

bool HoldsValue(const std::vector<std::uint8_t>& data, int index)
{
  // The index is checked against the value count before its offset is computed.
  return index >= 0 && index < SavedState::kValueCount &&
         Holds(data, SavedState::ValueOffset(index), SavedState::kValueSize);
}

} // namespace

std::optional<EditorPart> ReadEditorPart(const std::vector<std::uint8_t>& data)
{
  if (!Holds(data, 0, SavedState::kEditorPartSize))
    return std::nullopt;
  EditorPart part;
  Get(data, SavedState::kWidthOffset, part.width);
  Get(data, SavedState::kHeightOffset, part.height);
  Get(data, SavedState::kScaleOffset, part.scale);
  return part;
}

std::optional<double> ReadValue(const std::vector<std::uint8_t>& data, int index)
{
  if (!HoldsValue(data, index))
    return std::nullopt;
  double value = 0.0;
  Get(data, SavedState::ValueOffset(index), value);
  return value;
}

bool WriteEditorPart(std::vector<std::uint8_t>& data, const EditorPart& part)
{
  // Checked before any Put, so a refusal leaves every byte as it was.
  if (!Holds(data, 0, SavedState::kEditorPartSize))
    return false;
  Put(data, SavedState::kWidthOffset, part.width);
  Put(data, SavedState::kHeightOffset, part.height);
  Put(data, SavedState::kScaleOffset, part.scale);
  return true;
}

bool WriteValue(std::vector<std::uint8_t>& data, int index, double value)
{
  if (!HoldsValue(data, index))
    return false;
  Put(data, SavedState::ValueOffset(index), value);
  return true;
}

} // namespace jaskhost
