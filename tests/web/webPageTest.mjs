// Plays the web build in a real headless Chromium, as a phone would: serves the built page on a
// loopback port with the page's own server (http-server, as scripts/serve-web.sh runs it), opens
// it in a portrait phone viewport with touch, plays a new game's first steps by synthetic touches
// (taps, and a one-finger drag of an item to another cell), takes a screenshot, checks that the
// game screen was drawn, puts the page in the background (which saves), reloads it and checks that
// the game came back from the browser's storage. Then: the back gesture opens the quit menu and
// stays on the page; an exported save imports back (and a damaged code is refused, the game
// unchanged); the page starts with no network from its service worker; the page draws with
// WebGL (again after a lost context), and where WebGL is refused with the 2D canvas, which draws
// the same screen; a Chinese browser plays in Chinese; held sideways the page asks to be turned
// upright; and with IndexedDB missing or refused the game starts, a banner says so and its
// export button works. Screenshots: SCREENSHOT.png and beside it -canvas, -zh and -landscape-*.
//   node webPageTest.mjs SITE_DIR SCREENSHOT.png [--bench]
// With --bench it measures instead: the download, the loading and playable times on a 4G-like
// network with the CPU slowed 4x, and the battle's frame intervals and main-thread time with
// WebGL and with the 2D canvas beside a blank page's, composited on the GPU (SwiftShader) and in
// software (figures only, nothing asserted).
// Chromium is found on PATH (chromium, chromium-browser) or in FORGEBOUND_CHROMIUM.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { existsSync } from 'node:fs';
import { join, delimiter, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const args = process.argv.slice(2);
const bench = args.includes('--bench');
const [site, screenshot] = args.filter((a) => a !== '--bench');
if (!screenshot) fail('usage: node webPageTest.mjs SITE_DIR SCREENSHOT.png [--bench]');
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

// The page's server, as scripts/serve-web.sh starts it, on a free loopback port.
const port = await new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});
const require = createRequire(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'package.json'));
const serverScript = join(dirname(require.resolve('http-server/package.json')), 'bin', 'http-server');
const server = spawn(process.execPath, [serverScript, site, '-p', String(port), '-a', '127.0.0.1', '--gzip', '--brotli', '-c-1', '--silent'], {
  stdio: 'inherit',
  env: { ...process.env, NODE_NO_WARNINGS: '1' },
});
const url = `http://127.0.0.1:${port}/`;
// The WebGL picture of run(), which the 2D canvas's picture is compared with.
let webGlPicture = null;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// DevTools' "Fast 4G" line: 9 Mbit/s down and 1.5 up at 90 %, 150 ms round trips; the CPU 4x slower.
const network = { offline: false, latency: 150, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 };

for (let i = 0; ; i++) {
  try {
    if ((await fetch(url)).ok) break;
  } catch {}
  if (i > 100) fail(`the page's server did not start on ${url}`);
  await new Promise((resolve) => setTimeout(resolve, 100));
}

// Headless Chromium composites the page in software unless told to use its GPU, here SwiftShader
// (the CPU standing in for one): with `gpu` the page is composited on it, as a phone composites
// on its GPU; without, the compositor reads a WebGL canvas back every frame.
function launch(gpu) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // This machine's network is closed: no background connections, no updates, no sync.
    args: [
      ...(gpu ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] : ['--disable-gpu']),
      ...['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    ],
  });
}

let browser = await launch(bench);
let failed = false;
try {
  if (bench) {
    await measure();
    await browser.close();
    browser = await launch(false);
    console.log('bench: again, composited in software (--disable-gpu)');
    await battles();
  } else {
    await run();
    await withoutWebGl();
    await inChinese();
    for (const locale of ['en-US', 'zh-CN']) await landscape(locale);
    await blockedStorage('missing', () => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
    await blockedStorage('refused', () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    });
  }
} catch (error) {
  failed = true;
  console.error(`web test: ${error.stack || error}`);
} finally {
  await browser.close();
  server.kill();
}
process.exit(failed ? 1 : 0);

