#!/usr/bin/env bash
# Checks every C++ file of the repository against .clang-format (clang-format-14); with --fix it
# reformats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${files[@]}"
    exit 0
fi
if ! clang-format-14 --dry-run --Werror "${files[@]}"; then
    echo "Files above differ from .clang-format; run tools/format-check.sh --fix." >&2
    exit 1
fi
