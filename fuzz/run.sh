#!/usr/bin/env bash
# Builds the stream-reader fuzz target with clang-14 in its own build folder and runs it for SECONDS
# (default 60), seeded with a temporary copy of the shared sample streams plus our writer's own output.
# Exits non-zero when the fuzzer finds a crash (the reproducer is left in the build folder).
set -euo pipefail

seconds="${1:-60}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${ZK_FUZZ_BUILD_DIR:-$root/build/fuzz}"
samples="${ZK_SHARED_DIR:-$root/../shared}/nrbf-samples"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_FUZZ=ON -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF -DZK_BUILD_DESKTOP=OFF -DZK_WERROR=ON >/dev/null
cmake --build "$build" --target nrbf_fuzz nrbf_seed_writer

corpus="$(mktemp -d "${TMPDIR:-/tmp}/nrbf-corpus.XXXXXX")"
trap 'rm -rf "$corpus"' EXIT
if [[ -d "$samples" ]]; then
  find "$samples" -type f \( -name '*.dat' -o -name '*.bin' -o -path '*/pypdn/*' \) -exec cp {} "$corpus/" \;
else
  echo "run.sh: no samples at $samples; seeding with the writer's output only" >&2
fi
"$build/fuzz/nrbf_seed_writer" "$corpus"

cd "$build"
"$build/fuzz/nrbf_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 "$corpus"
