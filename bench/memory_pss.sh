#!/usr/bin/env bash
# Memory while a movie plays: the summed PSS (/proc/PID/smaps_rollup) of
# flickvane and its QtWebEngineProcess children, beside a bare Qt window with
# four web engine views playing the same file (one view playing; with --all
# every view). Runs the real program under Xvfb against the demo sites and
# starts the movie "River" with xdotool.
# Usage: bench/memory_pss.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-3}"
if [ -z "${FLICKVANE_IN_XVFB:-}" ]; then
  cmake --build "$build" -j2 --target flickvane flickvane-demo-sites bare_webengine_window >/dev/null
  exec env FLICKVANE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

port="${MEMORY_BENCH_PORT:-18790}"
scratch=$(mktemp -d)
"$build/bin/flickvane-demo-sites" --port "$port" >/dev/null 2>&1 &
demo=$!
trap 'kill $demo 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 0.5
video="http://videonet.localhost:$port/media/river.webm"

# kB of PSS and of private memory (USS) of a process and all its
# descendants, on one line. PSS shares a library's pages among every process
# on the machine that maps it, so other programs with the web engine lower
# it; the private sum (pages only these processes map) moves much less.
pss_tree() {
  local pss=0 uss=0 pid kb
  for pid in $1 $(descendants "$1"); do
    kb=$(awk '/^Pss:/ {p=$2} /^Private_(Clean|Dirty):/ {u+=$2} END {print p+0, u+0}' \
      "/proc/$pid/smaps_rollup" 2>/dev/null || echo "0 0")
    pss=$((pss + ${kb% *}))
    uss=$((uss + ${kb#* }))
  done
  echo "$pss $uss"
}
descendants() {
  local child
  for child in $(pgrep -P "$1" || true); do
    echo "$child"
    descendants "$child"
  done
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# The median of the first (pss) or second (uss) column.
pss() { awk 'NF {print $1}' <<<"$1" | median; }
uss() { awk 'NF {print $2}' <<<"$1" | median; }

# flickvane: wait for the list, choose "River" by typing its name in the list
# and play it with Enter (a line's place moves as the list changes), measure
# while the video plays.
app_once() {
  local home pid
  home=$(mktemp -d "$scratch/home-XXXX")
  "$build/bin/flickvane-demo-sites" --port "$port" --print-sites >"$home/sites.ini"
  FLICKVANE_HOME="$home/" XDG_RUNTIME_DIR="$home" "$build/bin/flickvane" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  xdotool mousemove 523 125 click 1 sleep 0.5 type River
  xdotool key Return
  sleep 2.5
  xdotool search --name 'Watching "River"' >/dev/null ||
    echo "memory_pss: \"River\" is not playing; this run measured no movie" >&2
  pss_tree "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

bare_once() {
  local pid
  "$build/bench/bare_webengine_window" --play "$video" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  pss_tree "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Taken in turns, so work elsewhere on the machine weighs on each the same.
app_runs="" bare_runs="" bare_all_runs=""
for _ in $(seq 1 "$runs"); do
  app_runs+="$(app_once)"$'\n'
  bare_runs+="$(bare_once)"$'\n'
  bare_all_runs+="$(bare_once --all)"$'\n'
done
app=$(pss "$app_runs") bare=$(pss "$bare_runs") bare_all=$(pss "$bare_all_runs")
echo "summed PSS while a movie plays, median of $runs runs (Xvfb):"
echo "  flickvane + web engine processes            ${app} kB"
echo "  bare Qt WebEngine, 4 views, 1 playing       ${bare} kB"
echo "  bare Qt WebEngine, 4 views, all playing     ${bare_all} kB"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "  ratio flickvane / bare (1 playing)          %.2f\n", a / b }'
awk -v a="$app" -v b="$bare_all" 'BEGIN { printf "  ratio flickvane / bare (all playing)        %.2f\n", a / b }'
app=$(uss "$app_runs") bare=$(uss "$bare_runs")
echo "summed private memory (USS), same runs:"
echo "  flickvane + web engine processes            ${app} kB"
echo "  bare Qt WebEngine, 4 views, 1 playing       ${bare} kB"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "  ratio flickvane / bare (1 playing)          %.2f\n", a / b }'
