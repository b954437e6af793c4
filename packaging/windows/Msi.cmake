# Builds the Windows Installer package from splash-select.wxs with wixl (msitools), byte for
# byte the same from the same sources. wixl 0.101 puts three things of its own into a package:
# the time it runs (the summary's "created" and "last saved"), each file's modification time
# (in the cabinet) and a random package code. So the files go in with the zip's one time
# (PackageFiles.cmake), wixl runs under faketime stopped at that time, and msibuild then enters
# the package code: a name-based UUID (RFC 4122, SHA-1) of the package's name and the SHA-256
# of everything in it, so that two packages with other contents never share it.
# The product code is the name-based UUID of the package's name alone
# (splash-select-<version>-win32): it changes with the version. Both names are taken in the
# namespace of the UpgradeCode, the one identity that never changes.
# A release signs the program files before they are packed and the package after; nothing
# here stands in the way (see the README, "The Windows program").
#   cmake -DWIXL=wixl -DMSIBUILD=msibuild -DMSIINFO=msiinfo -DFAKETIME=faketime -DMSI=out.msi
#         -DWXS=splash-select.wxs -DSOURCE_DIR=dir -DWORK_DIR=dir -DVERSION=x.y[.z]
#         -DREADME=README.txt -DPROGRAMS="a.exe;b.exe" -DICON=file.ico -P Msi.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../win32/PackageFiles.cmake)

# Windows Installer compares the first three numbers only: a fourth would make a package that
# neither upgrades nor is refused.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$"
   OR CMAKE_MATCH_1 GREATER 255 OR CMAKE_MATCH_2 GREATER 255 OR CMAKE_MATCH_4 GREATER 65535)
    message(FATAL_ERROR "${VERSION} is no Windows Installer version (at most 255.255.65535)")
endif()

file(STRINGS ${WXS} _upgradeCode REGEX "define UpgradeCode = ")
string(REGEX REPLACE ".*\"([-0-9A-F]+)\".*" "\\1" _upgradeCode "${_upgradeCode}")
get_filename_component(_name ${MSI} NAME_WLE)
string(UUID _productCode NAMESPACE ${_upgradeCode} NAME ${_name} TYPE SHA1 UPPER)

# wixl finds files only by paths relative to the WiX source, so the source and the icon are
# copied beside the folder of the files.
splash_package_time(_time ${SOURCE_DIR})
set(_folder ${WORK_DIR}/${_name})
splash_package_files(_names ${_folder}/files ${_time} ${README} ${VERSION} "${PROGRAMS}")
file(COPY_FILE ${WXS} ${_folder}/splash-select.wxs)
file(COPY_FILE ${ICON} ${_folder}/splash-select.ico)

get_filename_component(_output ${MSI} DIRECTORY)
file(MAKE_DIRECTORY ${_output})
file(REMOVE ${MSI})
set(ENV{SOURCE_DATE_EPOCH} ${_time})
string(TIMESTAMP _stopped "%Y-%m-%d %H:%M:%S" UTC)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} ${_stopped}
                        ${WIXL} --arch x86 -D Version=${VERSION} -D ProductCode=${_productCode}
                        -D Files=files -D Icon=splash-select.ico -o ${MSI} splash-select.wxs
                WORKING_DIRECTORY ${_folder} COMMAND_ERROR_IS_FATAL ANY)
# wixl reports some failures (an output it cannot open) and still ends with 0.
if(NOT EXISTS ${MSI})
    message(FATAL_ERROR "wixl made no ${MSI}")
endif()

set(_contents ${_name})
list(TRANSFORM _names PREPEND files/)
foreach(_input splash-select.wxs splash-select.ico ${_names})
    file(SHA256 ${_folder}/${_input} _hash)
    string(APPEND _contents " ${_hash}")
endforeach()
string(UUID _packageCode NAMESPACE ${_upgradeCode} NAME "${_contents}" TYPE SHA1 UPPER)

# msibuild sets the subject, author and template with the package code: they are kept as wixl
# wrote them.
execute_process(COMMAND ${MSIINFO} suminfo ${MSI} OUTPUT_VARIABLE _summary
                COMMAND_ERROR_IS_FATAL ANY)
foreach(_field Subject Author Template)
    if(NOT _summary MATCHES "(^|\n)${_field}: ([^\n]*)")
        message(FATAL_ERROR "${MSI}: wixl wrote no ${_field} into the summary")
    endif()
    set(_${_field} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${MSIBUILD} ${MSI} -s "${_Subject}" "${_Author}" "${_Template}"
                        "{${_packageCode}}"
                COMMAND_ERROR_IS_FATAL ANY)
