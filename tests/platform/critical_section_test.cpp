/*
 * Checks that a thread holding a critical section can enter it again without blocking.
 */
#include <gtest/gtest.h>

#include "win32/windows.h"

TEST(CriticalSection, TheOwnerMayEnterAgain)
{
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  DeleteCriticalSection(&section);
  SUCCEED();
}
