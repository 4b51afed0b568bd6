/*
 * Feeds three thousand restores of malformed state chunks to one hosted instance and checks after
 * each that the parameters and the next rendered block stay usable. Even iterations use pure
 * noise. Odd ones start from the instance's own saved bytes, fill any tail beyond them with noise,
 * then overwrite up to four random positions. The same instance carries over from one iteration to
 * the next, so damage left by one restore can also show up in a later check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/hosted_jask.h"

using test_host::HostedJask;

// Random chunk bytes of random lengths, pure noise or a valid state with some bytes changed:
// every restore succeeds, every parameter stays finite and in range, and the next block renders
// finite output.
TEST(ChunkFuzz, RandomChunksLeaveEveryParameterValidAndTheOutputFinite)
{
  HostedJask host(48000.0f);
  const std::vector<std::uint8_t> valid = host.Save();
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::vector<float> input = test_host::TestSignal(32, 77);
  std::vector<float> outLeft, outRight;

  for (int iteration = 0; iteration < 3000; ++iteration)
  {
    // Lengths run from 0 to 300, so empty chunks and chunks much longer than a saved state both
    // occur.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length(random)));
    if (iteration % 2 == 0)
    {
      for (auto& value : data)
        value = static_cast<std::uint8_t>(byte(random));
    }
    else
    {
      for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = i < valid.size() ? valid[i] : static_cast<std::uint8_t>(byte(random));
      // The emptiness check keeps random() % data.size() from dividing by zero when the chunk is
      // empty.
      for (int changes = 0; changes < 4 && !data.empty(); ++changes)
        data[static_cast<std::size_t>(random() % data.size())] =
            static_cast<std::uint8_t>(byte(random));
    }

    ASSERT_EQ(host.Restore(data), AAX_SUCCESS) << iteration;
    for (int i = 0; i < kParamCount; ++i)
    {
      const iplug::IParam& param = *host.plugin->ParamAt(i);
      const double value = param.Value();
      ASSERT_TRUE(std::isfinite(value)) << iteration << " " << param.GetName();
      ASSERT_GE(value, param.GetMin()) << iteration << " " << param.GetName();
      ASSERT_LE(value, param.GetMax()) << iteration << " " << param.GetName();
    }
    // Bypass is stepped, so any value other than an exact 0 or 1 means a restore skipped its
    // rounding.
    ASSERT_TRUE(host.Value(kBypass) == 0.0 || host.Value(kBypass) == 1.0) << iteration;

    host.Render(input, input, outLeft, outRight);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
      ASSERT_TRUE(std::isfinite(outLeft[i])) << iteration;
      ASSERT_TRUE(std::isfinite(outRight[i])) << iteration;
    }
  }
}
