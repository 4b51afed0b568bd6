#pragma once

#include <string>

#include "AAX/AAX_IString.h"

class AAX_CString final : public AAX_IString
{
public:
  static constexpr std::uint32_t kMaxLength = 1024;

  AAX_CString() = default;
  explicit AAX_CString(const char* text) { Set(text); }

  std::uint32_t Length() const override { return static_cast<std::uint32_t>(text.size()); }
  std::uint32_t MaxLength() const override { return kMaxLength; }
  const char* Get() const override { return text.c_str(); }
  // Keeps at most kMaxLength characters; a null text is the empty one.
  void Set(const char* newText) override;

  const std::string& StdString() const { return text; }

private:
  std::string text;
};
