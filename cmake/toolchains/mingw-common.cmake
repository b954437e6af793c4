# Shared by the MinGW-w64 toolchain files: cross-compiling for Windows from Debian with the
# compilers of the g++-mingw-w64-* packages. The caller sets SPLASH_MINGW_TRIPLE first.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model links statically without a trace of winpthread's DLL.
set(CMAKE_C_COMPILER ${SPLASH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SPLASH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SPLASH_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SPLASH_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The program needs no DLL beyond those of Windows itself. The linker leaves the build time out
# of the file header, so that two builds of the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# -O2 rather than -O3: GCC 12 warns falsely about overlapping copies inside std::string at -O3
# (-Wrestrict, GCC bug 105329), which -Werror turns into a failed build. The program is stripped.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# The tests run under Wine (scripts/win32-wine.sh, which takes the Wine that is installed).
get_filename_component(_splashRoot ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_splashRoot}/scripts/win32-wine.sh)
