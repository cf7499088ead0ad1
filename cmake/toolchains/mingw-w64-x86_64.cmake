# Cross compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, for std::thread), the programs run under Wine for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KELVO_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KELVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVO_MINGW_TRIPLE}-windres)

# The system's MinGW-w64 folder, and the one tools/install-mingw-libraries.sh
# builds libnova, CCTZ and libical into.
set(CMAKE_FIND_ROOT_PATH /usr/${KELVO_MINGW_TRIPLE} /usr/local/${KELVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry their C and C++ runtimes, so that Wine needs no DLLs from
# the compiler's folders.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine through a script that keeps its prefix in the build folder and its
# messages quiet (cmake/wine-run.sh.in); it runs the tests and the build's own
# tools (the book packer).
# A library built with this toolchain for the project (tools/mingw-libraries)
# runs nothing and has no such script.
if(NOT KELVO_MINGW_NO_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
