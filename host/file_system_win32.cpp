#include "host/file_system.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "host/host_error.h"
#include "host/windows_text.h"

namespace jaskhost::file_system
{

namespace
{

// A file that is there, or the place where one would go: a folder that is there and a name in
// it, or else the whole path.
struct Identity
{
  bool exists = false;
  DWORD volume = 0;
  std::uint64_t index = 0;
  std::wstring place;

  bool operator==(const Identity& other) const
  {
    if (exists != other.exists || volume != other.volume || index != other.index)
      return false;
    // Windows' names ignore case.
    return exists ||
           CompareStringOrdinal(place.c_str(), static_cast<int>(place.size()), other.place.c_str(),
                                static_cast<int>(other.place.size()), TRUE) == CSTR_EQUAL;
  }
};

// Opens for looking at, not for reading: folders too (backup semantics), and whatever the file
// is, without waiting.
HANDLE OpenToLookAt(const std::wstring& path)
{
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

Kind KindOf(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info)
{
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    return Kind::Folder;
  return GetFileType(file) == FILE_TYPE_DISK ? Kind::Regular : Kind::Other;
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info)
{
  return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

bool VolumeAndIndexOf(const std::wstring& path, Identity& identity)
{
  const HANDLE file = OpenToLookAt(path);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (known)
  {
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  return known;
}

Identity IdentityOf(const std::string& path)
{
  Identity identity;
  if (VolumeAndIndexOf(Utf16(path), identity))
  {
    identity.exists = true;
    return identity;
  }
  std::size_t namePart = 0;
  const std::wstring full = FullPath(Utf16(path), &namePart);
  identity.place = full.empty() ? Utf16(path) : full;
  Identity folder;
  if (!full.empty() && namePart < full.size() && VolumeAndIndexOf(full.substr(0, namePart), folder))
  {
    identity.volume = folder.volume;
    identity.index = folder.index;
    identity.place = full.substr(namePart);
  }
  return identity;
}

} // namespace

FileStatus StatusOf(const std::string& path)
{
  FileStatus status;
  const HANDLE file = OpenToLookAt(Utf16(path));
  if (file == INVALID_HANDLE_VALUE)
  {
    status.reason = SystemErrorText(GetLastError());
    return status;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info))
  {
    status.kind = KindOf(file, info);
    status.size = SizeOf(info);
  }
  else
  {
    status.kind = Kind::Other;
  }
  CloseHandle(file);
  return status;
}

bool SameFile(const std::string& a, const std::string& b)
{
  return IdentityOf(a) == IdentityOf(b);
}

InputFile::InputFile(const std::string& path) : mPath(path)
{
  const HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw HostError("cannot read " + path + ": " + SystemErrorText(GetLastError()));
  mHandle = reinterpret_cast<std::intptr_t>(file);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info))
  {
    // A pipe or a device has no such record.
    mKind = Kind::Other;
    return;
  }
  mKind = KindOf(file, info);
  mSize = SizeOf(info);
}

InputFile::~InputFile()
{
  CloseHandle(reinterpret_cast<HANDLE>(mHandle));
}

std::vector<std::uint8_t> InputFile::ReadAll()
{
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(mSize));
  std::size_t done = 0;
  while (done < bytes.size())
  {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(mHandle), bytes.data() + done, wanted, &got, nullptr))
      throw HostError("cannot read " + mPath + ": " + SystemErrorText(GetLastError()));
    if (got == 0)
      throw HostError("cannot read " + mPath + ": it grew shorter while being read");
    done += got;
  }
  return bytes;
}

std::string OutputPlace(const std::string& target)
{
  const std::wstring full = FullPath(Utf16(target));
  if (full.empty())
    throw HostError("cannot write " + target + ": " + SystemErrorText(GetLastError()));
  // A symbolic link is followed to the file it names; a link that names nothing is replaced.
  const DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return Utf8(full);
  const HANDLE file = OpenToLookAt(full);
  if (file == INVALID_HANDLE_VALUE)
    return Utf8(full);
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= final.size())
  {
    final.resize(length);
    length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(file);
  if (length == 0 || length >= final.size())
    return Utf8(full);
  final.resize(length);
  return Utf8(final);
}

std::string ReservedNameReason(const std::string& path)
{
  std::wstring name = Utf16(path);
  const std::size_t slash = name.find_last_of(L"/\\");
  if (slash != std::wstring::npos)
    name.erase(0, slash + 1);
  else if (name.size() >= 2 && name[1] == L':')
    name.erase(0, 2); // a drive's current folder: "C:take.wav"
  while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
    name.pop_back();
  if (name.find(L':') != std::wstring::npos)
    return "a file name on Windows cannot hold ':', which would name a stream within a file";
  // A device's name is the name before its first dot, without the spaces that end it, in any
  // case; the devices with a number take 0 to 9 and the superscripts 1 to 3.
  std::wstring base = name.substr(0, name.find(L'.'));
  while (!base.empty() && base.back() == L' ')
    base.pop_back();
  CharUpperBuffW(base.data(), static_cast<DWORD>(base.size()));
  bool device = base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" ||
                base == L"CONIN$" || base == L"CONOUT$";
  if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0))
    device = (base[3] >= L'0' && base[3] <= L'9') || base[3] == L'\u00B9' || base[3] == L'\u00B2' ||
             base[3] == L'\u00B3';
  if (!device)
    return "";
  return "on Windows " + Utf8(base) + " is a device, not a file; name another file";
}

