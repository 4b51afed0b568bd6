#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "heap_and_lock_counts.h"
#include "support/hosted_jask.h"
#include "win32/windows.h"

using heap_and_lock_counts::CountOnThisThread;
using heap_and_lock_counts::Counts;
using test_host::HostedJask;

namespace
{

// Counts what the calling thread does while it lives.
class Counting
{
public:
  explicit Counting(Counts& counts) { CountOnThisThread(&counts); }
  ~Counting() { CountOnThisThread(nullptr); }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
};

struct Block
{
  int frames;
  int channels;
  bool longest; // longer than every block before it
  Counts counts;
};

// Block lengths as a host might send them: mostly anything up to the longest so far, now and
// then a longer one than ever, mono and stereo mixed.
std::vector<Block> Schedule(int count, int firstLongest, int lastLongest)
{
  std::mt19937 random(8u);
  std::vector<Block> blocks;
  int longest = firstLongest;
  for (int i = 0; i < count; ++i)
  {
    Block block{};
    block.channels = random() % 3 == 0 ? 1 : 2;
    if (i % 150 == 149 && longest < lastLongest)
    {
      longest = std::min(lastLongest, longest + 1 + static_cast<int>(random() % 400));
      block.frames = longest;
      block.longest = true;
    }
    else
    {
      block.frames = static_cast<int>(random() % static_cast<unsigned>(longest + 1));
    }
    blocks.push_back(block);
  }
  return blocks;
}

} // namespace

// Without this the guard below would pass whatever the render path did: each kind of call is
// seen, and another thread's calls are not.
TEST(AudioThread, TheCountsSeeHeapCallsAndLocksOfThisThreadOnly)
{
  std::mutex mutex;
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  // Kept where the compiler cannot see them, which would let it leave out the calls.
  static void* volatile kept = nullptr;
  const struct
  {
    const char* what;
    void (*action)(std::mutex&, CRITICAL_SECTION&);
    long allocations;
    long frees;
    long locks;
  } rows[] = {
      {"new", [](std::mutex&, CRITICAL_SECTION&) { kept = new int(1); }, 1, 0, 0},
      {"delete", [](std::mutex&, CRITICAL_SECTION&) { delete static_cast<int*>(kept); }, 0, 1, 0},
      {"malloc", [](std::mutex&, CRITICAL_SECTION&) { kept = std::malloc(16); }, 1, 0, 0},
      {"free", [](std::mutex&, CRITICAL_SECTION&) { std::free(kept); }, 0, 1, 0},
      {"std::mutex", [](std::mutex& m, CRITICAL_SECTION&) { m.lock(), m.unlock(); }, 0, 0, 1},
      {"critical section",
       [](std::mutex&, CRITICAL_SECTION& cs)
       {
         EnterCriticalSection(&cs);
         LeaveCriticalSection(&cs);
       },
       0, 0, 1},
      {"slim lock",
       [](std::mutex&, CRITICAL_SECTION&)
       {
         static SRWLOCK slim = SRWLOCK_INIT;
         AcquireSRWLockExclusive(&slim);
         ReleaseSRWLockExclusive(&slim);
       },
       0, 0, 1},
  };
  for (const auto& row : rows)
  {
    Counts counts;
    {
      const Counting counting(counts);
      row.action(mutex, section);
    }
    EXPECT_EQ(counts.allocations, row.allocations) << row.what;
    EXPECT_EQ(counts.frees, row.frees) << row.what;
    EXPECT_EQ(counts.locks, row.locks) << row.what;
  }
  DeleteCriticalSection(&section);

  Counts counts;
  std::thread other;
  {
    const Counting counting(counts);
    other = std::thread(
        []
        {
          for (int i = 0; i < 1000; ++i)
            delete new std::vector<int>(1);
        });
  }
  other.join();
  // Starting the thread allocates here; its thousands do not count.
  EXPECT_LT(counts.allocations, 100);
  EXPECT_EQ(counts.frees, 0);
}

// The host's audio thread renders through the render callback while another thread automates
// every parameter and restores states. After warm-up no block
// allocates, frees or takes a lock, except that a block longer than any before grows the
// framework's buffers and resets the engine, which gives the pre-delays new buffers.
TEST(AudioThread, NoBlockAllocatesFreesOrLocksExceptTheLongestYet)
{
  HostedJask host(48000.0f);
  constexpr int kMaxFrames = 4096;
  std::vector<float> inLeft = test_host::TestSignal(kMaxFrames, 3);
  std::vector<float> inRight = test_host::TestSignal(kMaxFrames, 4);
  std::vector<float> outLeft(kMaxFrames), outRight(kMaxFrames);
  const float* inputs[] = {inLeft.data(), inRight.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  // Warm-up: the first blocks of both configurations, up to the framework's first block size.
  host.Render(inputs, outputs, 1, 512);
  host.Render(inputs, outputs, 2, 512);

  std::vector<Block> blocks = Schedule(3000, 512, kMaxFrames);
  const std::vector<std::uint8_t> states[] = {
      test_host::StateBytes(769, 387, 1.0f, test_host::kDefaults),
      test_host::StateBytes(
          769, 387, 1.5f,
          {-3.0, -6.0, 40.0, 5.5, 250.0, 12.0, 80.0, 900.0, 3000.0, 9.0, -9.0, 1.0}),
      test_host::StateBytes(
          769, 387, 0.5f,
          {-192.0, 0.0, 0.0, 0.1, 17.0, -24.0, 20.0, 20.0, 200.0, -24.0, 24.0, 0.0}),
  };
  std::atomic<bool> rendering{true};
  std::atomic<bool> finite{true};
  std::thread control(
      [&]
      {
        for (int i = 0; rendering; ++i)
        {
          host.Automate(i % kParamCount, static_cast<double>(i % 89) / 88.0);
          if (i % 7 == 0)
            host.Restore(states[static_cast<std::size_t>(i / 7) % std::size(states)]);
        }
      });
  std::thread audio(
      [&]
      {
        for (Block& block : blocks)
        {
          {
            const Counting counting(block.counts);
            host.Render(inputs, outputs, block.channels, block.frames);
          }
          for (int ch = 0; ch < block.channels; ++ch)
            for (int i = 0; i < block.frames; ++i)
              if (!std::isfinite(outputs[ch][i]))
                finite = false;
        }
        rendering = false;
      });
  audio.join();
  control.join();

  long growthAllocations = 0;
  int growths = 0;
  int offending = 0;
  std::string offenders;
  for (std::size_t i = 0; i < blocks.size(); ++i)
  {
    const Block& b = blocks[i];
    growths += b.longest ? 1 : 0;
    growthAllocations += b.longest ? b.counts.allocations : 0;
    const bool allowed = b.longest || (b.counts.allocations == 0 && b.counts.frees == 0);
    if (allowed && b.counts.locks == 0)
      continue;
    if (++offending <= 10)
      offenders += "\n  block " + std::to_string(i) + " of " + std::to_string(b.frames) +
                   " frames: " + std::to_string(b.counts.allocations) + " allocations, " +
                   std::to_string(b.counts.frees) + " frees, " + std::to_string(b.counts.locks) +
                   " locks";
  }
  EXPECT_EQ(offending, 0) << offenders;
  EXPECT_TRUE(finite);
  ASSERT_GT(growths, 5);
  // The exception is real: longer blocks did make the framework and the engine allocate.
  EXPECT_GE(growthAllocations, growths);
}
