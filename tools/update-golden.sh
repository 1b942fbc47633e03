#!/usr/bin/env bash
# Writes the golden files of tests/cli/golden/ anew from the built program: for every sample
# document the build stages (program/UserFile/食谱范例/<folder>/<document>.Uca) the output of
# `nuca-cli analyze <document> --json` as <folder>/<document>.json, and the text of the reports
# in tests/cli/golden-reports/ (written by the report tests of test_cli when NUCA_UPDATE_GOLDEN is
# set). Run it after a change that is meant to change the analysis or a report, and look at
# `git diff tests/cli/golden tests/cli/golden-reports` before committing.
#
#     tools/update-golden.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target nuca-cli program_data sample_documents test_cli >/dev/null

program="$(cd "$build/program" && pwd)"
samples="$program/UserFile/食谱范例"
golden="tests/cli/golden"

# Documents that are gone leave no golden file behind.
find "$golden" -name '*.json' -delete 2>/dev/null || true
count=0
while IFS= read -r -d '' document; do
    relative="${document#"$samples"/}"
    target="$golden/${relative%.Uca}.json"
    mkdir -p "$(dirname "$target")"
    "$program/nuca-cli" analyze "$document" --json --program "$program" >"$target"
    count=$((count + 1))
done < <(find "$samples" -name '*.Uca' -print0 | sort -z)
find "$golden" -mindepth 1 -type d -empty -delete
echo "$count golden files in $golden"

NUCA_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/tests/cli/test_cli" \
    --gtest_filter='*ReportCli.*Golden*' >/dev/null
echo "report texts in tests/cli/golden-reports"
