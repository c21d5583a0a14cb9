# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-threads compilers, so that
# std::thread and std::mutex are there). The C and C++ runtimes are linked in statically: the
# programs need no DLL beside them. pkg-config looks only in the cross prefix, never at the
# host's Linux libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR} /usr/${triple}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Windows 8 and later: WaitOnAddress, GetUserDefaultUILanguage and the wide-character calls.
add_compile_definitions(_WIN32_WINNT=0x0602 WINVER=0x0602 UNICODE _UNICODE)

# KELVORU_WINDOWS_DEPS: the prefix scripts/windows-libraries installs into (GMP, MPFR, SQLite).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVORU_WINDOWS_DEPS)
if(KELVORU_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${KELVORU_WINDOWS_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} "${KELVORU_WINDOWS_DEPS}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
endif()

# The tests run under Wine (scripts/wine-run), in the prefix that make test-windows makes.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
