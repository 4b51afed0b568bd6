/*
 * Counts heap calls and lock acquisitions per thread. Each wrapped C library function bumps one
 * field of the Counts that the calling thread registered, then forwards its arguments unchanged to
 * the real function and returns that function's result. A thread counts only between
 * CountOnThisThread(counts) and CountOnThisThread(nullptr). Calls from any other thread pass
 * straight through uncounted.
 */
#include "heap_and_lock_counts.h"

#include <pthread.h>

#include <cstddef>
#include <ctime>

namespace heap_and_lock_counts
{
namespace
{

// Each thread has its own pointer, starting null, so threads count into separate Counts unless
// they register the same one. The caller owns the Counts, which must outlive its registration.
thread_local Counts* counting = nullptr;

// A pointer to member lets one function serve all three fields: Note(&Counts::frees) increments
// counting->frees, and does nothing while this thread has no Counts.
void Note(long Counts::*what)
{
  if (counting != nullptr)
    ++(counting->*what);
}

} // namespace

void CountOnThisThread(Counts* counts)
{
  counting = counts;
}

} // namespace heap_and_lock_counts

using heap_and_lock_counts::Counts;
using heap_and_lock_counts::Note;

// The linker's --wrap names: a call of f reaches __wrap_f, and __real_f is the library's f.
extern "C"
{
  void* __real_malloc(std::size_t size);
  void* __real_calloc(std::size_t count, std::size_t size);
  void* __real_realloc(void* memory, std::size_t size);
  void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
  int __real_posix_memalign(void** memory, std::size_t alignment, std::size_t size);
  void __real_free(void* memory);
  int __real_pthread_mutex_lock(pthread_mutex_t* mutex);
  int __real_pthread_mutex_trylock(pthread_mutex_t* mutex);
  int __real_pthread_mutex_timedlock(pthread_mutex_t* mutex, const timespec* until);
  int __real_pthread_rwlock_rdlock(pthread_rwlock_t* lock);
  int __real_pthread_rwlock_wrlock(pthread_rwlock_t* lock);
  int __real_pthread_spin_lock(pthread_spinlock_t* lock);

  void* __wrap_malloc(std::size_t size)
  {
    // The count comes before the real call, so an allocation that fails is still counted.
    Note(&Counts::allocations);
    return __real_malloc(size);
  }
  void* __wrap_calloc(std::size_t count, std::size_t size)
  {
    Note(&Counts::allocations);
    return __real_calloc(count, size);
  }
  void* __wrap_realloc(void* memory, std::size_t size)
  {
    Note(&Counts::allocations);
    // Every realloc counts as one allocation, whatever its pointer and size.
    return __real_realloc(memory, size);
  }
  void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size)
  {
    Note(&Counts::allocations);
    return __real_aligned_alloc(alignment, size);
  }
  int __wrap_posix_memalign(void** memory, std::size_t alignment, std::size_t size)
  {
    Note(&Counts::allocations);
    return __real_posix_memalign(memory, alignment, size);
  }
  void __wrap_free(void* memory)
  {
    // free(nullptr) is not counted, so frees only counts calls that hand back a block.
    if (memory != nullptr)
      Note(&Counts::frees);
    __real_free(memory);
  }

  int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex)
  {
    Note(&Counts::locks);
    return __real_pthread_mutex_lock(mutex);
  }
  int __wrap_pthread_mutex_trylock(pthread_mutex_t* mutex)
  {
    // Counted before the attempt, so a trylock that finds the mutex busy still adds one to locks.
    Note(&Counts::locks);
    return __real_pthread_mutex_trylock(mutex);
  }
  int __wrap_pthread_mutex_timedlock(pthread_mutex_t* mutex, const timespec* until)
  {
    Note(&Counts::locks);
    // A timed lock that gives up at its deadline is counted too.
    return __real_pthread_mutex_timedlock(mutex, until);
  }
  int __wrap_pthread_rwlock_rdlock(pthread_rwlock_t* lock)
  {
    Note(&Counts::locks);
    return __real_pthread_rwlock_rdlock(lock);
  }
  int __wrap_pthread_rwlock_wrlock(pthread_rwlock_t* lock)
  {
    Note(&Counts::locks);
    return __real_pthread_rwlock_wrlock(lock);
  }
  int __wrap_pthread_spin_lock(pthread_spinlock_t* lock)
  {
    Note(&Counts::locks);
    return __real_pthread_spin_lock(lock);
  }
}
