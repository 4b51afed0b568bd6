#pragma once

// The program's global allocator, replaced so that a test can watch one thread's allocations and
// frees: every operator new and delete of a program that compiles allocation_watch.cpp passes
// through here. Threads that watch nothing pay one thread-local test per call.
#include <cstddef>

namespace allocation_watch
{

class Watcher
{
public:
  virtual ~Watcher() = default;
  // Before the memory is taken. May throw std::bad_alloc to make this allocation fail.
  virtual void Allocating(std::size_t size) = 0;
  virtual void Freeing() {}
};

// The calling thread's allocations go to the watcher from now on; null stops watching. While a
// watcher runs, the thread's own allocations are not reported to it again.
void WatchThisThread(Watcher* watcher);

} // namespace allocation_watch
