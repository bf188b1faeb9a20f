#!/usr/bin/env bash
# Serves build/web on http://$WEB_HOST:$WEB_PORT/ (127.0.0.1:8080 unless set); WEB_HOST=0.0.0.0
# lets a phone on the same network open the page.
set -euo pipefail
cd "$(dirname "$0")/../../build/web" 2>/dev/null ||
  { echo "web-serve: no build/web yet; run make web first" >&2; exit 1; }
host=${WEB_HOST:-127.0.0.1}
port=${WEB_PORT:-8080}
echo "web-serve: http://$host:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind "$host" "$port"
