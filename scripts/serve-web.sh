#!/usr/bin/env bash
# Serves the web version built by scripts/build-web.sh on this machine only:
#   scripts/serve-web.sh [PORT] [SITE_DIR]     (default 8080 and build/web/site)
# then open http://localhost:PORT/ (a phone on the same network needs a server that listens on it).
# The server is npm's http-server (package.json), which sends the build's brotli or gzip copy of
# each file to a browser that accepts it. A host of its own serves the same folder; with nginx:
#   location / { root SITE_DIR; gzip_static on; brotli_static on; }   (brotli_static needs ngx_brotli)
#   types { application/wasm wasm; application/manifest+json webmanifest; }
#   location = /sw.js { add_header Cache-Control "no-cache"; }
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
site=${2:-build/web/site}
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: no page in $site; build it first with scripts/build-web.sh" >&2
  exit 1
fi
scripts/fetch-icons.sh
echo "serving $site on http://localhost:$port/"
# -c-1: no caching headers, so a new build is seen at the next load; the service worker keeps the
# page for offline starts and second visits.
exec node node_modules/http-server/bin/http-server "$site" -p "$port" -a 127.0.0.1 --gzip --brotli -c-1 --silent
