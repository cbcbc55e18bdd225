#!/usr/bin/env bash
# Installs what is needed, builds the game in release mode and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zarnok
exec build/release/apps/zarnok/zarnok "$@"
