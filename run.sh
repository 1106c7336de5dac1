#!/usr/bin/env bash
# Installs what is missing, builds the suite, installs it under build/install, fills the shared
# data folder with the default settings it lacks, and starts Lumora with the given arguments.
set -euo pipefail

root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
mkdir -p build

scripts/install-deps.sh
scripts/build.sh release

prefix="$root/build/install"
cmake --install build/release --prefix "$prefix" > build/install.log

# The shared data folder, as the programs resolve it; defaults never overwrite a user's files.
documents="${QXPATH_COMMON_DOCUMENTS:-${XDG_DATA_HOME:-$HOME/.local/share}}"
shared="$documents/Veltris Software/QX Path"
mkdir -p "$shared/Temp"
chmod 700 "$shared"
if [ -d data/shared ]; then
    cp -R -n data/shared/. "$shared/"
fi

if [ -x "$prefix/bin/lumora" ]; then
    exec "$prefix/bin/lumora" "$@"
fi

echo
echo "Lumora, the main program, is not built yet: its main window does not exist so far."
built=$(find "$prefix/bin" "$prefix/lib" -maxdepth 1 -type f 2>/dev/null | sed "s|$prefix/||" | sort || true)
if [ -n "$built" ]; then
    echo "Installed under $prefix:"
    echo "$built" | sed 's/^/  /'
else
    echo "No program or library of the suite is built yet; the libraries and their tests are"
    echo "what exists (run ./test.sh)."
fi
echo "Shared data folder: $shared"
