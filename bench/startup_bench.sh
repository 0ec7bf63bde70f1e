#!/usr/bin/env bash
# Process start to main window shown, offscreen: the median of several runs of
# flickvane (each on a fresh configuration) beside the same figure for a bare
# Qt window with four web engine views.
# Usage: bench/startup_bench.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-9}"
cmake --build "$build" -j2 --target flickvane bare_webengine_window >/dev/null

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# Milliseconds from the start of the program to its "shown" line on stderr.
run_once() {
  local scratch log pid start ms=""
  scratch=$(mktemp -d)
  log="$scratch/stderr"
  start=$(date +%s%N)
  FLICKVANE_HOME="$scratch/" XDG_RUNTIME_DIR="$scratch" FLICKVANE_REPORT_SHOWN=1 "$1" >/dev/null 2>"$log" &
  pid=$!
  for _ in $(seq 1 12000); do
    if grep -q "main window shown" "$log" 2>/dev/null; then
      ms=$((($(date +%s%N) - start) / 1000000))
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  [ -n "$ms" ] || { echo "no window from $1" >&2; exit 1; }
  echo "$ms"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

measure() {
  run_once "$1" >/dev/null  # warm the file cache
  for _ in $(seq 1 "$runs"); do run_once "$1"; done | median
}

app=$(measure "$build/bin/flickvane")
bare=$(measure "$build/bench/bare_webengine_window")
echo "start to main window shown, median of $runs runs (offscreen):"
echo "  flickvane                      ${app} ms"
echo "  bare Qt WebEngine, 4 views     ${bare} ms"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "  ratio flickvane / bare         %.2f\n", a / b }'
