# Reads a Windows program file as Windows' loader does and checks what it promises the system:
# the flags of its optional header (relocatable, data not executable, aware of a terminal server;
# a 64-bit file also the whole address space for its load address), that it has the relocations
# those flags rely on, and (MANIFEST=ON) the manifest's list of the Windows versions it is made
# for.
#   cmake -DPROGRAM=file.exe [-DMANIFEST=ON] -P CheckProgramFile.cmake
cmake_minimum_required(VERSION 3.25)

function(fail message)
    message(FATAL_ERROR "${PROGRAM}: ${message}")
endfunction()

# The little-endian number of `size` bytes at `offset` of the file.
function(read_number offset size result)
    file(READ ${PROGRAM} _hex OFFSET ${offset} LIMIT ${size} HEX)
    string(LENGTH "${_hex}" _length)
    math(EXPR _wanted "2 * ${size}")
    if(NOT _length EQUAL _wanted)
        fail("ends before byte ${offset} + ${size}")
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

# The manifest is a resource; its text stands in the file as it was written.
if(NOT MANIFEST)
    return()
endif()
file(STRINGS ${PROGRAM} supportedOs REGEX "supportedOS Id=")
foreach(version "e2011457-1546-43c5-a5fe-008deee3d3f0" "35138b9a-5d96-4fbd-8e2d-a2440225f93a"
                "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38" "1f676c76-80e1-4239-95bb-83d0f6d0da78"
                "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a")
    if(NOT supportedOs MATCHES "\\{${version}\\}")
        fail("names no supported Windows version {${version}} in its manifest")
    endif()
endforeach()
