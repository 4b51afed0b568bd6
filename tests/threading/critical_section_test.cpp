#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <windows.h>

using namespace std::chrono_literals;

namespace
{

// Waits up to ten seconds for the flag.
bool Becomes(const std::atomic<bool>& flag)
{
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (!flag && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(1ms);
  return flag;
}

} // namespace

// The platform's two locks, as the plug-in and its framework take them.
TEST(PlatformLocks, EachExcludesOtherThreads)
{
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  SRWLOCK slim = SRWLOCK_INIT;
  const struct
  {
    const char* what;
    std::function<void()> enter;
    std::function<void()> leave;
  } rows[] = {
      {"critical section", [&] { EnterCriticalSection(&section); },
       [&] { LeaveCriticalSection(&section); }},
      {"slim lock", [&] { AcquireSRWLockExclusive(&slim); },
       [&] { ReleaseSRWLockExclusive(&slim); }},
  };
  for (const auto& row : rows)
  {
    long counter = 0; // deliberately plain: only the lock protects it
    auto work = [&]
    {
      for (int i = 0; i < 20000; ++i)
      {
        row.enter();
        ++counter;
        row.leave();
      }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(counter, 40000) << row.what;
  }
  DeleteCriticalSection(&section);
}

// The owner may enter again without waiting for itself, and only its last leave lets another
// thread in. Another thread's entry is given time to happen where it must not.
TEST(CriticalSection, TheOwnerEntersAgainAndKeepsOthersOutUntilItsLastLeave)
{
  // Left behind, not destroyed, should the owner hang inside.
  auto* section = new CRITICAL_SECTION;
  InitializeCriticalSection(section);
  std::atomic<bool> ownerInTwice{false};
  std::atomic<int> leavesWanted{0};
  std::atomic<int> leavesDone{0};
  std::atomic<bool> otherInside{false};

  std::thread owner(
      [&]
      {
        EnterCriticalSection(section);
        EnterCriticalSection(section);
        ownerInTwice = true;
        for (int leave = 1; leave <= 2; ++leave)
        {
          while (leavesWanted < leave)
            std::this_thread::sleep_for(1ms);
          LeaveCriticalSection(section);
          leavesDone = leave;
        }
      });
  if (!Becomes(ownerInTwice))
  {
    owner.detach();
    FAIL() << "the owner could not enter a second time";
  }

  std::thread other(
      [&]
      {
        EnterCriticalSection(section);
        otherInside = true;
        LeaveCriticalSection(section);
      });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(otherInside) << "another thread entered while the owner was inside twice";
  leavesWanted = 1;
  while (leavesDone < 1)
    std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(otherInside) << "one leave of two let another thread in";
  leavesWanted = 2;
  EXPECT_TRUE(Becomes(otherInside)) << "the last leave did not let the other thread in";
  owner.join();
  other.join();
  DeleteCriticalSection(section);
  delete section;
}
