#!/usr/bin/env bash
# Kills the game with SIGKILL N times (default 20) at random moments, one save file throughout,
# and after every kill checks that the save opens and holds what it held before the interrupted
# change or what it holds after it, never a mix, and that nothing paid is lost.
#   scripts/crash-test.sh [N] [SEED]
# Two kinds of process are killed, chosen at random, both driven by the scripted player
# (--menu-script JOURNAL, see src/app/MenuScript.h):
#  - a bot run (--run --autopilot): its payout with its progress, the card the cleared stage's
#    roulette wins, the result screen's video (watched to triple the payout, or skipped) and the
#    full save at quit. The run is first played to the end on a copy of the save (runs are
#    deterministic): the states it saves one after another are the only states the killed run
#    may leave, and once it has printed its RESULT (or its journal has seen a change through),
#    nothing earlier will do.
#  - the menus: garage purchases, roulette spins for diamonds or for a video, shop videos and
#    shop exchanges every few frames, then the full save at quit. The journal says, per change,
#    the state before and every state it may leave.
# The save starts as a player's some way into a career (CRASH_GOLD, CRASH_DIA: 20000 gold and
# 120 diamonds), so spins, cars and exchanges are sold from the first kills on.
# Uses the release build (built if needed). Exits 1 on the first failure, naming the kill.
set -euo pipefail
# Read whole before it runs: a checkout or an edit during a long run cannot change it.
{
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
wm_snapshot
save=$work/save.db
RANDOM=$((seed % 32768))
echo "crash test: $kills kills, seed $seed"
state() { "$game" --headless --store-state --save "$1" 2>/dev/null | sed -n 's/^STATE //p'; }
# A fresh save of the game's own, then the wallet set in it.
"$game" --headless --store-state --save "$save" >/dev/null 2>&1
sqlite3 "$save" "INSERT OR REPLACE INTO kv (key, type, value) VALUES ('goldData', 0, '${CRASH_GOLD:-20000}'),
                 ('diaData', 0, '${CRASH_DIA:-120}');"
[ "$(state "$save" | sed -n 's/.*"dia":\([0-9]*\).*/\1/p')" = "${CRASH_DIA:-120}" ] ||
  { echo "crash test: the starting wallet did not reach $save" >&2; exit 1; }

fail() {
  echo "crash test: kill $kill ($1): $2" >&2
  cp "$save" "/tmp/wm-crash-failed.db" 2>/dev/null && echo "the save is kept in /tmp/wm-crash-failed.db" >&2
  for journal in "$work"/*.j; do cp "$journal" "/tmp/wm-crash-failed.${journal##*/}" 2>/dev/null || true; done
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
landed() {
  seen[$1]=$((${seen[$1]:-0} + 1))
  echo "  kill $kill: $1"
}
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
mismatch() {
  if grep -q 'MENU-SCRIPT MISMATCH' "$1"; then
    fail "$2" "a change did not reach the save whole when it was made: $(grep -m1 'MENU-SCRIPT MISMATCH' "$1" | cut -c1-400)"
  fi
}
# What a save of the run changed against the one before it, for the summary.
cards() { sed -n 's/.*"cards":\({[^}]*}\).*/\1/p' <<<"$1"; }
gold() { sed -n 's/.*"gold":\([0-9]*\).*/\1/p' <<<"$1"; }
what_changed() {
  if [ "$2" = "$1" ]; then echo "the save at quit"
  elif [ "$(cards "$2")" != "$(cards "$1")" ]; then echo "the won card"
  elif [ "$3" -eq 1 ]; then echo "the payout"
  elif [ "$(gold "$2")" != "$(gold "$1")" ]; then echo "the result video"
  else echo "a save"; fi
}

run_kill() {
  local before now_state runseed start ns i at floor done_state label
  before=$(state "$save")
  runseed=$RANDOM
  cp "$save" "$work/ref.db"
  : >"$work/ref.j"
  : >"$work/run.j"
  start=$(now)
  if ! timeout 300 "$game" --headless --run --autopilot --seed "$runseed" --save "$work/ref.db" \
    --menu-script "$work/ref.j" >"$work/ref.out" 2>/dev/null; then
    fail "run" "the uninterrupted run (seed $runseed) failed"
  fi
  ns=$(($(now) - start))
  grep -q '^RESULT ' "$work/ref.out" || fail "run" "the uninterrupted run (seed $runseed) printed no RESULT"
  mismatch "$work/ref.out" "run"
  # The states the run goes through: the one before it, then one per save.
  local -a states=("$before")
  while IFS= read -r line; do states+=("${line#SAVED }"); done < <(grep '^SAVED ' "$work/ref.j")
  [ "${states[-1]}" = "$(state "$work/ref.db")" ] || fail "run" "the uninterrupted run's last save is not what its file holds"

  kill_during "$ns" "$work/run.out" "$game" --headless --run --autopilot --seed "$runseed" --save "$save" \
    --menu-script "$work/run.j"
  now_state=$(state "$save")
  [ -n "$now_state" ] || fail "run" "the save does not open"
  mismatch "$work/run.out" "run"
  # The latest of the run's states the save holds (a state may repeat, as at the save on quit).
  at=-1
  for ((i = 0; i < ${#states[@]}; i++)); do [ "${states[$i]}" = "$now_state" ] && at=$i; done
  [ "$at" -ge 0 ] || fail "run" "the save holds $now_state: none of the states the run (seed $runseed) goes through"
  # Nothing shown or seen through may be lost: not the payout once RESULT is out, not a change
  # the journal has seen done.
  floor=0
  if grep -q '^RESULT ' "$work/run.out"; then
    cmp -s <(grep '^RESULT ' "$work/run.out") <(grep '^RESULT ' "$work/ref.out") ||
      fail "run" "the run (seed $runseed) ended differently from its uninterrupted twin"
    floor=1
  fi
  done_state=$(grep '^DONE ' "$work/run.j" | tail -n 1 || true)
  if [ -n "$done_state" ]; then
    for ((i = ${#states[@]} - 1; i >= 0; i--)); do
      if [ "${states[$i]}" = "${done_state#DONE }" ]; then
        [ "$i" -gt "$floor" ] && floor=$i
        break
      fi
    done
  fi
  [ "$at" -ge "$floor" ] ||
    fail "run" "the save went back to $now_state, though the run had shown or done ${states[$floor]}"
  if [ "$at" -eq 0 ]; then
    label="before its payout"
  else
    label="after $(what_changed "${states[$((at - 1))]}" "${states[$at]}" "$at")"
  fi
  grep -q '^RESULT ' "$work/run.out" && label="$label, result shown"
  landed "run, $label"
}

# Milliseconds a frame of the scripted menus takes, measured once on a copy of the save.
frame_ms=""
menu_kill() {
  local journal=$work/menu.j before now_state frames last began step
  : >"$journal"
  before=$(state "$save")
  frames=$((200 + RANDOM % 1800))
  if [ -z "$frame_ms" ]; then
    cp "$save" "$work/calibrate.db"
    local start
    start=$(now)
    "$game" --headless --frames 2000 --seed 1 --menu-script "$work/calibrate.j" --save "$work/calibrate.db" >/dev/null 2>&1 ||
      fail "menu" "the scripted menus do not run"
    frame_ms=$(((($(now) - start) / 2000 + 999999) / 1000000))
    [ "$frame_ms" -ge 1 ] || frame_ms=1
  fi
  kill_during $((frames * frame_ms * 1000000)) "$work/menu.out" "$game" --headless --frames "$frames" --seed "$RANDOM" \
    --menu-script "$journal" --save "$save"
  now_state=$(state "$save")
  [ -n "$now_state" ] || fail "menu" "the save does not open"
  mismatch "$work/menu.out" "menu"
  last=$(grep -v '^SAVED \|^STEP \|^WATCH ' "$journal" | tail -n 1 || true)
  step=$(grep '^STEP \|^WATCH ' "$journal" | tail -n 1 | sed 's/ [A-Z][0-9][0-9]*\b//g; s/ stat [0-9]*//; s/ for [0-9]* diamonds/ for diamonds/' || true)
  case "$last" in
    "")
      [ "$now_state" = "$before" ] || fail "menu" "no change began, yet the save went from $before to $now_state"
      landed "menus, before the first change"
      ;;
    DONE\ *)
      [ "$now_state" = "${last#DONE }" ] || fail "menu" "the save holds $now_state, not ${last#DONE } left by the last change (${step#* })"
      case "$step" in
        WATCH\ *) landed "menus, while a video plays: ${step#WATCH }" ;;
        *) landed "menus, after a change: ${step#STEP }" ;;
      esac
      ;;
    EXPECT\ *)
      # The interrupted change: its BEGIN and every EXPECT after it.
      began=$(grep '^BEGIN ' "$journal" | tail -n 1)
      began=${began#BEGIN }
      if [ "$now_state" != "$began" ] &&
        ! sed -n '/^BEGIN /h; /^BEGIN /!H; ${x;p}' "$journal" | grep '^EXPECT ' | cut -c8- | grep -qxF "$now_state"; then
        fail "menu" "killed during a change (${step#* }), the save holds $now_state: neither the state before nor one it may leave"
      fi
      landed "menus, during a change: ${step#* }"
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
for where in "${!seen[@]}"; do printf '  %3d kills: %s\n' "${seen[$where]}" "$where"; done | sort -t: -k2
echo "crash test: $kills kills, the save was whole and consistent after each"
exit
}
