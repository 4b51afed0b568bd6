/*
 * Builds a `jaskhost::PluginModule` from one path per test case and checks whether it loads, or
 * how its `HostError` message begins. Each case first makes a fresh scratch folder and makes it
 * the current folder. It then fills that folder with modules, text files or a pipe, and may also
 * copy the module beside the test program. `ScratchFolder`'s destructor restores the previous
 * current folder, deletes each file it made (including the copy beside the program), closes the
 * pipes and removes the folders.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "host/plugin_module.h"
#include "windows_test_files.h"

// The host loads exactly the file its user names: no ".dll" added to a name without an
// extension, no search through the program's or the system's folders for a relative name or a
// missing one, and nothing but a regular file: no folder, device or pipe. What fails is said
// in the host's words.
namespace
{

// What `ScratchFolder::Make` puts under a name: a copy of the built module, a short text file, or
// a named pipe.
enum class Content
{
  Module,
  Text,
  Pipe, // a named pipe of that name, whose server waits
};

struct PathCase
{
  const char* name;
  std::vector<std::pair<const char*, Content>> here; // in the current folder
  const char* besideProgram;                         // a copy of the module there, or null
  const char* path;
  const char* failure; // the message's start, or null where the module loads

  // GoogleTest prints a parameter through this, so a failing case is reported by its path alone.
  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path; }
};

class ScratchFolder
{
public:
  ScratchFolder()
  {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t name[MAX_PATH];
    // With a unique value of 0, `GetTempFileNameW` creates an empty file under a new name;
    // deleting it frees that name for the folder made next.
    GetTempFileNameW(temp, L"jmp", 0, name);
    DeleteFileW(name);
    folder = name;
    CreateDirectoryW(folder.c_str(), nullptr);
    // Kept so the destructor can go back to this folder, which must happen before the removal,
    // since a folder that is a process's current folder cannot be removed.
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(folder.c_str());
  }
  ~ScratchFolder()
  {
    SetCurrentDirectoryW(previous);
    // Files go first because `RemoveDirectoryW` removes only empty folders.
    for (const std::wstring& file : files)
      DeleteFileW(file.c_str());
    for (const HANDLE pipe : pipes)
      CloseHandle(pipe);
    // `sub` is removed before its parent for the same reason.
    RemoveDirectoryW((folder + L"\\sub").c_str());
    RemoveDirectoryW(folder.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  void Make(const std::wstring& path, Content content)
  {
    if (content == Content::Pipe)
    {
      // The handle is kept until the destructor, so the pipe's name exists while the host opens
      // the path.
      pipes.push_back(
          CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr));
      return;
    }
    files.push_back(path);
    if (content == Content::Module)
    {
      // `FALSE` lets the copy replace a file already at the path.
      CopyFileW(windows_test::ModulePath().c_str(), path.c_str(), FALSE);
      return;
    }
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // 13 is the length of "not a module\n"; the text cannot pass as a module.
    WriteFile(file, "not a module\n", 13, &written, nullptr);
    CloseHandle(file);
  }

  std::wstring folder;

private:
  wchar_t previous[MAX_PATH] = {};
  std::vector<std::wstring> files;
  std::vector<HANDLE> pipes;
};

// Widens byte by byte, which is right only for ASCII text, as every case's names are.
std::wstring Wide(const char* text)
{
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

class ModulePath : public ::testing::TestWithParam<PathCase>
{
};

} // namespace

TEST_P(ModulePath, IsExactlyTheFileNamed)
{
  const PathCase& row = GetParam();
  ScratchFolder scratch;
  // Made for every case, so the `"sub"` path finds a folder.
  CreateDirectoryW((scratch.folder + L"\\sub").c_str(), nullptr);
  for (const auto& [name, content] : row.here)
    scratch.Make(content == Content::Pipe ? Wide(name) : scratch.folder + L"\\" + Wide(name),
                 content);
  if (row.besideProgram)
    scratch.Make(windows_test::ProgramFolder() + Wide(row.besideProgram), Content::Module);

  std::string failure;
  try
  {
    // Constructed and destroyed inside the try; only `HostError` is caught, so any other exception
    // fails the test.
    const jaskhost::PluginModule module(row.path);
  }
  catch (const jaskhost::HostError& error)
  {
    failure = error.what();
  }
  if (!row.failure)
  {
    EXPECT_EQ(failure, "");
    return;
  }
  // `rfind` from 0 finds the expected text only at the start; for example, "cannot load sub: it is
  // a folder" passes the `Folder` case.
  EXPECT_EQ(failure.rfind(row.failure, 0), 0u) << failure;
  // None of these fragments may appear anywhere in the host's message.
  for (const char* unwanted : {"%1", "entry point", "success"})
    EXPECT_EQ(failure.find(unwanted), std::string::npos) << failure;
}

// The last argument names each instance after its case, for example
// `Cases/ModulePath.IsExactlyTheFileNamed/Folder`.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModulePath,
    ::testing::Values(
        PathCase{"NoExtension", {{"jaskmod", Content::Module}}, nullptr, "jaskmod", nullptr},
        PathCase{"NoExtensionBesideADll",
                 {{"jaskmod", Content::Text}, {"jaskmod.dll", Content::Module}},
                 nullptr,
                 "jaskmod",
                 "cannot load jaskmod: it is not a DLL for 64-bit Windows"},
        PathCase{"RelativeNotTheOneBesideTheProgram",
                 {{"beside.aaxplugin", Content::Text}},
                 "beside.aaxplugin",
                 "./beside.aaxplugin",
                 "cannot load ./beside.aaxplugin: it is not a DLL for 64-bit Windows"},
        PathCase{"RelativeWithBackslash",
                 {{"module.aaxplugin", Content::Module}},
                 nullptr,
                 ".\\module.aaxplugin",
                 nullptr},
        PathCase{"MissingNotASystemDll", {}, nullptr, "version.dll", "cannot load version.dll: "},
        PathCase{"NotADll",
                 {{"text.aaxplugin", Content::Text}},
                 nullptr,
                 "text.aaxplugin",
                 "cannot load text.aaxplugin: it is not a DLL for 64-bit Windows"},
        PathCase{"Folder", {}, nullptr, "sub", "cannot load sub: it is a folder"},
        PathCase{"Device", {}, nullptr, "NUL", "cannot load NUL: it is not a regular file"},
        PathCase{"Pipe",
                 {{"\\\\.\\pipe\\jask-module", Content::Pipe}},
                 nullptr,
                 "\\\\.\\pipe\\jask-module",
                 "cannot load \\\\.\\pipe\\jask-module: it is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });
