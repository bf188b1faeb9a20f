#!/usr/bin/env bash
# Plays the web build (build/web, from `make web`) in Debian's headless Chromium with touch
# events, through puppeteer-core from tests/web. Installs Chromium, Node.js and the test's
# npm packages first when they are missing. Screenshots go to build/web-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."

extra=(chromium)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
bash tools/deps.sh "${extra[@]}"

# npm ci starts from the lock file every time; it is quick from npm's own cache.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/web-test.mjs --site build/web --levels assets/Levels --out build/web-test --browser /usr/bin/chromium
