#!/usr/bin/env bash
# Configures and builds one configuration of the suite.
#   scripts/build.sh release   optimised, with debug information (build/release)
#   scripts/build.sh sanitize  Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#                              (build/sanitize; the benchmarks only in the release build,
#                              where their timings mean something)
#   scripts/build.sh package   the release build of the programs alone, for the Debian package
#                              (build/package, see scripts/build-deb.sh)
# The release and package builds compile the engine from a profile of its outline command
# (cmake/QxProfileBuild.cmake): an instrumented outline bench, built in build/profile, runs on
# boards that bench/engine/outline/make_training_boards.py writes, and its counts in
# build/profile-data guide the engine's compile. The profile is made again on every such build,
# so it never lags the code; if it cannot be made, the build goes on without it.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
case "$kind" in
    release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DQX_BUILD_BENCHMARKS=OFF) ;;
    package) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCHMARKS=OFF) ;;
    *) echo "usage: $0 release|sanitize|package" >&2; exit 2 ;;
esac

# One compiler cache for every clone of the tree on this machine.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# A compile or link of the larger programs takes up to about 1.5 GB: run no more jobs than the
# free memory holds, so a machine with little of it left builds more slowly instead of failing.
jobs="$(nproc)"
available_kb="$(sed -n 's/^MemAvailable: *\([0-9]*\) kB/\1/p' /proc/meminfo 2>/dev/null || true)"
if [ -n "$available_kb" ]; then
    memory_jobs=$(( available_kb / 1500000 ))
    [ "$memory_jobs" -lt 1 ] && memory_jobs=1
    [ "$memory_jobs" -lt "$jobs" ] && jobs="$memory_jobs"
fi
# Builds the instrumented outline bench and runs it on the training boards, on one processor and
# on all of them (on one the command takes paths of its own); then one board's layers smoothed as
# the program's isolation contour smooths them, on both again. Without that the fit ran in no
# training, and its code, with what it shares with the outline where the outline runs it rarely,
# was built as cold (a point's distance to a segment, for one, took its square root from a call
# into the C library).
profile_counts="$root/build/profile-data"
train_profile() {
    local folder="$root/build/profile" boards="$root/build/training-boards"
    local bench="$folder/bench/engine/outline_command_bench" cpu
    rm -rf "$profile_counts" "$boards"
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_BUILD_TESTS=OFF \
        -DQX_BUILD_BENCHMARKS=ON -DQX_PROFILE_GENERATE="$profile_counts" || return 1
    cmake --build "$folder" --parallel "$jobs" --target outline_command_bench || return 1
    python3 "$root/bench/engine/outline/make_training_boards.py" "$boards" || return 1
    cpu="$(taskset -pc $$ | sed 's/.*: *\([0-9]*\).*/\1/')"
    taskset -c "$cpu" "$bench" --no-area "$boards"/*.gbr || return 1
    "$bench" --no-area "$boards"/*.gbr || return 1
    taskset -c "$cpu" "$bench" --no-area --smooth "$boards"/board1-*.gbr || return 1
    "$bench" --no-area --smooth "$boards"/board1-*.gbr
}

mkdir -p "$root/build"
if [ "$kind" != sanitize ]; then
    if train_profile > "$root/build/profile-$kind.log" 2>&1; then
        options+=(-DQX_PROFILE_USE="$profile_counts")
    else
        echo "building without a profile: its training failed (build/profile-$kind.log)"
        options+=(-DQX_PROFILE_USE=)
    fi
fi
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${options[@]}" > "$root/build/configure-$kind.log" 2>&1 \
    || { cat "$root/build/configure-$kind.log"; exit 1; }
cmake --build "$root/build/$kind" --parallel "$jobs"
