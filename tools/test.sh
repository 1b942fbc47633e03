#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests off-screen).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/format-check.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build -j2 --output-on-failure
