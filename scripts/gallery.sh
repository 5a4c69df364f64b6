#!/usr/bin/env bash
# Writes a picture of every screen and popup, in English and Korean, at 1280x720,
# 1920x1080, 1024x768 and 2560x1080: OUTDIR/<language>/<size>/<screen>.png.
# Runs under Xvfb when there is no display. Needs a built game (scripts/play.sh builds it).
#
#     scripts/gallery.sh /tmp/gallery
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: scripts/gallery.sh OUTDIR" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${WRACKMOOR:-$root/build/release/wrackmoor}"
if [[ ! -x "$game" ]]; then
    echo "gallery: no game at $game (build it: cmake --preset release && cmake --build --preset release)" >&2
    exit 1
fi
out="$1"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

if [[ -z "${DISPLAY:-}" && "${GALLERY_UNDER_XVFB:-}" != 1 ]]; then
    command -v xvfb-run >/dev/null || { echo "gallery: no display and no xvfb-run (apt-get install xvfb)" >&2; exit 1; }
    # One screen big enough for the widest size; each picture is its own window.
    GALLERY_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 2560x1440x24" "$0" "$out"
fi

# Settings of this machine (the language) must not leak in, nor the pictures leak out.
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
read -r -a screens <<<"$("$game" --screen list | sed 's/^screens://')"
failed=0
for language in en ko; do
    case "$language" in
        en) locale=en_US.UTF-8 ;;
        ko) locale=ko_KR.UTF-8 ;;
    esac
    for size in 1280x720 1920x1080 1024x768 2560x1080; do
        dir="$out/$language/$size"
        mkdir -p "$dir"
        for screen in "${screens[@]}"; do
            # A busy display now and then refuses a window: try again, then on a display of its own.
            ok=0
            for attempt in 1 2 3; do
                run=("$game")
                if [[ $attempt == 3 ]] && command -v xvfb-run >/dev/null; then
                    run=(xvfb-run -a -s "-screen 0 2560x1440x24" "$game")
                fi
                if XDG_CONFIG_HOME="$config" LC_ALL="$locale" LANG="$locale" "${run[@]}" --screen "$screen" \
                    --window "$size" --seed 1 --frames 60 --screenshot "$dir/$screen.png" \
                    --log "$dir/$screen.log" >/dev/null 2>&1; then
                    ok=1
                    break
                fi
                sleep 2
            done
            if [[ $ok != 1 ]]; then
                echo "gallery: $language $size $screen failed (see $dir/$screen.log)" >&2
                failed=1
            fi
        done
        echo "gallery: $language $size done"
    done
done
echo "gallery: pictures in $out"
exit "$failed"
