#!/usr/bin/env bash
# Sets up the machine, builds everything with the ci preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci "$@"
