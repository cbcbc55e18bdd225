#!/usr/bin/env bash
# Runs every built benchmark and prints one table: benchmark, figure, value, goal and verdict. A count goal
# that fails (allocations, bytes) makes the exit status 1; a time goal prints MISSED and fails only with
# --strict, which judges the median of five repetitions. Build first: cmake --build --preset release.
#   bash bench/run.sh [--strict]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release/bench"
[ -d "$build" ] || { echo "bench/run.sh: no $build; build the release preset first" >&2; exit 2; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
table=$(mktemp)
log=$(mktemp)
trap 'rm -f "$table" "$log"' EXIT
status=0
while IFS= read -r bench; do
  echo "== ${bench#"$build"/}"
  "$bench" "$@" | tee "$log" || status=1
  # A colour reset may precede a line.
  grep -ao 'goal|.*' "$log" | cut -d'|' -f2- >>"$table"
done < <(find "$build" -type f -executable -name 'bench_*' | sort)
echo
{
  echo "benchmark|figure|value|goal|verdict"
  cat "$table"
} | column -t -s '|'
exit "$status"
