#!/usr/bin/env bash
# The bot through many stages and seeds under the address/undefined-behaviour sanitizer build:
#   scripts/soak.sh [RUNS] [SEED]      (default 20 runs)
# Run i plays stage 1 + 5 * ((i - 1) % 8) + ((i - 1) / 8) % 5 (eight slots over stages 1 to 40,
# one higher on each round) with seed SEED + i.
# The runs are split into SOAK_JOBS shards played side by side (default: half the cores, at most 8),
# each a block of consecutive runs on its own save, so every shard is a career of its own over all
# the slots. Each shard fails on a sanitizer report, a crash or a non-zero exit, a hang, a run
# without its RESULT line, a saved wallet that moved by anything but the run's payout (a bot run
# buys nothing), or memory that grows from run to run: a run's peak RSS may not exceed that of the
# shard's first run of the same slot by more than a quarter plus 32 MB.
# A hang is a run without an end within SOAK_TIMEOUT + SOAK_STAGE_TIMEOUT * stage seconds (default
# 600 + 45 per stage): a late stage under the sanitizers on a busy machine is slow, not stuck.
# The first failing shard stops the others.
set -euo pipefail
# Read whole before it runs: a checkout or an edit during a long soak cannot change it.
{
cd "$(dirname "$0")/.."
runs=${1:-20}
seed=${2:-1}
base_limit=${SOAK_TIMEOUT:-600}
stage_limit=${SOAK_STAGE_TIMEOUT:-45}
cores=$(nproc)
jobs=${SOAK_JOBS:-$((cores / 2 > 8 ? 8 : cores / 2 < 1 ? 1 : cores / 2))}
for number in "$runs" "$seed" "$jobs" "$base_limit" "$stage_limit"; do
  if ! [[ "$number" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/soak.sh [RUNS] [SEED]  (SOAK_JOBS, SOAK_TIMEOUT, SOAK_STAGE_TIMEOUT: whole numbers)" >&2
    exit 2
  fi
done
if [ "$runs" -lt 1 ] || [ "$jobs" -lt 1 ]; then
  echo "usage: scripts/soak.sh [RUNS] [SEED]  (at least one run and one job)" >&2
  exit 2
fi
[ "$jobs" -gt "$runs" ] && jobs=$runs
. scripts/lib/game.sh
wm_game asan "${SOAK_BUILD_JOBS:-8}"
wm_scratch soak
wm_snapshot
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

field() { sed -n "s/.*\"$1\":\\([-0-9.]*\\).*/\\1/p" <<<"$2"; }

# Plays runs FIRST..LAST on the shard's own save; one line per run on stdout.
shard() {
  local dir=$1 first=$2 last=$3
  local save=$dir/save.db run slot stage runseed before after result status rss limit start seconds
  local -A baseline=()
  fail() {
    echo "soak: run $run (stage $stage, seed $runseed): $1" >&2
    [ -f "$dir/err" ] && grep -E -m 12 'ERROR|SUMMARY|runtime error|#[0-9] ' "$dir/err" >&2 || true
    exit 1
  }
  wallet() { "$game" --headless --store-state --save "$save" 2>/dev/null | sed -n 's/^STATE //p'; }
  for ((run = first; run <= last; run++)); do
    slot=$(((run - 1) % 8))
    stage=$((1 + slot * 5 + ((run - 1) / 8) % 5))
    runseed=$((seed + run))
    limit=$((base_limit + stage_limit * stage))
    before=$(wallet)
    [ -n "$before" ] || fail "the save does not open before the run"
    status=0
    start=$(date +%s)
    timeout "$limit" /usr/bin/time -f 'MAXRSS %M' -o "$dir/rss" \
      "$game" --headless --run --autopilot --stage "$stage" --seed "$runseed" --save "$save" \
      >"$dir/out" 2>"$dir/err" || status=$?
    seconds=$(($(date +%s) - start))
    [ "$status" -eq 124 ] && fail "no end within ${limit}s"
    grep -q -E 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error' "$dir/err" &&
      fail "sanitizer report"
    [ "$status" -eq 0 ] || fail "exit status $status"
    result=$(grep -m1 '^RESULT ' "$dir/out") || fail "no RESULT line"
    after=$(wallet)
    for purse in gold dia; do
      was=$(field "$purse" "$before")
      now=$(field "$purse" "$after")
      paid=$(field "$purse" "$result")
      expected=$((was + paid > 2147483647 ? 2147483647 : was + paid))
      [ "$now" -eq "$expected" ] || fail "the saved $purse went from $was to $now, with a payout of $paid"
    done
    rss=$(sed -n 's/^MAXRSS //p' "$dir/rss")
    if [ -z "${baseline[$slot]:-}" ]; then
      baseline[$slot]=$rss
    elif [ "$rss" -gt $((baseline[$slot] + baseline[$slot] / 4 + 32768)) ]; then
      fail "peak memory ${rss} kB against ${baseline[$slot]} kB on the shard's first run of this slot"
    fi
    echo "soak: run $run stage $stage seed $runseed: ${seconds} s, ${rss} kB, $(field gold "$result") gold, $(field dia "$result") dia" >&3
    # Fields for the summary: run stage seed seconds limit kB gold dia clear simSeconds.
    echo "RUN $run $stage $runseed $seconds $limit $rss $(field gold "$result") $(field dia "$result")" \
      "$(sed -n 's/.*"isClear":\([a-z]*\).*/\1/p' <<<"$result") $(field simSeconds "$result")"
  done
}

declare -A shard_of=()
per=$(((runs + jobs - 1) / jobs))
jobs=$(((runs + per - 1) / per))
echo "soak: $runs runs in $jobs shards, seed $seed, sanitizer build of $(git rev-parse --short HEAD 2>/dev/null || echo 'this tree')"
for ((k = 0; k < jobs; k++)); do
  first=$((k * per + 1))
  last=$(((k + 1) * per < runs ? (k + 1) * per : runs))
  [ "$first" -le "$last" ] || continue
  mkdir -p "$work/$k"
  shard "$work/$k" "$first" "$last" 3>&1 >"$work/$k/runs" 2>"$work/$k/fail" &
  shard_of[$!]=$k
done

# A shard, then what it started (timeout, time, the game), by process id.
kill_tree() {
  local child
  kill -STOP "$1" 2>/dev/null || return 0
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill -KILL "$1" 2>/dev/null || true
}

failed=""
while [ "${#shard_of[@]}" -gt 0 ]; do
  status=0
  wait -n -p done_pid "${!shard_of[@]}" || status=$?
  k=${shard_of[$done_pid]}
  unset "shard_of[$done_pid]"
  if [ "$status" -ne 0 ]; then
    failed=$k
    cat "$work/$k/fail" >&2
    # The first failure ends the soak: the other shards (started above) are stopped.
    for pid in "${!shard_of[@]}"; do kill_tree "$pid"; done
    wait 2>/dev/null || true
    break
  fi
done
[ -z "$failed" ] || exit 1

cat "$work"/*/runs | awk -v runs="$runs" -v jobs="$jobs" '
  { n++; clear += ($10 == "true"); gold += $8; dia += $9
    if (!lo || $3 < lo) lo = $3; if ($3 > hi) hi = $3
    if ($5 > slow) { slow = $5; slowstage = $3; slowlimit = $6 }
    if (!rmin || $7 < rmin) rmin = $7; if ($7 > rmax) rmax = $7 }
  END {
    if (n != runs) { printf "soak: only %d of %d runs reported\n", n, runs; exit 1 }
    printf "soak: %d runs in %d shards, stages %d to %d, %d cleared; paid %d gold and %d dia\n", n, jobs, lo, hi, clear, gold, dia
    printf "soak: slowest run %d s (stage %d, limit %d s); peak memory %d to %d kB\n", slow, slowstage, slowlimit, rmin, rmax
  }' || exit 1
echo "soak: $runs runs clean; the wallet moved by the payouts only and memory stayed flat"
exit
}
