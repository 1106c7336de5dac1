#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test: first the optimised build,
# then a Debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail

root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
mkdir -p build

scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== release build"
scripts/build.sh release
echo "== release tests"
ctest --test-dir build/release --parallel "$jobs" --output-on-failure --no-tests=error

echo "== sanitizer build"
scripts/build.sh sanitize
echo "== sanitizer tests"
ctest --test-dir build/sanitize --parallel "$jobs" --output-on-failure --no-tests=error
