#pragma once

// The fields of the effect's chunk data, read and written by its published layout.
#include <cstdint>
#include <optional>
#include <vector>

namespace jaskhost
{

struct EditorPart
{
  std::int32_t width = 0;
  std::int32_t height = 0;
  float scale = 0.0f;
};

// Nothing when the data is too short to hold the field.
std::optional<EditorPart> ReadEditorPart(const std::vector<std::uint8_t>& data);
std::optional<double> ReadValue(const std::vector<std::uint8_t>& data, int index);

// False, with the data unchanged, when it is too short to hold the field.
bool WriteEditorPart(std::vector<std::uint8_t>& data, const EditorPart& part);
bool WriteValue(std::vector<std::uint8_t>& data, int index, double value);

} // namespace jaskhost
