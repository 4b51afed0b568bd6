/*
 * Checks parameter automation on instances of the loaded effect. Every parameter swept during a
 * render must change the output, keep it finite and end at its sweep's end. Automating a
 * normalized value must set the value the parameter's shape gives. A stepped parameter such as
 * "Bypass" switches where its sweep passes the midpoint, both through ParameterSweep directly and
 * when RenderFrames applies the sweep block by block. Sweep or automation ends that fall between a
 * stepped parameter's steps throw HostError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/host_error.h"
#include "host/parameter_control.h"
#include "host/render_job.h"
#include "loaded_effect.h"

namespace
{

constexpr int kBlock = 256;
// 48 blocks of 256 frames give 12288 frames per render.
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
    // An empty id renders without automation; this gives the reference output.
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
    // Host ids are one-based, so parameter index 0 has id "1".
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
    // Compared with the unautomated render of an identically set-up instance, so the movement
    // itself must change the sound.
    EXPECT_NE(output, unautomated);
    // The sweep ends at the starting value, so the parameter must be back where it began.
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
    // The id is again the index plus one.
    instance->Automate(std::to_string(row.index + 1), row.normalized);
    EXPECT_DOUBLE_EQ(instance->RealValue(row.index), row.value)
        << instance->ParameterName(row.index);
  }
}

// Index 11 is "Bypass"; the row {11, 0.0, 0.0} above already expects it to hold 0 at normalized 0.
constexpr int kBypass = 11;

TEST(Automation, ASteppedSweepSwitchesWhereTheSweptValuePassesTheMidpoint)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  struct Row
  {
    double from;
    double to;
    double place;
    double held;
  };
  // At place 0.5 the swept value is exactly 0.5, and both directions already hold their end value
  // there. Just before, at 0.49, each still holds its start. Sweeps with equal ends hold that
  // value anywhere.
  const Row rows[] = {{0, 1, 0.0, 0}, {0, 1, 0.49, 0}, {0, 1, 0.5, 1}, {0, 1, 1.0, 1},
                      {1, 0, 0.0, 1}, {1, 0, 0.49, 1}, {1, 0, 0.5, 0}, {1, 0, 1.0, 0},
                      {1, 1, 0.5, 1}, {0, 0, 0.7, 0}};
  for (const Row& row : rows)
  {
    const jaskhost::ParameterSweep sweep(*instance, kBypass, row.from, row.to);
    sweep.ApplyAt(*instance, row.place);
    EXPECT_EQ(instance->RealValue(kBypass), row.held)
        << row.from << ":" << row.to << " at " << row.place;
  }
}

TEST(Automation, ASweepIntoBypassPassesTheInputFromItsMiddleBlockOn)
{
  // "Bypass" 0 passes the input; swept from 1 to 0, the render processes its first half.
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  constexpr long long kFrames = 20000;
  const auto input = NoiseSignal(2, kFrames, 99u);
  jaskhost::RenderPlan plan;
  plan.inputFrames = kFrames;
  plan.sweeps.emplace_back(*instance, kBypass, 1.0, 0.0);
  long long position = 0;
  std::vector<float> output;
  jaskhost::RenderFrames(
      *instance, plan,
      [&](float* interleaved, long long frames)
      {
        // Supplies interleaved input until all 20000 frames are given, then returns fewer frames,
        // down to 0.
        const long long count = std::min(frames, kFrames - position);
        for (long long i = 0; i < count; ++i)
          for (std::size_t ch = 0; ch < 2; ++ch)
            interleaved[2 * i + static_cast<long long>(ch)] =
                input[ch][static_cast<std::size_t>(position + i)];
        position += count;
        return count;
      },
      [&](const float* interleaved, long long frames)
      { output.insert(output.end(), interleaved, interleaved + 2 * frames); },
      nullptr);
  ASSERT_EQ(output.size(), 2u * kFrames);
  // The first block whose start lies at least halfway through the sweep.
  const long long switched = (kFrames / 2 + plan.blockSize - 1) / plan.blockSize * plan.blockSize;
  auto passed = [&](long long frame)
  {
    return output[static_cast<std::size_t>(2 * frame)] == input[0][static_cast<std::size_t>(frame)];
  };
  long long firstPassed = 0;
  // Walks back from the last frame while channel 0 equals the input, leaving firstPassed at the
  // earliest frame of the passing tail.
  for (long long frame = kFrames - 1; frame >= 0 && passed(frame); --frame)
    firstPassed = frame;
  EXPECT_EQ(firstPassed, switched);
}

TEST(Automation, ASteppedParameterRefusesEndsBetweenItsSteps)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  try
  {
    // 0.5 lies between the steps 0 and 1, so the sweep is refused at construction, and the message
    // names both neighbours.
    jaskhost::ParameterSweep(*instance, kBypass, 0.5, 1.0);
    ADD_FAILURE() << "a sweep from 0.5 was taken";
  }
  catch (const jaskhost::HostError& error)
  {
    EXPECT_STREQ(error.what(), "--automate \"Bypass\"=0.5:1: \"Bypass\" cannot hold 0.5 (its "
                               "nearest steps are 0 and 1)");
  }
  // A single value between steps is refused the same way, while a step value such as 0 is
  // accepted.
  EXPECT_THROW(jaskhost::AutomateTo(*instance, kBypass, 0.25), jaskhost::HostError);
  jaskhost::AutomateTo(*instance, kBypass, 0.0);
  EXPECT_EQ(instance->RealValue(kBypass), 0.0);
}

} // namespace
