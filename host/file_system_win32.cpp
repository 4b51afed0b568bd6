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

// A file that is there, or the place where one would go.
struct Identity
{
  bool exists = false;
  DWORD volume = 0;
  std::uint64_t index = 0;
  std::wstring place;

  bool operator==(const Identity& other) const
  {
    if (exists != other.exists)
      return false;
    return exists ? volume == other.volume && index == other.index : place == other.place;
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

Identity IdentityOf(const std::string& path)
{
  Identity identity;
  const HANDLE file = OpenToLookAt(Utf16(path));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info))
  {
    identity.exists = true;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  if (file != INVALID_HANDLE_VALUE)
    CloseHandle(file);
  if (identity.exists)
    return identity;
  std::error_code error;
  const std::filesystem::path given = NativePath(path);
  const std::filesystem::path folder = std::filesystem::weakly_canonical(
      std::filesystem::absolute(given, error).parent_path(), error);
  // Windows' names ignore case.
  identity.place = (folder / given.filename()).wstring();
  CharLowerBuffW(identity.place.data(), static_cast<DWORD>(identity.place.size()));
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

std::string CreateTemporaryBeside(const std::string& target)
{
  const std::size_t slash = target.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
  // A name of its own, as mkstemp finds one: tried until one is free.
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    std::string temporary = folder + "." + name + ".partial-";
    for (int i = 0; i < 6; ++i)
      temporary += kLetters[letter(random)];
    const HANDLE file = CreateFileW(Utf16(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
    {
      CloseHandle(file);
      return temporary;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      throw HostError("cannot write " + target + ": " + SystemErrorText(GetLastError()));
  }
  throw HostError("cannot write " + target + ": no free name for a temporary file beside it");
}

std::string Replace(const std::string& from, const std::string& to)
{
  // msvcrt's rename refuses a target that exists; this replaces it in one step.
  if (MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return "";
  return SystemErrorText(GetLastError());
}

void Remove(const std::string& path)
{
  DeleteFileW(Utf16(path).c_str());
}

std::filesystem::path NativePath(const std::string& path)
{
  return std::filesystem::path(Utf16(path));
}

std::string LastErrorText()
{
  return std::strerror(errno);
}

bool StandardErrorIsTerminal()
{
  return _isatty(_fileno(stderr)) != 0;
}

} // namespace jaskhost::file_system
