#!/usr/bin/env bash
# Builds the Debian package of the suite in build/package and checks what it holds: the
# programs, the plug-ins and libplexam.so that the build made, the install folder's data with
# the driver folders' scripts executable, the menu entries (desktop-file-validate clean), the
# icons, the MIME types, the dependencies that dpkg-shlibdeps found, and no maintainer script
# that reaches into a home folder. Prints the package's path last.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/package"
cd "$root"
scripts/install-deps.sh

# The release build's compile flags, so the compiler cache serves the objects.
scripts/build.sh package

rm -f "$build"/qxpath_*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb="$(find "$build" -maxdepth 1 -name 'qxpath_*.deb' | head -n 1)"
[ -n "$deb" ] || { echo "cpack made no package"; exit 1; }

listing="$(dpkg-deb -c "$deb")"
paths="$(awk '{ print $6 }' <<< "$listing" | sed 's|^\./|/|')"
failures=0
fail() {
    echo "MISSING: $*"
    failures=$((failures + 1))
}
need() {
    grep -qxF "$1" <<< "$paths" || fail "$1"
}

# Programs and plug-ins: each one the build made must be in the package with its menu entry.
for program in lumora tarsis oculon drvsetup; do
    if [ -x "$(find "$build" -type f -name "$program" -perm -u+x -print -quit)" ]; then
        need "/usr/bin/$program"
        if [ "$program" != drvsetup ]; then
            need "/usr/share/applications/qxpath-$program.desktop"
            need "/usr/share/icons/hicolor/scalable/apps/qxpath-$program.svg"
            need "/usr/share/icons/hicolor/48x48/apps/qxpath-$program.png"
            need "/usr/share/icons/hicolor/256x256/apps/qxpath-$program.png"
        fi
    else
        echo "not built yet, so not checked: $program"
    fi
done
need /usr/lib/libplexam.so
if [ -x "$(find "$build" -type f -name qxpath-cam -perm -u+x -print -quit)" ]; then
    need /usr/bin/qxpath-cam
    need /usr/share/man/man1/qxpath-cam.1
    need /usr/share/qxpath/qxpath_cam.cnd
else
    echo "not built yet, so not checked: qxpath-cam"
fi
for plugin in auxdev auxtest; do
    built="$(find "$build" -type f -name "$plugin*.so" -print -quit)"
    if [ -n "$built" ]; then
        need "/usr/lib/$(basename "$built")"
    else
        echo "not built yet, so not checked: plug-in $plugin"
    fi
done
need /usr/share/mime/packages/qxpath.xml
need /usr/share/qxpath/ENG/
need /usr/share/qxpath/JPN/
need /usr/share/qxpath/shared/drvsetup_e.ini
need /usr/share/qxpath/shared/drvsetup_j.ini
need /usr/share/qxpath/shared/DriverX64/install-udev-rule
need /usr/share/qxpath/shared/DriverX86/install-udev-rule
grep -E '^-rwxr-xr-x .*/shared/DriverX64/install-udev-rule$' <<< "$listing" > /dev/null \
    || fail "the install script is not executable"
if grep -v '^\./usr/' <<< "$(awk '{ print $6 }' <<< "$listing")" | grep -vqx '\./'; then
    fail "only /usr in the package; it also holds: $(grep -v '^\./usr/' <<< "$paths" | tr '\n' ' ')"
fi

depends="$(dpkg-deb -f "$deb" Depends)"
[[ "$depends" == *libqt6widgets6* ]] || fail "dpkg-shlibdeps dependencies (Depends: $depends)"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -e "$deb" "$unpacked/control"
for script in preinst postinst prerm postrm; do
    if [ -e "$unpacked/control/$script" ] &&
        grep -Eq 'HOME|/home|/root|~' "$unpacked/control/$script"; then
        fail "a $script that leaves the system folders"
    fi
done
dpkg-deb -x "$deb" "$unpacked/tree"
for entry in "$unpacked"/tree/usr/share/applications/*.desktop; do
    report="$(desktop-file-validate "$entry" 2>&1)" || true
    [ -z "$report" ] || fail "a clean menu entry: $report"
done

if [ "$failures" -ne 0 ]; then
    echo "$deb: $failures check(s) failed"
    exit 1
fi
echo "Depends: $depends"
echo "$(wc -l <<< "$paths") entries checked in"
echo "$deb"
