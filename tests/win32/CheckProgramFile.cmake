# Reads a Windows program file as Windows' loader does and checks what it promises the system:
# the flags of its optional header (relocatable, data not executable, aware of a terminal server;
# a 64-bit file also the whole address space for its load address), that it has the relocations
# those flags rely on, and that its load configuration keeps the loader's own search to the
# system folder; for the window's program (WINDOW=ON) also the manifest's list of the Windows
# versions it is made for and the execution level it asks for (asInvoker), that it imports only
# DLLs that Windows takes from the system folder whatever the search order (its KnownDLLs), and
# that each delayed import has its stub and its plain name.
#   cmake -DPROGRAM=file.exe [-DWINDOW=ON] -P CheckProgramFile.cmake
cmake_minimum_required(VERSION 3.25)

function(fail message)
    message(FATAL_ERROR "${PROGRAM}: ${message}")
endfunction()

# The bytes of the hex text `hex` in the other order: little-endian to big-endian and back.
function(reverse_bytes hex result)
    string(LENGTH "${hex}" _length)
    set(_reversed "")
    foreach(_at RANGE 0 ${_length} 2)
        if(_at LESS _length)
            string(SUBSTRING "${hex}" ${_at} 2 _pair)
            string(PREPEND _reversed ${_pair})
        endif()
    endforeach()
    set(${result} ${_reversed} PARENT_SCOPE)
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
    reverse_bytes(${_hex} _bigEndian)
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

# The sections: where an address relative to the image (an RVA) stands in the file, and back.
read_number(${peHeader}+6 2 sectionCount)
read_number(${peHeader}+20 2 optionalHeaderSize)
math(EXPR sections "${optionalHeader} + ${optionalHeaderSize}")
# The header of the section that holds `at`: an RVA, or with `FILE` a byte offset of the file;
# sets <result>_start (its RVA), <result>_raw (its offset in the file) and <result>_flags.
function(section_holding at kind result)
    math(EXPR _last "${sectionCount} - 1")
    foreach(_section RANGE ${_last})
        math(EXPR _header "${sections} + 40 * ${_section}")
        read_number(${_header}+8 4 _size)
        read_number(${_header}+12 4 _start)
        read_number(${_header}+16 4 _rawSize)
        read_number(${_header}+20 4 _raw)
        read_number(${_header}+36 4 _flags)
        if(kind STREQUAL "FILE")
            math(EXPR _from "${_raw}")
            math(EXPR _end "${_raw} + ${_rawSize}")
        else()
            math(EXPR _from "${_start}")
            math(EXPR _end "${_start} + ${_size}")
        endif()
        if(at GREATER_EQUAL _from AND at LESS _end)
            set(${result}_start ${_start} PARENT_SCOPE)
            set(${result}_raw ${_raw} PARENT_SCOPE)
            set(${result}_flags ${_flags} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    fail("has no section that holds the ${kind} address ${at}")
endfunction()
function(file_offset rva result)
    section_holding(${rva} RVA _section)
    math(EXPR _offset "${rva} - ${_section_start} + ${_section_raw}")
    set(${result} ${_offset} PARENT_SCOPE)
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

# The delayed imports (the common controls). GNU ld leaves their data directory entry (13) empty,
# so their descriptor is found as the program's delay-load helper is given it: attributes 1
# (addresses relative to the image), then the address of the DLL's name. Until its first call
# loads the DLL, each entry of its address table must hold the address of the stub that does
# that, in code of the image: a linker that dropped the stub leaves 0, and the first call jumps
# there. Each name is looked up as it stands, so it must be the plain exported one, without the
# argument bytes of a 32-bit stdcall name.
# The hex text of the little-endian number `value` of `size` bytes, as file(READ ... HEX) gives it.
function(hex_of_number value size result)
    math(EXPR _hex "${value}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${_hex}" 2 -1 _hex)
    math(EXPR _digits "2 * ${size}")
    string(LENGTH "${_hex}" _length)
    while(_length LESS _digits)
        string(PREPEND _hex 0)
        math(EXPR _length "${_length} + 1")
    endwhile()
    string(TOLOWER "${_hex}" _hex)
    reverse_bytes(${_hex} _littleEndian)
    set(${result} ${_littleEndian} PARENT_SCOPE)
endfunction()

# The byte offset of the hex text `pattern` in the file's hex text `hex`; fails when it is absent.
function(find_bytes hex pattern what result)
    string(FIND "${hex}" "${pattern}" _at)
    math(EXPR _odd "${_at} % 2")
    if(_at EQUAL -1 OR _odd)
        fail("has no ${what}")
    endif()
    math(EXPR _at "${_at} / 2")
    set(${result} ${_at} PARENT_SCOPE)
endfunction()

# The RVA of byte `offset` of the file, and whether its section is code (IMAGE_SCN_MEM_EXECUTE).
function(image_address offset result isCode)
    section_holding(${offset} FILE _section)
    math(EXPR _rva "${offset} - ${_section_raw} + ${_section_start}")
    math(EXPR _code "(${_section_flags} >> 29) & 1")
    set(${result} ${_rva} PARENT_SCOPE)
    set(${isCode} ${_code} PARENT_SCOPE)
endfunction()

set(pointerSize 4)
read_number(${optionalHeader}+28 4 imageBase)
if(wide)
    set(pointerSize 8)
    read_number(${optionalHeader}+24 8 imageBase)
endif()
file(READ ${PROGRAM} whole HEX)
string(HEX "COMCTL32.dll" delayedDll)
find_bytes("${whole}" "${delayedDll}00" "name of its delayed DLL" delayedDllAt)
image_address(${delayedDllAt} delayedDllRva unused)
hex_of_number(${delayedDllRva} 4 delayedDllRvaHex)
find_bytes("${whole}" "01000000${delayedDllRvaHex}" "descriptor of its delayed DLL" descriptor)
read_number(${descriptor}+12 4 delayedAddressesRva)
read_number(${descriptor}+16 4 delayedNamesRva)
file_offset(${delayedAddressesRva} delayedAddresses)
file_offset(${delayedNamesRva} delayedNames)
set(delayedFunctions "")
while(TRUE)
    read_number(${delayedNames} ${pointerSize} nameRva)
    if(nameRva EQUAL 0)
        break()
    endif()
    file_offset(${nameRva} nameAt)
    math(EXPR nameAt "${nameAt} + 2")
    read_text(${nameAt} name)
    list(APPEND delayedFunctions ${name})
    if(name MATCHES "@")
        fail("looks its delayed function ${name} up by a decorated name")
    endif()
    read_number(${delayedAddresses} ${pointerSize} stub)
    math(EXPR stubRva "${stub} - ${imageBase}")
    if(stub EQUAL 0 OR stubRva LESS 0)
        fail("holds no stub for its delayed function ${name}: a first call jumps to ${stub}")
    endif()
    file_offset(${stubRva} stubAt)
    image_address(${stubAt} unused stubIsCode)
    if(NOT stubIsCode)
        fail("holds for its delayed function ${name} an address outside its code")
    endif()
    math(EXPR delayedNames "${delayedNames} + ${pointerSize}")
    math(EXPR delayedAddresses "${delayedAddresses} + ${pointerSize}")
endwhile()
if(NOT "InitCommonControlsEx" IN_LIST delayedFunctions)
    fail("delayed imports not read: [${delayedFunctions}]")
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
