// The block routine against the frame-by-frame reference, bit for bit, over random settings,
// rates, block sizes, automation between blocks, bypass toggles, resets and hostile input.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/signal_path.h"
#include "reference_signal_path.h"
#include "support/test_noise.h"

namespace
{

enum class Family
{
  Steady,    // one block size and one setting throughout
  Automated, // random block sizes, changes, bypass toggles, resets and rate changes between blocks
  Hostile,   // NaN, infinities, subnormals and huge values among the samples
  Mono,      // the right input silent, as the framework feeds it in the mono configuration
  LongTail,  // a burst, then a long silence at a low rate
};

// A family and a seed settle a whole run, since every random choice in Render and in the test body
// derives from the seed.
struct Scenario
{
  Family family;
  std::uint32_t seed;
};

std::string Name(const Scenario& scenario)
{
  // Indexed by the enum's value, so the names must stay in the order of Family.
  static const char* const kNames[] = {"Steady", "Automated", "Hostile", "Mono", "LongTail"};
  return std::string(kNames[static_cast<int>(scenario.family)]) + "_" +
         std::to_string(scenario.seed);
}

// Lets GoogleTest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* os)
{
  *os << Name(scenario);
}

struct ParameterRange
{
  int index;
  double low;
  double high;
};

// The ranges of the plug-in's parameters.
constexpr ParameterRange kRanges[] = {
    {kDryGain, -192.0, 0.0}, {kWetGain, -192.0, 0.0},       {kStereoSeparation, 0.0, 100.0},
    {kDecayTime, 0.1, 6.0},  {kPreDelay, 0.0, 250.0},       {kDrive, -24.0, 24.0},
    {kHPF, 20.0, 100.0},     {kLowFrequency, 20.0, 2000.0}, {kHighFrequency, 200.0, 20000.0},
    {kLowGain, -24.0, 24.0}, {kHighGain, -24.0, 24.0},
};

// 1 and 2 kHz make the damping gains underflow; 8 kHz puts every shelf above Nyquist.
constexpr double kRates[] = {1000.0,  2000.0,  8000.0,  11025.0, 16000.0,  22050.0, 32000.0,
                             44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};

// Sizes on both sides of 32, 64, 256, 512 and 439, so blocks end just before, on and just after
// these boundaries.
constexpr int kBlockSizes[] = {1,   2,   3,   7,   31,  32,  33,  64,  65,   100,  255,
                               256, 257, 438, 439, 440, 511, 512, 513, 1000, 2047, 4096};

const double kHostileValues[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::denorm_min(),
    -1.0e-310,
    std::numeric_limits<float>::denorm_min(),
    -0.0,
    std::numeric_limits<double>::max(),
    -1.0e30,
    2147483648.0 / 142.0,
    1.4,
    -1.40000001,
};

class Render
{
public:
  // random and noise get different seeds from the one scenario seed, and odd seeds run the engine
  // in place. Every ranged parameter gets a picked value, while bypass keeps its default, which
  // agrees with active starting true.
  explicit Render(Scenario scenario)
      : scenario(scenario), random(scenario.seed), noise(scenario.seed + 1),
        inPlace(scenario.seed % 2 == 1)
  {
    for (const ParameterRange& range : kRanges)
      Store(range.index, Pick(range));
    engine->OnProcessorReset();
    reference->OnProcessorReset();
  }

  double PickRate() { return kRates[Below(std::size(kRates))]; }
  int PickBlockSize() { return kBlockSizes[Below(std::size(kBlockSizes))]; }

  // Anything from an empty block to 4096 frames, short ones more often.
  int PickAnyBlockSize()
  {
    switch (Below(4))
    {
      // One call in 16 gives -1 and three in 16 give an empty block; the other three cases give 1
      // to 8, 9 to 608 and 600 to 4096 frames, a quarter of the calls each.
      case 0: return Below(4) == 0 ? -1 : 0;
      case 1: return 1 + Below(8);
      case 2: return 9 + Below(600);
      default: return 600 + Below(3497);
    }
  }

  double Pick(const ParameterRange& range)
  {
    // Each end of the range comes up one time in eight, and any other value is uniform inside it.
    const int choice = Below(8);
    if (choice == 0)
      return range.low;
    if (choice == 1)
      return range.high;
    return std::uniform_real_distribution<double>(range.low, range.high)(random);
  }

