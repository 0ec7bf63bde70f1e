#!/usr/bin/env bash
# Whole-process time of "flickvane-cli get" against curl on the same loopback
# page: median of N runs each (taking turns), and their ratio (target <= 1.1).
# Usage: bench/cli_get_vs_curl.sh [BUILD_DIR] [RUNS] [PAGE_KB]
set -euo pipefail
build=${1:-build}
runs=${2:-31}
kb=${3:-200}
cli="$build/bin/flickvane-cli"
[ -x "$cli" ] || { echo "no $cli; build flickvane-cli first" >&2; exit 1; }
command -v curl >/dev/null || { echo "curl not installed" >&2; exit 1; }

dir=$(mktemp -d)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

python3 - "$dir/page.html" "$kb" <<'PY'
import sys
path, kb = sys.argv[1], int(sys.argv[2])
line = '<div class="item"><a href="/video/{0}">Title {0}</a></div>\n'
out, i = [], 0
while sum(map(len, out)) < kb * 1024:
    out.append(line.format(i)); i += 1
open(path, "w").write("".join(out))
PY

# A threaded HTTP/1.1 server on an ephemeral loopback port; it prints the port.
python3 -u - "$dir" > "$dir/port" 2>/dev/null <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1])
server.serve_forever()
PY
server_pid=$!
for _ in $(seq 50); do [ -s "$dir/port" ] && break; sleep 0.1; done
url="http://127.0.0.1:$(cat "$dir/port")/page.html"

export FLICKVANE_HOME="$dir"
unset http_proxy HTTP_PROXY
# Both must fetch the page before timing starts.
[ -n "$("$cli" get "$url")" ] || { echo "flickvane-cli fetched nothing" >&2; exit 1; }
curl -sf -o /dev/null "$url"

ns() { date +%s%N; }
: > "$dir/cli.txt"; : > "$dir/curl.txt"
for _ in $(seq "$runs"); do
  t0=$(ns); "$cli" get "$url" > /dev/null; t1=$(ns)
  echo $(( (t1 - t0) / 1000 )) >> "$dir/cli.txt"
  t0=$(ns); curl -s -o /dev/null "$url"; t1=$(ns)
  echo $(( (t1 - t0) / 1000 )) >> "$dir/curl.txt"
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
cli_us=$(median "$dir/cli.txt")
curl_us=$(median "$dir/curl.txt")
echo "page: ${kb} KB, runs: $runs"
echo "flickvane-cli get: median ${cli_us} us"
echo "curl:              median ${curl_us} us"
awk -v a="$cli_us" -v b="$curl_us" 'BEGIN { printf "ratio cli/curl: %.2f (target <= 1.1)\n", a / b }'
