#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: once in release, once under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
preset_args=()
[ "${CI:-}" = "true" ] && preset_args+=(-DZK_WERROR=ON)

echo "== release build and tests"
cmake --preset release "${preset_args[@]}" >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== sanitizer build and tests (ASan + UBSan)"
cmake --preset sanitize "${preset_args[@]}" >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$jobs"
