# Helpers that give every source folder, test suite and benchmark the same shape.
#
# Sources are collected per folder, so a subsystem adds files without touching the build of the
# others; CONFIGURE_DEPENDS makes a new file show up on the next build.

# qx_add_library(<name> [INTERFACE] [SOURCES <file>...] [LIBS <target>...] [PUBLIC_DEFS <def>...])
# Without SOURCES, every .cpp file of the current folder (not of its subfolders) is compiled.
function(qx_add_library name)
    cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;LIBS;PUBLIC_DEFS" ${ARGN})
    if(ARG_INTERFACE)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
        target_compile_definitions(${name} INTERFACE ${ARG_PUBLIC_DEFS})
        return()
    endif()
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_definitions(${name} PUBLIC ${ARG_PUBLIC_DEFS})
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# qx_add_test_suite(<name> [SOURCES <file>...] [LIBS <target>...] [PROPERTIES <key> <value>...])
# One GoogleTest program per test folder; ctest sees each test case on its own so that the
# suite runs in parallel. Without SOURCES, every .cpp file of the current folder is compiled.
# PROPERTIES are given to every test case (a fixture it needs, a time-out).
function(qx_add_test_suite name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support
        GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        QX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        QX_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        # The sanitizer options (the leak check among them) are compiled into every test
        # program (tests/support/sanitizer_options.cpp), so only the platform is set here.
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()

# qx_add_benchmark(<name> [SOURCES <file>...] [LIBS <target>...])
function(qx_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE
        QX_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
endfunction()

# qx_static_program(<target>): links the program statically (C library and C++ runtime
# included), for the benchmarks that are timed as whole processes, where the dynamic loader's
# work would count as the program's. Sanitizer and fuzzing builds link as usual: their runtimes
# need the shared C library. The static C library warns that its user lookup (getpwuid) needs
# the system's name service libraries at run time; no benchmark asks it.
function(qx_static_program target)
    if(NOT QX_SANITIZE AND NOT QX_FUZZ)
        target_link_options(${target} PRIVATE -static)
    endif()
endfunction()
