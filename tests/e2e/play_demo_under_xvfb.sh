#!/usr/bin/env bash
# Plays the demo in a real window on a virtual X server as a player would:
# clicks through the first page and checks that the window shows what a
# headless run given the same click shows at that click wait; clicks on to the
# walk's choice and takes its second row ("浜辺へ下りる"); then closes the game
# from its menu and answers its question "ゲームを終了しますか？" with Return, and checks
# the state the game ended in.
# usage: play_demo_under_xvfb.sh VARNOK_BINARY GAME_DIR
# (The choice is taken by keyboard: Down highlights the last row, Return
# clicks it. No window manager runs here to send the close button's
# message, so the game is closed through the toolbar's menu.)
set -euo pipefail
varnok=$1
game=$2

for tool in Xvfb xdotool import convert-im6.q16 compare-im6.q16; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh test installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
varnok_pid=
cleanup() {
  [[ -n "$varnok_pid" ]] && kill -KILL "$varnok_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Each run has a home of its own: the same default settings for both.
use_home() {
  export HOME=$work/$1 XDG_CONFIG_HOME=$work/$1/config XDG_DATA_HOME=$work/$1/data
  export XDG_RUNTIME_DIR=$work/$1/run
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The headless run: one click on the first page, then the second page (the
# keeper's line) stands at its click wait.
use_home headless
echo "2500 click 100 300" >"$work/click.txt"
"$varnok" --headless "$game" --save-dir "$work/saves" --input "$work/click.txt" --run-ms 5000 \
  --screenshot "$work/headless.png" >"$work/headless.log" 2>&1 || {
  echo "the headless run failed"; cat "$work/headless.log"; exit 1; }

use_home window
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

"$varnok" "$game" --save-dir "$work/saves" --dump-state "$work/state.json" >"$work/varnok.log" 2>&1 &
varnok_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'varnok demo' | head -n 1) || {
  echo "the window did not appear"; cat "$work/varnok.log"; exit 1; }

# The game screen lies below the 24-pixel toolbar strip; no window manager
# gives focus here, the pointer's position does.
click() { xdotool mousemove --window "$window" "$1" $(($2 + 24)) click 1; }
sleep 2.5
click 100 300
sleep 2.5
import -window "$window" "$work/window.png"
# The click-wait icon blinks on its own: it is left out of the comparison.
at_rest() {
  convert-im6.q16 "$1" -crop 800x600+0+"$2" +repage -fill black -draw 'rectangle 760,560 784,584' "$3"
}
at_rest "$work/window.png" 24 "$work/window-screen.png"
at_rest "$work/headless.png" 0 "$work/headless-screen.png"
differing=$(compare-im6.q16 -metric AE "$work/window-screen.png" "$work/headless-screen.png" null: 2>&1 || true)
if [[ "$differing" != 0 ]]; then
  echo "the window differs from the headless display in $differing pixels at the second page"
  exit 1
fi

# On to the walk's choice: a click at x 100 lies beside the choice rows, so
# the clicks left over once the choices are shown do nothing.
for _ in $(seq 10); do
  click 100 300
  sleep 1.2
done
xdotool key --window "$window" Down
sleep 0.5
xdotool key --window "$window" Return
sleep 2

import -window "$window" "$work/before.png"
# Quit through the toolbar's 終了 menu (ゲーム終了, its second row at window
# (60, 24 + 33)): the game asks first.
xdotool mousemove --window "$window" 38 12 click 1
sleep 1
xdotool mousemove --window "$window" 60 57 click 1
sleep 1.5
# The game waits for the answer, with the question drawn over the screen.
kill -0 "$varnok_pid" 2>/dev/null || { echo "varnok ended without asking"; cat "$work/varnok.log"; exit 1; }
import -window "$window" "$work/question.png"
changed=$(compare-im6.q16 -metric AE "$work/before.png" "$work/question.png" null: 2>&1 || true)
if [[ "$changed" == 0 ]]; then
  echo "no question was drawn"; exit 1
fi
[[ -n "${KEEP_SHOTS:-}" ]] && cp "$work"/*.png "$KEEP_SHOTS"/
xdotool mousemove --window "$window" 400 100 key Return
status=0
timeout 20 tail --pid="$varnok_pid" -f /dev/null || { echo "varnok did not end after the question"; exit 1; }
wait "$varnok_pid" || status=$?
varnok_pid=
[[ $status == 0 ]] || { echo "varnok exited with $status"; cat "$work/varnok.log"; exit 1; }
# The opening's values, and the beach (V010 2) taken.
grep -q '"V": \[0,1,42,84,0,0,0,0,0,0,2,' "$work/state.json" || {
  echo "the choice was not taken:"; head -c 600 "$work/state.json"; exit 1; }
grep -q '浜辺では、波が足もとまで寄せてきた。\|しばらく歩いて' "$work/state.json" || {
  echo "the beach's page is not on the screen:"; grep '"page"' "$work/state.json"; exit 1; }
echo "demo played under Xvfb: ok"
