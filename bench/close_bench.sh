#!/usr/bin/env bash
# Closing by the window manager (openbox's Close, as the title-bar button) to
# the window gone and to the process ended, on a desktop of its own (Xvfb +
# openbox), median of several runs per case:
#   idle      the movie list shown, nothing loading
#   loading   1.5 s after a movie's caption appeared (its cover, ads, styling)
#   hanging   the movie list's request hangs on a server that never answers
# Usage: bench/close_bench.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-5}"
cmake --build "$build" -j2 --target flickvane flickvane-demo-sites >/dev/null
bin="$build/bin"

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$scratch/display")"
export QT_QPA_PLATFORM=xcb
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
unset DBUS_SESSION_BUS_ADDRESS
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

port=$((20000 + RANDOM % 20000))
"$bin/flickvane-demo-sites" --port "$port" >/dev/null 2>&1 &
pids+=($!)
# A server that accepts and never answers.
python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(16)
print(s.getsockname()[1], flush=True)
held = []
while True: held.append(s.accept())
' >"$scratch/hang-port" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$scratch/hang-port" ] && break; sleep 0.05; done

now() { date +%s%N; }

# One run of a case: "unmapped-ms exit-ms".
run_once() {
  local case=$1 home="$scratch/home-$1" pid window start unmapped="" ended=""
  mkdir -p "$home"
  if [ "$case" = hanging ]; then
    printf '[Sites]\nVideoNetworkURL=http://127.0.0.1:%s\n' "$(cat "$scratch/hang-port")" >"$home/sites.ini"
  else
    "$bin/flickvane-demo-sites" --port "$port" --print-sites >"$home/sites.ini"
  fi
  FLICKVANE_HOME="$home/" XDG_RUNTIME_DIR="$home" FLICKVANE_REPORT_SHOWN=1 "$bin/flickvane" >/dev/null 2>"$home/stderr" &
  pid=$!
  for _ in $(seq 1 1200); do grep -q "main window shown" "$home/stderr" && break; sleep 0.05; done
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --all --pid "$pid" --name '^Flickvane' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  sleep 2
  if [ "$case" = loading ]; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH - 110)) 330 click 1 key h Return
    for _ in $(seq 1 200); do xdotool getwindowname "$window" 2>/dev/null | grep -q Watching && break; sleep 0.05; done
    sleep 1.5
  fi
  xdotool windowactivate --sync "$window"
  start=$(now)
  xdotool key alt+F4
  for _ in $(seq 1 1000); do
    if [ -z "$unmapped" ] && ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
      unmapped=$((($(now) - start) / 1000000))
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      ended=$((($(now) - start) / 1000000))
      break
    fi
    sleep 0.01
  done
  if [ -z "$ended" ]; then
    kill -9 "$pid" 2>/dev/null || true
    ended=never
  fi
  wait "$pid" 2>/dev/null || true
  echo "${unmapped:-never} $ended"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

echo "close to window gone / to process ended, median of $runs runs (Xvfb + openbox):"
for case in idle loading hanging; do
  results=$(for _ in $(seq 1 "$runs"); do run_once "$case"; done)
  never=$(grep -c never <<<"$results" || true)
  gone=$(awk '$1 != "never" {print $1}' <<<"$results" | median)
  ended=$(awk '$2 != "never" {print $2}' <<<"$results" | median)
  printf '  %-8s %6s ms / %6s ms   (%s of %s runs never ended)\n' "$case" "${gone:-?}" "${ended:-?}" "$never" "$runs"
done
