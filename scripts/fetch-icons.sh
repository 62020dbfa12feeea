#!/usr/bin/env bash
# Installs the icon set the sprites are drawn from (data/art/sprites.json) into node_modules/ at
# the repository root, at the version pinned in package-lock.json. The game reads it from there at
# start-up; nothing is downloaded while the game runs.
set -euo pipefail
cd "$(dirname "$0")/.."
icons=node_modules/@iconify-json/game-icons/icons.json
want=$(sed -n 's/.*"@iconify-json\/game-icons": "\([^"]*\)".*/\1/p' package.json)
have=$(sed -n 's/^[[:space:]]*"version": "\([^"]*\)".*/\1/p' node_modules/@iconify-json/game-icons/package.json 2>/dev/null || true)
if [ -f "$icons" ] && [ "$have" = "$want" ]; then
  exit 0
fi
echo "installing the icon set @iconify-json/game-icons $want"
npm ci --no-audit --no-fund --loglevel=error
