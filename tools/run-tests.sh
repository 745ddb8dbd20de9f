#!/usr/bin/env bash
# Sets up the machine, builds everything with the ci preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset ci
cmake --build --preset ci
# Qt keeps its per-user runtime folder here rather than in the shared temporary folder.
mkdir -p -m 700 build/ci/runtime
export XDG_RUNTIME_DIR="$PWD/build/ci/runtime"
ctest --preset ci "$@"
