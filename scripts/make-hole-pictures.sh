#!/usr/bin/env bash
# Makes the synthetic hole pictures of the ellipse search: the small test set into
# tests/viewer/pictures (kept in the tree), or with --large the 1280 x 720 bench pictures into
# the folder given (default build/hole-pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
[ -f "$build/build.ninja" ] || scripts/build.sh release >/dev/null
cmake --build "$build" --target make_hole_pictures >/dev/null
if [ "${1:-}" = "--large" ]; then
    folder="${2:-build/hole-pictures}"
    mkdir -p "$folder"
    "$build/tests/viewer/make_hole_pictures" "$folder" --large
else
    "$build/tests/viewer/make_hole_pictures" tests/viewer/pictures
fi
