/*
 * Loads a helper module that reports its load events through RecordLoadEvent. It checks that the
 * attach call follows construction of the module's static objects, and that the handle given at
 * attach is the module's base address. It also checks that detach runs before function-local,
 * archive and module statics are destroyed, in that order.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/windows.h"

namespace
{

std::vector<std::string> events;

} // namespace

// C linkage and default visibility let the loaded module find this function by name.
extern "C" __attribute__((visibility("default"))) void RecordLoadEvent(const char* event)
{
  events.emplace_back(event);
}

TEST(DllEntry, AttachFollowsTheStaticObjectsAndDetachPrecedesTheirDestruction)
{
  events.clear();
  void* module = dlopen(JASK_LOAD_ORDER_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  EXPECT_EQ(events,
            (std::vector<std::string>{"module static built", "archive static built", "attach"}));

  auto touch = reinterpret_cast<void (*)()>(dlsym(module, "TouchFunctionLocal"));
  auto handle = reinterpret_cast<HINSTANCE (*)()>(dlsym(module, "HandleGivenAtAttach"));
  ASSERT_NE(touch, nullptr);
  ASSERT_NE(handle, nullptr);
  // Builds the function-local static, so its destruction shows up at unload.
  touch();
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(handle), &info), 0);
  EXPECT_EQ(static_cast<void*>(handle()), info.dli_fbase);

  events.clear();
  ASSERT_EQ(dlclose(module), 0);
  EXPECT_EQ(events,
            (std::vector<std::string>{"detach", "function-local static destroyed",
                                      "archive static destroyed", "module static destroyed"}));
}
