#pragma once

// Counts of the heap calls and lock acquisitions one thread makes. They come from wrappers that
// the linker puts in front of the C library's allocation and pthread lock functions for every
// call made from this program's own objects, the plug-in and its framework among them; the
// global operator new and delete (support/allocation_watch.cpp) reach the heap through them too.
namespace heap_and_lock_counts
{

struct Counts
{
  long allocations = 0;
  long frees = 0;
  long locks = 0;
};

// The calling thread's calls go into counts from now on; null stops counting.
void CountOnThisThread(Counts* counts);

} // namespace heap_and_lock_counts
