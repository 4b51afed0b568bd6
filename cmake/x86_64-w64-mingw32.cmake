# Cross build for 64-bit Windows with Debian's mingw-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake
# GCC's thread model is posix (winpthreads) unless JASK_MINGW_THREADS says win32. The host and
# the tests need posix, for std::thread and std::mutex; the module is built with win32, in a
# build of its own (module/CMakeLists.txt), so that no winpthreads goes into it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(JASK_MINGW_PREFIX x86_64-w64-mingw32)
if(NOT JASK_MINGW_THREADS)
  set(JASK_MINGW_THREADS posix)
endif()
set(CMAKE_C_COMPILER ${JASK_MINGW_PREFIX}-gcc-${JASK_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${JASK_MINGW_PREFIX}-g++-${JASK_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${JASK_MINGW_PREFIX}-windres)

# The C and C++ runtimes (with posix threads, winpthreads too) go into every binary, so that a
# module or a program needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Libraries and headers come from the cross sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${JASK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The test programs run under Wine; the stage that runs them sets WINEPREFIX.
find_program(JASK_WINE wine)
if(JASK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${JASK_WINE})
endif()
# try_compile reads this file again in a project of its own; these must come along.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES JASK_MINGW_PREFIX JASK_MINGW_THREADS)
