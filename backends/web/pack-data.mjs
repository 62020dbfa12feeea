// Writes the data folder the page packs: data/ without its run scripts (headless runs and tests
// only) and every JSON file without the whitespace between its tokens, the text otherwise as
// written (numbers keep their spelling): node pack-data.mjs DATA_DIR OUT_DIR
import { readdirSync, readFileSync, writeFileSync, mkdirSync, rmSync, copyFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const [dataDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node pack-data.mjs DATA_DIR OUT_DIR');
  process.exit(2);
}
const skipped = new Set(['scripts']);

// The JSON text with the whitespace outside strings removed.
function packJson(text) {
  let out = '';
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      out += c;
      if (c === '\\') out += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
      out += c;
    } else if (c !== ' ' && c !== '\n' && c !== '\r' && c !== '\t') {
      out += c;
    }
  }
  return out;
}

function pack(from, to) {
  mkdirSync(to, { recursive: true });
  for (const entry of readdirSync(from, { withFileTypes: true })) {
    const source = join(from, entry.name), target = join(to, entry.name);
    if (entry.isDirectory()) {
      if (!(from === dataDir && skipped.has(entry.name))) pack(source, target);
    } else if (entry.name.endsWith('.json')) {
      const text = readFileSync(source, 'utf8');
      try {
        JSON.parse(text);
      } catch (error) {
        console.error(`pack-data: ${relative(dataDir, source)} is not valid JSON: ${error.message}`);
        process.exit(1);
      }
      writeFileSync(target, packJson(text));
    } else {
      copyFileSync(source, target);
    }
  }
}

rmSync(outDir, { recursive: true, force: true });
pack(dataDir, outDir);
