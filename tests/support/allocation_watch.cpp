/*
 * Replaces the global operator new and delete so that every allocation and free goes through
 * Allocate and Free, which tell the calling thread's watcher, if it has one, before taking or
 * returning memory. The watcher and a reporting flag are kept per thread; the flag is set while
 * the watcher runs so that its own allocations are not reported back to it. Every replaced delete
 * ends in Free, which has to match how Allocate obtained the memory on each platform.
 */
#include "support/allocation_watch.h"

#ifdef _WIN32
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <new>

namespace allocation_watch
{
namespace
{

thread_local Watcher* watcher = nullptr;
// Raised by Reporting while the watcher runs; anything the watcher allocates meanwhile bypasses it
// instead of recursing into it.
thread_local bool reporting = false;

// Leaves the report flag as it found it, also when the watcher throws.
class Reporting
{
public:
  Reporting() { reporting = true; }
  ~Reporting() { reporting = false; }
  Reporting(const Reporting&) = delete;
  Reporting& operator=(const Reporting&) = delete;
};

void* Allocate(std::size_t size, std::size_t alignment)
{
  if (watcher != nullptr && !reporting)
  {
    const Reporting guard;
    // The watcher may throw std::bad_alloc here; the guard's destructor still clears the flag, and
    // no memory has been taken yet.
    watcher->Allocating(size);
  }
#ifdef _WIN32
  // msvcrt has no aligned_alloc, and what _aligned_malloc gives goes back to _aligned_free only:
  // every allocation takes that way, so that one Free serves them all.
  void* memory =
      _aligned_malloc(size != 0 ? size : 1, std::max(alignment, alignof(std::max_align_t)));
#else
  // aligned_alloc needs the size to be a multiple of the alignment, so size 10 at alignment 64
  // becomes (10 + 63) / 64 * 64 = 64. A zero-size plain request gets one byte, so null can only
  // mean failure.
  void* memory = alignment > alignof(std::max_align_t)
                     ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size != 0 ? size : 1);
#endif
  if (memory == nullptr)
    throw std::bad_alloc();
  return memory;
}

void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept
{
  try
  {
    // Turns bad_alloc, whether from the system or from the watcher, into a null return for the
    // nothrow forms.
    return Allocate(size, alignment);
  }
  catch (const std::bad_alloc&)
  {
    return nullptr;
  }
}

void Free(void* memory) noexcept
{
  if (memory == nullptr)
    return;
  if (watcher != nullptr && !reporting)
  {
    const Reporting guard;
    watcher->Freeing();
  }
#ifdef _WIN32
  _aligned_free(memory);
#else
  // On POSIX, memory from both malloc and aligned_alloc is released by free.
  std::free(memory);
#endif
}

} // namespace

void WatchThisThread(Watcher* newWatcher)
{
  watcher = newWatcher;
}

} // namespace allocation_watch

using allocation_watch::Allocate;
using allocation_watch::AllocateNoThrow;
using allocation_watch::Free;

constexpr std::size_t kPlain = alignof(std::max_align_t);

void* operator new(std::size_t size)
{
  return Allocate(size, kPlain);
}
void* operator new[](std::size_t size)
{
  return Allocate(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t al)
{
  return Allocate(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al)
{
  return Allocate(size, static_cast<std::size_t>(al));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return AllocateNoThrow(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  return AllocateNoThrow(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
  return AllocateNoThrow(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
  return AllocateNoThrow(size, static_cast<std::size_t>(al));
}

void operator delete(void* memory) noexcept
{
  Free(memory);
}
void operator delete[](void* memory) noexcept
{
  Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
  Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
  Free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
  Free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
  Free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
  Free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
  Free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
  Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
  Free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
  Free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
  Free(memory);
}
