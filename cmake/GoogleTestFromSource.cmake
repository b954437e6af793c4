# GoogleTest from Debian's sources (googletest package), built with the compiler of a cross build,
# for which no GoogleTest of the target's processor is installed. Built without this project's
# warning options, which are not its authors' concern. Gives the targets GTest::gtest and
# GTest::gtest_main, as find_package(GTest) does.
get_directory_property(_projectOptions COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(SPLASH_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
add_subdirectory(${SPLASH_GTEST_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_projectOptions}")
