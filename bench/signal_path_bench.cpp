// Cost of the block routine in nanoseconds per stereo frame.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "dsp/signal_path.h"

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

// Noise at the default settings, in blocks of state.range(0) frames.
void BM_NoiseAtDefaults(benchmark::State& state)
{
  const int blockSize = static_cast<int>(state.range(0));
  constexpr int kFrames = 4096;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  std::vector<double> inLeft(kFrames), inRight(kFrames), outLeft(kFrames), outRight(kFrames);
  for (int i = 0; i < kFrames; ++i)
  {
    inLeft[i] = noise(random);
    inRight[i] = noise(random);
  }
  SignalPath path;
  path.OnProcessorReset();
  for (auto _ : state)
  {
    for (int start = 0; start + blockSize <= kFrames; start += blockSize)
    {
      double* in[2] = {inLeft.data() + start, inRight.data() + start};
      double* out[2] = {outLeft.data() + start, outRight.data() + start};
      path.ProcessAudioBlock(in, out, blockSize, kSampleRate);
    }
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::ClobberMemory();
  }
  ReportPerFrame(state, kFrames / blockSize * blockSize);
}
BENCHMARK(BM_NoiseAtDefaults)->Arg(512)->Arg(32)->Arg(1);

// A loud burst at the longest decay, 20 s of silence untimed, then 10 s of silence per
// iteration: the tail decays through the subnormal range towards exact zero.
void BM_DecayingTail(benchmark::State& state)
{
  constexpr int kBlock = 512;
  std::vector<double> left(kBlock), right(kBlock);
  SignalPath path;
  path.cache.Store(kDecayTime, 6.0);
  path.OnProcessorReset();
  std::mt19937 random(11);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  auto renderSeconds = [&](double seconds, bool burst)
  {
    const int blocks = static_cast<int>(seconds * kSampleRate / kBlock);
    for (int b = 0; b < blocks; ++b)
    {
      for (int i = 0; i < kBlock; ++i)
        left[i] = right[i] = burst ? noise(random) : 0.0;
      double* io[2] = {left.data(), right.data()};
      path.ProcessAudioBlock(io, io, kBlock, kSampleRate);
    }
    return static_cast<std::int64_t>(blocks) * kBlock;
  };
  renderSeconds(0.5, true);
  renderSeconds(20.0, false);
  std::int64_t frames = 0;
  for (auto _ : state)
    frames = renderSeconds(10.0, false);
  ReportPerFrame(state, frames);
}
BENCHMARK(BM_DecayingTail)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
