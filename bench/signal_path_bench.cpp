// Cost of the block routine in nanoseconds per stereo frame (the ns_per_frame counter).
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "dsp/signal_path.h"
#include "support/test_noise.h"

namespace
{

constexpr double kSampleRate = 44100.0;

void ReportPerFrame(benchmark::State& state, std::int64_t framesPerIteration)
{
  state.SetItemsProcessed(state.iterations() * framesPerIteration);
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations() * framesPerIteration) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Four seconds of stereo noise, walked through block by block. At its end it is refilled from
// the continuing sequence with the clock stopped, so nothing repeats within a measurement and
// no branch predictor can learn the signal.
class FreshNoise
{
public:
  explicit FreshNoise(int blockSize)
      : blockSize(blockSize), frames(4 * static_cast<int>(kSampleRate) / blockSize * blockSize),
        left(frames), right(frames)
  {
    Refill();
  }

  // The next block's channel pointers; refills, untimed, when the walk is through.
  double** Next(benchmark::State& state)
  {
    if (position == frames)
    {
      state.PauseTiming();
      Refill();
      state.ResumeTiming();
    }
    channels[0] = left.data() + position;
    channels[1] = right.data() + position;
    position += blockSize;
    return channels;
  }

private:
  void Refill()
  {
    for (int i = 0; i < frames; ++i)
    {
      left[i] = noise.Next();
      right[i] = noise.Next();
    }
    position = 0;
  }

  int blockSize;
  int frames;
  int position = 0;
  TestNoise noise;
  std::vector<double> left, right;
  double* channels[2] = {};
};

void RenderNoise(benchmark::State& state, SignalPath& path)
{
  const int blockSize = static_cast<int>(state.range(0));
  FreshNoise noise(blockSize);
  std::vector<double> outLeft(blockSize), outRight(blockSize);
  double* out[2] = {outLeft.data(), outRight.data()};
  path.OnProcessorReset();
  for (auto _ : state)
  {
    path.ProcessAudioBlock(noise.Next(state), out, blockSize, kSampleRate);
    benchmark::ClobberMemory();
  }
  ReportPerFrame(state, blockSize);
}

// Noise at the default settings, in blocks of state.range(0) frames.
void BM_Noise(benchmark::State& state)
{
  SignalPath path;
  RenderNoise(state, path);
}
BENCHMARK(BM_Noise)->ArgName("block")->Arg(512)->Arg(32)->Arg(1);

// Noise with every stage doing something: pre-delay, drive, boosted shelves, partial separation.
void BM_NoiseEveryStage(benchmark::State& state)
{
  SignalPath path;
  path.cache.Store(kPreDelay, 120.0);
  path.cache.Store(kDrive, 12.0);
  path.cache.Store(kDecayTime, 3.0);
  path.cache.Store(kHPF, 80.0);
  path.cache.Store(kLowFrequency, 300.0);
  path.cache.Store(kLowGain, 6.0);
  path.cache.Store(kHighFrequency, 6000.0);
  path.cache.Store(kHighGain, 9.0);
  path.cache.Store(kStereoSeparation, 60.0);
  path.cache.Store(kDryGain, -6.0);
  RenderNoise(state, path);
}
BENCHMARK(BM_NoiseEveryStage)->ArgName("block")->Arg(512);

// Per iteration, untimed: a reset and half a second of loud noise at the longest decay. Timed:
// the 60 s of silence after it, in blocks of 512, while the tail decays from full level through
// the range where floats go subnormal (flushed) to exact zero.
void BM_DecayingTail(benchmark::State& state)
{
  constexpr int kBlock = 512;
  constexpr int kBurstBlocks = static_cast<int>(0.5 * kSampleRate / kBlock);
  constexpr int kTailBlocks = static_cast<int>(60.0 * kSampleRate / kBlock);
  std::vector<double> silence(kBlock, 0.0), burstLeft(kBlock), burstRight(kBlock);
  std::vector<double> outLeft(kBlock), outRight(kBlock);
  double* quiet[2] = {silence.data(), silence.data()};
  double* loud[2] = {burstLeft.data(), burstRight.data()};
  double* out[2] = {outLeft.data(), outRight.data()};
  SignalPath path;
  path.cache.Store(kDecayTime, 6.0);
  TestNoise noise(11);
  for (auto _ : state)
  {
    state.PauseTiming();
    path.OnProcessorReset();
    for (int b = 0; b < kBurstBlocks; ++b)
    {
      for (int i = 0; i < kBlock; ++i)
      {
        burstLeft[i] = noise.Next();
        burstRight[i] = noise.Next();
      }
      path.ProcessAudioBlock(loud, out, kBlock, kSampleRate);
    }
    state.ResumeTiming();
    for (int b = 0; b < kTailBlocks; ++b)
    {
      path.ProcessAudioBlock(quiet, out, kBlock, kSampleRate);
      benchmark::ClobberMemory();
    }
  }
  ReportPerFrame(state, static_cast<std::int64_t>(kTailBlocks) * kBlock);
}
BENCHMARK(BM_DecayingTail)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
