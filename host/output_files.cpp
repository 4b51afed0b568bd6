/*
 * Collects the files one command writes: Add checks each target and creates its temporary file,
 * the command writes to those, and Commit renames them all into place. A set never committed has
 * its temporaries deleted when it is destroyed. RefuseSharedFiles is a separate check that no two
 * roles name one file.
 */
#include "host/output_files.h"

#include "host/file_system.h"
#include "host/host_error.h"

namespace jaskhost
{

namespace
{

// Only a regular file is replaced; a device, a pipe or a socket would lose what it is.
void RefuseWhatIsNotAFile(const std::string& target, const std::string& place)
{
  const file_system::Kind kind = file_system::StatusOf(place).kind;
  // Any other kind, a place that does not exist yet among them, passes, so a new name is accepted.
  if (kind == file_system::Kind::Folder)
    throw HostError("cannot write " + target + ": it is a folder");
  if (kind == file_system::Kind::Other)
    throw HostError("cannot write " + target +
                    ": it is not a regular file (a device, a pipe or a socket); name a regular "
                    "file or a new one");
}

} // namespace

OutputFiles::~OutputFiles()
{
  // After Commit the temporaries have become the targets, so only an uncommitted set still has any
  // to delete.
  if (!mCommitted)
    for (const Entry& entry : mEntries)
      file_system::Remove(entry.temporary);
}

std::string OutputFiles::Add(const std::string& role, const std::string& target)
{
  if (target.empty())
    throw HostError(role + " is an empty name; name the file to write");
  if (const std::string reason = file_system::ReservedNameReason(target); !reason.empty())
    throw HostError("cannot write " + target + ": " + reason);
  const std::string place = file_system::OutputPlace(target);
  RefuseWhatIsNotAFile(target, place);
  const std::string temporary = file_system::CreateTemporaryBeside(place, target);
  mEntries.push_back({target, place, temporary});
  return temporary;
}

void OutputFiles::Commit()
{
  // What a target has become meanwhile is found before any file moves.
  for (const Entry& entry : mEntries)
    RefuseWhatIsNotAFile(entry.target, entry.place);
  // A failing Replace stops the loop: earlier entries are already in place and are named in the
  // error, and mCommitted stays false, so the destructor removes the remaining temporaries.
  for (std::size_t i = 0; i < mEntries.size(); ++i)
  {
    const std::string reason = file_system::Replace(mEntries[i].temporary, mEntries[i].place);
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
  // Each pair is tested once, and the error names the earlier role first.
  for (std::size_t i = 0; i < rolesAndPaths.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (file_system::SameFile(rolesAndPaths[i].second, rolesAndPaths[j].second))
        throw HostError(rolesAndPaths[j].first + " " + rolesAndPaths[j].second + " and " +
                        rolesAndPaths[i].first + " " + rolesAndPaths[i].second +
                        " name the same file; give each its own");
}

} // namespace jaskhost
