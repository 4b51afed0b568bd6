#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "host/file_system.h"
#include "host/host_process.h"
#include "host/windows_text.h"

namespace jaskhost
{

std::vector<std::string> ProgramArguments(int, char**)
{
  // The narrow arguments are in the system's code page; the wide ones hold every character.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::string DefaultModulePath(const std::string& built)
{
  // Built as a path from the program's folder, which is wherever the program now is.
  std::wstring program(MAX_PATH, L'\0');
  for (;;)
  {
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length < program.size())
    {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  const std::size_t slash = program.find_last_of(L"\\/");
  return Utf8(program.substr(0, slash + 1)) + built;
}

void PrepareProcess()
{
  // Each window gets its own display's DPI, as in a real AAX host; the function is looked up,
  // since Windows before 10 1703 has none.
  using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
    if (auto set = reinterpret_cast<SetAwareness>(
            reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext"))))
      set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  // Text goes out byte for byte, with the same line ends as on other systems.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  file_system::RemoveTemporariesWhenInterrupted();
}

} // namespace jaskhost
