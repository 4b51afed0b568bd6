/*
 * Checks the lifetime of a loaded effect module: many instances created and rendered from several
 * threads at once, instances released out of order, the module unmapping after its last release
 * and loading again, and editor objects made through their creation procedure. LoadedEffect
 * supplies the module and instances, while NoiseSignal and RenderInBlocks drive the audio.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "loaded_effect.h"

namespace
{

TEST(Lifecycle, InstancesFromSeveralThreadsAtOnce)
{
  LoadedEffect loaded;
  constexpr int kThreads = 4;
  constexpr int kInstancesPerThread = 4;
  std::atomic<int> rendered{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back(
        [&, t]
        {
          for (int i = 0; i < kInstancesPerThread; ++i)
          {
            // The channel count alternates between 1 and 2, for example t=1, i=0 gives 2.
            auto instance = loaded.NewInstance(1 + (t + i) % 2);
            // Long enough for the reverb to answer.
            const auto input =
                NoiseSignal(instance->Channels(), 4096, static_cast<std::uint32_t>(t * 10 + i));
            const auto output = RenderInBlocks(*instance, input, {512});
            // An output that differs from its input counts as rendered, so every instance on every
            // thread must change the signal.
            if (output != input)
              ++rendered;
          }
        });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(rendered.load(), kThreads * kInstancesPerThread);
}

TEST(Lifecycle, InstancesOutliveEachOtherInAnyOrder)
{
  LoadedEffect loaded;
  auto first = loaded.NewInstance(2);
  auto second = loaded.NewInstance(1);
  auto third = loaded.NewInstance(2);
  // Releasing the middle instance must leave the others intact, so first and third, both stereo,
  // must give equal output.
  second.reset();
  const auto input = NoiseSignal(2, 1024, 8u);
  EXPECT_EQ(RenderInBlocks(*first, input, {1024}), RenderInBlocks(*third, input, {1024}));
}

bool Mapped(const char* path)
{
  // RTLD_NOLOAD returns a handle only if the library is already mapped and never loads it.
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr)
    return false;
  dlclose(handle);
  return true;
}

TEST(Lifecycle, TheModuleUnloadsAfterTheLastReleaseAndLoadsAgain)
{
  for (int round = 0; round < 2; ++round)
  {
    {
      LoadedEffect loaded;
      EXPECT_TRUE(Mapped(JASK_MODULE_PATH));
      auto instance = loaded.NewInstance(2);
      const auto input = NoiseSignal(2, 512, 1u);
      RenderInBlocks(*instance, input, {512});
      EXPECT_FALSE(loaded.module.CanUnloadNow());
      instance.reset();
      EXPECT_TRUE(loaded.module.CanUnloadNow());
    }
    // Leaving the scope destroys LoadedEffect, which must unmap the module; the second round
    // checks that it loads again.
    EXPECT_FALSE(Mapped(JASK_MODULE_PATH)) << "round " << round;
  }
}

TEST(Lifecycle, EditorObjectsComeAndGoThroughTheirCreationProcedure)
{
  LoadedEffect loaded;
  AAXCreateObjectProc create = loaded.effect.CreationProc(kAAX_ProcPtrID_Create_EffectGUI);
  ASSERT_NE(create, nullptr);
  for (int i = 0; i < 3; ++i)
  {
    IACFUnknown* gui = create();
    ASSERT_NE(gui, nullptr);
    void* same = nullptr;
    ASSERT_EQ(gui->QueryInterface(IID_IACFUnknown, &same), ACF_OK);
    // This single Release must bring the count to zero each round.
    EXPECT_EQ(static_cast<IACFUnknown*>(same)->Release(), 0u);
  }
}

} // namespace
