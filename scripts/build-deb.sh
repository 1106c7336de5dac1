#!/usr/bin/env bash
# Builds the Debian package of the suite in build/package and checks what it holds: every
# program with its manual pages in English and Japanese, the menu entries of Lumora, Tarsis,
# Oculon and drvsetup (desktop-file-validate clean) with their icons, the engine and the
# plug-ins in the private /usr/lib/<triplet>/qxpath, the install folder's data with the driver folders'
# scripts executable, the MIME types, the copyright and changelog, the dependencies that
# dpkg-shlibdeps found, and a maintainer script that only removes on purge the access rule
# drvsetup installs; then lintian, which must report nothing. Prints the package's path last.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/package"
cd "$root"
scripts/install-deps.sh lintian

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
    echo "FAILED: $*"
    failures=$((failures + 1))
}
need() {
    grep -qxF "$1" <<< "$paths" || fail "missing $1"
}

programs=(lumora tarsis oculon drvsetup qxpath-machine-sim qxpath-grbl-sim qxpath-cam)
menu_programs=(lumora tarsis oculon drvsetup)
for program in "${programs[@]}"; do
    need "/usr/bin/$program"
    need "/usr/share/man/man1/$program.1.gz"
    need "/usr/share/man/ja/man1/$program.1.gz"
done
for program in "${menu_programs[@]}"; do
    need "/usr/share/applications/qxpath-$program.desktop"
    need "/usr/share/icons/hicolor/scalable/apps/qxpath-$program.svg"
    need "/usr/share/icons/hicolor/48x48/apps/qxpath-$program.png"
    need "/usr/share/icons/hicolor/256x256/apps/qxpath-$program.png"
done
libraries="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qxpath"
need "$libraries/libplexam.so"
need "$libraries/plugins/auxdev.so"
need "$libraries/plugins/auxtest.so"
need /usr/share/mime/packages/qxpath.xml
need /usr/share/doc/qxpath/copyright
need /usr/share/doc/qxpath/changelog.gz
need /usr/share/qxpath/ENG/
need /usr/share/qxpath/JPN/
need /usr/share/qxpath/qxpath_cam.cnd
need /usr/share/qxpath/shared/drvsetup_e.ini
need /usr/share/qxpath/shared/drvsetup_j.ini
need /usr/share/qxpath/shared/DriverX64/install-udev-rule
need /usr/share/qxpath/shared/DriverX86/install-udev-rule
grep -E '^-rwxr-xr-x .*/shared/DriverX64/install-udev-rule$' <<< "$listing" > /dev/null ||
    fail "the install script is not executable"
if grep -v '^\./usr/' <<< "$(awk '{ print $6 }' <<< "$listing")" | grep -vqx '\./'; then
    fail "only /usr in the package; it also holds: $(grep -v '^/usr/' <<< "$paths" | tr '\n' ' ')"
fi

depends="$(dpkg-deb -f "$deb" Depends)"
[[ "$depends" == *libqt6widgets6* ]] || fail "dpkg-shlibdeps dependencies (Depends: $depends)"
[[ "$depends" == *qt6-translations-l10n* ]] || fail "Qt's Japanese texts (Depends: $depends)"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -e "$deb" "$unpacked/control"
for script in preinst postinst prerm; do
    [ ! -e "$unpacked/control/$script" ] || fail "a $script, which the package does not need"
done
postrm="$unpacked/control/postrm"
if [ -e "$postrm" ]; then
    ! grep -Eq 'HOME|/home|/root|~' "$postrm" || fail "a postrm that leaves the system folders"
    # The rule the install script writes is the rule a purge removes.
    rule="$(sed -n 's/^name=//p' data/shared/DriverX64/install-udev-rule)"
    grep -q "^rule=$rule\$" "$postrm" || fail "the postrm does not remove $rule"
else
    fail "no postrm removes the machine access rule on purge"
fi
dpkg-deb -x "$deb" "$unpacked/tree"
for entry in "$unpacked"/tree/usr/share/applications/*.desktop; do
    report="$(desktop-file-validate "$entry" 2>&1)" || true
    [ -z "$report" ] || fail "a clean menu entry: $report"
done

# lintian at its default profile: no error, no warning, nothing else it shows by default. Run
# as root (a container, CI) it first notes that it would rather not be: that note is no finding.
report="$(lintian "$deb" 2>&1 | grep -vx 'running with root privileges is not recommended!')" || true
[ -z "$report" ] || fail "lintian reports:
$report"

if [ "$failures" -ne 0 ]; then
    echo "$deb: $failures check(s) failed"
    exit 1
fi
echo "Depends: $depends"
echo "$(wc -l <<< "$paths") entries checked in; lintian reports nothing"
echo "$deb"
