# Fails when the program imports a system library that is not a known DLL of Windows 7 and later:
# the loader would look for it in the program's folder first, before any code of the program runs.
# Such libraries are loaded from the system folder at run time instead (platform/shared_library.h).
# comctl32 is the exception: the manifest's side-by-side assembly names the one taken.
# cmake -DOBJDUMP=... -DPROGRAM=... -P known_dll_imports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()

set(knownLibraries advapi32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 rpcrt4 shell32 shlwapi user32 ws2_32
  comctl32)
string(REGEX MATCHALL "DLL Name: [^ \t\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "no import found in ${PROGRAM}: the table was not read")
endif()
set(faults "")
foreach(name IN LISTS names)
  string(REGEX REPLACE "^DLL Name: " "" library "${name}")
  string(TOLOWER "${library}" library)
  string(REGEX REPLACE "\\.dll$" "" libraryName "${library}")
  if(NOT libraryName IN_LIST knownLibraries)
    list(APPEND faults "${library}")
  endif()
endforeach()
if(faults)
  list(JOIN faults ", " shown)
  message(FATAL_ERROR "${PROGRAM} imports libraries that are not known DLLs: ${shown}")
endif()
message(STATUS "${PROGRAM} imports known DLLs only")
