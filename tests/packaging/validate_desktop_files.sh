#!/usr/bin/env bash
# Validates the menu entries and the MIME type file of the packaging folder given.
set -euo pipefail
folder="$1"
for tool in desktop-file-validate xmllint; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
status=0
for entry in "$folder"/*.desktop; do
    # The validator prints hints and warnings as well as errors; an entry is clean only when it
    # prints nothing.
    report="$(desktop-file-validate "$entry" 2>&1)" || true
    if [ -n "$report" ]; then
        echo "$report"
        status=1
    fi
done
xmllint --noout "$folder/qxpath-mime.xml" || status=1
for type in document packed-document parts; do
    grep -q "application/x-qxpath-$type" "$folder/qxpath-lumora.desktop" ||
        { echo "qxpath-lumora.desktop does not open application/x-qxpath-$type"; status=1; }
done
exit $status
