#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/parameter_control.h"
#include "loaded_effect.h"

namespace
{

constexpr int kBlock = 256;
constexpr int kBlocks = 48;

// Renders noise while moving one parameter's normalised value from `from` to `to`, one step
// per block.
std::vector<std::vector<float>> RenderWithSweep(jaskhost::PluginInstance& instance,
                                                const std::string& id, double from, double to)
{
  const auto input = NoiseSignal(2, kBlock * kBlocks, 1234u);
  std::vector<std::vector<float>> output(2, std::vector<float>(kBlock * kBlocks));
  for (int b = 0; b < kBlocks; ++b)
  {
    if (!id.empty())
      instance.Automate(id, from + (to - from) * b / (kBlocks - 1));
    const float* in[] = {input[0].data() + b * kBlock, input[1].data() + b * kBlock};
    float* out[] = {output[0].data() + b * kBlock, output[1].data() + b * kBlock};
    instance.Render(in, out, kBlock);
  }
  return output;
}

// The low shelf lifted, so that its frequency changes the sound too; the high shelf already
// cuts at its default gain.
std::unique_ptr<jaskhost::PluginInstance> ShelvedInstance(LoadedEffect& loaded)
{
  auto instance = loaded.NewInstance(2);
  jaskhost::SetExactly(*instance, 9, 6.0);
  return instance;
}

TEST(Automation, EveryParameterMovesDuringARender)
{
  LoadedEffect loaded;
  auto reference = ShelvedInstance(loaded);
  const auto unautomated = RenderWithSweep(*reference, "", 0.0, 0.0);

  for (int index = 0; index < reference->ParameterCount(); ++index)
  {
    const std::string id = std::to_string(index + 1);
    SCOPED_TRACE(reference->ParameterName(index));
    auto instance = ShelvedInstance(loaded);
    const double start = instance->Normalized(id);
    // Away from the default and back past it, so every parameter leaves its resting place.
    const double far = start < 0.5 ? 1.0 : 0.0;
    const auto output = RenderWithSweep(*instance, id, far, start);
    for (const auto& channel : output)
      for (const float sample : channel)
        ASSERT_TRUE(std::isfinite(sample));
    EXPECT_NE(output, unautomated);
    EXPECT_NEAR(instance->Normalized(id), start, 1e-12);
  }
}

TEST(Automation, TheHostsValueIsWhatTheChunkHolds)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  struct Row
  {
    int index;
    double normalized;
    double value;
  };
  // Values the parameter shapes give at these positions.
  const Row rows[] = {{4, 0.5, 62.5}, {6, 0.5, 40.0}, {7, 0.5, 515.0},
                      {3, 0.0, 0.1},  {11, 0.0, 0.0}, {2, 0.25, 25.0}};
  for (const Row& row : rows)
  {
    instance->Automate(std::to_string(row.index + 1), row.normalized);
    EXPECT_DOUBLE_EQ(instance->RealValue(row.index), row.value)
        << instance->ParameterName(row.index);
  }
}

} // namespace
