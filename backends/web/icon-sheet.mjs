// Writes the sheet of every icon and drawing of our own that the sprites use, for the page: one
// SVG that the browser draws once (an SVG picture of its own for each icon would cost the page a
// document each, seconds of a phone's start-up in all), and its index, which the game reads to
// cut each sprite out of it:
//   node icon-sheet.mjs SPRITES_JSON ICONS_JSON OUT_SVG OUT_INDEX
// The index is {"width", "height", "sprites": {name: [x, y, size]}}. A sprite whose icon is missing
// from the set is left out, for the game to report with its sprite.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname } from 'node:path';

const [spritesFile, iconsFile, outSvg, outIndex] = process.argv.slice(2);
if (!outIndex) {
  console.error('usage: node icon-sheet.mjs SPRITES_JSON ICONS_JSON OUT_SVG OUT_INDEX');
  process.exit(2);
}
const mapping = JSON.parse(readFileSync(spritesFile, 'utf8'));
const set = JSON.parse(readFileSync(iconsFile, 'utf8'));
const iconSize = mapping.iconSize || 128;
const width = 2048;
const gap = 2; // between two icons, so that no edge pixel of one is drawn with another
const index = {};
let body = '';
// Rows left to right, each as tall as its tallest icon.
let x = 0, y = 0, row = 0;
for (const [name, entry] of Object.entries(mapping.sprites)) {
  // An icon of the set (on its 512 square) or a drawing of our own (its SVG elements on a 100 square).
  const drawing = typeof entry.svg === 'string' && entry.svg !== '';
  const icon = typeof entry.icon === 'string' && set.icons[entry.icon] && set.icons[entry.icon].body;
  if (!drawing && !icon) continue;
  const box = drawing ? '0 0 100 100' : `0 0 ${set.width || 512} ${set.height || 512}`;
  const size = Array.isArray(entry.size) ? entry.size[0] : iconSize;
  if (x + size > width) {
    x = 0;
    y += row + gap;
    row = 0;
  }
  const colour = /^#[0-9a-fA-F]{6}/.test(entry.color || '') ? entry.color.slice(0, 7) : '#ffffff';
  body += `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="${box}" color="${colour}">${drawing ? entry.svg : set.icons[entry.icon].body}</svg>`;
  index[name] = [x, y, size];
  x += size + gap;
  row = Math.max(row, size);
}
const height = Math.max(1, y + row);
for (const file of [outSvg, outIndex]) mkdirSync(dirname(file), { recursive: true });
writeFileSync(outSvg, `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">${body}</svg>`);
writeFileSync(outIndex, JSON.stringify({ width, height, sprites: index }));
