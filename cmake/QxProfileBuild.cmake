# A build optimised from a profile of its own runs (GCC), off unless one of the two folders
# below is set. The steps (bench/engine/outline/README.md has the figures):
#
#   1. a build folder configured with QX_PROFILE_GENERATE=<dir>: build outline_command_bench
#      there and run it with --no-area on the training boards that
#      bench/engine/outline/make_training_boards.py writes, on one processor and on several, and
#      with --smooth on one board, the program's fit of the traced loops; each run adds its
#      counts to <dir>;
#   2. the release folder configured with QX_PROFILE_USE=<dir>.
#
# scripts/build.sh does both for the release and package builds. The options go to the engine's
# own objects only (cmake/QxEngineFloors.cmake and the export files): the compiler cache refuses
# them, and the programs and tests around the engine stay served from it.
#
# The counts are filed by each object's path inside its build folder, so the two folders may
# lie anywhere. A function changed since the training run is built as without a profile (a
# warning, not an error), and so is every function the training never ran: a stale or partial
# profile costs speed, never a build.
set(QX_PROFILE_GENERATE "" CACHE PATH
    "Build instrumented: the programs add the counts of their runs to this folder")
set(QX_PROFILE_USE "" CACHE PATH "Build optimised from the counts of the runs in this folder")

# What the engine's objects compile with and what links them needs (empty without a profile).
set(QX_PROFILE_COMPILE_OPTIONS "")
set(QX_PROFILE_LINK_OPTIONS "")
if(NOT QX_PROFILE_GENERATE AND NOT QX_PROFILE_USE)
    return()
endif()
if(QX_PROFILE_GENERATE AND QX_PROFILE_USE)
    message(FATAL_ERROR "QX_PROFILE_GENERATE and QX_PROFILE_USE belong to two build folders")
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "a build from a profile needs GCC")
endif()

set(qx_profile_names -fprofile-prefix-path=${CMAKE_BINARY_DIR})
if(QX_PROFILE_GENERATE)
    # The outline command counts on several threads at once: the counters are updated atomically
    # so that the helpers' counts are not lost.
    set(qx_profile_generate -fprofile-generate=${QX_PROFILE_GENERATE} -fprofile-update=prefer-atomic)
    set(QX_PROFILE_COMPILE_OPTIONS ${qx_profile_generate} ${qx_profile_names})
    set(QX_PROFILE_LINK_OPTIONS ${qx_profile_generate})
else()
    # The profile decides the branch layout, the inlining and which functions are hot. The loop
    # unrolling and peeling and the clones of functions by constant arguments it would turn on
    # are left out: they grew the code by 9 %, which a small board's command, running most of it
    # once from cold caches, paid with 1-3 % of its time; the large boards gained as much
    # without them.
    set(QX_PROFILE_COMPILE_OPTIONS -fprofile-use=${QX_PROFILE_USE} ${qx_profile_names}
        -fprofile-correction -fprofile-partial-training
        -Wno-missing-profile -Wno-error=coverage-mismatch
        -fno-unroll-loops -fno-peel-loops -fno-ipa-cp-clone)
endif()
