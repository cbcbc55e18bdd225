#!/usr/bin/env bash
# Whole-process figures of the windowed game, offscreen: cold start to the first drawn frame and the peak
# memory of autoplayed play. Usage: bench/desktop_bench.sh [path/to/zarnok]
set -euo pipefail
zarnok="${1:-build/release/apps/zarnok/zarnok}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

start=$(date +%s.%N)
"$zarnok" --frames 1 --data-dir "$data" >/dev/null 2>&1
end=$(date +%s.%N)
printf 'cold start to the first drawn frame: %.3f s (goal <= 1 s)\n' "$(echo "$end - $start" | bc -l)"

/usr/bin/time -f '%M' -o "$data/rss" "$zarnok" --autoplay --frames 3600 --data-dir "$data" >/dev/null 2>&1
rss=$(tail -n 1 "$data/rss")
printf 'peak RSS of a minute of autoplayed windowed play: %d MB (goal <= 150 MB)\n' "$((rss / 1024))"
