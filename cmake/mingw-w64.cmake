# Cross-builds the native Windows program with Debian's mingw-w64 (package g++-mingw-w64-x86-64).
# The -posix compilers carry the posix thread model, which std::mutex and GoogleTest need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(druckfeder_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${druckfeder_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${druckfeder_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${druckfeder_mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${druckfeder_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime, libgcc and winpthread linked in, so that nothing
# beyond the system's own DLLs has to lie beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test executables, and gtest_discover_tests' listing of them, run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
