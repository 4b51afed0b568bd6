#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "support/test_noise.h"

// The built module, loaded and registered once per test, and what a test renders through it.
struct LoadedEffect
{
  jaskhost::PluginModule module{JASK_MODULE_PATH};
  jaskhost::EffectRecord effect = module.RegisterSingleEffect();

  std::unique_ptr<jaskhost::PluginInstance> NewInstance(int channels, double sampleRate = 44100.0)
  {
    return std::make_unique<jaskhost::PluginInstance>(effect, channels, sampleRate);
  }
};

// Deterministic noise in -0.5..0.5, one vector per channel, one channel after the other.
inline std::vector<std::vector<float>> NoiseSignal(int channels, int frames, std::uint32_t seed)
{
  TestNoise noise(seed);
  std::vector<std::vector<float>> signal(static_cast<std::size_t>(channels),
                                         std::vector<float>(static_cast<std::size_t>(frames)));
  for (auto& channel : signal)
    for (float& sample : channel)
      sample = 0.5f * noise.Next();
  return signal;
}

// Renders the whole signal in blocks of the given sizes, repeating the list as needed.
inline std::vector<std::vector<float>> RenderInBlocks(jaskhost::PluginInstance& instance,
                                                      const std::vector<std::vector<float>>& input,
                                                      const std::vector<int>& blockSizes)
{
  const int channels = static_cast<int>(input.size());
  const int frames = static_cast<int>(input[0].size());
  std::vector<std::vector<float>> output(input.size(), std::vector<float>(input[0].size()));
  std::size_t next = 0;
  for (int start = 0; start < frames;)
  {
    const int block = std::min(blockSizes[next++ % blockSizes.size()], frames - start);
    std::vector<const float*> in;
    std::vector<float*> out;
    for (int ch = 0; ch < channels; ++ch)
    {
      in.push_back(input[static_cast<std::size_t>(ch)].data() + start);
      out.push_back(output[static_cast<std::size_t>(ch)].data() + start);
    }
    instance.Render(in.data(), out.data(), block);
    start += block;
  }
  return output;
}
