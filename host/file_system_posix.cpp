#include "host/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host_error.h"

namespace jaskhost::file_system
{

namespace
{

Kind KindOf(const struct stat& info)
{
  return S_ISREG(info.st_mode) ? Kind::Regular : S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

// A file that is there, or the place where one would go.
struct Identity
{
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string place;

  bool operator==(const Identity& other) const
  {
    if (exists != other.exists)
      return false;
    return exists ? device == other.device && inode == other.inode : place == other.place;
  }
};

Identity IdentityOf(const std::string& path)
{
  Identity identity;
  struct stat info
  {
  };
  if (stat(path.c_str(), &info) == 0)
  {
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    return identity;
  }
  std::error_code error;
  const std::filesystem::path given(path);
  const std::filesystem::path folder = std::filesystem::weakly_canonical(
      std::filesystem::absolute(given, error).parent_path(), error);
  identity.place = (folder / given.filename()).string();
  return identity;
}

} // namespace

FileStatus StatusOf(const std::string& path)
{
  FileStatus status;
  struct stat info
  {
  };
  if (stat(path.c_str(), &info) != 0)
  {
    status.reason = std::strerror(errno);
    return status;
  }
  status.kind = KindOf(info);
  status.size = static_cast<std::uint64_t>(info.st_size);
  return status;
}

bool SameFile(const std::string& a, const std::string& b)
{
  return IdentityOf(a) == IdentityOf(b);
}

InputFile::InputFile(const std::string& path) : mPath(path)
{
  // Not blocking, so that a FIFO is refused rather than waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw HostError("cannot read " + path + ": " + std::strerror(errno));
  mHandle = fd;
  struct stat info
  {
  };
  if (fstat(fd, &info) != 0)
    throw HostError("cannot read " + path + ": " + std::strerror(errno));
  mKind = KindOf(info);
  mSize = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile()
{
  close(static_cast<int>(mHandle));
}

std::vector<std::uint8_t> InputFile::ReadAll()
{
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(mSize));
  std::size_t done = 0;
  while (done < bytes.size())
  {
    const ssize_t got = read(static_cast<int>(mHandle), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      throw HostError("cannot read " + mPath + ": " + std::strerror(errno));
    if (got == 0)
      throw HostError("cannot read " + mPath + ": it grew shorter while being read");
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::string CreateTemporaryBeside(const std::string& target)
{
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string pattern = folder + "." + name + ".partial-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0)
    throw HostError("cannot write " + target + ": " + std::strerror(errno));
  // mkstemp makes the file private; the finished file gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  return pattern;
}

std::string Replace(const std::string& from, const std::string& to)
{
  return std::rename(from.c_str(), to.c_str()) == 0 ? "" : std::strerror(errno);
}

void Remove(const std::string& path)
{
  std::remove(path.c_str());
}

std::filesystem::path NativePath(const std::string& path)
{
  return std::filesystem::path(path);
}

std::string LastErrorText()
{
  return std::strerror(errno);
}

bool StandardErrorIsTerminal()
{
  return isatty(STDERR_FILENO) == 1;
}

} // namespace jaskhost::file_system
