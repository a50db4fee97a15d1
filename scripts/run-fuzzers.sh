#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a scratch copy of its seeds,
# as many targets at once as there are cores.
# Usage: run-fuzzers.sh BUILD_DIR [SECONDS]
# Without SECONDS each target runs for the number of seconds in fuzz/<name>.seconds, or 15.
# FUZZ_TOTAL_SECONDS (CI sets it) shrinks those shares in proportion so that all targets
# together take about that many seconds of processor time; each still runs its seeds and
# fuzzes for at least a second.
# The seed is fixed, so a short run retraces the start of a longer one made beforehand:
# what CI fuzzes has been fuzzed, and a finding reproduces on the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
forced=${2:-}
total_budget=${FUZZ_TOTAL_SECONDS:-}

fuzz_one() {
  local target=$1 seconds=$2
  local name=${target##*/fuzz_}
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

share_of() {
  local name=${1##*/fuzz_}
  if [[ -f fuzz/$name.seconds ]]; then cat "fuzz/$name.seconds"; else echo 15; fi
}

targets=()
while IFS= read -r -d '' target; do targets+=("$target"); done \
  < <(find "$build/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable -print0 | sort -z)
((${#targets[@]})) || exit 0

shares_total=0
for target in "${targets[@]}"; do shares_total=$((shares_total + $(share_of "$target"))); done

for target in "${targets[@]}"; do
  seconds=$(share_of "$target")
  if [[ -n $forced ]]; then
    seconds=$forced
  elif [[ -n $total_budget ]]; then
    seconds=$((total_budget * seconds / shares_total))
    ((seconds >= 1)) || seconds=1
  fi
  printf '%s\0%s\0' "$target" "$seconds"
done | xargs -0 -r -n 2 -P "$(nproc)" bash -c 'fuzz_one "$1" "$2"' _ 2>&1
