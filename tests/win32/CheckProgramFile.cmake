# Reads a Windows program file as Windows' loader does and checks what it promises the system:
# the flags of its optional header (relocatable, data not executable, aware of a terminal server;
# a 64-bit file also the whole address space for its load address), that it has the relocations
# those flags rely on, and that its load configuration keeps the loader's own search to the
# system folder; for the window's program (WINDOW=ON) also the manifest's list of the Windows
# versions it is made for and the execution level it asks for (asInvoker), and that it imports
# only DLLs that Windows takes from the system folder whatever the search order (its KnownDLLs).
#   cmake -DPROGRAM=file.exe [-DWINDOW=ON] -P CheckProgramFile.cmake
cmake_minimum_required(VERSION 3.25)

function(fail message)
    message(FATAL_ERROR "${PROGRAM}: ${message}")
endfunction()

# The little-endian number of `size` bytes at `offset` (a sum, too) of the file.
function(read_number offset size result)
    math(EXPR _offset "${offset}")
    file(READ ${PROGRAM} _hex OFFSET ${_offset} LIMIT ${size} HEX)
    string(LENGTH "${_hex}" _length)
    math(EXPR _wanted "2 * ${size}")
    if(NOT _length EQUAL _wanted)
        fail("ends before byte ${_offset} + ${size}")
    endif()
    set(_bigEndian "")
    foreach(_at RANGE 0 ${_length} 2)
        if(_at LESS _length)
            string(SUBSTRING "${_hex}" ${_at} 2 _pair)
            string(PREPEND _bigEndian ${_pair})
        endif()
    endforeach()
    math(EXPR _value "0x${_bigEndian}" OUTPUT_FORMAT DECIMAL)
    set(${result} ${_value} PARENT_SCOPE)
endfunction()

# The zero-ended ASCII text at `offset` of the file (at most 255 characters).
function(read_text offset result)
    file(READ ${PROGRAM} _hex OFFSET ${offset} LIMIT 256 HEX)
    set(_text "")
    string(LENGTH "${_hex}" _length)
    foreach(_at RANGE 0 ${_length} 2)
        string(SUBSTRING "${_hex}" ${_at} 2 _pair)
        if(_pair STREQUAL "00" OR _pair STREQUAL "")
            break()
        endif()
        math(EXPR _code "0x${_pair}")
        string(ASCII ${_code} _character)
        string(APPEND _text "${_character}")
    endforeach()
    set(${result} "${_text}" PARENT_SCOPE)
endfunction()

function(require_flags value flags what)
    math(EXPR _present "${value} & ${flags}")
    if(NOT _present EQUAL flags)
        math(EXPR _hex "${value}" OUTPUT_FORMAT HEXADECIMAL)
        fail("${what} is ${_hex}, without every one of ${flags}")
    endif()
endfunction()

# The headers: the DOS stub names where the PE header starts; the optional header's magic
# number says PE32 (32-bit) or PE32+ (64-bit), which places its later fields.
read_number(60 4 peHeader)
file(READ ${PROGRAM} signature OFFSET ${peHeader} LIMIT 4 HEX)
if(NOT signature STREQUAL "50450000")
    fail("has no PE signature")
endif()
math(EXPR optionalHeader "${peHeader} + 24")
read_number(${optionalHeader} 2 magic)
if(magic EQUAL 0x10b)
    set(wide FALSE)
    math(EXPR directories "${optionalHeader} + 96")
elseif(magic EQUAL 0x20b)
    set(wide TRUE)
    math(EXPR directories "${optionalHeader} + 112")
else()
    fail("has an optional header of unknown kind ${magic}")
endif()

