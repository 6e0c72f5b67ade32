# cmake -DSETUP=setup.exe -DPROGRAM=OrvellaStudio.exe -P check_setup_size.cmake
# Fails when the setup is larger than the program plus 10%.
cmake_minimum_required(VERSION 3.25)
file(SIZE ${SETUP} setup)
file(SIZE ${PROGRAM} program)
math(EXPR limit "${program} + ${program} / 10")
if(setup GREATER limit)
  message(FATAL_ERROR "the setup is ${setup} bytes, more than the editor's ${program} + 10% = ${limit}")
endif()
message(STATUS "setup ${setup} bytes, editor ${program} bytes, limit ${limit}")
