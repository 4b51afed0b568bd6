#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <thread>

#include "plugin/plugin_factory.h"
#include "support/hosted_jask.h"

// Every allocation of this program goes through here, so that one chosen allocation on one
// thread can fail.
namespace
{

thread_local long allocationsBeforeFailure = -1;

void* Allocate(std::size_t size)
{
  if (allocationsBeforeFailure == 0)
  {
    allocationsBeforeFailure = -1;
    throw std::bad_alloc();
  }
  if (allocationsBeforeFailure > 0)
    --allocationsBeforeFailure;
  if (void* memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
  return Allocate(size);
}
void* operator new[](std::size_t size)
{
  return Allocate(size);
}
void operator delete(void* memory) noexcept
{
  std::free(memory);
}
void operator delete[](void* memory) noexcept
{
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
  std::free(memory);
}

TEST(AllocationFailure, AnywhereInConstructionReleasesEverythingAndTheLock)
{
  long failures = 0;
  for (long n = 0;; ++n)
  {
    Jask* plugin = nullptr;
    bool failed = false;
    allocationsBeforeFailure = n;
    try
    {
      plugin = CreatePluginInstance(iplug::InstanceInfo{});
    }
    catch (const std::bad_alloc&)
    {
      failed = true;
    }
    allocationsBeforeFailure = -1;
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
  for (const long n : {0L, 1L, 5L, 30L})
  {
    allocationsBeforeFailure = n;
    IACFUnknown* created = create();
    const bool armed = allocationsBeforeFailure != -1;
    allocationsBeforeFailure = -1;
    EXPECT_FALSE(armed);
    EXPECT_EQ(created, nullptr) << n;
  }
}
