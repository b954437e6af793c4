# The 32-bit Windows program, the one that ships. The kernel here runs no 32-bit code: its tests
# run under 32-bit Wine in an emulated machine (scripts/win32-i686-vm.sh).
set(SPLASH_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
