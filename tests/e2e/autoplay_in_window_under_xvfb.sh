#!/usr/bin/env bash
# Autoplays the demo in a real window on a virtual X server for twelve seconds:
# with no input at all, auto mode at the player's speed carries the story
# past its first pages, and the run ends at its limit with the state dumped.
# usage: autoplay_in_window_under_xvfb.sh VARNOK_BINARY GAME_DIR
set -euo pipefail
varnok=$1
game=$2

command -v Xvfb >/dev/null || { echo "missing Xvfb (scripts/install-deps.sh test installs it)"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
varnok_pid=
cleanup() {
  [[ -n "$varnok_pid" ]] && kill -KILL "$varnok_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

"$varnok" "$game" --save-dir "$work/saves" --autoplay --run-ms 12000 --dump-state "$work/state.json" \
  >"$work/out.txt" 2>"$work/err.txt" &
varnok_pid=$!
status=0
wait "$varnok_pid" || status=$?
varnok_pid=
[[ $status == 0 ]] || { echo "varnok exited with $status"; cat "$work/err.txt"; exit 1; }
grep -q 'autoplay: seed 0, choices taken: none; the run limit was reached' "$work/out.txt" || {
  echo "unexpected report:"; cat "$work/out.txt"; exit 1; }
# Auto mode at the player's speed (S026 = S027 = 5 from start-up).
grep -q '"S": \[\([-0-9]*,\)\{26\}5,5,' "$work/state.json" || {
  echo "auto mode is not at the player's speed:"; grep '"S"' "$work/state.json" | head -c 300; exit 1; }
pages=$(grep -o '"pageRecords": [0-9]*' "$work/state.json" | grep -o '[0-9]*$')
(( pages >= 2 )) || { echo "only $pages pages went by"; exit 1; }
echo "autoplay in a window: ok ($pages pages)"
