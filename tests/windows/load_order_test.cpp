#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "windows_test_files.h"

// The C runtime's order: a DLL's static objects are built before DllMain hears of the attach,
// and destroyed after it hears of the detach.
namespace
{

std::vector<std::string> events;

} // namespace

extern "C" __declspec(dllexport) void RecordLoadEvent(const char* event)
{
  events.emplace_back(event);
}

TEST(LoadOrder, DllMainRecordsTheHandleAfterStaticConstructionAndBeforeDestruction)
{
  events.clear();
  const HMODULE probe = LoadLibraryW(windows_test::BesideProgram(JASK_LOAD_ORDER_PROBE).c_str());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"built without a handle"});

  auto recorded = reinterpret_cast<HINSTANCE (*)()>(
      reinterpret_cast<void (*)()>(GetProcAddress(probe, "RecordedHandle")));
  auto forget = reinterpret_cast<void (*)()>(GetProcAddress(probe, "ForgetHandle"));
  ASSERT_NE(recorded, nullptr);
  ASSERT_NE(forget, nullptr);
  EXPECT_EQ(recorded(), probe);

  forget();
  events.clear();
  ASSERT_TRUE(FreeLibrary(probe));
  EXPECT_EQ(events, std::vector<std::string>{"destroyed with a handle"});
}