// A page in a new phone context with the helpers that drive it. Console errors and page errors
// fail the test, except those matching `expected`.
async function openPhone({ init, expected, options } = {}) {
  const context = await browser.newContext({ ...phone, acceptDownloads: true, ...options });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const problems = [];
  const warnings = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && !(expected && expected.test(message.text()))) problems.push(`console: ${message.text()}`);
    if (message.type() === 'warning') warnings.push(message.text());
  });
  const touch = await context.newCDPSession(page);

  const p = { context, page, problems, warnings };
  p.summary = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._fb_web_summary())));
  p.locate = (path) =>
    page.evaluate((at) => {
      const text = Module.ccall('fb_web_locate', 'number', ['string'], [at]);
      return JSON.parse(UTF8ToString(text));
    }, path);
  p.until = async (what, test, seconds = 30) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      if (problems.length) throw new Error(`${what}: ${problems.join('; ')}`);
      if (await test()) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await page.waitForTimeout(100);
    }
  };
  p.ready = () =>
    p.until('the game to start', () =>
      page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun && Module.fbSpritesPending === 0 && JSON.parse(UTF8ToString(Module._fb_web_summary())).scene === 'mergeScene'));
  const finger = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(({ x, y }) => ({ x, y, id: 1 })) });
  p.shown = async (path) => {
    const at = await p.locate(path);
    return at.found && at.active;
  };
  p.activeAt = async (path) => {
    let at;
    await p.until(`${path} to show`, async () => (at = await p.locate(path)).found && at.active);
    return at;
  };
  p.tap = async (path) => {
    const at = await p.activeAt(path);
    await finger('touchStart', [at]);
    await page.waitForTimeout(50);
    await finger('touchEnd', []);
    await page.waitForTimeout(300);
  };
  p.drag = async (fromPath, toPath) => {
    const from = await p.activeAt(fromPath), to = await p.activeAt(toPath);
    await finger('touchStart', [from]);
    for (let i = 1; i <= 12; i++) {
      await page.waitForTimeout(30);
      await finger('touchMove', [{ x: from.x + ((to.x - from.x) * i) / 12, y: from.y + ((to.y - from.y) * i) / 12 }]);
    }
    await page.waitForTimeout(50);
    await finger('touchEnd', []);
    await page.waitForTimeout(800);
  };
  p.background = async (hidden) => {
    await page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  };
  // The canvas shrunk to 90 x 160 pixels (RGBA), read in an animation frame after the game drew
  // it: a WebGL canvas keeps its picture only until the frame is shown.
  p.thumbnail = () =>
    page.evaluate(
      () =>
        new Promise((resolve) =>
          requestAnimationFrame(() => {
            const copy = document.createElement('canvas');
            copy.width = 90;
            copy.height = 160;
            const ctx = copy.getContext('2d');
            ctx.drawImage(document.getElementById('canvas'), 0, 0, 90, 160);
            resolve(Array.from(ctx.getImageData(0, 0, 90, 160).data));
          }),
        ),
    );
  // The game screen was drawn by `renderer`: the canvas holds many colours, not a cleared or a
  // black page.
  p.drawnWith = async (renderer) => {
    const drawn = (await p.summary()).renderer;
    if (drawn !== renderer) throw new Error(`the page draws with ${drawn}, not ${renderer}`);
    const pixels = await p.thumbnail();
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] >> 4) * 256 + (pixels[i + 1] >> 4) * 16 + (pixels[i + 2] >> 4));
    if (seen.size < 40) throw new Error(`the ${renderer} canvas shows only ${seen.size} colours: the game screen was not drawn`);
  };
  // A new player's first steps: the story, the character choice, the tutorial picture.
  p.newGame = async () => {
    await p.tap('Canvas/MergeStory/MergeStoryFinishBtn');
    await p.tap('Canvas/MergeChooseCharMenu/characterChooseMenu/rightArrow');
    await p.tap('Canvas/MergeChooseCharMenu/characterChooseMenu/leftArrow');
    await p.tap('Canvas/MergeChooseCharMenu/characterChooseMenu/confirmBtn');
    await p.tap('Canvas/tutorialSimpleShowMenu/picture/okBtn');
  };
  // Opens the option menu unless it is open (an export leaves it open under its notice).
  p.openOptions = async () => {
    if (await p.shown('Canvas/optionMenu')) return;
    await p.tap('Canvas/HUD/topBar/extraFuncBtn');
    await p.tap('Canvas/HUD/extraFuncList/settingsBtn');
    await p.activeAt('Canvas/optionMenu');
  };
  p.closeNotice = async () => {
    await p.tap('Canvas/saveNoticeWindow/okButton');
  };
  return p;
}

