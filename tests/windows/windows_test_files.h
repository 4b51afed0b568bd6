#pragma once

// Files of the Windows build as the checks find them: by their place relative to the test
// program, which is where the build put it, wherever that now is.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace windows_test
{

inline std::wstring ProgramFolder()
{
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::wstring program(path, length);
  return program.substr(0, program.find_last_of(L"\\/") + 1);
}

// A path given relative to the test program's folder, in forward slashes.
inline std::wstring BesideProgram(const char* relative)
{
  std::wstring path = ProgramFolder();
  for (const char* c = relative; *c != '\0'; ++c)
    path += static_cast<wchar_t>(*c == '/' ? '\\' : *c);
  return path;
}

inline std::vector<unsigned char> ReadFileBytes(const std::wstring& path)
{
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

inline std::string Narrow(const std::wstring& path)
{
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, text.data(), length, nullptr, nullptr);
  text.pop_back();
  return text;
}

// The plug-in module the build made.
inline std::wstring ModulePath()
{
  return BesideProgram(JASK_MODULE_FROM_TESTS);
}

} // namespace windows_test
