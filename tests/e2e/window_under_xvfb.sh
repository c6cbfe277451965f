#!/usr/bin/env bash
# Plays the demo in a real window on a virtual X server: the window opens at
# 800 x 624 with the opening's picture on the game screen below the toolbar
# strip, and two clicks of the mouse carry the story past its two click waits.
# usage: window_under_xvfb.sh VARNOK_BINARY GAME_DIR GAME_SOURCE_DIR
# (ImageMagick is called by its versioned name: some machines put a stand-in
# "convert" first on the PATH.)
set -euo pipefail
varnok=$1
game=$2
source=$3

# shellcheck source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert-im6.q16
start_xvfb

"$varnok" "$game" --save-dir "$work/saves" --run-ms 7000 --dump-state "$work/state.json" --screenshot "$work/shot.png" \
  >"$work/varnok.log" 2>&1 &
varnok_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name 'varnok demo' | head -n 1) || {
  echo "the window did not appear"; cat "$work/varnok.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
if [[ "$WIDTH" != 800 || "$HEIGHT" != 624 ]]; then
  echo "window is ${WIDTH}x${HEIGHT}, expected 800x624"; exit 1
fi

sleep 2
import -window "$window" "$work/window.png"
strip=$(convert-im6.q16 "$work/window.png" -format '%[pixel:p{400,10}]' info:)
# Above the text window the screen shows the opening's picture as drawn.
screen=$(convert-im6.q16 "$work/window.png" -format '%[pixel:p{100,74}]' info:)
picture=$(convert-im6.q16 "$source/pictures/A_CAPE.png" -format '%[pixel:p{100,50}]' info:)
if [[ "$screen" != "$picture" ]]; then
  echo "the game screen shows $screen where the picture has $picture"; exit 1
fi
if [[ "$strip" == "$screen" ]]; then
  echo "the toolbar strip is not drawn ($strip)"; exit 1
fi

# No window manager gives focus here: the pointer's position does.
for _ in 1 2; do
  xdotool mousemove --window "$window" 400 324 click 1
  sleep 1.5
done

wait "$varnok_pid" || { status=$?; varnok_pid=; echo "varnok exited with $status"; cat "$work/varnok.log"; exit 1; }
varnok_pid=
# Two clicks: the third page, 灯's answer, is on the screen.
grep -q '"V": \[0,1,42,' "$work/state.json" && grep -q 'それでも、ここに来たかったんです' "$work/state.json" || {
  echo "the clicks did not carry the story on:"; head -c 600 "$work/state.json"; exit 1; }
[[ -s "$work/shot.png" ]] || { echo "no screenshot"; exit 1; }
echo "window under Xvfb: ok"
