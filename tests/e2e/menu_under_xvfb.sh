#!/usr/bin/env bash
# Plays the demo in a real window on a virtual X server and drives its menus:
# the toolbar's 終了 button opens the main menu under it (Escape closes it),
# and a right click opens the right-click menu at the pointer, whose
# ウィンドウ消去 row hides the text window.
# usage: menu_under_xvfb.sh VARNOK_BINARY GAME_DIR
set -euo pipefail
varnok=$1
game=$2

# shellcheck source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert-im6.q16
start_xvfb

"$varnok" "$game" --save-dir "$work/saves" --run-ms 20000 --dump-state "$work/state.json" >"$work/varnok.log" 2>&1 &
varnok_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name 'varnok demo' | head -n 1) || {
  echo "the window did not appear"; cat "$work/varnok.log"; exit 1; }
pixel() { convert-im6.q16 "$1" -format "%[pixel:p{$2,$3}]" info:; }
# Waits up to 8 s for the window's pixel at (X, Y) to differ from the one in
# BEFORE: wait_for_change BEFORE X Y NAME.
wait_for_change() {
  local shot="$work/$4.png"
  for _ in $(seq 1 40); do
    import -window "$window" "$shot"
    [[ "$(pixel "$1" "$2" "$3")" != "$(pixel "$shot" "$2" "$3")" ]] && return 0
    sleep 0.2
  done
  return 1
}
# The game is up once the opening's picture shows instead of black.
convert-im6.q16 -size 1x1 xc:black "$work/black.png"
started=no
for _ in $(seq 1 40); do
  import -window "$window" "$work/started.png"
  if [[ "$(pixel "$work/started.png" 100 74)" != "$(pixel "$work/black.png" 0 0)" ]]; then
    started=yes; break
  fi
  sleep 0.2
done
[[ $started == yes ]] || { echo "the game did not start"; exit 1; }
sleep 1

# The main menu's second row lies at window (60, 24 + 33), over the screen.
import -window "$window" "$work/before.png"
xdotool mousemove --window "$window" 38 12 click 1
wait_for_change "$work/before.png" 60 57 main_menu || {
  echo "the toolbar's first button opened no menu"; exit 1; }
xdotool key --window "$window" Escape
sleep 1

# Right click at screen (300, 200), window (300, 224): the menu opens 16
# pixels to the right; its fourth row (ウィンドウ消去) is at y 224 + 3 * 22 + 11.
xdotool mousemove --window "$window" 300 224 click 3
wait_for_change "$work/before.png" 330 301 right_menu || { echo "the right click opened no menu"; exit 1; }
xdotool mousemove --window "$window" 360 301 click 1
sleep 1

wait "$varnok_pid" || { status=$?; varnok_pid=; echo "varnok exited with $status"; cat "$work/varnok.log"; exit 1; }
varnok_pid=
grep -q '"ScreenMode": 1,' "$work/state.json" && grep -q '"inputOwner": "windowHidden"' "$work/state.json" || {
  echo "the menu did not hide the window:"; head -c 400 "$work/state.json"; exit 1; }
echo "menus under Xvfb: ok"
