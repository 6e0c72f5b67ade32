# cmake -DPROGRAM=x.exe -DLIMIT=BYTES -P check_size.cmake
# Fails when the program file is larger than LIMIT bytes.
cmake_minimum_required(VERSION 3.25)
file(SIZE ${PROGRAM} size)
if(size GREATER LIMIT)
  message(FATAL_ERROR "${PROGRAM} is ${size} bytes, more than ${LIMIT}")
endif()
message(STATUS "${PROGRAM}: ${size} bytes (at most ${LIMIT})")