# Where an address relative to the image (an RVA) stands in the file: in the section that holds it.
read_number(${peHeader}+6 2 sectionCount)
read_number(${peHeader}+20 2 optionalHeaderSize)
math(EXPR sections "${optionalHeader} + ${optionalHeaderSize}")
function(file_offset rva result)
    math(EXPR _last "${sectionCount} - 1")
    foreach(_section RANGE ${_last})
        math(EXPR _header "${sections} + 40 * ${_section}")
        read_number(${_header}+8 4 _size)
        read_number(${_header}+12 4 _start)
        read_number(${_header}+20 4 _raw)
        math(EXPR _end "${_start} + ${_size}")
        if(rva GREATER_EQUAL _start AND rva LESS _end)
            math(EXPR _offset "${rva} - ${_start} + ${_raw}")
            set(${result} ${_offset} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    fail("has no section that holds the address ${rva}")
endfunction()

# IMAGE_DLLCHARACTERISTICS_: DYNAMIC_BASE 0x40, NX_COMPAT 0x100, TERMINAL_SERVER_AWARE 0x8000,
# HIGH_ENTROPY_VA 0x20.
math(EXPR flagsAt "${optionalHeader} + 70")
read_number(${flagsAt} 2 dllCharacteristics)
set(wanted "0x8140")
if(wide)
    set(wanted "0x8160")
endif()
require_flags(${dllCharacteristics} ${wanted} "DllCharacteristics")

# Without its relocations a file marked relocatable is still loaded at its one base address.
math(EXPR relocationsSizeAt "${directories} + 5 * 8 + 4")
read_number(${relocationsSizeAt} 4 relocationsSize)
if(relocationsSize EQUAL 0)
    fail("has no base relocations")
endif()

# The load configuration (data directory 10), of the size its own Size field gives, with
# DependentLoadFlags (a 16-bit field, at byte 54 in the 32-bit structure and byte 78 in the 64-bit
# one) LOAD_LIBRARY_SEARCH_SYSTEM32 (0x800): Windows 10 and later then search the system folder
# alone for the DLLs they load before the program's first instruction.
read_number(${directories}+80 4 loadConfigRva)
read_number(${directories}+84 4 loadConfigSize)
if(loadConfigRva EQUAL 0)
    fail("has no load configuration")
endif()
set(dependentLoadFlagsAt 54)
if(wide)
    set(dependentLoadFlagsAt 78)
endif()
file_offset(${loadConfigRva} loadConfig)
read_number(${loadConfig} 4 loadConfigOwnSize)
math(EXPR neededSize "${dependentLoadFlagsAt} + 2")
if(NOT loadConfigOwnSize EQUAL loadConfigSize OR loadConfigSize LESS neededSize)
    fail("has a load configuration of ${loadConfigOwnSize} bytes in a directory entry of "
         "${loadConfigSize}, too small for DependentLoadFlags")
endif()
read_number(${loadConfig}+${dependentLoadFlagsAt} 2 dependentLoadFlags)
if(NOT dependentLoadFlags EQUAL 0x800)
    fail("loads its DLLs with the flags ${dependentLoadFlags}, not LOAD_LIBRARY_SEARCH_SYSTEM32")
endif()

if(NOT WINDOW)
    return()
endif()

# The import directory (data directory 1): one 20-byte entry a DLL, its name's address at byte 12,
# up to an entry of zeros. Of the KnownDLLs only those the program needs from its start: COM and
# oleacc wait for a screen reader, and the common controls (no KnownDLL) are delay-loaded.
set(startUpDlls kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll)
read_number(${directories}+8 4 importsRva)
file_offset(${importsRva} imports)
set(imported "")
while(TRUE)
    read_number(${imports}+12 4 nameRva)
    if(nameRva EQUAL 0)
        break()
    endif()
    file_offset(${nameRva} nameAt)
    read_text(${nameAt} name)
    string(TOLOWER "${name}" name)
    list(APPEND imported ${name})
    if(NOT name IN_LIST startUpDlls)
        fail("imports ${name} at start-up, not one of [${startUpDlls}]")
    endif()
    math(EXPR imports "${imports} + 20")
endwhile()
if(NOT "user32.dll" IN_LIST imported)
    fail("import table not read: [${imported}]")
endif()

# The manifest is a resource; its text stands in the file as it was written.
file(STRINGS ${PROGRAM} supportedOs REGEX "supportedOS Id=")
foreach(version "e2011457-1546-43c5-a5fe-008deee3d3f0" "35138b9a-5d96-4fbd-8e2d-a2440225f93a"
                "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38" "1f676c76-80e1-4239-95bb-83d0f6d0da78"
                "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a")
    if(NOT supportedOs MATCHES "\\{${version}\\}")
        fail("names no supported Windows version {${version}} in its manifest")
    endif()
endforeach()

# The window runs with the user's own rights: only the save mode asks for an administrator's.
file(STRINGS ${PROGRAM} executionLevel REGEX "requestedExecutionLevel")
if(NOT executionLevel MATCHES "level=\"asInvoker\"")
    fail("asks for another execution level than asInvoker: ${executionLevel}")
endif()
