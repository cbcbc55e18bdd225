#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset and runs each for an equal share of SECONDS (default
# 160), seeded from fuzz/seeds/<family>/ plus outside samples: the shared sample streams and our writer's
# output for the save reader, the designer JSON of assets/ for the JSON reader. Every target runs even
# after one has failed; the script exits non-zero when any found a crash, a hang or a memory blow-up, and
# prints where the reproducer is. The corpus grows across runs in build/fuzz/fuzz-corpus/.
set -euo pipefail

seconds="${1:-160}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build/fuzz"
samples="${ZK_SHARED_DIR:-$root/../shared}/nrbf-samples"
jobs="${JOBS:-${ZK_JOBS:-$(nproc)}}"
cd "$root"

preset_args=()
[ "${CI:-}" = "true" ] && preset_args+=(-DZK_WERROR=ON)
cmake --preset fuzz "${preset_args[@]}" >/dev/null

targets=(nrbf_fuzz composite_format_fuzz sdk_callback_fuzz)
[ -f fuzz/json_reader_fuzz.cpp ] && targets+=(json_reader_fuzz)
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}" nrbf_seed_writer

# Longest input per target: 64 KiB for a save, a JSON file or an SDK payload (remote values can nest deep),
# 1 KiB for a format pattern.
declare -A max_len=([nrbf_fuzz]=65536 [json_reader_fuzz]=65536 [composite_format_fuzz]=1024 [sdk_callback_fuzz]=65536)

seed_folder() {
  local target="$1" dir="$build/fuzz-seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case "$target" in
    nrbf_fuzz)
      if [[ -d "$samples" ]]; then
        find "$samples" -type f \( -name '*.dat' -o -name '*.bin' -o -path '*/pypdn/*' \) -exec cp {} "$dir/" \;
      else
        echo "run.sh: no samples at $samples; seeding the save reader with the writer's output only" >&2
      fi
      "$build/fuzz/nrbf_seed_writer" "$dir"
      ;;
    composite_format_fuzz) cp fuzz/seeds/composite/* "$dir/" ;;
    sdk_callback_fuzz) cp fuzz/seeds/sdk/* "$dir/" ;;
    json_reader_fuzz)
      cp fuzz/seeds/json/* "$dir/"
      find assets -name '*.json' | while read -r f; do cp "$f" "$dir/asset-${f//\//-}"; done
      ;;
  esac
  echo "$dir"
}

share=$((seconds / ${#targets[@]}))
((share > 0)) || share=1
failed=()
for target in "${targets[@]}"; do
  seeds="$(seed_folder "$target")"
  corpus="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  echo "== fuzzing $target for ${share} s"
  set +e
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/fuzz/$target" -max_total_time="$share" \
    -max_len="${max_len[$target]}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1
  rc=$?
  set -e
  grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$log" | tr '\n' ' ' || true
  echo
  if ((rc != 0)); then
    failed+=("$target")
    tail -n 60 "$log"
    for f in $(grep -oE "(crash|leak|timeout|oom|slow-unit)-[0-9a-f]+" "$log" | sort -u); do
      echo "run.sh: $target failed on $findings/$f; reproduce with: $build/fuzz/$target $findings/$f"
    done
    echo "run.sh: the whole log is $log"
  fi
done

if ((${#failed[@]} > 0)); then
  echo "run.sh: fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "run.sh: no faults in ${#targets[@]} targets"
