#!/usr/bin/env bash
# Configures and builds one configuration of the suite.
#   scripts/build.sh release   optimised, with debug information (build/release)
#   scripts/build.sh sanitize  Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#                              (build/sanitize; the benchmarks only in the release build,
#                              where their timings mean something)
#   scripts/build.sh package   the release build of the programs alone, for the Debian package
#                              (build/package, see scripts/build-deb.sh)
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

mkdir -p "$root/build"
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${options[@]}" > "$root/build/configure-$kind.log" 2>&1 \
    || { cat "$root/build/configure-$kind.log"; exit 1; }
# A compile or link of the larger programs takes up to about 1.5 GB: run no more jobs than the
# free memory holds, so a machine with little of it left builds more slowly instead of failing.
jobs="$(nproc)"
available_kb="$(sed -n 's/^MemAvailable: *\([0-9]*\) kB/\1/p' /proc/meminfo 2>/dev/null || true)"
if [ -n "$available_kb" ]; then
    memory_jobs=$(( available_kb / 1500000 ))
    [ "$memory_jobs" -lt 1 ] && memory_jobs=1
    [ "$memory_jobs" -lt "$jobs" ] && jobs="$memory_jobs"
fi
cmake --build "$root/build/$kind" --parallel "$jobs"
