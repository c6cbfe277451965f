# Sourced by the end-to-end checks: a work folder with a private home,
# configuration and runtime folder; a cleanup that ends the program and the
# X server the check started (their pids in varnok_pid and xvfb_pid); and a
# virtual X server on a free display.

# require_tools TOOL...: ends the check when a tool is missing.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh test installs it)"; exit 1; }
  done
}

work=$(mktemp -d)
xvfb_pid=
varnok_pid=
cleanup() {
  [[ -n "$varnok_pid" ]] && kill "$varnok_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# start_xvfb: Xvfb picks a free display and writes its number to the pipe;
# SDL draws with its software renderer and plays no sound.
start_xvfb() {
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$display"
  export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
  # The system libraries SDL loads for X11 leak a little when they are
  # unloaded, where no suppression can name them; leaks of our own code are
  # the headless tests' business.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# start_game NAME [OPTION...]: runs the game (the checks' $varnok on $game,
# saves kept in the work folder) in a window and waits until the opening
# shows instead of black; its output goes to $work/NAME.log.
start_game() {
  local name=$1
  shift
  "$varnok" "$game" --save-dir "$work/saves" "$@" >"$work/$name.log" 2>&1 &
  varnok_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name 'varnok demo' | head -n 1) || {
    echo "the window did not appear"; cat "$work/$name.log"; exit 1; }
  convert-im6.q16 -size 1x1 xc:black "$work/black.png"
  local black
  black=$(convert-im6.q16 "$work/black.png" -format "%[pixel:p{0,0}]" info:)
  for _ in $(seq 1 40); do
    import -window "$window" "$work/started.png"
    [[ "$(convert-im6.q16 "$work/started.png" -format "%[pixel:p{100,74}]" info:)" != "$black" ]] && break
    sleep 0.2
  done
  sleep 2
}

# quit_game NAME: the toolbar's 終了, its ゲーム終了 row (window (60, 24 + 33)),
# then Return answers the quit question; waits for the game to end well.
quit_game() {
  xdotool mousemove --window "$window" 38 12 click 1
  sleep 1
  xdotool mousemove --window "$window" 60 57 click 1
  sleep 1.5
  xdotool mousemove --window "$window" 400 200 key Return
  timeout 20 tail --pid="$varnok_pid" -f /dev/null || { echo "the game did not end"; exit 1; }
  wait "$varnok_pid" || { echo "the game exited with $?"; cat "$work/$1.log"; exit 1; }
  varnok_pid=
}
