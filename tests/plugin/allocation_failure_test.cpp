#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "plugin/plugin_factory.h"
#include "support/allocation_watch.h"
#include "support/hosted_jask.h"

namespace
{

// Fails the n-th allocation the watching thread makes from now on (0 is the next one), once.
class FailOne final : public allocation_watch::Watcher
{
public:
  void Arm(long n)
  {
    allocationsBeforeFailure = n;
    allocation_watch::WatchThisThread(this);
  }
  // Whether the failure was still to come.
  bool Disarm()
  {
    allocation_watch::WatchThisThread(nullptr);
    const bool armed = allocationsBeforeFailure >= 0;
    allocationsBeforeFailure = -1;
    return armed;
  }
  void Allocating(std::size_t) override
  {
    if (allocationsBeforeFailure == 0)
    {
      allocationsBeforeFailure = -1;
      throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0)
      --allocationsBeforeFailure;
  }

private:
  long allocationsBeforeFailure = -1;
};

} // namespace

TEST(AllocationFailure, AnywhereInConstructionReleasesEverythingAndTheLock)
{
  long failures = 0;
  FailOne failOne;
  for (long n = 0;; ++n)
  {
    Jask* plugin = nullptr;
    bool failed = false;
    failOne.Arm(n);
    try
    {
      plugin = CreatePluginInstance(iplug::InstanceInfo{});
    }
    catch (const std::bad_alloc&)
    {
      failed = true;
    }
    failOne.Disarm();
    if (!failed)
    {
      delete plugin;
      break;
    }
    ++failures;
    // The lock was left: another thread can create an instance now.
    std::thread other([] { delete CreatePluginInstance(iplug::InstanceInfo{}); });
    other.join();
  }
  // The instance itself, the engine's lines and buffers, the parameters and more.
  EXPECT_GT(failures, 20);
}

TEST(AllocationFailure, TheRegisteredCreationProcedureTurnsItIntoNull)
{
  // Registered before any allocation is made to fail.
  const AAXCreateObjectProc create =
      test_host::RegisteredEffect().CreationProc(kAAX_ProcPtrID_Create_EffectParameters);
  ASSERT_NE(create, nullptr);
  FailOne failOne;
  for (const long n : {0L, 1L, 5L, 30L})
  {
    failOne.Arm(n);
    IACFUnknown* created = create();
    EXPECT_FALSE(failOne.Disarm());
    EXPECT_EQ(created, nullptr) << n;
  }
}
