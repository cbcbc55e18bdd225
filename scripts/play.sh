#!/usr/bin/env bash
# Installs what is needed, builds the game in release mode and starts it. Extra arguments go to the game.
# JOBS caps the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zarnok -j "${JOBS:-$(nproc)}"
exec build/release/apps/zarnok/zarnok "$@"
