#!/usr/bin/env bash
# Fuzzes the readers with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh list                 the targets
#   scripts/fuzz.sh TARGET [SECONDS]     one target, 600 s by default
#   scripts/fuzz.sh all [SECONDS]        every target in turn
# FUZZ_JOBS sets the number of worker processes (the machine's cores by default); FUZZ_FLAGS
# adds libFuzzer flags, which win over the defaults below. FUZZ_MODE=parallel runs the workers
# in-process side by side (-jobs/-workers) instead of libFuzzer's fork mode, which hands each short
# job a sample of the corpus to run first and so spends most of its time on a large corpus's slow
# inputs; FUZZ_CORPUS names the folder a session starts from and adds to (build/fuzz/corpus/TARGET
# by default; scripts/fuzz-quick-corpus.sh makes one of the inputs that run fast).
# Builds with clang into build/fuzz (installing clang when missing). Each target grows its own
# corpus in build/fuzz/corpus/TARGET, seeded from fuzz/TARGET/corpus; inputs that crash, leak or
# hang are kept in fuzz/findings/TARGET. A finding, once mended, belongs in
# fuzz/TARGET/reproducers, which ./test.sh replays on every run.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

targets() {
    sed -n 's/^qx_add_fuzz_target(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt
}

if [ "${1:-}" = "" ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
if [ "$1" = "list" ]; then
    targets
    exit 0
fi

need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" \
    || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
    run_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
    export DEBIAN_FRONTEND=noninteractive
    run_root apt-get update -qq
    run_root apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
scripts/install-deps.sh

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
mkdir -p build
# Optimised with debug information: the sanitizers still catch every fault, and the readers run
# many times faster than in a Debug build, so a campaign reaches far more inputs.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQX_SANITIZE=ON -DQX_FUZZ=ON -DQX_WERROR=OFF -DQX_BUILD_BENCHMARKS=OFF \
    > build/configure-fuzz.log 2>&1 || { cat build/configure-fuzz.log; exit 1; }

seconds="${2:-600}"
if [ "$1" = "all" ]; then
    chosen=$(targets)
else
    targets | grep -qx "$1" || { echo "no fuzz target '$1' (scripts/fuzz.sh list)" >&2; exit 2; }
    chosen="$1"
fi

# The longest input each target is given: a little more than its format needs to reach every
# record kind, since a run costs in proportion to its input and mutated inputs grow to the limit.
# Longer seeds are cut there when they are read.
max_len() {
    case "$1" in
        calibration_table|machine_replies|snapshot_answer|post_info_file|machine_run_state|\
        region_stream|ini_file|caption_file|gerber_table|engine_messages|custom_apertures)
            echo 1024 ;;
        condition_file|machine_tool_file|condition_reader|machine_tool_reader|drill_lists|\
        document_file|trace_file|\
        file_kind|gerber_interpreter|dos_board_data)
            echo 2048 ;;
        engine_gerber|engine_gerber_small|engine_outline|engine_outline_small|aperture_lists|nc_drill|project_file|\
        definition_files|ellipse_search)
            echo 4096 ;;
        gerber_reader|aperture_files|dos_condition_table)
            echo 8192 ;;
        *)
            echo 16384 ;; # dxf_reader, tracepad_import: drawings and board containers
    esac
}

jobs="${FUZZ_JOBS:-$(nproc)}"
# The fork mode hands each worker its inputs through temporary files: keep them in memory, in a
# folder of this run's own that goes when the run ends (memory left in /dev/shm is lost to
# every later build and test until the machine restarts).
if [ -d /dev/shm ]; then
    TMPDIR="$(mktemp -d /dev/shm/qx-fuzz.XXXXXX)"
    export TMPDIR
    trap 'rm -rf "$TMPDIR"' EXIT
    trap 'exit 130' INT TERM
fi
status=0
for target in $chosen; do
    cmake --build build/fuzz --target "fuzz_$target" --parallel "$jobs"
    corpus="$(realpath -m "${FUZZ_CORPUS:-build/fuzz/corpus/$target}")"
    findings="fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    seeds=()
    for kind in corpus reproducers; do
        [ -d "fuzz/$target/$kind" ] && seeds+=("fuzz/$target/$kind")
    done
    echo "== fuzzing $target for $seconds s on $jobs workers"
    limits=(-timeout=30 -entropic=0 -rss_limit_mb=2048 -max_len="$(max_len "$target")")
    if [ "${FUZZ_MODE:-fork}" = "parallel" ]; then
        # Each worker runs the whole corpus once and then mutates on its own, reading what the
        # others add; a worker that stops at a finding is replaced by a new job. The workers'
        # logs stay in a folder of the session, and their executions are summed at the end.
        logs="build/fuzz/logs/$target-$(date +%Y%m%d-%H%M%S)"
        mkdir -p "$logs"
        # The session is a process group of its own, so that its end stops every worker.
        setsid bash -c 'cd "$1" && shift && exec "$@"' session "$logs" \
            "$root/build/fuzz/fuzz/fuzz_$target" -jobs=$((jobs * 100)) -workers="$jobs" \
            -max_total_time="$seconds" "${limits[@]}" ${FUZZ_FLAGS:-} \
            -artifact_prefix="$root/$findings/" "$corpus" "${seeds[@]/#/$root/}" &
        session=$!
        sleep "$seconds" || true
        kill -TERM -- "-$session" 2>/dev/null || true
        wait "$session" 2>/dev/null || true
        executions=0
        for log in "$logs"/fuzz-*.log; do
            n=$(grep -a '^#[0-9]' "$log" | tail -1 | sed 's/^#\([0-9]*\).*/\1/')
            executions=$((executions + ${n:-0}))
        done
        echo "== $target: $executions executions in $logs"
    # -fork runs the workers as separate processes and goes on after a finding. The entropic
    # input schedule is off: with the readers' large corpora it cost most of each worker's time.
    elif ! (cd build/fuzz && ./fuzz/"fuzz_$target" -fork="$jobs" -ignore_crashes=1 \
            -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" "${limits[@]}" \
            ${FUZZ_FLAGS:-} -artifact_prefix="$root/$findings/" \
            "$corpus" "${seeds[@]/#/$root/}"); then
        status=1
    fi
    found=$(find "$findings" -type f | wc -l)
    echo "== $target: $found finding(s) kept in $findings"
    [ "$found" -eq 0 ] || status=1
done
exit $status
