#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AAX/AAX.h"

namespace jaskhost
{

// A saved chunk as the host keeps it in a file: the chunk ID as four characters, the data
// size as a little-endian 32-bit count, then the data.
struct SavedChunk
{
  AAX_CTypeID id = 0;
  std::vector<std::uint8_t> data;
};

// HostError when the file cannot be read or is not a whole chunk.
SavedChunk ReadChunkFile(const std::string& path);
// Written beside the target and renamed over it, so no half-written file is ever left.
void WriteChunkFile(const std::string& path, const SavedChunk& chunk);

// Writes through a temporary file in the target's folder and renames it into place on
// Commit(); without Commit() the temporary file is removed.
class AtomicFile
{
public:
  explicit AtomicFile(const std::string& target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::string& TemporaryPath() const { return mTemporary; }
  void Commit();

private:
  std::string mTarget;
  std::string mTemporary;
  bool mCommitted = false;
};

} // namespace jaskhost
