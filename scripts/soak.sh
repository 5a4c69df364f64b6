#!/usr/bin/env bash
# The bot through many stages and seeds under the address/undefined-behaviour sanitizer build,
# every run on one shared save:
#   scripts/soak.sh [RUNS] [SEED]      (default 20 runs)
# Runs go round eight slots of stages (1, 6, ... 36, one higher on each round) with seed SEED + i.
# Fails on a sanitizer report, a crash or
# a non-zero exit, a hang (no end within SOAK_TIMEOUT seconds, default 1800: a long stage under the
# sanitizers on a busy machine takes minutes), a run without its
# RESULT line, a saved wallet that moved by anything but the run's payout (a bot run buys
# nothing), or memory that grows from run to run: a run's peak RSS may not exceed that of the
# first run of the same slot by more than a quarter plus 32 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
seed=${2:-1}
limit=${SOAK_TIMEOUT:-1800}
if ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 1 ] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/soak.sh [RUNS] [SEED]" >&2
  exit 2
fi
. scripts/lib/game.sh
wm_game asan "${SOAK_BUILD_JOBS:-8}"
wm_scratch soak
save=$work/save.db
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

fail() {
  echo "soak: run $run (stage $stage, seed $runseed): $1" >&2
  [ -f "$work/err" ] && grep -E -m 12 'ERROR|SUMMARY|runtime error|#[0-9] ' "$work/err" >&2 || true
  exit 1
}
field() { sed -n "s/.*\"$1\":\\([-0-9]*\\).*/\\1/p" <<<"$2"; }
wallet() { "$game" --headless --store-state --save "$save" 2>/dev/null | sed -n 's/^STATE //p'; }
declare -A baseline=()

for ((run = 1; run <= runs; run++)); do
  slot=$(((run - 1) % 8))
  stage=$((1 + slot * 5 + ((run - 1) / 8) % 5))
  runseed=$((seed + run))
  before=$(wallet)
  status=0
  timeout "$limit" /usr/bin/time -f 'MAXRSS %M' -o "$work/rss" \
    "$game" --headless --run --autopilot --stage "$stage" --seed "$runseed" --save "$save" \
    >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 124 ] && fail "no end within ${limit}s"
  grep -q -E 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error' "$work/err" &&
    fail "sanitizer report"
  [ "$status" -eq 0 ] || fail "exit status $status"
  result=$(grep -m1 '^RESULT ' "$work/out") || fail "no RESULT line"
  after=$(wallet)
  for purse in gold dia; do
    was=$(field "$purse" "$before")
    now=$(field "$purse" "$after")
    paid=$(field "$purse" "$result")
    expected=$((was + paid > 2147483647 ? 2147483647 : was + paid))
    [ "$now" -eq "$expected" ] || fail "the saved $purse went from $was to $now, with a payout of $paid"
  done
  rss=$(sed -n 's/^MAXRSS //p' "$work/rss")
  first=${baseline[$slot]:-}
  if [ -z "$first" ]; then
    baseline[$slot]=$rss
  elif [ "$rss" -gt $((first + first / 4 + 32768)) ]; then
    fail "peak memory ${rss} kB against ${first} kB on the first run of this slot"
  fi
  echo "soak: run $run stage $stage seed $runseed: ${rss} kB, $(field gold "$result") gold, $(field dia "$result") dia"
done
echo "soak: $runs runs clean; the wallet moved by the payouts only and memory stayed flat"
