/*
 * On Windows, reads the four texts from the module's VERSIONINFO with GetFileVersionInfoSizeW,
 * GetFileVersionInfoW and VerQueryValueW. The UTF-8 path is converted to UTF-16 for these calls.
 * The string table is picked from the first Translation entry, and each value is converted back to
 * UTF-8. `out` is assigned only after all four values were found.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "resources/version_record_reader.h"

// On Windows the record is the module's VERSIONINFO resource, read from the file by the
// system's version functions, without loading the module.
namespace
{

std::wstring Utf16(const char* text)
{
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  // The length counts the closing NUL. If conversion fails, a one-character buffer still gives
  // c_str a valid empty text.
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  return wide;
}

std::string Utf8(const wchar_t* text)
{
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  // The NUL counted by the length is dropped. A failed conversion leaves an empty string.
  narrow.resize(narrow.size() - 1); // the closing NUL
  return narrow;
}

} // namespace

bool ReadVersionRecord(const char* modulePath, VersionRecord& out)
{
  const std::wstring path = Utf16(modulePath);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0)
    return false;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
    return false;
  // The first language the record lists names its string table.
  struct Translation
  {
    WORD language;
    WORD codePage;
  };
  Translation* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof(Translation))
    return false;
  wchar_t table[64];
  // For example, language 0x0001 and code page 0x0002 give the table path
  // \StringFileInfo\00010002\.
  swprintf(table, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
           translation->codePage);
  VersionRecord read;
  const struct
  {
    const wchar_t* key;
    std::string* value;
  } fields[] = {{L"ProductName", &read.productName},
                {L"CompanyName", &read.companyName},
                {L"FileVersion", &read.fileVersion},
                {L"ProductVersion", &read.productVersion}};
  for (const auto& field : fields)
  {
    wchar_t* value = nullptr;
    // A missing key or an empty length fails the whole read.
    if (!VerQueryValueW(block.data(), (std::wstring(table) + field.key).c_str(),
                        reinterpret_cast<void**>(&value), &length) ||
        length == 0)
      return false;
    *field.value = Utf8(value);
  }
  out = read;
  return true;
}
