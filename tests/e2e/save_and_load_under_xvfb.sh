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

field() { grep -o "\"$2\": [-0-9]*" "$work/$1.json" | head -n 1; }

start_game first --dump-state "$work/first.json"
xdotool mousemove --window "$window" 100 324 click 1
sleep 2
xdotool key --window "$window" s
sleep 1.5
xdotool key --window "$window" Return
sleep 1.5
[[ -s "$work/saves/save/save01.dat" ]] || { echo "no slot file was written"; ls -R "$work/saves" || true; exit 1; }
quit_game first

start_game second --dump-state "$work/second.json"
xdotool key --window "$window" l
sleep 1.5
xdotool key --window "$window" Return
sleep 2.5
quit_game second

[[ "$(field second lastLoadedSlot)" == '"lastLoadedSlot": 1' ]] || {
  echo "slot 1 was not loaded:"; grep -o '"saves": {[^}]*}' "$work/second.json"; exit 1; }
for name in readOffset WaitKind; do
  [[ "$(field first $name)" == "$(field second $name)" ]] || {
    echo "$name differs after the load: $(field first $name) / $(field second $name)"; exit 1; }
done
echo "saved and loaded under Xvfb: ok"
