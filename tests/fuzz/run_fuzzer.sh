#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a scratch copy of its seed corpus.
#   run_fuzzer.sh FUZZER SEED_DIR WORK_DIR SECONDS [LIBFUZZER_FLAG...]
# WORK_DIR is emptied first; it keeps the grown corpus, the log and, after a failure,
# the input that caused it (replay it with: FUZZER WORK_DIR/artifacts/<file>).
# Exits non-zero on a crash, a leak, an input slower than 5 seconds or any sanitizer
# report.
set -euo pipefail

fuzzer=$1 seeds=$2 work=$3 seconds=$4
shift 4
name=$(basename "$fuzzer")

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$seeds"/* "$work/corpus/"

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" >"$work/fuzz.log" 2>&1 || status=$?

if [ "$status" -ne 0 ] || grep -q 'ERROR: \|runtime error:\|SUMMARY: ' "$work/fuzz.log"; then
    echo "$name FAILED (exit status $status); the end of its log ($work/fuzz.log):"
    tail -n 60 "$work/fuzz.log"
    ls "$work/artifacts"/* 2>/dev/null | sed 's/^/failing input: /'
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log")
echo "$name: $runs runs in ${seconds}s, corpus of $(ls "$work/corpus" | wc -l) inputs, no fault"
