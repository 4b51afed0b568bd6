#include "host/chunk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/describe_output.h"
#include "host/host_error.h"

namespace jaskhost
{

namespace
{

constexpr std::size_t kHeaderBytes = 8;
// Far beyond any state this host meets; guards against reading a stray file whole.
constexpr std::uint32_t kMaxChunkBytes = 1u << 20;

// Closes the descriptor on every way out.
struct Descriptor
{
  int fd;
  ~Descriptor()
  {
    if (fd >= 0)
      close(fd);
  }
};

} // namespace

SavedChunk ReadChunkFile(const std::string& path)
{
  // Not blocking, so that a FIFO is refused rather than waited on.
  const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0)
    throw HostError("cannot read " + path + ": " + std::strerror(errno));
  struct stat info
  {
  };
  if (fstat(file.fd, &info) != 0)
    throw HostError("cannot read " + path + ": " + std::strerror(errno));
  if (S_ISDIR(info.st_mode))
    throw HostError("cannot read " + path + ": it is a folder, not a saved state");
  if (!S_ISREG(info.st_mode))
    throw HostError("cannot read " + path + ": it is not a regular file, so not a saved state");
  if (info.st_size < static_cast<off_t>(kHeaderBytes))
    throw HostError(path + " is not a saved state: too short");
  if (info.st_size > static_cast<off_t>(kHeaderBytes + kMaxChunkBytes))
    throw HostError(path + " is not a saved state: " + std::to_string(info.st_size) +
                    " bytes, more than any chunk (" + std::to_string(kMaxChunkBytes) + ")");

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size())
  {
    const ssize_t got = read(file.fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      throw HostError("cannot read " + path + ": " + std::strerror(errno));
    if (got == 0)
      throw HostError("cannot read " + path + ": it grew shorter while being read");
    done += static_cast<std::size_t>(got);
  }

  SavedChunk chunk;
  for (int i = 0; i < 4; ++i)
    chunk.id = (chunk.id << 8) | bytes[static_cast<std::size_t>(i)];
  std::uint32_t size = 0;
  for (int i = 7; i >= 4; --i)
    size = (size << 8) | bytes[static_cast<std::size_t>(i)];
  if (bytes.size() != kHeaderBytes + size)
    throw HostError(path + " is not a saved state: its size field says " + std::to_string(size) +
                    " bytes, it holds " + std::to_string(bytes.size() - kHeaderBytes));
  chunk.data.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return chunk;
}

void WriteChunkFile(const std::string& file, const SavedChunk& chunk, const std::string& shownPath)
{
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  char header[kHeaderBytes];
  for (int i = 0; i < 4; ++i)
    header[i] = static_cast<char>((chunk.id >> (24 - 8 * i)) & 0xFF);
  const auto size = static_cast<std::uint32_t>(chunk.data.size());
  for (int i = 0; i < 4; ++i)
    header[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  out.write(header, sizeof header);
  out.write(reinterpret_cast<const char*>(chunk.data.data()),
            static_cast<std::streamsize>(chunk.data.size()));
  if (!out.flush())
    throw HostError("cannot write " + shownPath + ": " + std::strerror(errno));
}

void ApplySavedChunk(PluginInstance& instance, const SavedChunk& chunk, const std::string& path)
{
  if (chunk.id != instance.ChunkID())
    throw HostError(path + " holds a chunk of another kind (" + FourCCText(chunk.id) + ")");
  instance.ApplyChunk(chunk.data);
}

} // namespace jaskhost
