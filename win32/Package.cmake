# Packs the Windows programs and the read-me into the zip, byte for byte the same from the same
# sources: every entry has the same time, the same permission bits and no owner or other extra
# attributes (zip -X), and the entries come in name order (PackageFiles.cmake makes the files).
#   cmake -DZIP_PROGRAM=zip -DZIP=out.zip -DPACKAGE_NAME=folder -DSOURCE_DIR=dir
#         -DWORK_DIR=dir -DVERSION=x.y -DREADME=README.txt -DPROGRAMS="a.exe;b.exe"
#         -P Package.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PackageFiles.cmake)

splash_package_time(_time ${SOURCE_DIR})
file(REMOVE ${ZIP})
splash_package_files(_names ${WORK_DIR}/${PACKAGE_NAME} ${_time} ${README} ${VERSION}
                     "${PROGRAMS}")
list(TRANSFORM _names PREPEND ${PACKAGE_NAME}/ OUTPUT_VARIABLE _entries)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D -9 ${ZIP} ${_entries}
                WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
