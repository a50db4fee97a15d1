#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a scratch copy of its seeds.
# Usage: run-fuzzers.sh BUILD_DIR [SECONDS]
# Without SECONDS each target runs for the number of seconds in fuzz/<name>.seconds, or 15.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
forced=${2:-}
for target in "$build"/fuzz/fuzz_*; do
  [[ -x $target ]] || continue
  name=${target##*/fuzz_}
  seconds=15
  [[ -f fuzz/$name.seconds ]] && seconds=$(<"fuzz/$name.seconds")
  [[ -n $forced ]] && seconds=$forced
  scratch=$(mktemp -d)
  seeds=fuzz/corpus/$name
  [[ -d $seeds ]] || seeds=""
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
    "$scratch" $seeds 2>"$scratch.log" || { tail -50 "$scratch.log"; rm -rf "$scratch" "$scratch.log"; exit 1; }
  grep -E "^#[0-9]+.*DONE" "$scratch.log" || true
  rm -rf "$scratch" "$scratch.log"
done
