# Packs the Windows programs and the read-me into the zip, byte for byte the same from the same
# sources: every entry has the same time, the same permission bits and no owner or other extra
# attributes (zip -X), and the entries come in name order. The time is SOURCE_DATE_EPOCH when
# the environment sets it, else that of the commit in SOURCE_DIR. The read-me gets CRLF line
# ends, which every Notepad shows as lines.
#   cmake -DZIP_PROGRAM=zip -DZIP=out.zip -DPACKAGE_NAME=folder -DSOURCE_DIR=dir
#         -DWORK_DIR=dir -DVERSION=x.y -DREADME=README.txt -DPROGRAMS="a.exe;b.exe"
#         -P Package.cmake
cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(_time $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${SOURCE_DIR}
                    OUTPUT_VARIABLE _time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT _time MATCHES "^[0-9]+$" OR _time LESS 315532800)
    set(_time 315532800)  # 1980-01-01, the earliest time a zip entry can hold
endif()

set(_folder ${WORK_DIR}/${PACKAGE_NAME})
file(REMOVE_RECURSE ${_folder})
file(REMOVE ${ZIP})
file(MAKE_DIRECTORY ${_folder})

set(_names README.txt)
foreach(_program ${PROGRAMS})
    get_filename_component(_name ${_program} NAME)
    file(COPY_FILE ${_program} ${_folder}/${_name})
    list(APPEND _names ${_name})
endforeach()

# The read-me names the version it came with.
file(READ ${README} _text)
string(CONFIGURE "${_text}" _text @ONLY)
string(REPLACE "\r\n" "\n" _text "${_text}")
string(REPLACE "\n" "\r\n" _text "${_text}")
file(WRITE ${_folder}/README.txt "${_text}")

list(SORT _names)
set(_entries "")
foreach(_name ${_names})
    file(CHMOD ${_folder}/${_name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND _entries ${PACKAGE_NAME}/${_name})
endforeach()
execute_process(COMMAND touch -d @${_time} ${_entries}
                WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D -9 ${ZIP} ${_entries}
                WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
