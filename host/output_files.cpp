#include "host/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "host/host_error.h"

namespace jaskhost
{

namespace
{

std::string FolderOf(const std::string& target)
{
  const std::size_t slash = target.find_last_of('/');
  return slash == std::string::npos ? "." : target.substr(0, slash + 1);
}

// What a path names: a file that is there, or the place where one would go.
struct FileIdentity
{
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string place;

  bool operator==(const FileIdentity& other) const
  {
    if (exists != other.exists)
      return false;
    return exists ? device == other.device && inode == other.inode : place == other.place;
  }
};

FileIdentity IdentityOf(const std::string& path)
{
  FileIdentity identity;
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

OutputFiles::~OutputFiles()
{
  if (!mCommitted)
    for (const Entry& entry : mEntries)
      std::remove(entry.temporary.c_str());
}

namespace
{

void RefuseFolder(const std::string& target)
{
  struct stat info
  {
  };
  if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    throw HostError("cannot write " + target + ": it is a folder");
}

} // namespace

std::string OutputFiles::Add(const std::string& target)
{
  RefuseFolder(target);
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.find_last_of('/') + 1);
  std::string pattern = (folder == "." ? std::string() : folder) + "." + name + ".partial-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0)
    throw HostError("cannot write " + target + ": " + std::strerror(errno));
  // mkstemp makes the file private; the finished file gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  mEntries.push_back({target, pattern});
  return pattern;
}

void OutputFiles::Commit()
{
  // A target that is a folder would refuse the rename; find that before any file moves.
  for (const Entry& entry : mEntries)
  {
    struct stat info
    {
    };
    if (stat(entry.target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      throw HostError("cannot write " + entry.target + ": it is a folder");
  }
  for (std::size_t i = 0; i < mEntries.size(); ++i)
    if (std::rename(mEntries[i].temporary.c_str(), mEntries[i].target.c_str()) != 0)
    {
      const std::string reason = std::strerror(errno);
      std::string placed;
      for (std::size_t j = 0; j < i; ++j)
        placed += (j > 0 ? ", " : "") + mEntries[j].target;
      throw HostError("cannot write " + mEntries[i].target + ": " + reason +
                      (placed.empty() ? "" : " (already written: " + placed + ")"));
    }
  mCommitted = true;
}

void RefuseSharedFiles(const std::vector<std::pair<std::string, std::string>>& rolesAndPaths)
{
  std::vector<FileIdentity> identities;
  for (const auto& [role, path] : rolesAndPaths)
    identities.push_back(IdentityOf(path));
  for (std::size_t i = 0; i < rolesAndPaths.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (identities[i] == identities[j])
        throw HostError(rolesAndPaths[j].first + " " + rolesAndPaths[j].second + " and " +
                        rolesAndPaths[i].first + " " + rolesAndPaths[i].second +
                        " name the same file; give each its own");
}

} // namespace jaskhost
