// Plays the web build in a real headless Chromium, as a phone would: serves the built page on a
// loopback port, opens it in a portrait phone viewport with touch, plays a new game's first steps
// by synthetic touches (taps, and a one-finger drag of an item to another cell), takes a
// screenshot, checks that the game screen was drawn, puts the page in the background (which
// saves), reloads it and checks that the game came back from the browser's storage.
//   node webPageTest.mjs SITE_DIR SCREENSHOT.png
// Chromium is found on PATH (chromium, chromium-browser) or in FORGEBOUND_CHROMIUM. Prints the
// frame times and the page's compressed size.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFileSync, readdirSync, statSync, existsSync } from 'node:fs';
import { join, extname, delimiter } from 'node:path';
import { gzipSync } from 'node:zlib';

const [site, screenshot] = process.argv.slice(2);
if (!screenshot) fail('usage: node webPageTest.mjs SITE_DIR SCREENSHOT.png');
if (!existsSync(join(site, 'index.html'))) fail(`no page in ${site}: build it with scripts/build-web.sh`);

function fail(message) {
  console.error(`web test: ${message}`);
  process.exit(1);
}

function findChromium() {
  if (process.env.FORGEBOUND_CHROMIUM) return process.env.FORGEBOUND_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  fail('no Chromium on PATH (install Debian\'s chromium with scripts/install-deps.sh, or set FORGEBOUND_CHROMIUM)');
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/+/, '') || 'index.html';
  // Only the page's own files, by plain name.
  const files = readdirSync(site);
  if (!files.includes(name)) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
  response.end(readFileSync(join(site, name)));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // This machine's network is closed: no background connections, no updates, no sync.
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let failed = false;
try {
  await run();
} catch (error) {
  failed = true;
  console.error(`web test: ${error.stack || error}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);

async function run() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  const touch = await context.newCDPSession(page);

  const summary = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._fb_web_summary())));
  const locate = (path) =>
    page.evaluate((p) => {
      const text = Module.ccall('fb_web_locate', 'number', ['string'], [p]);
      return JSON.parse(UTF8ToString(text));
    }, path);
  const until = async (what, test, seconds = 30) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      if (problems.length) throw new Error(`${what}: ${problems.join('; ')}`);
      if (await test()) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await page.waitForTimeout(100);
    }
  };
  const ready = () =>
    until('the game to start', () =>
      page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun && Module.fbSpritesPending === 0 && JSON.parse(UTF8ToString(Module._fb_web_summary())).scene === 'mergeScene'));
  const finger = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(({ x, y }) => ({ x, y, id: 1 })) });
  const activeAt = async (path) => {
    let at;
    await until(`${path} to show`, async () => (at = await locate(path)).found && at.active);
    return at;
  };
  const tap = async (path) => {
    const at = await activeAt(path);
    await finger('touchStart', [at]);
    await page.waitForTimeout(50);
    await finger('touchEnd', []);
    await page.waitForTimeout(300);
  };
  const drag = async (fromPath, toPath) => {
    const from = await activeAt(fromPath), to = await activeAt(toPath);
    await finger('touchStart', [from]);
    for (let i = 1; i <= 12; i++) {
      await page.waitForTimeout(30);
      await finger('touchMove', [{ x: from.x + ((to.x - from.x) * i) / 12, y: from.y + ((to.y - from.y) * i) / 12 }]);
    }
    await page.waitForTimeout(50);
    await finger('touchEnd', []);
    await page.waitForTimeout(800);
  };
  const background = async (hidden) => {
    await page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  };

  await page.goto(url);
  await ready();

  // A new player's first steps: the story, the character choice, the tutorial picture.
  await tap('Canvas/MergeStory/MergeStoryFinishBtn');
  await tap('Canvas/MergeChooseCharMenu/characterChooseMenu/rightArrow');
  await tap('Canvas/MergeChooseCharMenu/characterChooseMenu/leftArrow');
  await tap('Canvas/MergeChooseCharMenu/characterChooseMenu/confirmBtn');
  await tap('Canvas/tutorialSimpleShowMenu/picture/okBtn');
  let s = await summary();
  if (s.game.level !== 1 || s.game.boards.weapons.items.length !== 1) throw new Error(`not a new game: ${JSON.stringify(s.game)}`);
  // One finger drags the first weapon to the next cell.
  const fromCell = s.game.boards.weapons.items[0].cell;
  const toCell = fromCell === 0 ? 1 : 0;
  await drag(`Canvas/Board/weaponGroup/cell${fromCell}`, `Canvas/Board/weaponGroup/cell${toCell}`);
  s = await summary();
  if (s.game.boards.weapons.items[0].cell !== toCell)
    throw new Error(`the dragged weapon is in cell ${s.game.boards.weapons.items[0].cell}, not ${toCell}`);

  // Let the battle run, then measure what the recent frames cost.
  await page.waitForTimeout(4000);
  const frames = await page.evaluate(() => JSON.parse(UTF8ToString(Module._fb_web_frame_stats())));
  // How often the page got a frame: the intervals of 120 animation frames.
  const intervals = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const times = [];
        const tick = (t) => (times.push(t), times.length > 120 ? resolve(times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b)) : requestAnimationFrame(tick));
        requestAnimationFrame(tick);
      }),
  );
  await page.screenshot({ path: screenshot });
  // The game screen was drawn: the canvas holds many colours, not a cleared or a black page.
  const colours = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = 90;
    copy.height = 160;
    copy.getContext('2d').drawImage(c, 0, 0, 90, 160);
    const pixels = copy.getContext('2d').getImageData(0, 0, 90, 160).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] >> 4) * 256 + (pixels[i + 1] >> 4) * 16 + (pixels[i + 2] >> 4));
    return seen.size;
  });
  if (colours < 40) throw new Error(`the canvas shows only ${colours} colours: the game screen was not drawn`);

  // The page going to the background is the game's pause, which saves to the browser's storage.
  const before = await page.evaluate(() => Module.fbSyncs || 0);
  await background(true);
  await until('the save to reach the browser storage', () => page.evaluate((n) => (Module.fbSyncs || 0) > n, before));
  await background(false);
  const saved = (await summary()).game;

  await page.reload();
  await ready();
  const story = await locate('Canvas/MergeStory/MergeStoryFinishBtn');
  if (story.found && story.active) throw new Error('after a reload the story shows again: the save did not survive');
  const loaded = (await summary()).game;
  for (const key of ['level', 'subLevel', 'gold', 'gems'])
    if (JSON.stringify(loaded[key]) !== JSON.stringify(saved[key])) throw new Error(`after a reload ${key} is ${loaded[key]}, saved ${saved[key]}`);
  if (JSON.stringify(loaded.boards) !== JSON.stringify(saved.boards)) throw new Error('after a reload the boards differ from the saved ones');

  const sizes = readdirSync(site).filter((f) => /^index\./.test(f)).map((f) => {
    const bytes = readFileSync(join(site, f));
    return { file: f, bytes: statSync(join(site, f)).size, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  const total = sizes.reduce((sum, f) => sum + f.gzip, 0);
  console.log(`frames: ${frames.frames} measured, mean ${frames.meanMs.toFixed(2)} ms, 95th percentile ${frames.p95Ms.toFixed(2)} ms, max ${frames.maxMs.toFixed(2)} ms`);
  const meanInterval = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  console.log(`frame intervals: mean ${meanInterval.toFixed(2)} ms, 95th percentile ${intervals[Math.floor(intervals.length * 0.95)].toFixed(2)} ms`);
  console.log(`size: ${sizes.map((f) => `${f.file} ${f.bytes} bytes (${f.gzip} gzipped)`).join(', ')}; ${total} bytes gzipped in all`);
  console.log(`wrote ${screenshot}`);
}
