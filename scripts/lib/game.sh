# Shared by the reliability scripts: the game binary of a preset (built when WM_GAME does not
# name one) and a scratch folder removed on exit.
#   wm_game PRESET JOBS      sets $game
#   wm_scratch NAME          sets $work
#   wm_snapshot              copies $game and the content beside it into $work/game and points
#                            $game there: a long run tests one build even while the tree is rebuilt
wm_game() {
  if [ -z "${WM_GAME:-}" ]; then
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$2" --target wrackmoor >/dev/null
  fi
  game=$(realpath "${WM_GAME:-build/$1/wrackmoor}")
}

wm_scratch() {
  work=$(mktemp -d "/tmp/wm-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

wm_snapshot() {
  mkdir -p "$work/game"
  cp "$game" "$work/game/wrackmoor"
  # The binary looks for its content beside itself first.
  cp -r assets "$work/game/assets"
  game=$work/game/wrackmoor
}
