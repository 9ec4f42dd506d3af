# Fails when the program imports what Windows 7 lacks: a system library it does not have, or one of
# the newer functions (the per-monitor DPI family above all) that the program may only look up at
# run time. Reads the import table with objdump -p.
# cmake -DOBJDUMP=... -DPROGRAM=... -P windows7_imports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()

# The system libraries of Windows 7 a program of ours may link.
set(windows7Libraries advapi32 bcrypt comctl32 comdlg32 crypt32 dwmapi gdi32 imm32 kernel32 msimg32 msvcrt mswsock
  ncrypt ntdll ole32 oleacc oleaut32 rpcrt4 secur32 shell32 shlwapi user32 uxtheme version windowscodecs winhttp ws2_32)
# Functions newer than Windows 7, by name.
set(newerFunctions "ForDpi$|^GetDpiFor|DpiAwareness|DpiHostingBehavior|^EnableNonClientDpiScaling$|^GetSystemDpiForProcess$|\
^GetSystemTimePreciseAsFileTime$|^CreateFile2$|^GetCurrentThreadStackLimits$|^SetThreadDescription$|\
^GetThreadDescription$|^WaitOnAddress$|^WakeByAddress|^GetPointer|^PrefetchVirtualMemory$|ProcessMitigationPolicy$|FromApp$")

string(REPLACE "\n" ";" lines "${dump}")
set(library "")
set(faults "")
set(imported 0)
foreach(line IN LISTS lines)
  if(line MATCHES "DLL Name: ([^ \t]+)")
    string(TOLOWER "${CMAKE_MATCH_1}" library)
    string(REGEX REPLACE "\\.dll$" "" libraryName "${library}")
    if(NOT libraryName IN_LIST windows7Libraries)
      list(APPEND faults "${library} (not a library of Windows 7)")
    endif()
  elseif(NOT library STREQUAL "" AND line MATCHES "^[ \t]+[0-9a-f]+[ \t]+[0-9]+[ \t]+([A-Za-z_][A-Za-z0-9_@]*)")
    set(function "${CMAKE_MATCH_1}")
    math(EXPR imported "${imported} + 1")
    if(function MATCHES "${newerFunctions}")
      list(APPEND faults "${library}: ${function}")
    endif()
  endif()
endforeach()

if(imported EQUAL 0)
  message(FATAL_ERROR "no import found in ${PROGRAM}: the table was not read")
endif()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} imports what Windows 7 lacks:\n  ${shown}")
endif()
message(STATUS "${imported} imports, all of Windows 7")
