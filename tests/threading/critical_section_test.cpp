#include <gtest/gtest.h>

#include <thread>

#include <windows.h>

TEST(CriticalSection, ExcludesOtherThreads)
{
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  long counter = 0; // deliberately plain: only the lock protects it
  auto work = [&]
  {
    for (int i = 0; i < 20000; ++i)
    {
      EnterCriticalSection(&section);
      ++counter;
      LeaveCriticalSection(&section);
    }
  };
  std::thread first(work);
  std::thread second(work);
  first.join();
  second.join();
  DeleteCriticalSection(&section);
  EXPECT_EQ(counter, 40000);
}
