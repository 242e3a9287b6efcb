# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads), against the sysroot
# that scripts/build-windows-deps fills. Set TARNIVO_WINDOWS_SYSROOT (cache variable or
# environment) when the sysroot is not in the default cache folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_tarnivo_host x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_tarnivo_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tarnivo_host}-g++-posix)
set(CMAKE_RC_COMPILER ${_tarnivo_host}-windres)
set(CMAKE_AR ${_tarnivo_host}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_tarnivo_host}-ranlib CACHE FILEPATH "")

if(NOT TARNIVO_WINDOWS_SYSROOT)
    if(DEFINED ENV{TARNIVO_WINDOWS_SYSROOT})
        set(TARNIVO_WINDOWS_SYSROOT $ENV{TARNIVO_WINDOWS_SYSROOT})
    elseif(DEFINED ENV{TARNIVO_WINDOWS_CACHE})
        set(TARNIVO_WINDOWS_SYSROOT $ENV{TARNIVO_WINDOWS_CACHE}/sysroot)
    else()
        set(TARNIVO_WINDOWS_SYSROOT $ENV{HOME}/.cache/tarnivo-windows/sysroot)
    endif()
endif()
set(TARNIVO_WINDOWS_SYSROOT ${TARNIVO_WINDOWS_SYSROOT} CACHE PATH "The Windows libraries")
# try_compile projects see the toolchain file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARNIVO_WINDOWS_SYSROOT)

# Qt lives in its own prefix inside the sysroot; its host tools (moc, rcc, uic) are native.
set(CMAKE_FIND_ROOT_PATH /usr/${_tarnivo_host} ${TARNIVO_WINDOWS_SYSROOT}
    ${TARNIVO_WINDOWS_SYSROOT}/qt5)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${TARNIVO_WINDOWS_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Test programs run under wine, which finds their DLLs (the compiler's runtime, ICU, ...) in
# the sysroot's bin folder.
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPATH=Z:${TARNIVO_WINDOWS_SYSROOT}/bin" WINEDEBUG=-all
    wine)
