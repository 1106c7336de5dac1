#!/usr/bin/env bash
# Makes the pictures of the documentation (docs/screenshots): each program's main window and
# one of its dialogs, in English and in Japanese, taken offscreen through the user-interface
# driver from the installed programs of the release build (tests/road/screenshots_test.cpp).
#   scripts/make-screenshots.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
pictures="$root/docs/screenshots"

"$root/scripts/build.sh" release
mkdir -p "$pictures"
export QT_QPA_PLATFORM=offscreen
export QXPATH_SCREENSHOT_DIR="$pictures"
ctest --test-dir "$build" -R '^road\.install$|Screenshots\.' --output-on-failure
echo "The pictures are in $pictures"
