#!/usr/bin/env bash
# Runs one libFuzzer harness of the fuzz preset: tools/fuzz.sh <harness> [seconds] [jobs]
# The corpus grows in build/fuzz/corpus/<harness> (seeded from fuzz/corpus/<name> when the project
# has seeds); a fault leaves its reproducer in build/fuzz/artifacts/<harness>/ and ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
harness=${1:?usage: tools/fuzz.sh <harness> [seconds] [jobs]}
seconds=${2:-180}
jobs=${3:-1}
build=build/fuzz
if [ ! -d "$build" ]; then
    cmake --preset fuzz >/dev/null
fi
cmake --build "$build" --target "$harness" >/dev/null
corpus="$build/corpus/$harness"
artifacts="$build/artifacts/$harness"
mkdir -p "$corpus" "$artifacts"
case "$harness" in
    accounting_open_fuzz) seeds=fuzz/corpus/accounting_reader ;;
    ws_json_reader_fuzz) seeds=fuzz/corpus/ws_json ;;
    *) seeds="fuzz/corpus/${harness%_fuzz}" ;;
esac
[ -d "$seeds" ] || seeds=""
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
cd "$artifacts"
exec "../../bin/$harness" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
    -print_final_stats=1 -artifact_prefix=./ "../../corpus/$harness" ${seeds:+"$OLDPWD/$seeds"}
