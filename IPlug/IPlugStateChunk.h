#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace iplug
{

// A growing run of bytes that state is written to and read from. Numbers are stored
// little-endian whatever the machine. A read that does not fit inside the bytes, or that starts
// at a negative position, fails: it gives -1 and leaves its destination as it was, so that a
// chain of reads fails from the first short one on.
class StateChunk
{
public:
  StateChunk() = default;
  StateChunk(const void* data, int size) { PutBytes(data, size); }

  int Size() const { return static_cast<int>(bytes.size()); }
  const std::uint8_t* GetData() const { return bytes.data(); }
  std::span<const std::uint8_t> Bytes() const { return bytes; }
  void Clear() { bytes.clear(); }

  // Both give the new size.
  int PutBytes(const void* data, int size);
  template <typename T> int Put(T value);

  // Both give the position after the value, or -1.
  int GetBytes(void* destination, int size, int startPos) const;
  template <typename T> int Get(T* value, int startPos) const;

private:
  template <typename T>
  static constexpr bool kStorable = (std::is_arithmetic_v<T> && (sizeof(T) == 4 || sizeof(T) == 8));

  std::vector<std::uint8_t> bytes;
};

namespace state_chunk_detail
{

template <typename T> using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

} // namespace state_chunk_detail

template <typename T> int StateChunk::Put(T value)
{
  static_assert(kStorable<T>, "state holds 4- and 8-byte numbers only");
  using Bits = state_chunk_detail::Bits<T>;
  const Bits bits = std::bit_cast<Bits>(value);
  std::uint8_t little[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i)
    little[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return PutBytes(little, static_cast<int>(sizeof(T)));
}

template <typename T> int StateChunk::Get(T* value, int startPos) const
{
  static_assert(kStorable<T>, "state holds 4- and 8-byte numbers only");
  using Bits = state_chunk_detail::Bits<T>;
  std::uint8_t little[sizeof(T)];
  const int next = GetBytes(little, static_cast<int>(sizeof(T)), startPos);
  if (next < 0)
    return -1;
  Bits bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bits |= static_cast<Bits>(little[i]) << (8 * i);
  *value = std::bit_cast<T>(bits);
  return next;
}

} // namespace iplug
