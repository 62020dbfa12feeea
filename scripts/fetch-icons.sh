#!/usr/bin/env bash
# Installs the npm packages of package-lock.json into node_modules/ at the repository root, at
# their pinned versions: the icon set the sprites are drawn from (data/art/sprites.json; the game
# reads it from there at start-up), the browser driver of the web build's test and the static
# server of scripts/serve-web.sh. Nothing is downloaded while the game runs. Does nothing when node_modules/ already holds those versions.
set -euo pipefail
cd "$(dirname "$0")/.."
# npm records what it installed in node_modules/.package-lock.json.
if [ -f node_modules/@iconify-json/game-icons/icons.json ] && node -e '
  const fs = require("fs");
  const want = JSON.parse(fs.readFileSync("package-lock.json")).packages;
  const have = JSON.parse(fs.readFileSync("node_modules/.package-lock.json")).packages;
  const ok = Object.keys(want).every((p) => p === "" || (have[p] && have[p].version === want[p].version));
  process.exit(ok ? 0 : 1);' 2>/dev/null; then
  exit 0
fi
echo "installing the npm packages of package-lock.json (the icon set, the browser test's driver)"
npm ci --no-audit --no-fund --loglevel=error
