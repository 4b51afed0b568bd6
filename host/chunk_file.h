#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AAX/AAX.h"
#include "host/plugin_instance.h"

namespace jaskhost
{

// A saved chunk as the host keeps it in a file: the chunk ID as four characters, the data
// size as a little-endian 32-bit count, then the data.
struct SavedChunk
{
  AAX_CTypeID id = 0;
  std::vector<std::uint8_t> data;
};

// HostError unless the path is a regular file no larger than a header and the largest chunk
// the host hands over, holding one whole chunk. Nothing is read before that is known.
SavedChunk ReadChunkFile(const std::string& path);
// Writes into `file` (a temporary file of OutputFiles); messages name `shownPath`.
void WriteChunkFile(const std::string& file, const SavedChunk& chunk, const std::string& shownPath);

// Applies a chunk read from `path`; HostError when it is of another kind than the instance's.
void ApplySavedChunk(PluginInstance& instance, const SavedChunk& chunk, const std::string& path);

} // namespace jaskhost
