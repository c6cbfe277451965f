#!/usr/bin/env bash
# Changes a setting in the settings dialog in a real window on a virtual X
# server, as a player would: the right-click menu's 設定 opens the dialog, a
# click on the check box 未読でスキップ等を止める clears it, 閉じる closes the
# dialog; the game quits through the toolbar's menu, and a second run opens
# the dialog with the "C" key and shows the box still cleared.
# usage: settings_under_xvfb.sh VARNOK_BINARY GAME_DIR
set -euo pipefail
varnok=$1
game=$2

# shellcheck source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert-im6.q16
start_xvfb

pixel() { convert-im6.q16 "$1" -format "%[pixel:p{$2,$3}]" info:; }
# The dialog stands centred in the window; its first page's check box, in
# window coordinates.
box_x=213
box_y=311

start_game first
# The right-click menu opens 16 pixels right of the pointer; 設定 is its
# tenth row.
xdotool mousemove --window "$window" 300 224 click 3
sleep 1
xdotool mousemove --window "$window" 360 $((224 + 9 * 22 + 11)) click 1
sleep 1.5
import -window "$window" "$work/opened.png"
xdotool mousemove --window "$window" "$box_x" "$box_y" click 1
sleep 0.8
xdotool mousemove --window "$window" 300 450
sleep 0.5
import -window "$window" "$work/cleared.png"
checked=$(pixel "$work/opened.png" "$box_x" "$box_y")
cleared=$(pixel "$work/cleared.png" "$box_x" "$box_y")
[[ "$checked" != "$cleared" ]] || { echo "the check box did not change (no dialog?)"; exit 1; }
xdotool mousemove --window "$window" 552 468 click 1
sleep 1
grep -rqiE '^seen *= *0' "$XDG_CONFIG_HOME/varnok" || {
  echo "the setting was not stored:"; cat "$XDG_CONFIG_HOME"/varnok/*/*.toml 2>/dev/null; exit 1; }
quit_game first

start_game second
xdotool mousemove --window "$window" 300 450 key c
sleep 1.5
import -window "$window" "$work/again.png"
[[ "$(pixel "$work/again.png" "$box_x" "$box_y")" == "$cleared" ]] || {
  echo "the setting did not survive the restart"; exit 1; }
xdotool key --window "$window" Escape
sleep 1
quit_game second
echo "settings under Xvfb: ok"
