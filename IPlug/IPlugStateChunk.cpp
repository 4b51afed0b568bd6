/*
 * Appends raw bytes to the chunk and copies bounded byte ranges back out; the templated Put and
 * Get build on these two.
 */
#include "IPlug/IPlugStateChunk.h"

namespace iplug
{

int StateChunk::PutBytes(const void* data, int size)
{
  // A null pointer or a non-positive size appends nothing but still reports the size.
  if (size > 0 && data)
  {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
  }
  return Size();
}

int StateChunk::GetBytes(void* destination, int size, int startPos) const
{
  // Compared as differences, so that no sum can overflow.
  if (startPos < 0 || size < 0 || startPos > Size() || size > Size() - startPos)
    return -1;
  if (size > 0)
    std::memcpy(destination, bytes.data() + startPos, static_cast<std::size_t>(size));
  return startPos + size;
}

} // namespace iplug