namespace
{

// The temporary files a console's control event removes before the process ends. The event
// comes in a thread of its own, so the list has a lock.
SRWLOCK gTrackedLock = SRWLOCK_INIT;
std::vector<std::wstring> gTracked;

class TrackedFiles
{
public:
  TrackedFiles() { AcquireSRWLockExclusive(&gTrackedLock); }
  ~TrackedFiles() { ReleaseSRWLockExclusive(&gTrackedLock); }
  TrackedFiles(const TrackedFiles&) = delete;
  TrackedFiles& operator=(const TrackedFiles&) = delete;

  std::vector<std::wstring>& Paths() { return gTracked; }
};

void Untrack(const std::wstring& path)
{
  TrackedFiles tracked;
  std::vector<std::wstring>& paths = tracked.Paths();
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

// The exit codes of the POSIX signals these events stand for: Ctrl+C for SIGINT, Ctrl+Break for
// SIGBREAK, a closed console for SIGHUP, a logoff or a shutdown for SIGTERM.
BOOL WINAPI RemoveTrackedAndExit(DWORD event)
{
  UINT signal = 15;
  if (event == CTRL_C_EVENT)
    signal = 2;
  else if (event == CTRL_BREAK_EVENT)
    signal = 21;
  else if (event == CTRL_CLOSE_EVENT)
    signal = 1;
  // Held to the end: the process ends here. A file still open goes when its handle closes.
  AcquireSRWLockExclusive(&gTrackedLock);
  for (const std::wstring& path : gTracked)
    DeleteFileW(path.c_str());
  // At once, as _exit: the other threads hold what they hold.
  TerminateProcess(GetCurrentProcess(), 128 + signal);
  return TRUE;
}

// Names on Windows keep to 255 UTF-16 units.
constexpr std::size_t kNameLimit = 255;

} // namespace

std::string CreateTemporaryBeside(const std::string& target, const std::string& shown)
{
  const std::wstring wide = Utf16(target);
  const std::size_t slash = wide.find_last_of(L"/\\");
  const std::wstring folder = slash == std::wstring::npos ? L"" : wide.substr(0, slash + 1);
  std::wstring name = wide.substr(slash == std::wstring::npos ? 0 : slash + 1);
  if (name.size() > kNameLimit)
    throw HostError("cannot write " + shown + ": " + SystemErrorText(ERROR_FILENAME_EXCED_RANGE));
  // A name near the limit gives up its end (never half a character); the random letters keep
  // the temporary file's name unique.
  const std::wstring suffix = L".partial-";
  constexpr std::size_t kRandom = 6;
  if (1 + name.size() + suffix.size() + kRandom > kNameLimit)
  {
    std::size_t keep = kNameLimit - 1 - suffix.size() - kRandom;
    if (keep > 0 && IS_LOW_SURROGATE(name[keep]))
      --keep;
    name.resize(keep);
  }
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> letter(0, static_cast<int>(std::size(kLetters)) - 2);
  // A name of its own, as mkstemp finds one: tried until one is free.
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    std::wstring temporary = folder + L"." + name + suffix;
    for (std::size_t i = 0; i < kRandom; ++i)
      temporary += kLetters[letter(random)];
    // Made and tracked under the lock, so that no event finds it made and not yet tracked.
    TrackedFiles tracked;
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE)
    {
      CloseHandle(file);
      tracked.Paths().push_back(temporary);
      return Utf8(temporary);
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
      throw HostError("cannot write " + shown + ": " + SystemErrorText(error));
  }
  throw HostError("cannot write " + shown + ": no free name for a temporary file beside it");
}

std::string Replace(const std::string& from, const std::string& to)
{
  // msvcrt's rename refuses a target that exists; this replaces it in one step.
  if (!MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return SystemErrorText(GetLastError());
  Untrack(Utf16(from));
  return "";
}

void Remove(const std::string& path)
{
  DeleteFileW(Utf16(path).c_str());
  Untrack(Utf16(path));
}

std::filesystem::path NativePath(const std::string& path)
{
  return std::filesystem::path(Utf16(path));
}

std::string LastErrorText()
{
  return std::strerror(errno);
}

void RemoveTemporariesWhenInterrupted()
{
  SetConsoleCtrlHandler(RemoveTrackedAndExit, TRUE);
}

bool StandardErrorIsTerminal()
{
  return _isatty(_fileno(stderr)) != 0;
}

} // namespace jaskhost::file_system
