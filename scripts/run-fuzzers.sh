#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a scratch copy of its seeds,
# as many targets at once as there are cores.
# Usage: run-fuzzers.sh BUILD_DIR [SECONDS]
# Without SECONDS each target runs for the number of seconds in fuzz/<name>.seconds, or 15.
# The seed is fixed, so a short run retraces the start of a longer one made beforehand:
# what CI fuzzes has been fuzzed, and a finding reproduces on the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
forced=${2:-}

fuzz_one() {
  local target=$1 forced=$2
  local name=${target##*/fuzz_}
  local seconds=15
  [[ -f fuzz/$name.seconds ]] && seconds=$(<"fuzz/$name.seconds")
  [[ -n $forced ]] && seconds=$forced
  local scratch seeds=fuzz/corpus/$name
  scratch=$(mktemp -d)
  [[ -d $seeds ]] || seeds=""
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -seed=1 -print_final_stats=0 \
      "$scratch" $seeds 2>"$scratch.log"; then
    echo "fuzzed $name for ${seconds}s: $(grep -E '^#[0-9]+.*DONE' "$scratch.log" | tail -1)"
    rm -rf "$scratch" "$scratch.log"
  else
    echo "fuzz target $name failed:"
    tail -50 "$scratch.log"
    rm -rf "$scratch" "$scratch.log"
    return 1
  fi
}
export -f fuzz_one

find "$build/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable -print0 | sort -z |
  xargs -0 -r -n 1 -P "$(nproc)" bash -c 'fuzz_one "$2" "$1"' _ "$forced" 2>&1
