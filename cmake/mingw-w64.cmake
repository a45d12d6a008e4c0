# Cross-building the Windows edition on Debian with mingw-w64 (posix threads), run under Wine:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VEXT_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VEXT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXT_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run through Wine (gtest_discover_tests and CTest use this too).
find_program(VEXT_WINE wine)
if(VEXT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VEXT_WINE})
endif()
