#pragma once

// Text across the Windows API: the host keeps UTF-8, Windows' wide functions take UTF-16, so
// that paths with any characters work; and a path as the system reads it. Windows only.
#include <windows.h>

#include <cwctype>
#include <string>

namespace jaskhost
{

inline std::wstring Utf16(const std::string& text)
{
  if (text.empty())
    return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

inline std::string Utf8(const std::wstring& text)
{
  if (text.empty())
    return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

// The full path the system makes of a name, as every file function does: the current folder's
// in front, and trailing dots and spaces dropped ("y.wav." is "y.wav"). "" when it makes none;
// `namePart`, when given, gets where the last name starts.
inline std::wstring FullPath(const std::wstring& path, std::size_t* namePart = nullptr)
{
  std::wstring full(MAX_PATH, L'\0');
  for (;;)
  {
    wchar_t* name = nullptr;
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &name);
    if (length == 0)
      return {};
    if (length < full.size())
    {
      if (namePart != nullptr)
        *namePart = name != nullptr ? static_cast<std::size_t>(name - full.data()) : length;
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

// The system's words for an error code, without the full stop and line break it ends with. An
// insert the sentence leaves for a name ("%1 is not a valid Win32 application") reads "the
// file", which is what the host's calls name.
inline std::string SystemErrorText(DWORD code)
{
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                           text.back() == L' '))
    text.pop_back();
  for (std::size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 1))
    if (at + 1 < text.size() && iswdigit(text[at + 1]))
      text.replace(at, 2, L"the file");
  if (text.empty())
    return "system error " + std::to_string(code);
  // Lower case at the start, as the host's other reasons read after "cannot read X: ".
  if (text.size() > 1 && iswupper(text[0]) && !iswupper(text[1]))
    text[0] = static_cast<wchar_t>(towlower(text[0]));
  return Utf8(text);
}

} // namespace jaskhost