// A page where the browser offers no WebGL: every kind of WebGL context is refused.
function refuseWebGl() {
  const open = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/i.test(kind) ? null : open.call(this, kind, ...rest);
  };
}

// The mean difference (0 to 255) of two thumbnails over the rows of the stats and the menu
// buttons, which do not move in a battle.
function menuRowsDifference(a, b) {
  let difference = 0, count = 0;
  for (let y = Math.round(160 * 0.79); y < Math.round(160 * 0.91); y++)
    for (let x = 0; x < 90; x++)
      for (let c = 0; c < 3; c++, count++) difference += Math.abs(a[(y * 90 + x) * 4 + c] - b[(y * 90 + x) * 4 + c]);
  return difference / count;
}

function sameGame(a, b) {
  return ['level', 'subLevel', 'gold', 'gems', 'boards'].every((key) => JSON.stringify(a[key]) === JSON.stringify(b[key]));
}

async function run() {
  const p = await openPhone();
  const { page } = p;
  await page.goto(url);
  await p.ready();
  await p.newGame();
  let s = await p.summary();
  if (s.game.level !== 1 || s.game.boards.weapons.items.length !== 1) throw new Error(`not a new game: ${JSON.stringify(s.game)}`);
  if (!s.game.saveTransfer.storageKept) throw new Error('the browser storage is there, yet the game says progress is not kept');
  // One finger drags the first weapon to the next cell.
  const fromCell = s.game.boards.weapons.items[0].cell;
  const toCell = fromCell === 0 ? 1 : 0;
  await p.drag(`Canvas/Board/weaponGroup/cell${fromCell}`, `Canvas/Board/weaponGroup/cell${toCell}`);
  s = await p.summary();
  if (s.game.boards.weapons.items[0].cell !== toCell)
    throw new Error(`the dragged weapon is in cell ${s.game.boards.weapons.items[0].cell}, not ${toCell}`);

  // Let the battle run, then look at the screen.
  await page.waitForTimeout(3000);
  await page.screenshot({ path: screenshot });
  await p.drawnWith('webgl');
  webGlPicture = await p.thumbnail();
  // A phone may take the GPU back from a page in the background: once the browser restores the
  // context, the game draws the same screen again.
  await page.evaluate(() => {
    const lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 300);
  });
  await page.waitForTimeout(1500);
  await p.drawnWith('webgl');
  const restored = menuRowsDifference(await p.thumbnail(), webGlPicture);
  if (restored > 6) throw new Error(`after a lost WebGL context the menu rows look different (mean difference ${restored.toFixed(1)} of 255)`);

  // The page going to the background is the game's pause, which saves to the browser's storage.
  const before = await page.evaluate(() => Module.fbSyncs || 0);
  await p.background(true);
  await p.until('the save to reach the browser storage', () => page.evaluate((n) => (Module.fbSyncs || 0) > n, before));
  await p.background(false);
  const saved = (await p.summary()).game;

  await page.reload();
  await p.ready();
  if (await p.shown('Canvas/MergeStory/MergeStoryFinishBtn')) throw new Error('after a reload the story shows again: the save did not survive');
  const loaded = (await p.summary()).game;
  if (!sameGame(loaded, saved)) throw new Error(`after a reload the game differs from the saved one: ${JSON.stringify(loaded)} against ${JSON.stringify(saved)}`);

  // The back gesture is the game's back key: the quit menu opens and the page stays. The page's
  // history entry for it comes with the player's first gesture (here a key).
  const address = page.url();
  await page.keyboard.press('Shift');
  await page.goBack();
  await p.activeAt('Canvas/quitUI');
  if (page.url() !== address) throw new Error(`the back gesture left the page for ${page.url()}`);
  await p.tap('Canvas/quitUI/cancelBtn');

  // Export, play on, import: the game is back as exported; the current one was kept aside.
  await p.openOptions();
  const download = page.waitForEvent('download', { timeout: 10000 });
  await p.tap('Canvas/optionMenu/exportSaveBtn');
  const file = await download;
  if (file.suggestedFilename() !== 'forgebound-save.txt') throw new Error(`the export was offered as ${file.suggestedFilename()}`);
  const code = await page.evaluate(() => Module.fbLastExport);
  const exported = (await p.summary()).game;
  if (!/^FORGEBOUND-SAVE-1:/.test(code) || exported.saveTransfer.lastExport !== 'ok') throw new Error(`no export: ${JSON.stringify(exported.saveTransfer)}`);
  await p.closeNotice();
  await p.until('the battle to change the game', async () => !sameGame((await p.summary()).game, exported), 60);
  const importCode = async (text) => {
    await p.openOptions();
    await p.tap('Canvas/optionMenu/importSaveBtn');
    await page.waitForSelector('#exchange-text', { state: 'visible' });
    await page.fill('#exchange-text', text);
    await page.click('#exchange-ok');
  };
  // A damaged code changes nothing and says so.
  const current = (await p.summary()).game;
  await importCode(code.slice(0, code.length - 40) + 'x');
  await p.activeAt('Canvas/saveNoticeWindow');
  const refused = (await p.summary()).game;
  if (refused.saveTransfer.lastImport !== 'refused' || refused.level !== current.level) throw new Error(`a damaged code was not refused: ${JSON.stringify(refused.saveTransfer)}`);
  await p.closeNotice();
  await importCode(code);
  await p.until('the imported game to start', async () => {
    const g = (await p.summary()).game;
    return g && g.level !== null && sameGame(g, exported);
  });

  // A second visit with no network starts from the service worker's cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await p.until('the service worker to control the page', () => page.evaluate(() => !!navigator.serviceWorker.controller), 10).catch(async () => {
    await page.reload();
    await p.ready();
  });
  await p.context.setOffline(true);
  await page.reload();
  await p.ready();
  if (await p.shown('Canvas/MergeStory/MergeStoryFinishBtn')) throw new Error('offline, the page started without the save');
  await p.context.setOffline(false);

  const infoWarnings = p.warnings.filter((w) => /^info: /.test(w));
  if (infoWarnings.length) throw new Error(`info lines of the log show as warnings: ${infoWarnings[0]}`);
  await p.context.close();
  console.log(`web test: played, saved, reloaded, went back, exported and imported, started offline; wrote ${screenshot}`);
}

