# Cross build for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64):
#
#   cmake -S . -B build/windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The programs are linked statically, so that an .exe runs on its own,
# without the compiler's DLLs beside it. CTest runs them under Wine
# (Debian's wine) through wine-run.sh, with the Wine prefix kept inside the
# build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(AMBERSHORE_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix thread model, whatever the system's default variant: only with
# it does the C++ library have std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER ${AMBERSHORE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AMBERSHORE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${AMBERSHORE_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree only, never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${AMBERSHORE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wineprefix")