  // Every change goes to both caches, so the two paths always read the same settings.
  void Store(int index, double value)
  {
    engine->cache.Store(index, value);
    reference->cache.Store(index, value);
  }

  void ChangeSomething()
  {
    const int count = 1 + Below(3);
    for (int n = 0; n < count; ++n)
    {
      const ParameterRange& range = kRanges[Below(std::size(kRanges))];
      Store(range.index, Pick(range));
    }
  }

  void ToggleBypass()
  {
    active = !active;
    // 1.0 keeps processing on; 0.0 passes the input straight through.
    Store(kBypass, active ? 1.0 : 0.0);
  }

  void Reset()
  {
    engine->OnProcessorReset();
    reference->OnProcessorReset();
  }

  // Fills a block from the current source, runs it through both and fails at the first sample
  // that differs.
  void Block(int frames, double sampleRate)
  {
    // Keeps at least one element, so data() points at storage even for empty or negative blocks.
    const std::size_t size = static_cast<std::size_t>(std::max(frames, 1));
    for (std::vector<double>* v : {&left, &right})
      v->assign(size, 0.0);
    for (int i = 0; i < frames; ++i)
    {
      left[i] = Sample();
      right[i] = scenario.family == Family::Mono ? 0.0 : Sample();
    }
    // Each path gets its own copy of the same input, because the in-place engine overwrites its
    // input and the reference must not see that.
    std::vector<double> inL = left, inR = right;
    std::vector<double> outL(size, 0.0), outR(size, 0.0);
    double* in[2] = {inL.data(), inR.data()};
    double* out[2] = {outL.data(), outR.data()};
    // For odd seeds the output pointers are the input pointers, so the comparison also covers an
    // engine that reads and writes the same memory.
    engine->ProcessAudioBlock(in, inPlace ? in : out, frames, sampleRate);
    const std::vector<double>& gotL = inPlace ? inL : outL;
    const std::vector<double>& gotR = inPlace ? inR : outR;

    std::vector<double> refInL = left, refInR = right;
    std::vector<double> wantL(size, 0.0), wantR(size, 0.0);
    double* refIn[2] = {refInL.data(), refInR.data()};
    double* want[2] = {wantL.data(), wantR.data()};
    reference->ProcessAudioBlock(refIn, want, frames, sampleRate);

    for (int i = 0; i < frames; ++i)
    {
      // Bits rather than values are compared, so NaN payloads and the sign of zero must match too.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(gotL[i]), std::bit_cast<std::uint64_t>(wantL[i]))
          << "left, frame " << framesDone + i << " (block " << blocks << " of " << frames << " at "
          << sampleRate << " Hz): " << gotL[i] << " instead of " << wantL[i];
      ASSERT_EQ(std::bit_cast<std::uint64_t>(gotR[i]), std::bit_cast<std::uint64_t>(wantR[i]))
          << "right, frame " << framesDone + i << " (block " << blocks << " of " << frames << " at "
          << sampleRate << " Hz): " << gotR[i] << " instead of " << wantR[i];
    }
    framesDone += frames;
    ++blocks;
  }

  void SetSource(double newAmplitude, double newHostileShare)
  {
    amplitude = newAmplitude;
    hostileShare = newHostileShare;
  }

  std::int64_t framesDone = 0;

private:
  int Below(std::size_t n)
  {
    // n must be at least 1; the result lies in [0, n - 1].
    return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random);
  }

  double Sample()
  {
    // The share is tested before drawing, so with no hostile share the samples take nothing from
    // random.
    if (hostileShare > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(random) < hostileShare)
      return kHostileValues[Below(std::size(kHostileValues))];
    return amplitude * noise.Next();
  }

  Scenario scenario;
  std::mt19937 random;
  TestNoise noise;
  bool inPlace;
  bool active = true;
  double amplitude = 0.5;
  double hostileShare = 0.0;
  std::int64_t blocks = 0;
  std::vector<double> left, right;
  std::unique_ptr<SignalPath> engine = std::make_unique<SignalPath>();
  std::unique_ptr<ReferenceSignalPath> reference = std::make_unique<ReferenceSignalPath>();
};

class SignalPathReference : public testing::TestWithParam<Scenario>
{
};

