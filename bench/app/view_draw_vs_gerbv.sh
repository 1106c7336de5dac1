#!/usr/bin/env bash
# Runs the view drawing benchmark on the Gerber files given and, in the same run, gerbv's
# cairo export of the same files into a picture of the same size, so that the two compare on
# the machine as it is loaded now. gerbv's figure is a whole process (reading the files and
# drawing them once), best of five. Options before the files go to view_draw_bench.
#   bench/app/view_draw_vs_gerbv.sh [--draw-style=N ...] [--synthetic] file.gbr ...
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$root/build/release/bench/app/view_draw_bench"
gerbv="${GERBV:-/usr/bin/gerbv}"
options=()
files=()
for arg in "$@"; do
    case "$arg" in
    --*) options+=("$arg") ;;
    *) files+=("$arg") ;;
    esac
done

QT_QPA_PLATFORM=offscreen "$program" "${options[@]}" "${files[@]}"
if [ ${#files[@]} -eq 0 ] || [ ! -x "$gerbv" ]; then
    exit 0
fi
out="$(mktemp --suffix=.png)"
trap 'rm -f "$out"' EXIT
best=""
for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$gerbv" -x png -w 1920x1080 -B 0 -o "$out" "${files[@]}" >/dev/null 2>&1
    end=$(date +%s.%N)
    ms=$(echo "($end - $start) * 1000" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$ms < $best" | bc -l)" = 1 ]; then
        best=$ms
    fi
done
printf '  %-28s          %8.2f ms a frame, %7.1f frames a second\n' "gerbv export, whole board" \
    "$best" "$(echo "1000 / $best" | bc -l)"
