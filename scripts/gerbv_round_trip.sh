#!/usr/bin/env bash
# Renders every Gerber file of the corpus (or of the folders given) and the file the engine saves
# from it with gerbv in one window, and prints the pixel difference per file. Not run by the
# tests; needs gerbv (scripts/install-deps.sh) and a release build.
#   scripts/gerbv_round_trip.sh [folder ...]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/release/bench/engine/gerbv_round_trip"
[ -x "$program" ] || cmake --build "$root/build/release" --target gerbv_round_trip >/dev/null
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=("$root/../shared/corpus")

# Every regular file: the program skips those that load into no items (drill files, pictures,
# notes).
mapfile -d '' files < <(find "${folders[@]}" -type f -print0 | sort -z)
"$program" "${files[@]}"
