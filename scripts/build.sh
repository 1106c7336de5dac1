#!/usr/bin/env bash
# Configures and builds one configuration of the suite.
#   scripts/build.sh release   optimised, with debug information (build/release)
#   scripts/build.sh sanitize  Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#                              (build/sanitize)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
case "$kind" in
    release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON) ;;
    *) echo "usage: $0 release|sanitize" >&2; exit 2 ;;
esac

# One compiler cache for every clone of the tree on this machine.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

mkdir -p "$root/build"
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${options[@]}" > "$root/build/configure-$kind.log" 2>&1 \
    || { cat "$root/build/configure-$kind.log"; exit 1; }
cmake --build "$root/build/$kind" --parallel "$(nproc)"
