#!/usr/bin/env bash
# Renders the PNG icons of the menu entries from their SVG drawings, in the sizes the hicolor
# theme installs (packaging/icons/<size>/). Run it after a drawing changes and commit the PNGs:
# the build installs them as they are and needs no renderer.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
icons="$root/packaging/icons"
if ! command -v rsvg-convert > /dev/null; then
    echo "rsvg-convert is missing: run scripts/install-deps.sh (package librsvg2-bin)" >&2
    exit 1
fi
for size in 48 256; do
    mkdir -p "$icons/$size"
    for drawing in "$icons"/*.svg; do
        name="$(basename "$drawing" .svg)"
        rsvg-convert --width "$size" --height "$size" --output "$icons/$size/$name.png" "$drawing"
    done
done
echo "rendered into $icons/48 and $icons/256"
