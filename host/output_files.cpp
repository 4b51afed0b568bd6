#include "host/output_files.h"

#include "host/file_system.h"
#include "host/host_error.h"

namespace jaskhost
{

namespace
{

void RefuseFolder(const std::string& target)
{
  if (file_system::StatusOf(target).kind == file_system::Kind::Folder)
    throw HostError("cannot write " + target + ": it is a folder");
}

} // namespace

OutputFiles::~OutputFiles()
{
  if (!mCommitted)
    for (const Entry& entry : mEntries)
      file_system::Remove(entry.temporary);
}

std::string OutputFiles::Add(const std::string& target)
{
  RefuseFolder(target);
  const std::string temporary = file_system::CreateTemporaryBeside(target);
  mEntries.push_back({target, temporary});
  return temporary;
}

void OutputFiles::Commit()
{
  // A target that is a folder would refuse the rename; find that before any file moves.
  for (const Entry& entry : mEntries)
    RefuseFolder(entry.target);
  for (std::size_t i = 0; i < mEntries.size(); ++i)
  {
    const std::string reason = file_system::Replace(mEntries[i].temporary, mEntries[i].target);
    if (reason.empty())
      continue;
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
  for (std::size_t i = 0; i < rolesAndPaths.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (file_system::SameFile(rolesAndPaths[i].second, rolesAndPaths[j].second))
        throw HostError(rolesAndPaths[j].first + " " + rolesAndPaths[j].second + " and " +
                        rolesAndPaths[i].first + " " + rolesAndPaths[i].second +
                        " name the same file; give each its own");
}

} // namespace jaskhost