// Without WebGL the 2D canvas draws the same screen: the rows of the stats and of the menu
// buttons (which do not move in a battle) look as WebGL drew them, within a small difference for
// the two ways of smoothing pictures and texts.
async function withoutWebGl() {
  const p = await openPhone({ init: refuseWebGl });
  await p.page.goto(url);
  await p.ready();
  await p.newGame();
  await p.page.waitForTimeout(3000);
  await p.drawnWith('canvas');
  const shot = screenshot.replace(/\.png$/, '') + '-canvas.png';
  await p.page.screenshot({ path: shot });
  const mean = menuRowsDifference(await p.thumbnail(), webGlPicture);
  if (mean > 12) throw new Error(`the 2D canvas and WebGL draw the menu rows differently (mean difference ${mean.toFixed(1)} of 255)`);
  await p.context.close();
  console.log(`web test: without WebGL the 2D canvas drew the game (mean difference from WebGL ${mean.toFixed(1)} of 255); wrote ${shot}`);
}

// A Chinese browser plays the game in Chinese.
async function inChinese() {
  const p = await openPhone({ options: { locale: 'zh-CN' } });
  await p.page.goto(url);
  await p.ready();
  await p.newGame();
  await p.page.waitForTimeout(2000);
  await p.drawnWith('webgl');
  const shot = screenshot.replace(/\.png$/, '') + '-zh.png';
  await p.page.screenshot({ path: shot });
  await p.context.close();
  console.log(`web test: played in Chinese; wrote ${shot}`);
}

