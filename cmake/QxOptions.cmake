# Build-wide settings: warnings, sanitizers, compiler cache, install layout.

include(GNUInstallDirs)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_program(QX_CCACHE ccache)
if(QX_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${QX_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${QX_CCACHE}")
endif()

option(QX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QX_WERROR "Treat warnings as errors" ON)

add_compile_options(-Wall -Wextra)
if(QX_WERROR)
    add_compile_options(-Werror)
endif()

# Assertions report programming errors and stay on in every build; NDEBUG would silence the
# standard assert used by third-party headers only.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")

# Fuzzing builds (scripts/fuzz.sh, clang only) give every library the coverage feedback of
# libFuzzer; the fuzz programs themselves link the fuzzer (fuzz/CMakeLists.txt).
option(QX_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
if(QX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QX_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

include(QxProfileBuild)

# Installed layout: programs in bin/, the install folder in share/qxpath, and the suite's own
# libraries in a private folder lib/<triplet>/qxpath (lib/x86_64-linux-gnu/qxpath on amd64,
# where Debian keeps a package's private libraries): the engine, which no program links (the
# CAD database opens it by its absolute path beside the program) and no other package may
# use, and the command plug-ins in its plugins/. Nothing of the suite is in the linker's search
# path, so it needs no SONAME, no ldconfig and no RUNPATH.
set(QX_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/qxpath")
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(QX_INSTALL_LIB_DIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/qxpath")
else()
    set(QX_INSTALL_LIB_DIR "lib/qxpath")
endif()
set(QX_INSTALL_PLUGIN_DIR "${QX_INSTALL_LIB_DIR}/plugins")
# Libraries are read and mapped, never run: they are installed without execute bits.
set(QX_LIBRARY_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
