#!/usr/bin/env bash
# Builds the engine and the bundled demo game, then plays the demo.
# usage: scripts/play.sh [varnok options...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh play
cmake --preset release -DVARNOK_TESTS=OFF -DVARNOK_BENCH=OFF >/dev/null
cmake --build --preset release --target varnok demo -j "$(nproc)"

game=build/release/demo-game
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && " $* " != *" --headless "* ]]; then
  echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open."
  echo "The demo can still run headless on a virtual clock, for example:"
  echo "  build/release/varnok --headless $game --run-ms 10000 --screenshot shot.png --dump-state state.json"
  exit 1
fi
exec build/release/varnok "$game" "$@"
