# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers.
# The posix thread model: with the win32 one, GCC 12 has no std::mutex or
# std::condition_variable, which Qt's core uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PAUZIO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PAUZIO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAUZIO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PAUZIO_MINGW_TRIPLE}-windres)

# Libraries, headers and packages come from the MinGW sysroot and from the
# prefixes this file sits beside (the cross-built Qt and libjpeg); programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PAUZIO_MINGW_TRIPLE})
foreach(_prefix qt jpeg)
    if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/${_prefix}")
        list(APPEND CMAKE_FIND_ROOT_PATH "${CMAKE_CURRENT_LIST_DIR}/${_prefix}")
    endif()
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
