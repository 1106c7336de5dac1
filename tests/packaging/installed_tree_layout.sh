#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a plain `cmake --install` does, and checks what a
# desktop and a package take from it: every program with its manual page in English and
# Japanese (gzip -9n, rendered by man without a warning, naming every option that the program's
# --help lists), the menu programs' entries (desktop-file-validate clean, their Exec and Icon
# installed) and icons, the MIME types (well-formed, and taken by update-mime-database without a
# word), the engine and the plug-ins in the private library folder without execute bits, and
# the copyright and changelog of the package. A tool that is missing skips the test (77).
#   installed_tree_layout.sh BUILD-DIR VERSION LIB-DIR (the library folder below the prefix)
set -uo pipefail

build="$1"
version="$2"
libraries="$3"
menu_programs=(lumora tarsis oculon drvsetup)
programs=("${menu_programs[@]}" qxpath-machine-sim qxpath-grbl-sim qxpath-cam)
plugins=(auxdev.so auxtest.so)
icon_files=(scalable/apps/%s.svg 48x48/apps/%s.png 256x256/apps/%s.png)

for tool in desktop-file-validate xmllint update-mime-database man gzip readelf; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    exit 1
fi

status=0
fail() {
    echo "FAILED: $*"
    status=1
}
need_file() {
    [ -f "$prefix/$1" ] || fail "$1 is not installed"
}

# A file compressed as Debian keeps it: gzip -9n stores neither the source's name nor its time,
# so the header's flags and time are zero.
check_compressed() {
    gzip -t "$prefix/$1" || fail "$1 is no gzip file"
    [ "$(od -An -tx1 -N8 "$prefix/$1" | tr -d ' \n')" = 1f8b080000000000 ] ||
        fail "$1 keeps a name or a time stamp (gzip -9n)"
}

# The options a program's help lists, one a line ("--pictures").
help_options() {
    env -u DISPLAY QT_QPA_PLATFORM=offscreen LC_ALL="$2" "$prefix/bin/$1" --help |
        sed -n 's/^  \(--[a-z-]*\).*/\1/p'
}

# A page renders without a warning and names every option of the program's help.
check_manual_page() {
    local program="$1" page="$2" locale="$3" rendered
    need_file "$page"
    [ -f "$prefix/$page" ] || return
    check_compressed "$page"
    # Bold and underlined words come as overstrikes; the text alone is compared.
    rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$prefix/$page" \
        2> "$work/warnings" | sed 's/.\x08//g')"
    # groff 1.22 cannot break Japanese lines, which have no blanks; it says so for ja pages.
    grep -v "can't break line" "$work/warnings" > "$work/real-warnings"
    [ ! -s "$work/real-warnings" ] || fail "$page: $(cat "$work/real-warnings")"
    local options
    options="$(help_options "$program" "$locale")" || fail "$program --help failed"
    [ -n "$options" ] || fail "$program --help lists no option"
    while read -r option; do
        [ -z "$option" ] && continue
        grep -q -- "$option" <<< "$rendered" || fail "$page does not describe $option"
    done <<< "$options"
}

for program in "${programs[@]}"; do
    need_file "bin/$program"
    answer="$(env -u DISPLAY QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" --version)"
    [ "$answer" = "$program (QX Path) $version" ] || fail "$program --version says \"$answer\""
    check_manual_page "$program" "share/man/man1/$program.1.gz" C
    check_manual_page "$program" "share/man/ja/man1/$program.1.gz" ja_JP.UTF-8
done

for program in "${menu_programs[@]}"; do
    entry="share/applications/qxpath-$program.desktop"
    need_file "$entry"
    [ -f "$prefix/$entry" ] || continue
    report="$(desktop-file-validate "$prefix/$entry" 2>&1)" || true
    [ -z "$report" ] || fail "$entry: $report"
    for key in 'Name\[ja\]' 'Comment\[ja\]'; do
        grep -q "^$key=" "$prefix/$entry" || fail "$entry has no ${key//\\/} line"
    done
    exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/$entry")"
    [ -x "$prefix/bin/$exec_name" ] || fail "$entry starts $exec_name, which is not installed"
    icon="$(sed -n 's/^Icon=//p' "$prefix/$entry")"
    for pattern in "${icon_files[@]}"; do
        # shellcheck disable=SC2059 # the patterns are the format
        need_file "share/icons/hicolor/$(printf "$pattern" "$icon")"
    done
done
grep -q '^Categories=Settings;' "$prefix/share/applications/qxpath-drvsetup.desktop" ||
    fail "drvsetup is not among the settings"

mime="share/mime/packages/qxpath.xml"
need_file "$mime"
if [ -f "$prefix/$mime" ]; then
    xmllint --noout "$prefix/$mime" || fail "$mime is not well-formed"
    mkdir -p "$work/mime/packages"
    cp "$prefix/$mime" "$work/mime/packages/"
    # The folder is named among the data folders, or the tool notes that desktops miss it.
    said="$(XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>&1)"
    [ -z "$said" ] || fail "update-mime-database on $mime: $said"
    grep -q 'application/x-qxpath-document' "$work/mime/magic" ||
        fail "the document type has no magic"
fi

need_file "$libraries/libplexam.so"
for plugin in "${plugins[@]}"; do
    need_file "$libraries/plugins/$plugin"
done
for library in "$prefix/$libraries"/*.so "$prefix/$libraries"/plugins/*.so; do
    [ -e "$library" ] || continue
    [ "$(stat -c %a "$library")" = 644 ] || fail "$library is installed with mode $(stat -c %a "$library")"
done
# Nothing of the suite in the folders the dynamic linker searches.
leftover="$(find "$prefix/lib" -name '*.so*' -not -path "$prefix/$libraries/*")"
[ -z "$leftover" ] || fail "libraries outside the suite's folder: $leftover"
[ -z "$(find "$prefix/share/qxpath" -name '*.so')" ] || fail "libraries among the data"

need_file share/doc/qxpath/copyright
need_file share/doc/qxpath/changelog.gz
[ -f "$prefix/share/doc/qxpath/changelog.gz" ] && check_compressed share/doc/qxpath/changelog.gz
if [ -f "$prefix/share/doc/qxpath/copyright" ]; then
    head -n 1 "$prefix/share/doc/qxpath/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not machine-readable"
fi

[ "$status" -eq 0 ] && echo "the installed tree under $prefix holds every program's files"
exit $status
