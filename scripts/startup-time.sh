#!/bin/sh
# Start-up time: from the program's start to its first frame on screen (the title), for a
# headless start and a windowed one (under xvfb-run when there is no display), the median
# of a few starts each. Windowed starts are measured cold (the caches empty, as on a first
# start: Mesa's compiled shaders and the game's drawn art, both under $XDG_CACHE_HOME) and
# warm (the caches filled by the start before). Beside them the process floor:
# `wrackmoor --help`, which loads the same libraries and quits.
#   scripts/startup-time.sh [build/release/wrackmoor] [starts]
set -eu
bin=${1:-build/release/wrackmoor}
runs=${2:-7}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run_window() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
first_frame() {
    mode=$1
    i=0
    while [ "$i" -lt "$runs" ]; do
        rm -f "$tmp/log"
        [ "$mode" = cold ] && rm -rf "$tmp/cache"
        if [ "$mode" = headless ]; then
            "$bin" --headless --frames 2 --save "$tmp/save.db" --log "$tmp/log" >/dev/null 2>&1
        else
            XDG_CONFIG_HOME="$tmp" XDG_CACHE_HOME="$tmp/cache" MESA_SHADER_CACHE_DIR="$tmp/cache/mesa_shader_cache" \
                run_window "$bin" --frames 2 --save "$tmp/save.db" --log "$tmp/log" >/dev/null 2>&1
        fi
        sed -n 's/.*start-up: first frame after \([0-9.]*\) s.*/\1/p' "$tmp/log"
        i=$((i + 1))
    done | median
}
floor() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s.%N)
        "$bin" --help >/dev/null
        end=$(date +%s.%N)
        awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
        i=$((i + 1))
    done | median
}
printf 'headless start-up to the first frame: %s s\n' "$(first_frame headless)"
printf 'windowed start-up to the first frame, cold: %s s\n' "$(first_frame cold)"
first_frame warm >/dev/null  # fills the caches
printf 'windowed start-up to the first frame, warm: %s s\n' "$(first_frame warm)"
printf 'process floor (--help, loads and quits): %s s\n' "$(floor)"
