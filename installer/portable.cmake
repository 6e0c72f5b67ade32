# cmake -DEDITOR=OrvellaStudio.exe -DREADME=readme.txt -DVERSION=2.1 -DICONV=iconv
#       -DWORK=folder -DOUTPUT=x.zip -P portable.cmake
# The portable archive: the editor (which carries the player) and the
# readme as Windows shows it: Windows-1251, CR LF.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/files)
file(READ ${README} text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${WORK}/readme-utf8.txt "${text}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP1251 INPUT_FILE ${WORK}/readme-utf8.txt
                OUTPUT_FILE ${WORK}/files/Прочти.txt RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the readme does not convert to Windows-1251")
endif()
file(COPY_FILE ${EDITOR} ${WORK}/files/OrvellaStudio.exe)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT}.part --format=zip OrvellaStudio.exe Прочти.txt
                WORKING_DIRECTORY ${WORK}/files RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot write ${OUTPUT}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
