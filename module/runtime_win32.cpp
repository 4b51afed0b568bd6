// What GCC's C++ runtime keeps for good, given back as the module unloads: a module that is
// loaded and freed again and again must leave nothing behind in the process.
//
// The runtime keeps each thread's exception state in emulated thread-local storage. libgcc's
// takes a thread-local storage slot of the process at the first exception and never gives it
// back, so every load that threw and caught inside (a host call answered with an error) would
// keep one of the process's 1,088. The module has its own here: the slot is taken on first use
// and given back, with every thread's storage, at the unload. The runtime's emergency buffer for
// exceptions, allocated as the module loads, is freed then too.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The compiler's description of one thread-local variable, laid out as GCC lays it out.
struct __emutls_object
{
  std::uintptr_t size;
  std::uintptr_t align;
  union
  {
    std::uintptr_t offset; // 1 and up once the variable has its place; 0 before
    void* ptr;
  } loc;
  void* templ; // the initial bytes, or null for zeros
};

extern "C"
{
  void* __emutls_get_address(__emutls_object* object);
  void __emutls_register_common(__emutls_object* object, std::uintptr_t size, std::uintptr_t align,
                                void* templ);
  // The C runtime's destructors for a slot's values, run as each thread ends.
  int __mingwthr_key_dtor(DWORD key, void (*dtor)(void*));
  int __mingwthr_remove_key_dtor(DWORD key);
}

namespace __gnu_cxx
{
// Frees the C++ runtime's emergency buffer for exceptions (libstdc++'s, for leak checkers).
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace
{

// One thread's variables, by place; every thread's is on one list, so that unloading frees all.
struct ThreadStorage
{
  ThreadStorage* previous;
  ThreadStorage* next;
  std::uintptr_t count;
  void** blocks; // each as malloc gave it; the variable is at the block's first aligned byte
};

SRWLOCK gLock = SRWLOCK_INIT;
DWORD gSlot = TLS_OUT_OF_INDEXES;
std::uintptr_t gPlaces = 0;
ThreadStorage* gThreads = nullptr;

[[noreturn]] void OutOfMemory()
{
  std::abort(); // as libgcc's does: the variable cannot be had
}

// malloc's blocks are aligned for any type up to a pointer's; a variable that asks for more gets
// a larger block and its first byte so aligned.
std::uintptr_t AlignmentOf(const __emutls_object* object)
{
  return object->align > sizeof(void*) ? object->align : 1;
}

void* Aligned(void* block, std::uintptr_t align)
{
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  return reinterpret_cast<void*>((at + align - 1) & ~(align - 1));
}

void FreeThreadStorage(ThreadStorage* storage)
{
  for (std::uintptr_t i = 0; i < storage->count; ++i)
    std::free(storage->blocks[i]);
  std::free(storage->blocks);
  std::free(storage);
}

// As a thread ends (the unloading one, as the module unloads), its storage goes.
void ThreadEnds(void* value)
{
  auto* storage = static_cast<ThreadStorage*>(value);
  TlsSetValue(gSlot, nullptr);
  AcquireSRWLockExclusive(&gLock);
  (storage->previous ? storage->previous->next : gThreads) = storage->next;
  if (storage->next)
    storage->next->previous = storage->previous;
  ReleaseSRWLockExclusive(&gLock);
  FreeThreadStorage(storage);
}

std::uintptr_t PlaceOf(__emutls_object* object)
{
  std::uintptr_t place = __atomic_load_n(&object->loc.offset, __ATOMIC_ACQUIRE);
  if (place != 0)
    return place;
  AcquireSRWLockExclusive(&gLock);
  const bool newSlot = gSlot == TLS_OUT_OF_INDEXES;
  if (newSlot)
  {
    gSlot = TlsAlloc();
    if (gSlot == TLS_OUT_OF_INDEXES)
      OutOfMemory();
  }
  place = object->loc.offset;
  if (place == 0)
  {
    place = ++gPlaces;
    __atomic_store_n(&object->loc.offset, place, __ATOMIC_RELEASE);
  }
  ReleaseSRWLockExclusive(&gLock);
  // Outside the lock: the C runtime calls ThreadEnds holding its own. A thread that ends before
  // this leaves its storage to the unload.
  if (newSlot)
    __mingwthr_key_dtor(gSlot, ThreadEnds);
  return place;
}

ThreadStorage* StorageOfThisThread(std::uintptr_t places)
{
  auto* storage = static_cast<ThreadStorage*>(TlsGetValue(gSlot));
  if (!storage)
  {
    storage = static_cast<ThreadStorage*>(std::calloc(1, sizeof(ThreadStorage)));
    if (!storage)
      OutOfMemory();
    AcquireSRWLockExclusive(&gLock);
    storage->next = gThreads;
    if (gThreads)
      gThreads->previous = storage;
    gThreads = storage;
    ReleaseSRWLockExclusive(&gLock);
    TlsSetValue(gSlot, storage);
  }
  if (storage->count < places)
  {
    void** blocks = static_cast<void**>(std::realloc(storage->blocks, places * sizeof(void*)));
    if (!blocks)
      OutOfMemory();
    std::memset(blocks + storage->count, 0, (places - storage->count) * sizeof(void*));
    storage->blocks = blocks;
    storage->count = places;
  }
  return storage;
}

// Destroyed last of the module's static objects, as it is built first: the runtime may throw
// and catch while the others are destroyed.
struct ModuleUnload
{
  ~ModuleUnload()
  {
    __gnu_cxx::__freeres();
    if (gSlot != TLS_OUT_OF_INDEXES)
      __mingwthr_remove_key_dtor(gSlot);
    AcquireSRWLockExclusive(&gLock);
    if (gSlot != TLS_OUT_OF_INDEXES)
      TlsFree(gSlot);
    gSlot = TLS_OUT_OF_INDEXES;
    while (ThreadStorage* storage = gThreads)
    {
      gThreads = storage->next;
      FreeThreadStorage(storage);
    }
    ReleaseSRWLockExclusive(&gLock);
  }
};
ModuleUnload gModuleUnload __attribute__((init_priority(101)));

} // namespace

void* __emutls_get_address(__emutls_object* object)
{
  const std::uintptr_t place = PlaceOf(object);
  ThreadStorage* storage = StorageOfThisThread(place);
  void*& block = storage->blocks[place - 1];
  const std::uintptr_t align = AlignmentOf(object);
  if (!block)
  {
    block = std::malloc(object->size + align - 1);
    if (!block)
      OutOfMemory();
    if (object->templ)
      std::memcpy(Aligned(block, align), object->templ, object->size);
    else
      std::memset(Aligned(block, align), 0, object->size);
  }
  return Aligned(block, align);
}

// For a variable defined in more than one object file: the largest size and alignment win.
void __emutls_register_common(__emutls_object* object, std::uintptr_t size, std::uintptr_t align,
                              void* templ)
{
  if (object->size < size)
  {
    object->size = size;
    object->templ = nullptr;
  }
  if (object->align < align)
    object->align = align;
  if (templ && size == object->size)
    object->templ = templ;
}
