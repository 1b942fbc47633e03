#!/usr/bin/env bash
# Builds the programs and the whole test suite with AddressSanitizer (leak detection on) and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test. The first report ends the
# process that made it. Reports of every process, the programs the tests start included, are
# written to files in the report folder this script prints; the run fails when a test fails or
# any report file has something in it.
#
#   tools/sanitize.sh [ctest arguments]     e.g. tools/sanitize.sh -R Documents
#
# NUCA_SANITIZE_DIR names another build folder. Takes long: not part of tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# The compilers' sanitizer run-time libraries (Debian 12, gcc 12).
tools/deps.sh libasan8 libubsan1

build=${NUCA_SANITIZE_DIR:-build-sanitize}
reports="$(pwd)/$build/sanitizer-reports"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=${CC:-gcc} CXX=${CXX:-g++} cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build"

rm -rf "$reports"
mkdir -p "$reports"

# Report files are named after the program and its process id. Full stacks at every allocation
# (slower), so that a leak shows our code also where a system library made the allocation.
export ASAN_OPTIONS="log_path=$reports/asan:log_exe_name=1:detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

status=0
ctest --test-dir "$build" -j2 --output-on-failure "$@" || status=$?

# The start of every report here; the whole reports (leak reports are long) stay in their files.
found=0
for f in "$reports"/asan.* "$reports"/ubsan.*; do
    if [ -s "$f" ]; then
        found=1
        echo "==== $f"
        head -n 40 "$f"
    fi
done
echo "Sanitizer reports: $reports"
if [ "$found" -ne 0 ]; then
    echo "The sanitizers reported faults (see the report files above)." >&2
    status=1
fi
exit "$status"
