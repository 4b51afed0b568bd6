#pragma once

// What the host asks of the file system, apart from audio files: what a path names, a small
// file read whole, a temporary file beside a target and the replace that puts it in place.
// POSIX and Windows each supply these (file_system_posix.cpp, file_system_win32.cpp); paths are
// UTF-8 text on both.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jaskhost::file_system
{

enum class Kind
{
  Missing,
  Regular,
  Folder,
  Other, // a device, a pipe, a socket
};

// What a path names, following links; for Missing, why it could not be looked at.
struct FileStatus
{
  Kind kind = Kind::Missing;
  std::uint64_t size = 0;
  std::string reason;
};
FileStatus StatusOf(const std::string& path);

// Whether two paths name one file: the same file when both exist, else the same folder and name.
bool SameFile(const std::string& a, const std::string& b);

// A file open for reading. It never waits on a pipe or a device, and what it is and how large
// are the open file's, whatever the name comes to name meanwhile.
class InputFile
{
public:
  // HostError "cannot read PATH: REASON" when it cannot be opened.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  Kind FileKind() const { return mKind; }
  std::uint64_t Size() const { return mSize; }
  // The whole of it, Size() bytes; HostError naming the path when it cannot be read or it
  // shrinks meanwhile.
  std::vector<std::uint8_t> ReadAll();

private:
  std::string mPath;
  std::intptr_t mHandle = -1;
  Kind mKind = Kind::Other;
  std::uint64_t mSize = 0;
};

// Where a file written in place of `target` goes: a symbolic link is followed to what it names,
// so that the link stays a link; on Windows, the full path the system makes of the name.
// HostError "cannot write TARGET: REASON" when the links cannot be followed.
std::string OutputPlace(const std::string& target);

// Why the system would not take the path as the name of a file of its own, or "": on Windows a
// device's name (NUL, CON, COM1, also with an extension) or a name with a stream after ':'.
std::string ReservedNameReason(const std::string& path);

// Makes an empty file of its own beside `target`, in the same folder and hidden by its name
// (.NAME.partial-XXXXXX, the name shortened to keep within the folder's name limit), with the
// permissions of the file it replaces or else those a new file gets; gives its path. Until
// Replace() or Remove() it is removed when a signal ends the process. HostError
// "cannot write SHOWN: REASON" otherwise, also when the target's own name is too long.
std::string CreateTemporaryBeside(const std::string& target, const std::string& shown);

// Puts `from` in the place of `to` in one step, replacing a file that is there; gives "" when
// done, else the reason.
std::string Replace(const std::string& from, const std::string& to);

void Remove(const std::string& path);

// The path as the standard library's streams and std::filesystem take it.
std::filesystem::path NativePath(const std::string& path);

// The reason the last failed call of the C library gives (errno).
std::string LastErrorText();

// From here on, SIGINT, SIGTERM and SIGHUP (on Windows, the console's control events) remove
// every temporary file and end the process with 128 plus the signal's number; a signal the
// process was started to ignore stays ignored. A file size limit fails the write (SIGXFSZ is
// ignored), so that the command fails as for a full disk.
void RemoveTemporariesWhenInterrupted();

// Whether standard error goes to a terminal, where a progress bar can be drawn.
bool StandardErrorIsTerminal();

} // namespace jaskhost::file_system