// A phone held sideways shows the hint to turn it upright over the game, in the browser's
// language and in letters of at least 11 CSS pixels.
async function landscape(locale) {
  const p = await openPhone({ options: { viewport: { width: 844, height: 390 }, locale } });
  await p.page.goto(url);
  await p.ready();
  await p.page.waitForSelector('#rotate', { state: 'visible' });
  const hint = await p.page.evaluate(() => {
    const box = document.getElementById('rotate');
    const r = box.getBoundingClientRect();
    return { text: box.textContent, size: parseFloat(getComputedStyle(box).fontSize), covers: r.width >= innerWidth && r.height >= innerHeight };
  });
  const expected = locale.startsWith('zh') ? /竖/ : /upright/;
  if (!expected.test(hint.text) || hint.size < 11 || !hint.covers) throw new Error(`landscape (${locale}): the hint is ${JSON.stringify(hint)}`);
  const shot = screenshot.replace(/\.png$/, '') + `-landscape-${locale}.png`;
  await p.page.screenshot({ path: shot });
  // Upright again, the game shows.
  await p.page.setViewportSize({ width: 390, height: 844 });
  await p.page.waitForSelector('#rotate', { state: 'hidden' });
  await p.context.close();
  console.log(`web test: sideways (${locale}) the page asks to turn the device upright, in ${hint.size} px letters; wrote ${shot}`);
}

// Without the browser's storage the game still starts, says so in a banner, and the banner's
// export button hands the save out.
async function blockedStorage(how, init) {
  const p = await openPhone({ init, expected: /progress cannot be kept in this browser/ });
  await p.page.goto(url);
  await p.ready();
  await p.page.waitForSelector('#storage-banner', { state: 'visible' });
  const text = await p.page.textContent('#storage-text');
  if (!/does not keep your progress/.test(text)) throw new Error(`storage ${how}: the banner says "${text}"`);
  await p.newGame();
  const game = (await p.summary()).game;
  if (game.saveTransfer.storageKept) throw new Error(`storage ${how}: the summary says progress is kept`);
  const download = p.page.waitForEvent('download', { timeout: 10000 });
  await p.page.click('#storage-export');
  await download;
  await p.until(`storage ${how}: the export`, async () => (await p.summary()).game.saveTransfer.lastExport === 'ok');
  await p.context.close();
  console.log(`web test: with IndexedDB ${how} the game started, showed the banner and exported`);
}

// --------------------------------------------------------------------- benchmark mode

// Loading and playable times of a visit, in ms from the navigation's start, and the bytes received.
async function timedVisit(p, cdp, reload) {
  let bytes = 0;
  const count = (event) => (bytes += event.encodedDataLength);
  cdp.on('Network.loadingFinished', count);
  if (reload) await p.page.reload();
  else await p.page.goto(url);
  await p.until('the playable screen', () => p.page.evaluate(() => !!(window.fbTimes && window.fbTimes.playable)), 120);
  cdp.off('Network.loadingFinished', count);
  return { ...(await p.page.evaluate(() => window.fbTimes)), bytes };
}

