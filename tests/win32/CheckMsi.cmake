# Checks the Windows Installer package as Windows reads it (with msitools): a 32-bit package
# ("Intel") installed per machine (ALLUSERS=1) into <Program Files>\<product>, holding exactly
# the programs as built and the read-me, a Start menu shortcut to the program, the product's
# name, version, publisher and icon for Add/Remove Programs, the UpgradeCode of the WiX source
# with a major upgrade of older versions and a refusal of newer ones, and nothing removed at
# uninstall that the package did not install.
#   cmake -DMSI=package.msi -DVERSION=x.y -DWXS=splash-select.wxs -DWORK_DIR=dir
#         -DPROGRAMS="a.exe;b.exe" [-DMSIINFO=msiinfo] [-DMSIEXTRACT=msiextract]
#         -P CheckMsi.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT MSIINFO)
    set(MSIINFO msiinfo)
endif()
if(NOT MSIEXTRACT)
    set(MSIEXTRACT msiextract)
endif()
set(_product "Mordavel splash selection")

# Every tool runs in the work folder: exporting a table with a file in it (Icon) writes that
# file into the current folder.
get_filename_component(WORK_DIR ${WORK_DIR} ABSOLUTE)
get_filename_component(MSI ${MSI} ABSOLUTE)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(fail message)
    message(FATAL_ERROR "${MSI}: ${message}")
endfunction()

# The rows of a table, each a line of tab-separated fields.
function(read_table out table)
    execute_process(COMMAND ${MSIINFO} export ${MSI} ${table} OUTPUT_VARIABLE _text
                    WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\r\n" "\n" _text "${_text}")
    string(REPLACE "\n" ";" _lines "${_text}")
    list(SUBLIST _lines 3 -1 _lines)  # the column names, their types, the table's name
    list(FILTER _lines EXCLUDE REGEX "^$")
    set(${out} "${_lines}" PARENT_SCOPE)
endfunction()

# The rows of `table` that match `pattern` (its fields separated by tabs) must be `count`.
function(expect_rows table pattern count what)
    read_table(_rows ${table})
    list(FILTER _rows INCLUDE REGEX "${pattern}")
    list(LENGTH _rows _found)
    if(NOT _found EQUAL count)
        fail("${what}: ${_found} rows of ${table} match ${pattern}, not ${count}")
    endif()
endfunction()

execute_process(COMMAND ${MSIINFO} suminfo ${MSI} OUTPUT_VARIABLE _summary
                WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
if(NOT _summary MATCHES "\nTemplate: Intel;1033\n")
    fail("not a 32-bit x86 package (Template Intel)")
endif()

file(STRINGS ${WXS} _upgradeCode REGEX "define UpgradeCode = ")
string(REGEX REPLACE ".*\"([-0-9A-F]+)\".*" "\\1" _upgradeCode "${_upgradeCode}")
foreach(_property "ALLUSERS\t1" "ProductVersion\t${VERSION}" "ProductName\t${_product}"
                  "Manufacturer\tMordavel" "UpgradeCode\t{${_upgradeCode}}"
                  "ARPPRODUCTICON\tSplashSelect.ico")
    expect_rows(Property "^${_property}$" 1 "property ${_property}")
endforeach()
expect_rows(Icon "^SplashSelect.ico\t" 1 "the icon of Add/Remove Programs")

expect_rows(Directory "^INSTALLDIR\tProgramFilesFolder\t${_product}$" 1 "the install folder")
read_table(_files File)
list(TRANSFORM _files REPLACE "^[^\t]*\t[^\t]*\t([^\t]*)\t.*" "\\1")
list(SORT _files)
if(NOT _files STREQUAL "README.txt;splash-lang.exe;splash-order.exe;splash-select.exe")
    fail("installs [${_files}]")
endif()
expect_rows(Component "^[^\t]*\t{[-0-9A-F]+}\tINSTALLDIR\t0\t" 4
            "the files' components, 32-bit, each with its GUID")
expect_rows(Shortcut "^[^\t]*\tProgramMenuFolder\t${_product}\t[^\t]*\t\\[#SplashSelectExe\\]\t" 1
            "the Start menu shortcut to the program")
expect_rows(File "^SplashSelectExe\t[^\t]*\tsplash-select.exe\t" 1 "the shortcut's target")

# Older versions (below this one) are removed; newer ones are only detected, and then the
# launch condition refuses with its message.
expect_rows(Upgrade "^{${_upgradeCode}}\t\t${VERSION}\t\t[0-9]+\t\tWIX_UPGRADE_DETECTED$" 1
            "the major upgrade of older versions")
expect_rows(Upgrade "^{${_upgradeCode}}\t${VERSION}\t\t\t2\t\tWIX_DOWNGRADE_DETECTED$" 1
            "the detection of newer versions")
expect_rows(LaunchCondition "^NOT WIX_DOWNGRADE_DETECTED\tA newer version of \\[ProductName\\] is already installed" 1
            "the refusal of a downgrade")
expect_rows(RemoveFile "." 0 "removal of files the package did not install")

# The files as built, and the read-me of this version.
execute_process(COMMAND ${MSIEXTRACT} -C ${WORK_DIR} ${MSI} WORKING_DIRECTORY ${WORK_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(_installed "${WORK_DIR}/Program Files/${_product}")
foreach(_program ${PROGRAMS})
    get_filename_component(_name ${_program} NAME)
    file(SHA256 ${_program} _built)
    file(SHA256 "${_installed}/${_name}" _packed)
    if(NOT _built STREQUAL _packed)
        fail("${_name} is not the program as built")
    endif()
endforeach()
# Read as bytes: file(READ) as text drops carriage returns.
file(READ "${_installed}/README.txt" _readme)
file(READ "${_installed}/README.txt" _bytes HEX)
string(REGEX REPLACE "(..)" "\\1 " _bytes "${_bytes}")
if(NOT _readme MATCHES "Version ${VERSION}\\." OR _bytes MATCHES "(^| )([^0].|0[^d]) 0a ")
    fail("README.txt does not name version ${VERSION} or has a line end other than CR LF")
endif()
message(STATUS "${MSI}: Intel, per machine, [${_files}], shortcut, upgrade of {${_upgradeCode}}")
