# cmake -DPROGRAM=x.exe -P check_imports.cmake
# Fails when the program imports a DLL that Windows does not ship.
cmake_minimum_required(VERSION 3.25)
find_program(OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
# bcrypt: FFmpeg's random numbers (Windows Vista and later ship it).
set(system advapi32 bcrypt comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32 uxtheme winmm)
foreach(line IN LISTS imports)
  string(REGEX REPLACE "DLL Name: ([^.]+)\\.dll.*" "\\1" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system)
    message(FATAL_ERROR "${PROGRAM} needs ${dll}.dll beside it")
  endif()
endforeach()
message(STATUS "${PROGRAM}: system DLLs only")
