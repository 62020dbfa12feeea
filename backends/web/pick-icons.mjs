// Writes the part of the game-icons set that the sprites name, so the page packs a few hundred
// icons instead of the whole set: node pick-icons.mjs SPRITES_JSON ICONS_JSON OUT_JSON
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname } from 'node:path';

const [spritesFile, iconsFile, outFile] = process.argv.slice(2);
if (!outFile) {
  console.error('usage: node pick-icons.mjs SPRITES_JSON ICONS_JSON OUT_JSON');
  process.exit(2);
}
const sprites = JSON.parse(readFileSync(spritesFile, 'utf8')).sprites;
const set = JSON.parse(readFileSync(iconsFile, 'utf8'));
const icons = {};
for (const entry of Object.values(sprites)) {
  // A name missing from the set is left for the game to report with its sprite.
  if (typeof entry.icon === 'string' && set.icons[entry.icon]) icons[entry.icon] = set.icons[entry.icon];
}
mkdirSync(dirname(outFile), { recursive: true });
writeFileSync(outFile, JSON.stringify({ prefix: set.prefix, icons }));
