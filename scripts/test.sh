#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: once in release, once under ASan + UBSan. The window,
# renderer, font and mixer tests draw through EGL offscreen (llvmpipe) and play to SDL's dummy audio device,
# in both builds. With CI=true warnings are errors, and a test that finds no GL context, font or audio
# device fails instead of skipping. JOBS caps the parallel build and test jobs (default: every core; ZK_JOBS
# is read as another name for it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# llvmpipe starts a thread per core for every GL context; two each keep the parallel tests from crowding out
# one another (and run no slower).
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
jobs="${JOBS:-${ZK_JOBS:-$(nproc)}}"
preset_args=()
if [ "${CI:-}" = "true" ]; then
  preset_args+=(-DZK_WERROR=ON)
  export ZK_REQUIRE_GL=1
  # The sample corpus walk reads ../shared (or $ZK_SHARED_DIR); CI must have it, so a skip there fails.
  export ZK_REQUIRE_CORPUS=1
fi

echo "== release build and tests"
cmake --preset release "${preset_args[@]}" >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== sanitizer build and tests (ASan + UBSan, desktop backend included)"
cmake --preset sanitize "${preset_args[@]}" >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$jobs"
