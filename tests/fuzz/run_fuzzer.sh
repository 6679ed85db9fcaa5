#!/bin/sh
# Fuzzes one target: new inputs go to FOUND (in the build tree), the seeds and
# reproducers after it are read but never written. Extra libFuzzer options may
# come in FUZZ_OPTIONS (for example "-jobs=4 -workers=4").
# usage: run_fuzzer.sh FOUND PROGRAM SECONDS INPUT_FOLDER...
set -eu
found=$1 program=$2 seconds=$3
shift 3
mkdir -p "$found"
# shellcheck disable=SC2086
exec "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$found-" ${FUZZ_OPTIONS:-} "$found" "$@"
