// Compares arbitrary chunks with an instance's state through the effect's host interface, after
// restoring arbitrary state into it. The answer must follow the comparison rule: a chunk of
// another ID matches; one of at least 108 bytes matches exactly when each of the twelve values
// after the editor part is within 0.00001 of the instance's, compared as 32-bit floats; a
// shorter one is answered without reading past its end. The instance's own state matches.
//
// Input: byte 0, bit 0 a chunk of another ID, bit 1 a negative size field; byte 1 the length of
// the state restored first (up to 108 bytes, fewer when the input is short); then that state;
// the rest is the compared chunk's data.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_host.h"

using fuzz_host::Check;

namespace
{

bool FollowsTheRule(const test_host::HostedJask& host, const std::vector<std::uint8_t>& data)
{
  for (int i = 0; i < kParamCount; ++i)
  {
    double stored = 0.0;
    std::memcpy(&stored, data.data() + 12 + 8 * i, sizeof stored);
    const float difference =
        std::fabs(static_cast<float>(host.Value(i)) - static_cast<float>(stored));
    if (!(static_cast<double>(difference) < 0.00001))
      return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
  if (size < 2)
    return 0;
  static test_host::HostedJask host(48000.0f);
  const bool otherID = (bytes[0] & 1) != 0;
  const bool negativeSize = (bytes[0] & 2) != 0;
  const std::size_t restored = std::min<std::size_t>({bytes[1], 108, size - 2});
  const std::vector<std::uint8_t> state(bytes + 2, bytes + 2 + restored);
  const std::vector<std::uint8_t> compared(bytes + 2 + restored, bytes + size);

  Check(host.Restore(state) == AAX_SUCCESS, "restore refused");
  Check(host.Matches(host.Save()), "the instance's own state does not match");

  const AAX_CTypeID id = otherID ? 0x4F544852 /* 'OTHR' */ : kUniqueId;
  // Exactly the header and the data, so that the sanitizer sees any read beyond them.
  test_host::ChunkRecord chunk = test_host::MakeChunk(id, compared);
  if (negativeSize)
    chunk->fSize = -static_cast<std::int32_t>(compared.size()) - 1;
  AAX_CBoolean equal = 2;
  Check(host.effect->CompareActiveChunk(chunk.get(), &equal) == AAX_SUCCESS, "compare refused");
  Check(equal == 0 || equal == 1, "compare answered neither yes nor no", -1, equal);
  if (otherID)
    Check(equal == 1, "a chunk of another ID does not match");
  else if (!negativeSize && compared.size() >= 108)
    Check((equal == 1) == FollowsTheRule(host, compared), "compare broke the rule", -1, equal);
  host.controller.ClearEvents();
  return 0;
}