TEST_P(SignalPathReference, BlockRoutineMatchesFrameByFrame)
{
  const Scenario scenario = GetParam();
  Render render(scenario);
  switch (scenario.family)
  {
    case Family::Steady:
    {
      const double rate = render.PickRate();
      const int blockSize = render.PickBlockSize();
      // Loops stop once a fatal failure is recorded, because a failed ASSERT inside Block only
      // leaves Block.
      while (render.framesDone < 40000 && !HasFatalFailure())
        render.Block(blockSize, rate);
      break;
    }
    case Family::Automated:
    case Family::Hostile:
    case Family::Mono:
    {
      // Events come from their own generator, so what happens between blocks does not depend on
      // how many numbers the render has drawn.
      std::mt19937 events(scenario.seed * 7 + 3);
      std::uniform_real_distribution<double> chance(0.0, 1.0);
      double rate = render.PickRate();
      render.SetSource(0.5, scenario.family == Family::Hostile ? 0.01 : 0.0);
      while (render.framesDone < 60000 && !HasFatalFailure())
      {
        // Each block rolls separately: a 30 % chance to change one to three settings, 5 % to
        // toggle bypass, 2 % to reset, 2 % to pick a new rate and 5 % to change the source. A new
        // source is silent half the time and otherwise noise with an amplitude below 2.
        if (chance(events) < 0.3)
          render.ChangeSomething();
        if (chance(events) < 0.05)
          render.ToggleBypass();
        if (chance(events) < 0.02)
          render.Reset();
        if (chance(events) < 0.02)
          rate = render.PickRate();
        // Stretches of silence let the tails run out between bursts.
        if (chance(events) < 0.05)
          render.SetSource(chance(events) < 0.5 ? 0.0 : 2.0 * chance(events),
                           scenario.family == Family::Hostile ? 0.01 : 0.0);
        render.Block(render.PickAnyBlockSize(), rate);
      }
      break;
    }
    case Family::LongTail:
    {
      // Seed 0 runs at 8000 Hz for 1,200,000 frames (150 s), and the other seeds for 300,000
      // frames at a picked rate, so the longest decay runs out over a long silence.
      const double rate = scenario.seed == 0 ? 8000.0 : render.PickRate();
      render.Store(kDecayTime, 6.0);
      render.Store(kBypass, 1.0);
      render.SetSource(1.0, 0.0);
      // Blocks of 512 overshoot to 4096 frames of full-amplitude noise before the silence.
      while (render.framesDone < 4000 && !HasFatalFailure())
        render.Block(512, rate);
      render.SetSource(0.0, 0.0);
      const std::int64_t frames = scenario.seed == 0 ? 1200000 : 300000;
      while (render.framesDone < frames && !HasFatalFailure())
        render.Block(512, rate);
      break;
    }
  }
}

std::vector<Scenario> Scenarios()
{
  std::vector<Scenario> all;
  // 113 scenarios in all, with seeds 0 to count - 1 within each family.
  const std::pair<Family, int> counts[] = {{Family::Steady, 40},
                                           {Family::Automated, 40},
                                           {Family::Hostile, 20},
                                           {Family::Mono, 10},
                                           {Family::LongTail, 3}};
  for (const auto& [family, count] : counts)
  {
    for (int seed = 0; seed < count; ++seed)
      all.push_back({family, static_cast<std::uint32_t>(seed)});
  }
  return all;
}

// A decay of -0 s designs other damping than one of +0 s (infinite passes rather than none), so
// a design may be reused only for the very same bits.
TEST(SignalPathReference, DesignsTellTheSignOfZeroApart)
{
  Render render({Family::Steady, 0});
  for (double decay : {0.0, -0.0})
  {
    // Stored straight into both caches, because the decay range starts at 0.1 and Pick never
    // yields zero.
    render.Store(kDecayTime, decay);
    // Each decay starts from cleared reverbs and pre-delay lines.
    render.Reset();
    render.Block(1000, 44100.0);
    ASSERT_FALSE(HasFatalFailure()) << "decay " << decay;
  }
}

// Test names come out as the family and seed, e.g. Hostile_7.
INSTANTIATE_TEST_SUITE_P(Scenarios, SignalPathReference, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& info)
                         { return Name(info.param); });

} // namespace