// The page's rAF intervals and its main-thread time per frame over `seconds`.
async function frameFigures(page, cdp, seconds) {
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  const intervals = await page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const times = [];
        const end = performance.now() + ms;
        const tick = (t) => (times.push(t), t > end ? resolve(times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b)) : requestAnimationFrame(tick));
        requestAnimationFrame(tick);
      }),
    seconds * 1000,
  );
  const busy = (await task()) - before;
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  return { frames: intervals.length, meanMs: mean, p95Ms: intervals[Math.floor(intervals.length * 0.95)], mainThreadMsPerFrame: (busy * 1000) / intervals.length };
}

function fixed(figures) {
  return Object.fromEntries(Object.entries(figures).map(([k, v]) => [k, typeof v === 'number' && !Number.isInteger(v) ? Number(v.toFixed(2)) : v]));
}

async function measure() {
  // Each time is taken in the page by a poll every 50 ms: the first drawn frame (the loading
  // scene) and the game scene with every sprite ready.
  const p = await openPhone({
    init: () => {
      window.fbTimes = {};
      const poll = () => {
        try {
          if (typeof Module !== 'undefined' && Module.calledRun) {
            const s = JSON.parse(UTF8ToString(Module._fb_web_summary()));
            if (!fbTimes.loading && s.frames > 0) fbTimes.loading = Math.round(performance.now());
            if (s.scene === 'mergeScene' && Module.fbSpritesPending === 0) fbTimes.playable = Math.round(performance.now());
          }
        } catch {}
        if (!fbTimes.playable) setTimeout(poll, 50);
      };
      poll();
    },
  });
  const cdp = await p.context.newCDPSession(p.page);
  await cdp.send('Network.enable');
  await cdp.send('Performance.enable');
  await cdp.send('Network.emulateNetworkConditions', network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const first = await timedVisit(p, cdp, false);
  console.log(`bench: first visit (4G-like network, CPU 4x slower): ${JSON.stringify(first)}`);
  // An older page without a service worker is measured too: the wait ends after 5 s then.
  await p.page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 5000))]));
  const second = await timedVisit(p, cdp, true);
  console.log(`bench: second visit: ${JSON.stringify(second)}`);
  await p.context.close();
  await battles();
}

// The battle with the CPU slowed 4x, with WebGL and with the 2D canvas, beside a blank page's
// frames; each page alone in the browser while it is measured.
async function battles() {
  for (const init of [undefined, refuseWebGl]) {
    const p = await openPhone({ init });
    const cdp = await p.context.newCDPSession(p.page);
    await cdp.send('Performance.enable');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await p.page.goto(url);
    await p.ready();
    await battleFigures(p, cdp);
    await p.context.close();
  }
  const context = await browser.newContext(phone);
  const blank = await context.newPage();
  const blankCdp = await context.newCDPSession(blank);
  await blankCdp.send('Performance.enable');
  await blankCdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await blank.setContent('<canvas style="width:100vw;height:100vh"></canvas>');
  const idle = await frameFigures(blank, blankCdp, 20);
  console.log(`bench: blank page, CPU 4x slower, 20 s: ${JSON.stringify(fixed(idle))}`);
  await context.close();
}

// A new game's battle over 20 s on a page whose CPU is slowed: its frames, the game's own work in
// them, and how far the fight went meanwhile (it ran: not a still screen).
async function battleFigures(p, cdp) {
  await p.newGame();
  await p.page.waitForTimeout(3000);
  const before = (await p.summary()).game;
  const figures = await frameFigures(p.page, cdp, 20);
  const stats = await p.page.evaluate(() => JSON.parse(UTF8ToString(Module._fb_web_frame_stats())));
  const s = await p.summary();
  const fight = `level ${before.level}-${before.subLevel} to ${s.game.level}-${s.game.subLevel}, gold ${before.gold} to ${s.game.gold}`;
  console.log(`bench: battle (${s.renderer}), CPU 4x slower, 20 s: ${JSON.stringify(fixed(figures))}; the game's own work per frame ${JSON.stringify(fixed(stats))}; ${fight}`);
}
