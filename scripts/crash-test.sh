#!/usr/bin/env bash
# Kills the game with SIGKILL N times (default 20) at random moments, one save file throughout,
# and after every kill checks that the save opens and holds what it held before the interrupted
# change or what it holds after it, never a mix, and that nothing paid is lost.
#   scripts/crash-test.sh [N] [SEED]
# Two kinds of process are killed, chosen at random:
#  - a bot run (--run --autopilot): its payout, progress and the full save at quit. The run is
#    first played to the end on a copy of the save (runs are deterministic), which gives the
#    state after; once the killed run has printed its RESULT, only that state will do.
#  - the scripted garage (--menu-script): purchases every few frames, then the full save at quit.
#    Its journal says, per purchase, the state before and the state it must leave.
# Uses the release build (built if needed). Exits 1 on the first failure, naming the kill.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-20}
seed=${2:-$(date +%s)}
if ! [[ "$kills" =~ ^[0-9]+$ ]] || [ "$kills" -lt 1 ] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/crash-test.sh [N] [SEED]" >&2
  exit 2
fi
. scripts/lib/game.sh
wm_game release "${CRASH_BUILD_JOBS:-8}"
wm_scratch crash
save=$work/save.db
RANDOM=$((seed % 32768))
echo "crash test: $kills kills, seed $seed"

state() { "$game" --headless --store-state --save "$1" 2>/dev/null | sed -n 's/^STATE //p'; }
fail() {
  echo "crash test: kill $kill ($1): $2" >&2
  cp "$save" "/tmp/wm-crash-failed.db" 2>/dev/null && echo "the save is kept in /tmp/wm-crash-failed.db" >&2
  exit 1
}
now() { date +%s%N; }
# Sleeps a random part of `ns` nanoseconds: half of the time anywhere up to 110 % (so some kills land
# after the end), half of the time in the last tenth, where the payout and the final save are.
sleep_random_part() {
  local from=0 span=1.1
  if [ $((RANDOM % 2)) -eq 0 ]; then from=0.9 span=0.2; fi
  sleep "$(awk -v ns="$1" -v f="$from" -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.3f", ns * (f + s * r / 32767) / 1e9 }')"
}
declare -A seen=()
# Counts where the kills landed, for the summary.
landed() { seen[$1]=$((${seen[$1]:-0} + 1)); }
# Starts the game in the background; kills it after a random part of `ns`; waits.
kill_during() {
  local ns=$1 out=$2
  shift 2
  "$@" >"$out" 2>/dev/null &
  local pid=$!
  sleep_random_part "$ns"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

run_kill() {
  local before after now_state runseed start ns
  before=$(state "$save")
  runseed=$RANDOM
  cp "$save" "$work/ref.db"
  start=$(now)
  if ! timeout 300 "$game" --headless --run --autopilot --seed "$runseed" --save "$work/ref.db" >"$work/ref.out" 2>/dev/null; then
    fail "run" "the uninterrupted run (seed $runseed) failed"
  fi
  ns=$(($(now) - start))
  grep -q '^RESULT ' "$work/ref.out" || fail "run" "the uninterrupted run (seed $runseed) printed no RESULT"
  after=$(state "$work/ref.db")
  kill_during "$ns" "$work/run.out" "$game" --headless --run --autopilot --seed "$runseed" --save "$save"
  now_state=$(state "$save")
  [ -n "$now_state" ] || fail "run" "the save does not open"
  if grep -q '^RESULT ' "$work/run.out"; then
    cmp -s <(grep '^RESULT ' "$work/run.out") <(grep '^RESULT ' "$work/ref.out") ||
      fail "run" "the run (seed $runseed) ended differently from its uninterrupted twin"
    [ "$now_state" = "$after" ] || fail "run" "the RESULT was shown but the save holds $now_state, not the paid $after"
    landed "run, after its result"
  elif [ "$now_state" = "$before" ]; then
    landed "run, before its payout"
  elif [ "$now_state" = "$after" ]; then
    landed "run, paid before its result line"
  else
    fail "run" "the save holds $now_state: neither the state before ($before) nor after ($after) the run"
  fi
}

menu_kill() {
  local journal=$work/journal.txt before now_state frames last
  : >"$journal"
  before=$(state "$save")
  frames=$((100 + RANDOM % 400))
  # About the length of the process: start-up, then a few milliseconds a frame.
  kill_during $((300000000 + frames * 3000000)) "$work/menu.out" "$game" --headless --frames "$frames" --seed "$RANDOM" \
    --menu-script "$journal" --save "$save"
  now_state=$(state "$save")
  [ -n "$now_state" ] || fail "menu" "the save does not open"
  if grep -q 'MENU-SCRIPT MISMATCH' "$work/menu.out"; then
    fail "menu" "a purchase did not reach the save when it was made: $(grep -m1 'MENU-SCRIPT MISMATCH' "$work/menu.out")"
  fi
  last=$(tail -n 1 "$journal")
  case "$last" in
    "")
      [ "$now_state" = "$before" ] || fail "menu" "no purchase began, yet the save went from $before to $now_state"
      landed "garage, before the first purchase"
      ;;
    DONE\ *)
      [ "$now_state" = "${last#DONE }" ] || fail "menu" "the save holds $now_state, not ${last#DONE } of the last purchase"
      landed "garage, between purchases or in the final save"
      ;;
    EXPECT\ *)
      local began expected
      began=$(tail -n 2 "$journal" | head -n 1)
      began=${began#BEGIN }
      expected=${last#EXPECT }
      [ "$now_state" = "$began" ] || [ "$now_state" = "$expected" ] ||
        fail "menu" "killed during a purchase, the save holds $now_state: neither $began nor $expected"
      landed "garage, during a purchase"
      ;;
    *) fail "menu" "the journal ends in an unexpected line: $last" ;;
  esac
}

for ((kill = 1; kill <= kills; kill++)); do
  # Purchases need money: runs first, then either at random.
  if [ "$kill" -le 2 ] || [ $((RANDOM % 2)) -eq 0 ]; then
    run_kill
  else
    menu_kill
  fi
done
for where in "${!seen[@]}"; do echo "  ${seen[$where]} kills: $where"; done | sort -k3
echo "crash test: $kills kills, the save was whole and consistent after each"
