# The 32-bit Windows program, the one that ships. It cannot run here: nothing runs it.
set(SPLASH_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
