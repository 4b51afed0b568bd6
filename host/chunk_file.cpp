#include "host/chunk_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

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
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw HostError("cannot read " + path + ": " + std::strerror(errno));
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  if (bytes.size() < kHeaderBytes)
    throw HostError(path + " is not a saved state: too short");
  SavedChunk chunk;
  for (int i = 0; i < 4; ++i)
    chunk.id = (chunk.id << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  std::uint32_t size = 0;
  for (int i = 7; i >= 4; --i)
    size = (size << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  if (size > kMaxChunkBytes || bytes.size() != kHeaderBytes + size)
    throw HostError(path + " is not a saved state: its size field says " + std::to_string(size) +
                    " bytes, it holds " + std::to_string(bytes.size() - kHeaderBytes));
  chunk.data.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return chunk;
}

void WriteChunkFile(const std::string& path, const SavedChunk& chunk)
{
  AtomicFile target(path);
  {
    std::ofstream file(target.TemporaryPath(), std::ios::binary | std::ios::trunc);
    char header[kHeaderBytes];
    for (int i = 0; i < 4; ++i)
      header[i] = static_cast<char>((chunk.id >> (24 - 8 * i)) & 0xFF);
    const auto size = static_cast<std::uint32_t>(chunk.data.size());
    for (int i = 0; i < 4; ++i)
      header[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    file.write(header, sizeof header);
    file.write(reinterpret_cast<const char*>(chunk.data.data()),
               static_cast<std::streamsize>(chunk.data.size()));
    if (!file.flush())
      throw HostError("cannot write " + path);
  }
  target.Commit();
}

AtomicFile::AtomicFile(const std::string& target) : mTarget(target)
{
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern =
      (slash == std::string::npos ? std::string() : folder) + "." + name + ".partial-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0)
    throw HostError("cannot write into " + folder + ": " + std::strerror(errno));
  // mkstemp makes the file private; the finished file gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  mTemporary = pattern;
}

AtomicFile::~AtomicFile()
{
  if (!mCommitted)
    std::remove(mTemporary.c_str());
}

void AtomicFile::Commit()
{
  if (std::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
    throw HostError("cannot write " + mTarget + ": " + std::strerror(errno));
  mCommitted = true;
}

} // namespace jaskhost
