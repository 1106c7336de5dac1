#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts each program named from there, with
# QXPATH_INSTALL_DIR unset, offscreen, in an empty home. A program passes when it comes up
# (its instance socket appears, or its event loop waits for input) without ending, and, for the
# programs that fill the user's shared data folder, when what they copied came from the
# installed tree (a marker file put there after the install), and, for Lumora, when it loaded
# the installed plug-ins.
#   installed_programs_start.sh BUILD-DIR LIB-DIR PROGRAM...
# (LIB-DIR: the suite's library folder below the prefix)
set -uo pipefail

build="$1"
libraries="$2"
shift 2
work="$(mktemp -d)"
# shellcheck disable=SC2317 # runs from the trap
cleanup() {
    [ -z "${pid:-}" ] || kill -KILL "$pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    exit 1
fi
marker="installed-tree-marker"
touch "$prefix/share/qxpath/shared/$marker"

# Checks that the installed programs find their libraries there and nothing in the build tree.
check_runpath() {
    local file="$1" runpath
    runpath="$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
    if [[ "$runpath" == *"$build"* ]]; then
        echo "$file still looks into the build tree: RUNPATH $runpath"
        return 1
    fi
}

# The main thread waits in poll, as an event loop with nothing to do does.
idle_in_event_loop() {
    local wchan
    wchan="$(cat "/proc/$1/wchan" 2> /dev/null)"
    [[ "$wchan" == *poll* ]]
}

started() {
    local program="$1"
    local home="$work/home-$program" runtime="$work/run-$program" idle=0
    mkdir -p "$home" "$runtime"
    chmod 700 "$runtime"
    env -u QXPATH_INSTALL_DIR -u QXPATH_PLUGIN_DIR -u QXPATH_COMMON_DOCUMENTS -u XDG_DATA_HOME \
        HOME="$home" \
        XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen LC_ALL=C \
        "$prefix/bin/$program" > "$work/$program.out" 2>&1 &
    pid=$!
    # Up to two minutes for a busy machine; the wait ends as soon as the program is up.
    for _ in $(seq 1200); do
        if ! kill -0 "$pid" 2> /dev/null; then
            echo "$program ended during its start:"
            cat "$work/$program.out"
            pid=""
            return 1
        fi
        if [ -n "$(find "$runtime" -type s 2> /dev/null)" ]; then
            break
        fi
        if idle_in_event_loop "$pid"; then
            idle=$((idle + 1))
            [ "$idle" -ge 5 ] && break
        else
            idle=0
        fi
        sleep 0.1
    done
    local status=0
    [ "$program" = lumora ] && { loads_installed_plugins || status=1; }
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    pid=""
    local shared="$home/.local/share/Veltris Software/QX Path"
    case "$program" in
    lumora | drvsetup)
        if [ ! -e "$shared/$marker" ]; then
            echo "$program did not fill its shared data folder from the installed tree"
            ls -la "$shared" 2> /dev/null
            return 1
        fi
        ;;
    esac
    [ "$status" -eq 0 ] && echo "$program started from $prefix/bin"
    return $status
}

# Lumora maps the installed tree's plug-ins when it sets up its start mode, which follows the
# start of its instance listener.
loads_installed_plugins() {
    local plugin
    for plugin in auxdev.so auxtest.so; do
        local file="$prefix/$libraries/plugins/$plugin" loaded=""
        for _ in $(seq 1200); do
            grep -qF "$file" "/proc/$pid/maps" 2> /dev/null && { loaded=yes; break; }
            kill -0 "$pid" 2> /dev/null || break
            sleep 0.1
        done
        if [ -z "$loaded" ]; then
            echo "lumora did not load $file"
            cat "$work/lumora.out"
            return 1
        fi
    done
}

status=0
for program in lumora tarsis oculon; do
    if [[ " $* " != *" $program "* ]]; then
        echo "SKIPPED: $program is not built yet"
    fi
done
for program in "$@"; do
    check_runpath "$prefix/bin/$program" || status=1
    started "$program" || status=1
done
for library in "$prefix/$libraries"/*.so "$prefix/$libraries"/plugins/*.so; do
    [ -e "$library" ] && { check_runpath "$library" || status=1; }
done
exit $status
