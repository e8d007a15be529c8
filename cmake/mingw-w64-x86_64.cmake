# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Programs are linked statically, so that the .exe files need no MinGW DLLs beside them.
# Libraries built for this target (GoogleTest, pugixml) are looked for in
# STOCKTAKE_WINDOWS_PREFIX (scripts/windows-tests.sh builds them there); tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
if(DEFINED ENV{STOCKTAKE_WINDOWS_PREFIX})
  set(STOCKTAKE_WINDOWS_PREFIX $ENV{STOCKTAKE_WINDOWS_PREFIX})
endif()
if(STOCKTAKE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${STOCKTAKE_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives first: libz.a rather than the import library libz.dll.a.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The host's pkg-config would offer Linux libraries: the CMake packages of the prefix are used.
set(ENV{PKG_CONFIG_LIBDIR} "/nonexistent")
set(ENV{PKG_CONFIG_PATH} "")

find_program(STOCKTAKE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(STOCKTAKE_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # Through a file: a program a test leaves running under wine must not hold ctest's pipe open.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test.sh ${STOCKTAKE_WINE})
endif()
