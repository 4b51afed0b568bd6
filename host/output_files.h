#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace jaskhost
{

// Every file one command writes. Each is written to a temporary file beside its final place,
// made when it is added, so that a name or a folder that takes no file is found before any
// work; all are renamed into place together by Commit(). Without Commit() every temporary file
// is removed.
class OutputFiles
{
public:
  OutputFiles() = default;
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // The temporary file to write in place of `target`, which `role` (the option or argument)
  // names. HostError naming the target unless it is a regular file or a name that is free, in
  // a folder that takes a file. A symbolic link is written through: its target is replaced.
  std::string Add(const std::string& role, const std::string& target);
  void Commit();

private:
  struct Entry
  {
    std::string target; // as the user named it
    std::string place;  // where the file goes
    std::string temporary;
  };
  std::vector<Entry> mEntries;
  bool mCommitted = false;
};

// HostError (before anything is read or written) when two of the paths name the same file:
// the same file for those that exist, the same folder and name for those that do not yet.
// Each path comes with the option or role that names it.
void RefuseSharedFiles(const std::vector<std::pair<std::string, std::string>>& rolesAndPaths);

} // namespace jaskhost
