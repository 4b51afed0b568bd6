/*
 * Drives one hosted instance from three threads at once, and creates instances on two threads at
 * once to check that every one is distinct.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "plugin/plugin_factory.h"
#include "support/hosted_jask.h"

using test_host::HostedJask;

// One instance driven as a host drives it: automation on its parameter thread, state saves and
// restores on the main thread, blocks on the audio thread, all at once and without locks on the
// plug-in's side. The sanitizer reports any unsynchronised access.
TEST(ConcurrentHost, AutomationRestoresAndRenderingAtOnce)
{
  HostedJask host(44100.0f);
  const std::vector<std::uint8_t> stateA =
      test_host::StateBytes(kEditorWidth, kEditorHeight, 1.0f, test_host::kDefaults);
  // These values differ from the defaults, and stateB also carries 1.3 where stateA carries 1.0,
  // so the two saved states are never alike.
  test_host::ParamValues other = {-3.0, -6.0,  40.0,   4.0, 30.0, 6.0,
                                  50.0, 300.0, 9000.0, 3.0, -3.0, 1.0};
  const std::vector<std::uint8_t> stateB =
      test_host::StateBytes(kEditorWidth, kEditorHeight, 1.3f, other);
  // Atomic because the audio thread writes it while the main thread is still running.
  std::atomic<bool> finiteOutput{true};

  std::thread automation(
      [&host]
      {
        for (int i = 0; i < 2000; ++i)
          host.Automate(i % kParamCount, static_cast<double>(i % 97) / 96.0);
      });
  std::thread audio(
      [&host, &finiteOutput]
      {
        const std::vector<float> input = test_host::TestSignal(64, 1);
        std::vector<float> outLeft, outRight;
        for (int block = 0; block < 400; ++block)
        {
          // Every third block (0, 3, 6, …) passes an empty second input.
          host.Render(input, block % 3 == 0 ? std::vector<float>{} : input, outLeft, outRight);
          for (const float sample : outLeft)
            if (!std::isfinite(sample))
              finiteOutput = false;
        }
      });
  for (int i = 0; i < 300; ++i)
  {
    // Odd i picks stateA and even i picks stateB, so the restores alternate, starting with stateB
    // at i = 0. The test expects Changes() to reach 300, one for each restore.
    host.Restore(i % 2 ? stateA : stateB);
    host.Matches(host.Save());
  }
  automation.join();
  audio.join();
  EXPECT_TRUE(finiteOutput);
  EXPECT_EQ(host.Changes(), 300);
}

TEST(ConcurrentHost, TwoThreadsCreatingInstancesAtOnce)
{
  // Each thread pushes only into its own vector, so no container is written by two threads.
  std::vector<Jask*> made[2];
  std::thread threads[2];
  for (int t = 0; t < 2; ++t)
    threads[t] = std::thread(
        [&made, t]
        {
          for (int i = 0; i < 4; ++i)
            made[t].push_back(CreatePluginInstance(iplug::InstanceInfo{}));
        });
  for (std::thread& thread : threads)
    thread.join();
  std::set<Jask*> distinct(made[0].begin(), made[0].end());
  distinct.insert(made[1].begin(), made[1].end());
  // 8 is 2 threads × 4 instances. The set drops duplicates, so any pointer returned twice makes
  // the size smaller.
  EXPECT_EQ(distinct.size(), 8u);
  // Deleting through the set frees each distinct instance once.
  for (Jask* plugin : distinct)
    delete plugin;
}
