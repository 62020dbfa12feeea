// Finishes the built page in SITE_DIR: writes the service worker (the page's files under a cache
// named after their content, so a new build replaces the old cache whole) and the web app
// manifest with its icon (the set's anvil), then stores every file beside a gzip and a brotli
// copy at the highest levels, which the server sends to browsers that accept them:
//   node finish-site.mjs WEB_DIR ICONS_JSON SITE_DIR
import { readFileSync, writeFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';

const [webDir, iconsFile, siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node finish-site.mjs WEB_DIR ICONS_JSON SITE_DIR');
  process.exit(2);
}
const compressed = /\.(gz|br)$/;
for (const name of readdirSync(siteDir)) if (compressed.test(name)) rmSync(join(siteDir, name));

const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data', 'icons.svg', 'manifest.webmanifest', 'icon.svg'];
writeFileSync(join(siteDir, 'manifest.webmanifest'), readFileSync(join(webDir, 'manifest.webmanifest')));
const icons = JSON.parse(readFileSync(iconsFile, 'utf8'));
const anvil = icons.icons['anvil'].body.replace(/currentColor/g, '#e8b04a');
writeFileSync(
  join(siteDir, 'icon.svg'),
  `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${icons.width || 512} ${icons.height || 512}"><rect width="100%" height="100%" fill="#1b2236"/>${anvil}</svg>`,
);
const hash = createHash('sha256');
for (const name of pageFiles) hash.update(readFileSync(join(siteDir, name)));
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(webDir, 'service-worker.js'), 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("['@FILES@']", JSON.stringify(['./', ...pageFiles.slice(1)]));
writeFileSync(join(siteDir, 'sw.js'), worker);

let gzipTotal = 0, brotliTotal = 0;
for (const name of readdirSync(siteDir)) {
  const bytes = readFileSync(join(siteDir, name));
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  writeFileSync(join(siteDir, name + '.gz'), gz);
  writeFileSync(join(siteDir, name + '.br'), br);
  gzipTotal += gz.length;
  brotliTotal += br.length;
}
console.log(`finish-site: version ${version}; ${gzipTotal} bytes gzipped, ${brotliTotal} bytes with brotli in all`);
