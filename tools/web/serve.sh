#!/usr/bin/env bash
# Serves build/web on http://$WEB_HOST:$WEB_PORT/ (127.0.0.1:8080 unless set); WEB_HOST=0.0.0.0
# lets a phone on the same network open the page.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node tools/web/site-server.mjs --root build/web --host "${WEB_HOST:-127.0.0.1}" --port "${WEB_PORT:-8080}"
