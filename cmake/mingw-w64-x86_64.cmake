# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64). The POSIX
# thread model compiler is needed: std::thread, std::mutex and std::stop_token rely on it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELORIX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELORIX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELORIX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PELORIX_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELORIX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without Qt, libgcc, libstdc++ and winpthread are linked in: the .exe runs without any of
# their DLLs beside it. Qt's DLLs use the DLLs of that runtime, so a program built on them
# uses the same ones (PELORIX_SHARED_RUNTIME), shipped beside it, rather than a second copy.
if(NOT PELORIX_SHARED_RUNTIME)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
