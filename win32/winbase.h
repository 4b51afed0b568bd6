#pragma once

#include <pthread.h>

#include <cstdint>

// The base of the Windows API as the plug-in and its framework use it, on top of POSIX: types,
// handles, the DLL entry, critical sections and slim locks.

#define WINAPI
#define APIENTRY

using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LPVOID = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque pointers to types that are never defined, as on Windows.
struct HINSTANCE__;
struct HWND__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HWND = HWND__*;

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// A recursive lock, like its Windows namesake: the owning thread may enter it again.
struct CRITICAL_SECTION
{
  pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// A slim lock, like its Windows namesake: set up by its initialiser alone, never deleted, and not
// for entering twice on one thread.
struct SRWLOCK
{
  pthread_rwlock_t lock;
};
using PSRWLOCK = SRWLOCK*;
inline constexpr SRWLOCK kUnlockedSlimLock = {PTHREAD_RWLOCK_INITIALIZER};
#define SRWLOCK_INIT kUnlockedSlimLock

void AcquireSRWLockExclusive(PSRWLOCK lock);
void ReleaseSRWLockExclusive(PSRWLOCK lock);

// Supplied by the library that links the loader hooks (win32/dll_entry.cpp). The hooks call it
// with the library's base address once its static objects are built (DLL_PROCESS_ATTACH) and
// before they are destroyed (DLL_PROCESS_DETACH); nothing calls it for threads.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
