#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <thread>

#include "host/plugin_module.h"
#include "support/failure_plan.h"
#include "windows_test_files.h"

// A host that scans plug-ins loads each module, starts it, registers it, shuts it down and
// frees it, again and again in one process. Each cycle must give back all it took: the
// process's thread-local storage slots (about 1,088, shared by every DLL in it), its handles
// and the C runtime's heap, which the host and the module share.
namespace
{

// TlsAlloc gives the lowest free index.
DWORD NextFreeTlsIndex()
{
  const DWORD index = TlsAlloc();
  TlsFree(index);
  return index;
}

// The handles the process holds, and the value a new one gets. Wine counts no handles (it
// answers 0) but gives a new handle the lowest free value, so a handle kept shows there.
struct Handles
{
  DWORD count = 0;
  std::uintptr_t next = 0;
  bool operator==(const Handles&) const = default;
};

Handles HandlesNow()
{
  Handles handles;
  GetProcessHandleCount(GetCurrentProcess(), &handles.count);
  const HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  handles.next = reinterpret_cast<std::uintptr_t>(probe);
  CloseHandle(probe);
  return handles;
}

std::ostream& operator<<(std::ostream& out, const Handles& handles)
{
  return out << handles.count << " handles, the next " << handles.next;
}

// The C runtime's heap: the blocks in use and their bytes.
struct HeapInUse
{
  std::size_t blocks = 0;
  std::size_t bytes = 0;
  bool operator==(const HeapInUse&) const = default;
};

HeapInUse HeapNow()
{
  HeapInUse heap;
  _HEAPINFO entry{};
  while (_heapwalk(&entry) == _HEAPOK)
    if (entry._useflag == _USEDENTRY)
    {
      ++heap.blocks;
      heap.bytes += entry._size;
    }
  return heap;
}

std::ostream& operator<<(std::ostream& out, const HeapInUse& heap)
{
  return out << heap.bytes << " bytes in " << heap.blocks << " blocks";
}

// How a cycle registers: as a scan does, or with the host answering one call with an error, so
// that the module throws and catches inside, on the host's thread or on a thread that then ends.
enum class Registration
{
  Plain,
  Failing,
  FailingOnAThreadThatEnds,
};

void LoadRegisterAndFree(const std::string& path, Registration registration)
{
  jaskhost::PluginModule module(path); // loaded and started
  if (registration == Registration::Plain)
  {
    ASSERT_EQ(module.Register(), AAX_SUCCESS);
    return;
  }
  jaskhost::FailurePlan failures;
  failures.Fail("Effect.AddName", AAX_ERROR_INVALID_CHUNK_INDEX);
  module.Host().AnswerWith(&failures);
  AAX_Result result = AAX_SUCCESS;
  if (registration == Registration::Failing)
    result = module.Register();
  else
    std::thread([&] { result = module.Register(); }).join();
  module.Host().AnswerWith(nullptr);
  ASSERT_EQ(result, AAX_ERROR_INVALID_CHUNK_INDEX);
} // shut down and freed

} // namespace

TEST(ModuleCycles, LoadingAndFreeingTheModuleKeepsNoStorageSlotHandleOrHeapBlock)
{
  const std::string path = windows_test::Narrow(windows_test::ModulePath());
  const Registration kinds[] = {Registration::Plain, Registration::Failing,
                                Registration::FailingOnAThreadThatEnds};
  // Once each first, for what the host and the system take once for good.
  for (const Registration kind : kinds)
    LoadRegisterAndFree(path, kind);
  const DWORD slot = NextFreeTlsIndex();
  const Handles handles = HandlesNow();
  const HeapInUse heap = HeapNow();
  for (int cycle = 0; cycle < 1500; ++cycle)
  {
    LoadRegisterAndFree(path, kinds[cycle % 3]);
    ASSERT_EQ(NextFreeTlsIndex(), slot) << "after cycle " << cycle;
    ASSERT_EQ(HandlesNow(), handles) << "after cycle " << cycle;
    ASSERT_EQ(HeapNow(), heap) << "after cycle " << cycle;
  }
}
