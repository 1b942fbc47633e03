#!/usr/bin/env bash
# Installs what is missing, builds, and starts nuca from the staged program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
exec build/program/nuca "$@"
