/*
 * Checks how `jaskhost::OutputFiles::Add` and `jaskhost::RefuseSharedFiles` treat names that
 * Windows reads its own way, and runs `jask-host.exe` as a child process for the same rules end to
 * end. The fixture gives each test an emptied folder under the temporary path and makes it the
 * current folder, then restores the previous folder and deletes everything in `TearDown`.
 * `Files()` lists that folder, so a test can prove that nothing was written. `RunHost` deletes its
 * standard-error file before returning, so the listing shows only what the host wrote.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "host/output_files.h"
#include "windows_test_files.h"

// The names Windows reads its own way: a device's name, trailing dots and spaces, case, a
// stream after ':'; and the host's outputs under those names, through the library and as
// jask-host.exe runs.
namespace
{

namespace fs = std::filesystem;

class OutputNames : public ::testing::Test
{
protected:
  void SetUp() override
  {
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    // The process id keeps separate test processes apart; `remove_all` clears what an earlier run
    // with the same id left.
    folder = fs::path(temporary) / ("jask-names-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // `GetCurrentDirectoryW` returns 0 on failure, and `TearDown` then leaves the current folder
    // alone rather than switching to an empty buffer.
    before = GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(folder.c_str());
  }
  void TearDown() override
  {
    if (before > 0)
      SetCurrentDirectoryW(previous);
    // The `error_code` overload keeps teardown from throwing when something in the folder cannot
    // be deleted.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::vector<std::string> Files() const
  {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Sorted, so the checks do not depend on the order the directory yields; `name` starts with
    // 'n' and sorts before "x.wav".
    std::sort(names.begin(), names.end());
    return names;
  }

  // A second of a 16-bit stereo tone at 44100 Hz, as a WAV file.
  void WriteWave(const std::string& name) const
  {
    const std::uint32_t frames = 44100;
    // Two channels of 2 bytes each make 4 bytes per frame: 44100 × 4 = 176400 data bytes.
    const std::uint32_t dataBytes = frames * 4;
    std::ofstream file(folder / name, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    file.write("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8) make 36, plus the samples.
    u32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    // The 16-byte fmt body: PCM (1), 2 channels, 44100 Hz, 176400 bytes a second, 4-byte frames,
    // 16 bits. Windows is little-endian, as WAV requires.
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    file.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
      // A ramp that repeats every 100 frames (441 Hz) and peaks at 99 × 300 = 29700, within the
      // 16-bit range.
      const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 100) * 300));
      u16(sample);
      u16(sample);
    }
  }

  fs::path folder;
  wchar_t previous[MAX_PATH]{};
  DWORD before = 0;
};

struct HostRun
{
  DWORD exitCode = 0;
  std::string err;
};

// jask-host.exe in the folder, with its standard error kept; with `brokenOutput`, its standard
// output is a pipe that nobody reads.
HostRun RunHost(const fs::path& folder, const std::wstring& arguments, bool brokenOutput = false)
{
  // Inheritable, so the child receives these handles, since `CreateProcessW` is passed `TRUE` for
  // inheritance.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const fs::path errPath = folder / "err.txt";
  HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  // By default the report goes to the NUL device; only standard error is examined.
  HANDLE out = CreateFileW(L"NUL", GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE unread = nullptr;
  if (brokenOutput)
  {
    CloseHandle(out);
    // The read end is made non-inheritable and then closed, so no process holds a reader, and the
    // host's writes to `out` fail.
    CreatePipe(&unread, &out, &inherit, 0);
    SetHandleInformation(unread, HANDLE_FLAG_INHERIT, 0);
    CloseHandle(unread);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out;
  startup.hStdError = err;
  const std::wstring host = windows_test::BesideProgram(JASK_HOST_FROM_TESTS);
  // `CreateProcessW` takes the whole command line, so the program's quoted path comes first as the
  // host's own name; `data()` passes a writable buffer, because the call may modify it.
  std::wstring line = L"\"" + host + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  HostRun run;
  // This value stays if the process cannot start, so any exit-code check fails.
  run.exitCode = 9999;
  if (CreateProcessW(host.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                     &startup, &process))
  {
    // Waits two minutes at most; a host still running then reports `STILL_ACTIVE` as its exit
    // code.
    WaitForSingleObject(process.hProcess, 120000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // Our copies are closed before the error file is read back.
  CloseHandle(out);
  CloseHandle(err);
  std::ifstream text(errPath, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
  text.close();
  fs::remove(errPath);
  return run;
}

TEST_F(OutputNames, DevicesAreRefusedInEveryFormWindowsReads)
{
  // Each of these forms, whether by case, extension, trailing dots or spaces, or a folder before
  // the name, must be refused with the device message; `ADD_FAILURE` marks any that `Add` accepts.
  for (const char* name : {"NUL", "nul.wav", "CON", "con .txt", "Com1.state", "LPT9.wav..",
                           "aux. .", "PRN ", "COM\xC2\xB9.wav", "CONOUT$", "x\\NUL.wav"})
  {
    jaskhost::OutputFiles outputs;
    try
    {
      outputs.Add("OUT", name);
      ADD_FAILURE() << name << " was taken";
    }
    catch (const jaskhost::HostError& error)
    {
      EXPECT_NE(std::string(error.what()).find("is a device, not a file"), std::string::npos)
          << name << ": " << error.what();
    }
  }
  // Names that only begin like a device's are files.
  for (const char* name : {"COM10.wav", "NULL.wav", "CONSOLE.state", "LPT.wav", "nul-take.wav"})
  {
    jaskhost::OutputFiles outputs;
    EXPECT_NO_THROW(outputs.Add("OUT", name)) << name;
  }
  // `Add` creates nothing on disk, whether it accepts a name or refuses it.
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(OutputNames, AStreamWithinAFileIsRefused)
{
  jaskhost::OutputFiles outputs;
  // The part after ':' names a stream inside `y.wav`, not a separate file.
  EXPECT_THROW(outputs.Add("--state-out", "y.wav:saved"), jaskhost::HostError);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(OutputNames, NamesWindowsReadsAsOneFileAreOneFile)
{
  // True when `RefuseSharedFiles` throws, that is, when it judges the two outputs to be one file.
  auto same = [](const char* a, const char* b)
  {
    try
    {
      jaskhost::RefuseSharedFiles({{"OUT", a}, {"--state-out", b}});
      return false;
    }
    catch (const jaskhost::HostError&)
    {
      return true;
    }
  };
  // One name that exists and one folder, so the rows cover existing files, new files and ".."
  // through a real folder.
  std::ofstream(folder / "there.wav") << "x";
  fs::create_directory(folder / "sub");
  const struct
  {
    const char* a;
    const char* b;
    bool same;
  } rows[] = {
      {"y.wav", "y.wav.", true},        {"y.wav", "y.wav ", true},
      {"y.wav", "y.wav. .", true},      {"y.wav", "Y.WAV", true},
      {"y.wav", ".\\y.wav", true},      {"y.wav", "sub\\..\\y.wav", true},
      {"y.wav", "sub/../Y.wav.", true}, {"there.wav", "there.wav.", true},
      {"there.wav", "THERE.WAV", true}, {"there.wav", "sub\\..\\there.wav ", true},
      {"y.wav", "y.wave", false},       {"y.wav", "sub\\y.wav", false},
      {"y.wav", "there.wav", false},    {"y.wav", "y.wav.x", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(same(row.a, row.b), row.same) << row.a << " and " << row.b;
}

TEST_F(OutputNames, AStateNamedLikeTheAudioIsRefusedBeforeTheRender)
{
  WriteWave("x.wav");
  // The quotes keep a trailing dot or space through the host's command-line parsing.
  for (const wchar_t* state : {L"\"y.wav.\"", L"\"y.wav \"", L"Y.WAV"})
  {
    const HostRun run = RunHost(folder, L"render x.wav y.wav --state-out " + std::wstring(state));
    EXPECT_EQ(run.exitCode, 2u) << run.err;
    EXPECT_NE(run.err.find("name the same file"), std::string::npos) << run.err;
    // Only the input is left, so the host refused before writing `y.wav`.
    EXPECT_EQ(Files(), std::vector<std::string>{"x.wav"});
  }
  const HostRun run = RunHost(folder, L"render x.wav y.wav --state-out NUL");
  EXPECT_EQ(run.exitCode, 2u) << run.err;
  EXPECT_NE(run.err.find("cannot write NUL: on Windows NUL is a device"), std::string::npos)
      << run.err;
  EXPECT_EQ(Files(), std::vector<std::string>{"x.wav"});
}

TEST_F(OutputNames, ALongNameIsWritten)
{
  WriteWave("x.wav");
  // A 240-character file name; joined to the temporary folder, the full path can exceed `MAX_PATH`
  // (260).
  const std::string name = std::string(236, 'n') + ".wav";
  const HostRun run = RunHost(folder, L"render x.wav " + std::wstring(name.begin(), name.end()));
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(Files(), (std::vector<std::string>{name, "x.wav"}));
}

TEST_F(OutputNames, AReportThatCannotBePrintedFailsTheCommand)
{
  // Standard output is a pipe with no reader, so printing the report fails, and the host must
  // still exit nonzero and say why.
  const HostRun run = RunHost(folder, L"describe", true);
  EXPECT_NE(run.exitCode, 0u);
  EXPECT_NE(run.err.find("jask-host: cannot write to standard output: "), std::string::npos)
      << run.err;
}

} // namespace
