#!/usr/bin/env bash
# Serves the web version built by scripts/build-web.sh on this machine only:
#   scripts/serve-web.sh [PORT] [SITE_DIR]     (default 8080 and build/web/site)
# then open http://localhost:PORT/ (a phone on the same network needs a server that listens on it).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
site=${2:-build/web/site}
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: no page in $site; build it first with scripts/build-web.sh" >&2
  exit 1
fi
echo "serving $site on http://localhost:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
