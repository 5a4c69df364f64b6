#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`: clang, address and undefined-behaviour sanitizers)
# and runs every target for SECONDS (default 60), all at once. Each starts from the committed
# seeds (fuzz/corpus/TARGET), the past findings (fuzz/findings/TARGET) and the shipped content it
# reads; what it learns stays in build/fuzz/run/corpus/TARGET for the next run.
# Exits 1 when any target finds a crash, an abort, a sanitizer report, a hang or runaway memory;
# the input is kept in build/fuzz/run/findings/TARGET/ and the end of the report is printed.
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
declare -A pids=()
for target in tables localization scene settings savestore csv commandline; do
  mkdir -p "$work/corpus/$target" "$work/findings/$target" "$work/logs"
  seeds=()
  for dir in "fuzz/corpus/$target" "fuzz/findings/$target" "${assets[$target]:-}"; do
    [ -n "$dir" ] && [ -d "$dir" ] && seeds+=("$dir")
  done
  dict=()
  case "$target" in tables | csv) dict=(-dict=fuzz/tables.dict) ;; esac
  "$bin/fuzz_$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/findings/$target/" \
    "$work/corpus/$target" "${seeds[@]}" >"$work/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${!pids[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz $target: nothing found in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/logs/$target.log" | grep -o '[0-9]*$' || echo '?') inputs)"
  else
    failed=1
    echo "fuzz $target: FINDING (input kept in $work/findings/$target/; log $work/logs/$target.log)"
    grep -E 'ERROR|SUMMARY|runtime error|uncaught|Test unit written' "$work/logs/$target.log" | head -8 || tail -20 "$work/logs/$target.log"
  fi
done
exit "$failed"
