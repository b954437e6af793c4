# What the zip (Package.cmake) and the Windows Installer package (packaging/windows/Msi.cmake)
# both put in: the same files, with the same time, so that both are made from the sources alone.

# The one time of every packed file: SOURCE_DATE_EPOCH when the environment sets it, else that
# of the commit in `sourceDir`; never before 1980-01-01, the earliest a zip entry can hold.
function(splash_package_time out sourceDir)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(_time $ENV{SOURCE_DATE_EPOCH})
    else()
        execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${sourceDir}
                        OUTPUT_VARIABLE _time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT _time MATCHES "^[0-9]+$" OR _time LESS 315532800)
        set(_time 315532800)
    endif()
    set(${out} ${_time} PARENT_SCOPE)
endfunction()

# Copies the programs into `folder` (made afresh) and writes the read-me beside them: it names
# the version it came with and has CRLF line ends, which every Notepad shows as lines. Every
# file gets the permission bits rw-r--r-- and the modification time `time`. `out` receives the
# files' names in name order.
function(splash_package_files out folder time readme version programs)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    set(_names README.txt)
    foreach(_program ${programs})
        get_filename_component(_name ${_program} NAME)
        file(COPY_FILE ${_program} ${folder}/${_name})
        list(APPEND _names ${_name})
    endforeach()

    set(VERSION ${version})
    file(READ ${readme} _text)
    string(CONFIGURE "${_text}" _text @ONLY)
    string(REPLACE "\r\n" "\n" _text "${_text}")
    string(REPLACE "\n" "\r\n" _text "${_text}")
    file(WRITE ${folder}/README.txt "${_text}")

    list(SORT _names)
    foreach(_name ${_names})
        file(CHMOD ${folder}/${_name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    execute_process(COMMAND touch -d @${time} ${_names}
                    WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    set(${out} ${_names} PARENT_SCOPE)
endfunction()
