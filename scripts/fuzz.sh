#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`: clang, address and undefined-behaviour sanitizers)
# and runs every target for SECONDS (default 60), all at once. Each starts from the committed
# seeds (fuzz/corpus/TARGET), the past findings (fuzz/findings/TARGET) and the shipped content it
# reads; what it learns stays in build/fuzz/run/corpus/TARGET for the next run.
# A target starts again after a finding, so one run collects several. Exits 1 when any target found
# a crash, an abort, a sanitizer report, a hang or runaway memory; the inputs are kept in
# build/fuzz/run/findings/TARGET/ (emptied at the start) and the first reports are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"

bin=build/fuzz/fuzz
work=build/fuzz/run
# Singletons live for the process; leaks at exit are not findings.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

declare -A assets=([tables]=assets/DataTable [localization]=assets/Localization [scene]=assets/Scene)
# Runs one target until its time is up, starting it again after each finding (at most 20).
fuzz_one() {
  local target=$1 end=$((SECONDS + seconds)) findings=0 dir seeds=() dict=()
  for dir in "fuzz/corpus/$target" "fuzz/findings/$target" "${assets[$target]:-}"; do
    [ -n "$dir" ] && [ -d "$dir" ] && seeds+=("$dir")
  done
  case "$target" in tables | csv) dict=(-dict=fuzz/tables.dict) ;; esac
  while [ $((end - SECONDS)) -gt 0 ] && [ "$findings" -lt 20 ]; do
    if "$bin/fuzz_$target" "${dict[@]}" -max_total_time=$((end - SECONDS)) -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/findings/$target/" \
      "$work/corpus/$target" "${seeds[@]}" >>"$work/logs/$target.log" 2>&1; then
      break
    fi
    findings=$((findings + 1))
  done
}

declare -A pids=()
mkdir -p "$work/logs"
for target in tables localization scene settings savestore csv commandline; do
  rm -rf "$work/findings/$target" "$work/logs/$target.log"
  mkdir -p "$work/corpus/$target" "$work/findings/$target"
  fuzz_one "$target" &
  pids[$target]=$!
done

failed=0
for target in $(printf '%s\n' "${!pids[@]}" | sort); do
  wait "${pids[$target]}"
  found=$(find "$work/findings/$target" -type f | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/logs/$target.log" | awk '{ n += $2 } END { print n + 0 }')
  if [ "$found" -eq 0 ]; then
    echo "fuzz $target: nothing found in ${seconds}s (${runs} inputs)"
  else
    failed=1
    echo "fuzz $target: $found FINDINGS in ${seconds}s (kept in $work/findings/$target/, log $work/logs/$target.log)"
    grep -E -m 6 'what\(\)|ERROR: |SUMMARY|runtime error' "$work/logs/$target.log" || tail -n 20 "$work/logs/$target.log"
  fi
done
exit "$failed"
