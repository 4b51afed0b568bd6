/*
 * Stores a plug-in chunk in a file as an eight-byte header followed by the data, and reads it
 * back. The header holds the ID's four bytes high byte first, then the data length low byte first.
 * Reading checks the file's kind and size before any byte is read, then checks that the length
 * field matches what follows. ApplySavedChunk hands a read chunk to an instance only when its ID
 * matches the instance's own.
 */
#include "host/chunk_file.h"

#include <fstream>

#include "host/describe_output.h"
#include "host/file_system.h"
#include "host/host_error.h"

namespace jaskhost
{

namespace
{

constexpr std::size_t kHeaderBytes = 8;
// Far beyond any state this host meets; guards against reading a stray file whole.
constexpr std::uint32_t kMaxChunkBytes = 1u << 20;

} // namespace

SavedChunk ReadChunkFile(const std::string& path)
{
  file_system::InputFile file(path);
  if (file.FileKind() == file_system::Kind::Folder)
    throw HostError("cannot read " + path + ": it is a folder, not a saved state");
  if (file.FileKind() != file_system::Kind::Regular)
    throw HostError("cannot read " + path + ": it is not a regular file, so not a saved state");
  if (file.Size() < kHeaderBytes)
    throw HostError(path + " is not a saved state: too short");
  // Both size checks use the file's reported size before ReadAll, so a file over 8 bytes plus 1
  // MiB is refused without being read.
  if (file.Size() > kHeaderBytes + kMaxChunkBytes)
    throw HostError(path + " is not a saved state: " + std::to_string(file.Size()) +
                    " bytes, more than any chunk (" + std::to_string(kMaxChunkBytes) + ")");
  const std::vector<std::uint8_t> bytes = file.ReadAll();

  SavedChunk chunk;
  for (int i = 0; i < 4; ++i)
    chunk.id = (chunk.id << 8) | bytes[static_cast<std::size_t>(i)];
  std::uint32_t size = 0;
  // Bytes 7 down to 4 are shifted in, so the size is little-endian: bytes 10 00 00 00 give 16.
  for (int i = 7; i >= 4; --i)
    size = (size << 8) | bytes[static_cast<std::size_t>(i)];
  // A size field of 16 needs exactly a 24-byte file; any other length is refused, even within the
  // limits above.
  if (bytes.size() != kHeaderBytes + size)
    throw HostError(path + " is not a saved state: its size field says " + std::to_string(size) +
                    " bytes, it holds " + std::to_string(bytes.size() - kHeaderBytes));
  chunk.data.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return chunk;
}

void WriteChunkFile(const std::string& file, const SavedChunk& chunk, const std::string& shownPath)
{
  std::ofstream out(file_system::NativePath(file), std::ios::binary | std::ios::trunc);
  char header[kHeaderBytes];
  for (int i = 0; i < 4; ++i)
    header[i] = static_cast<char>((chunk.id >> (24 - 8 * i)) & 0xFF);
  const auto size = static_cast<std::uint32_t>(chunk.data.size());
  for (int i = 0; i < 4; ++i)
    header[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  out.write(header, sizeof header);
  out.write(reinterpret_cast<const char*>(chunk.data.data()),
            static_cast<std::streamsize>(chunk.data.size()));
  // A stream that failed to open fails every write after it, so this one check also reports a file
  // that could not be opened.
  if (!out.flush())
    throw HostError("cannot write " + shownPath + ": " + file_system::LastErrorText());
}

void ApplySavedChunk(PluginInstance& instance, const SavedChunk& chunk, const std::string& path)
{
  if (chunk.id != instance.ChunkID())
    throw HostError(path + " holds a chunk of another kind (" + FourCCText(chunk.id) + ")");
  instance.ApplyChunk(chunk.data);
}

} // namespace jaskhost
