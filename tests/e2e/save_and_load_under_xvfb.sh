#!/usr/bin/env bash
# Saves and loads the demo in a real window on a virtual X server, as a
# player would: past the first page the "S" key opens the save list and
# Return saves into its first slot; the game quits through the toolbar's menu
# and its question; a second run opens the load list with "L", loads the slot
# with Return and quits again. The slot file is written, and the second run
# ends where the first one saved, having loaded slot 1.
# usage: save_and_load_under_xvfb.sh VARNOK_BINARY GAME_DIR
set -euo pipefail
varnok=$1
game=$2

# shellcheck source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert-im6.q16
start_xvfb

pixel() { convert-im6.q16 "$1" -format "%[pixel:p{$2,$3}]" info:; }
convert-im6.q16 -size 1x1 xc:black "$work/black.png"

# start NAME: runs the game in a window and waits until the opening shows.
start() {
  "$varnok" "$game" --save-dir "$work/saves" --dump-state "$work/$1.json" \
    >"$work/$1.log" 2>&1 &
  varnok_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name 'varnok demo' | head -n 1) || {
    echo "the window did not appear"; cat "$work/$1.log"; exit 1; }
  for _ in $(seq 1 40); do
    import -window "$window" "$work/started.png"
    [[ "$(pixel "$work/started.png" 100 74)" != "$(pixel "$work/black.png" 0 0)" ]] && break
    sleep 0.2
  done
  sleep 2
}
# quit NAME: the toolbar's 終了, its ゲーム終了 row (window (60, 24 + 33)), then
# Return answers the question; the state dump is written on the way out.
quit() {
  xdotool mousemove --window "$window" 38 12 click 1
  sleep 1
  xdotool mousemove --window "$window" 60 57 click 1
  sleep 1.5
  xdotool mousemove --window "$window" 400 200 key Return
  timeout 20 tail --pid="$varnok_pid" -f /dev/null || { echo "the game did not end"; exit 1; }
  wait "$varnok_pid" || { echo "the game exited with $?"; cat "$work/$1.log"; exit 1; }
  varnok_pid=
}
field() { grep -o "\"$2\": [-0-9]*" "$work/$1.json" | head -n 1; }

start first
xdotool mousemove --window "$window" 100 324 click 1
sleep 2
xdotool key --window "$window" s
sleep 1.5
xdotool key --window "$window" Return
sleep 1.5
[[ -s "$work/saves/save/save01.dat" ]] || { echo "no slot file was written"; ls -R "$work/saves" || true; exit 1; }
quit first

start second
xdotool key --window "$window" l
sleep 1.5
xdotool key --window "$window" Return
sleep 2.5
quit second

[[ "$(field second lastLoadedSlot)" == '"lastLoadedSlot": 1' ]] || {
  echo "slot 1 was not loaded:"; grep -o '"saves": {[^}]*}' "$work/second.json"; exit 1; }
for name in readOffset WaitKind; do
  [[ "$(field first $name)" == "$(field second $name)" ]] || {
    echo "$name differs after the load: $(field first $name) / $(field second $name)"; exit 1; }
done
echo "saved and loaded under Xvfb: ok"
