#!/usr/bin/env bash
# Makes a working corpus of the inputs that run fast: each input of build/fuzz/corpus/TARGET is
# run alone under the fuzz build's sanitizers, and those done within MILLISECONDS (300 by
# default) are linked into build/fuzz/corpus-quick/TARGET.
#   scripts/fuzz-quick-corpus.sh TARGET [MILLISECONDS]
# A session started from it (FUZZ_CORPUS=build/fuzz/corpus-quick/TARGET scripts/fuzz.sh ...)
# spends its time on mutations of quick inputs; a target whose corpus has grown inputs of
# seconds (whole drawings merged or painted under the sanitizers) runs several times as many
# executions. The inputs it finds stay in the quick folder: copy them back with
# `cp -n build/fuzz/corpus-quick/TARGET/* build/fuzz/corpus/TARGET/`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz-quick-corpus.sh TARGET [MILLISECONDS]}"
limit="${2:-300}"
program="$root/build/fuzz/fuzz/fuzz_$target"
from="$root/build/fuzz/corpus/$target"
to="$root/build/fuzz/corpus-quick/$target"
[ -x "$program" ] || { echo "no fuzz program $program (run scripts/fuzz.sh $target 1 first)" >&2; exit 2; }
[ -d "$from" ] || { echo "no corpus $from" >&2; exit 2; }
mkdir -p "$to"
export program limit to
find "$from" -maxdepth 1 -type f -print0 | xargs -0 -P "$(nproc)" -n 1 bash -c '
    start=$(date +%s%N)
    timeout 60 "$program" -runs=1 "$1" > /dev/null 2>&1 || true
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$ms" -le "$limit" ] && ln -f "$1" "$to/"
    true' timing
echo "$(find "$to" -maxdepth 1 -type f | wc -l) of $(find "$from" -maxdepth 1 -type f | wc -l) inputs within $limit ms in $to"
