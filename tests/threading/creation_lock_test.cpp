#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "plugin/jask.h"
#include "support/allocation_watch.h"
#include "support/registered_effect.h"

using namespace std::chrono_literals;

namespace
{

// A construction begins with the object's storage, the one allocation of sizeof(Jask) bytes,
// which the factory makes under its lock.
struct Overlap
{
  std::atomic<bool> firstInside{false};
  std::atomic<bool> secondCreating{false};
  std::atomic<bool> secondStarted{false};
  std::atomic<bool> seen{false};
};

// The first creator: once its storage is taken, it stops at the next allocation, inside its
// constructor, until the second creator has been creating for a while or has begun building.
class HoldInsideConstruction final : public allocation_watch::Watcher
{
public:
  explicit HoldInsideConstruction(Overlap& overlap) : overlap(overlap) {}

  void Allocating(std::size_t size) override
  {
    if (!storageTaken)
    {
      storageTaken = size == sizeof(Jask);
      return;
    }
    if (held)
      return;
    held = true;
    overlap.firstInside = true;
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!overlap.secondCreating && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::yield();
    // Time for an unserialised second construction to begin; a serialised one waits.
    const auto windowEnd = std::chrono::steady_clock::now() + 200ms;
    while (!overlap.secondStarted && std::chrono::steady_clock::now() < windowEnd)
      std::this_thread::yield();
    overlap.seen = overlap.secondStarted.load();
  }

private:
  Overlap& overlap;
  bool storageTaken = false;
  bool held = false;
};

class NoteStorage final : public allocation_watch::Watcher
{
public:
  explicit NoteStorage(Overlap& overlap) : overlap(overlap) {}
  void Allocating(std::size_t size) override
  {
    if (size == sizeof(Jask))
      overlap.secondStarted = true;
  }

private:
  Overlap& overlap;
};

AAX_IACFEffectParameters_V4* HostInterface(IACFUnknown* created)
{
  void* effect = nullptr;
  if (created == nullptr || created->QueryInterface(IID_IAAXEffectParametersV4, &effect) != ACF_OK)
    return nullptr;
  return static_cast<AAX_IACFEffectParameters_V4*>(effect);
}

} // namespace

// Two hosts' threads create instances through the registered procedure while the first
// construction is held inside: the second construction starts only after the first is complete.
TEST(CreationLock, ASecondConstructionWaitsUntilTheFirstHasFinished)
{
  const AAXCreateObjectProc create =
      test_host::RegisteredEffect().CreationProc(kAAX_ProcPtrID_Create_EffectParameters);
  ASSERT_NE(create, nullptr);
  Overlap overlap;
  AAX_IACFEffectParameters_V4* first = nullptr;
  AAX_IACFEffectParameters_V4* second = nullptr;

  std::thread firstCreator(
      [&]
      {
        HoldInsideConstruction hold(overlap);
        allocation_watch::WatchThisThread(&hold);
        IACFUnknown* created = create();
        allocation_watch::WatchThisThread(nullptr);
        first = HostInterface(created);
      });
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (!overlap.firstInside && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  ASSERT_TRUE(overlap.firstInside) << "the first construction never allocated inside";

  std::thread secondCreator(
      [&]
      {
        NoteStorage note(overlap);
        allocation_watch::WatchThisThread(&note);
        overlap.secondCreating = true;
        IACFUnknown* created = create();
        allocation_watch::WatchThisThread(nullptr);
        second = HostInterface(created);
      });
  firstCreator.join();
  secondCreator.join();

  EXPECT_FALSE(overlap.seen) << "the second construction began inside the first";
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (AAX_IACFEffectParameters_V4* effect : {first, second})
  {
    const Jask* plugin = dynamic_cast<const Jask*>(effect);
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(plugin->graphicsFactory);
    EXPECT_TRUE(plugin->layoutFunction);
    EXPECT_EQ(plugin->ParamAt(kHighFrequency)->Value(), 20000.0);
    EXPECT_EQ(effect->Release(), 0u);
  }
}
