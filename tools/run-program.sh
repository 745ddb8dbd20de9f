#!/usr/bin/env bash
# Sets up the machine, builds everything with the ci preset and starts the accounting program: on the
# files given, or else on the demo books (made once from the French model into build/ci/demo).
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset ci
cmake --build --preset ci
if [ "$#" -eq 0 ]; then
    exec build/ci/bin/vedrin32 "$(build/ci/bin/vedrin_demo_books "$PWD/build/ci/bin/Models" "$PWD/build/ci/demo")"
fi
# The program changes its working folder at start: files given relative to the caller's folder are
# passed with their full path; switches stay as they are.
files=()
for arg in "$@"; do
    case "$arg" in
        /* | -* ) files+=("$arg") ;;
        * ) files+=("$caller/$arg") ;;
    esac
done
exec build/ci/bin/vedrin32 "${files[@]}"
