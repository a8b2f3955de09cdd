# Cross-compiles for 32-bit Windows with MinGW-w64's posix-threads compilers
# (the win32-threads g++ has no std::mutex, which ICU needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZT_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${ZT_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZT_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ZT_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZT_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static C and C++ runtimes: no MinGW DLL ships beside the binaries.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
# DLLs are GUI-subsystem modules, as Windows builds them.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--subsystem,windows")

# Resource scripts are UTF-8; the pragma in a top-level script is not
# honoured inside the files it includes, so windres is told as well.
set(CMAKE_RC_FLAGS_INIT "--codepage=65001 -DUNICODE -D_UNICODE")
