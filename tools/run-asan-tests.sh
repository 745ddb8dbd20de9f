#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs every test under them.
# Slower than the ci run (a Debug build, each test several times slower): not part of .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan
cmake --build --preset asan
# Qt's per-user runtime folder and every test's temporary files stay in the build folder. The
# temporary folder stays open to other users: a test hands a socket in it to a second user.
mkdir -p -m 700 build/asan/runtime
mkdir -p -m 755 build/asan/tmp
export XDG_RUNTIME_DIR="$PWD/build/asan/runtime" TMPDIR="$PWD/build/asan/tmp"
ctest --preset asan -j4 "$@"
