# Fails when a file of the core includes something the core may not reach: a header that is not
# part of the C++ standard library (Qt, Win32, POSIX, any other library), or one of our own
# headers that lies above the includer. The build runs it whenever a core file changes, so such an
# include is a build error on every platform, whether or not the header exists there.
#
#   cmake -DSPLASH_SOURCE_DIR=<folder> -P CheckCoreIncludes.cmake
#
# Our own headers are included in double quotes by their path from the source folder; what each
# folder of the core may include (includes point downwards only):
cmake_minimum_required(VERSION 3.25)
set(_allowed_base base)
set(_allowed_platform platform base)
set(_allowed_catalogue catalogue platform base)
set(_allowed_lang lang platform base)
set(_allowed_settings settings catalogue platform base)
set(_allowed_app app catalogue settings lang platform base splash)
set(_coreFolders base platform catalogue lang settings app)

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
    message(FATAL_ERROR "CheckCoreIncludes.cmake needs -DSPLASH_SOURCE_DIR=<folder>")
endif()

set(_faults "")
foreach(_folder IN LISTS _coreFolders)
    file(GLOB_RECURSE _files RELATIVE "${SPLASH_SOURCE_DIR}"
         "${SPLASH_SOURCE_DIR}/${_folder}/*.h" "${SPLASH_SOURCE_DIR}/${_folder}/*.cpp")
    foreach(_file IN LISTS _files)
        file(STRINGS "${SPLASH_SOURCE_DIR}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include")
        foreach(_line IN LISTS _lines)
            if(_line MATCHES "include[ \t]*<([^>]*)>")
                if(NOT CMAKE_MATCH_1 IN_LIST _standardHeaders)
                    string(APPEND _faults "\n  ${_file}: <${CMAKE_MATCH_1}> is not a C++ standard "
                           "library header; the core links only the standard library, and "
                           "toolkit or system code belongs in qt/, win32/ or posix/")
                endif()
            elseif(_line MATCHES "include[ \t]*\"(([^\"/]*)[^\"]*)\"")
                if(NOT CMAKE_MATCH_2 IN_LIST _allowed_${_folder})
                    list(JOIN _allowed_${_folder} "/, " _may)
                    string(APPEND _faults "\n  ${_file}: \"${CMAKE_MATCH_1}\" lies above it or "
                           "outside the core; ${_folder}/ may include only ${_may}/")
                endif()
            else()
                string(APPEND _faults "\n  ${_file}: cannot read the include \"${_line}\"")
            endif()
        endforeach()
    endforeach()
endforeach()

if(_faults)
    message(FATAL_ERROR "The core includes what it may not:${_faults}")
endif()
