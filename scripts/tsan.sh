#!/bin/sh
# Builds the tests of the file list's model, its walker and the drive search's progress with
# ThreadSanitizer in their own folder and runs them; any report fails the run.
# Usage: scripts/tsan.sh [build folder]   (default build-tsan; uses at most 6 cores)
# SPDX-License-Identifier: MIT
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-tsan"}
tests="tst_foldermodel tst_dirwalker tst_filelist tst_srchall"
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPXCLOCK_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j"$jobs" --target $tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
for test in $tests; do
    echo "== $test"
    "$build/tests/$test" -silent
done
echo "ThreadSanitizer: no reports"
