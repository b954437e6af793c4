# Fails when a file includes what its layer may not reach. The build runs it whenever one of the
# checked files changes, so such an include is a build error on every platform, whether or not the
# header exists there.
#
#   cmake -DSPLASH_SOURCE_DIR=<folder> -P CheckIncludes.cmake
#
# Our own headers are included in double quotes by their path from the source folder; what each
# folder may include (includes point downwards only; docs/architecture.md draws the same table).
# The core and the interfaces name nothing but the C++ standard library in angle brackets; the
# programs and the tools adapt toolkits and systems, so angle brackets are theirs. Nothing here may
# include tests/, bench/ or fuzz/, which are not in any row.
cmake_minimum_required(VERSION 3.25)
set(_allowed_base base)
set(_allowed_platform platform base)
set(_allowed_catalogue catalogue platform base)
set(_allowed_lang lang platform base)
set(_allowed_settings settings catalogue platform base)
set(_allowed_app app catalogue settings lang platform base splash)
set(_core app catalogue settings lang platform base splash)
set(_allowed_posix posix ${_core})
set(_allowed_win32 win32 ${_core})
set(_allowed_qt qt posix ${_core})
set(_allowed_tools tools posix win32 ${_core})
set(_coreFolders base platform catalogue lang settings app)
set(_programFolders posix win32 qt tools)

# The headers of the C++20 standard library; angle brackets name nothing else in the core.
set(_standardHeaders
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype deque exception execution filesystem format forward_list fstream functional future
    initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
    regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
    stop_token streambuf string string_view syncstream system_error thread tuple type_traits
    typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)

if(NOT SPLASH_SOURCE_DIR)
    message(FATAL_ERROR "CheckIncludes.cmake needs -DSPLASH_SOURCE_DIR=<folder>")
endif()

set(_faults "")
foreach(_folder IN LISTS _coreFolders _programFolders)
    file(GLOB_RECURSE _files RELATIVE "${SPLASH_SOURCE_DIR}"
         "${SPLASH_SOURCE_DIR}/${_folder}/*.h" "${SPLASH_SOURCE_DIR}/${_folder}/*.cpp")
    foreach(_file IN LISTS _files)
        file(STRINGS "${SPLASH_SOURCE_DIR}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include")
        foreach(_line IN LISTS _lines)
            if(_line MATCHES "include[ \t]*<([^>]*)>")
                if(NOT CMAKE_MATCH_1 IN_LIST _standardHeaders
                   AND NOT _folder IN_LIST _programFolders)
                    string(APPEND _faults "\n  ${_file}: <${CMAKE_MATCH_1}> is not a C++ standard "
                           "library header; the core links only the standard library, and "
                           "toolkit or system code belongs in qt/, win32/ or posix/")
                endif()
            elseif(_line MATCHES "include[ \t]*\"(([^\"/]*)[^\"]*)\"")
                if(NOT CMAKE_MATCH_2 IN_LIST _allowed_${_folder})
                    list(JOIN _allowed_${_folder} "/, " _may)
                    string(APPEND _faults "\n  ${_file}: \"${CMAKE_MATCH_1}\" lies above it or "
                           "beside it; ${_folder}/ may include only ${_may}/")
                endif()
            else()
                string(APPEND _faults "\n  ${_file}: cannot read the include \"${_line}\"")
            endif()
        endforeach()
    endforeach()
endforeach()

if(_faults)
    message(FATAL_ERROR "Includes that point upwards or outside their layer:${_faults}")
endif()
