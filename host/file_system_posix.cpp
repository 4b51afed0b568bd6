#include "host/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// What a path names once its symbolic links are followed; `reason` says why they cannot be.
std::string FollowLinks(const std::string& path, std::string& reason)
{
  std::string place = path;
  // As many links as the system itself follows in one path.
  for (int links = 0;; ++links)
  {
    struct stat info
    {
    };
    if (lstat(place.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return place;
    if (links == 40)
    {
      reason = std::strerror(ELOOP);
      return place;
    }
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t length = readlink(place.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size())
    {
      reason = std::strerror(length < 0 ? errno : ENAMETOOLONG);
      return place;
    }
    const std::string linked(text.data(), static_cast<std::size_t>(length));
    const std::size_t slash = place.find_last_of('/');
    place = (!linked.empty() && linked.front() == '/') || slash == std::string::npos
                ? linked
                : place.substr(0, slash + 1) + linked;
  }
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
  // A link to a name that is free names the place where its file would go.
  std::string reason;
  std::error_code error;
  const std::filesystem::path given(FollowLinks(path, reason));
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

std::string OutputPlace(const std::string& target)
{
  std::string reason;
  const std::string place = FollowLinks(target, reason);
  if (!reason.empty())
    throw HostError("cannot write " + target + ": " + reason);
  return place;
}

std::string ReservedNameReason(const std::string&)
{
  return "";
}

namespace
{

// The temporary files a signal removes before the process ends. Plain memory and lock-free
// flags, which the handler may read at any moment; a command has two outputs at most.
constexpr int kTrackedFiles = 8;
char gTracked[kTrackedFiles][PATH_MAX];
std::atomic<bool> gTrackedInUse[kTrackedFiles];
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool Track(const std::string& path)
{
  if (path.size() >= PATH_MAX)
    return false;
  for (int i = 0; i < kTrackedFiles; ++i)
    if (!gTrackedInUse[i].load(std::memory_order_acquire))
    {
      std::memcpy(gTracked[i], path.c_str(), path.size() + 1);
      gTrackedInUse[i].store(true, std::memory_order_release);
      return true;
    }
  return false;
}

void Untrack(const std::string& path)
{
  for (int i = 0; i < kTrackedFiles; ++i)
    if (gTrackedInUse[i].load(std::memory_order_acquire) && path == gTracked[i])
      gTrackedInUse[i].store(false, std::memory_order_release);
}

// Async-signal-safe: unlink and _exit only.
void RemoveTrackedAndExit(int signal)
{
  for (int i = 0; i < kTrackedFiles; ++i)
    if (gTrackedInUse[i].load(std::memory_order_acquire))
      unlink(gTracked[i]);
  _exit(128 + signal);
}

// Holds back the signals that end the process, in this thread, while a temporary file is made
// and not yet tracked.
class EndingSignalsHeld
{
public:
  EndingSignalsHeld()
  {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals)
      sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &mBefore);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &mBefore, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
  sigset_t mBefore{};
};

long NameLimit(const std::string& folder)
{
  const long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? limit : NAME_MAX;
}

} // namespace

std::string CreateTemporaryBeside(const std::string& target, const std::string& shown)
{
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto limit = static_cast<std::size_t>(NameLimit(folder));
  if (name.size() > limit)
    throw HostError("cannot write " + shown + ": " + std::strerror(ENAMETOOLONG));
  // A name near the limit gives up its end (never part of a character); the random letters
  // keep the temporary file's name unique.
  const std::string suffix = ".partial-XXXXXX";
  if (1 + name.size() + suffix.size() > limit)
  {
    std::size_t keep = limit > 1 + suffix.size() ? limit - 1 - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
      --keep;
    name.resize(keep);
  }
  std::string pattern = folder + "." + name + suffix;
  int fd = -1;
  {
    const EndingSignalsHeld held;
    fd = mkstemp(pattern.data());
    if (fd < 0)
      throw HostError("cannot write " + shown + ": " + std::strerror(errno));
    if (!Track(pattern))
    {
      close(fd);
      unlink(pattern.c_str());
      throw HostError("cannot write " + shown + ": too many files at once");
    }
  }
  // mkstemp makes the file private. One that replaces a file is no more open than that file
  // (Replace gives it the exact permissions); a new one gets the usual permissions.
  struct stat replaced
  {
  };
  if (stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
    fchmod(fd, (replaced.st_mode & 0777) | S_IRUSR | S_IWUSR);
  else
  {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  close(fd);
  return pattern;
}

std::string Replace(const std::string& from, const std::string& to)
{
  // A file that is replaced keeps its permissions, and its owner where the process may give it.
  struct stat replaced
  {
  };
  if (stat(to.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
  {
    if (chown(from.c_str(), replaced.st_uid, replaced.st_gid) != 0)
      errno = 0; // not the process's to give: the file stays its own, as a new one would be
    chmod(from.c_str(), replaced.st_mode & 0777);
  }
  if (std::rename(from.c_str(), to.c_str()) != 0)
    return std::strerror(errno);
  Untrack(from);
  return "";
}

void Remove(const std::string& path)
{
  std::remove(path.c_str());
  Untrack(path);
}

std::filesystem::path NativePath(const std::string& path)
{
  return std::filesystem::path(path);
}

std::string LastErrorText()
{
  return std::strerror(errno);
}

void RemoveTemporariesWhenInterrupted()
{
  for (const int signal : kEndingSignals)
  {
    struct sigaction before
    {
    };
    sigaction(signal, nullptr, &before);
    // Started to ignore it (nohup, a background job): it stays ignored.
    if (before.sa_handler == SIG_IGN)
      continue;
    struct sigaction action
    {
    };
    action.sa_handler = RemoveTrackedAndExit;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
}

bool StandardErrorIsTerminal()
{
  return isatty(STDERR_FILENO) == 1;
}

} // namespace jaskhost::file_system
