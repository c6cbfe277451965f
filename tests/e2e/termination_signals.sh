#!/usr/bin/env bash
# Ends the real program with termination signals: SIGTERM and SIGHUP in a
# window on a virtual X server while the game waits for a click (the quit
# question must not open: nobody answers it here), SIGINT in a headless run.
# Each ends within two seconds (a sanitizer build included) with 128 + the
# signal's number, its state dump written whole, the settings intact and no
# temporary file left behind.
# usage: termination_signals.sh VARNOK_BINARY GAME_DIR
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
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"

# Sends `signal` after `delay` seconds to varnok started with the remaining
# arguments; checks that it ends within two seconds with 128 + the number.
end_with() {
  local signal=$1 number=$2 delay=$3
  shift 3
  "$varnok" "$@" --save-dir "$work/saves" --dump-state "$work/state.json" >"$work/varnok.log" 2>&1 &
  varnok_pid=$!
  sleep "$delay"
  kill -"$signal" "$varnok_pid"
  local waited=0
  while kill -0 "$varnok_pid" 2>/dev/null; do
    sleep 0.05
    waited=$((waited + 1))
    if ((waited > 40)); then echo "SIG$signal did not end varnok within two seconds"; cat "$work/varnok.log"; exit 1; fi
  done
  local status=0
  wait "$varnok_pid" || status=$?
  varnok_pid=
  if [[ "$status" != $((128 + number)) ]]; then
    echo "SIG$signal: varnok exited with $status, not $((128 + number))"; cat "$work/varnok.log"; exit 1
  fi
  # Whole: from its first field to its closing brace.
  { head -c 40 "$work/state.json" | grep -q '"timeMs"' && [[ "$(tail -c 2 "$work/state.json")" == *"}"* ]]; } || {
    echo "SIG$signal: the state dump is not whole"; exit 1; }
  if find "$work" -name '.*.tmp*' | grep -q .; then
    echo "SIG$signal: temporary files left:"; find "$work" -name '.*.tmp*'; exit 1
  fi
  rm -f "$work/state.json"
}

# The first click wait comes within two seconds of the start.
mkdir -p "$work/config"
end_with TERM 15 3 "$game"
settings=$(find "$work/config" -type f | sort | xargs -r cat | md5sum)
end_with HUP 1 3 "$game"
# A headless run of a virtual month, ended long before its end.
end_with INT 2 1 --headless "$game" --run-ms 2592000000
[[ "$(find "$work/config" -type f | sort | xargs -r cat | md5sum)" == "$settings" ]] || {
  echo "the settings changed"; exit 1; }
echo "termination signals: ok"
