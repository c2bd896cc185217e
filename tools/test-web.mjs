// make test-web: the built site in headless chromium at a phone's landscape size (844 x 390,
// device scale 3, touch), served on 127.0.0.1, played through touches as a player would.
// Usage: node --experimental-websocket tools/test-web.mjs SITE_DIR [--screenshots DIR]
import fs from 'node:fs';
import path from 'node:path';
import {decodePng, launch, serve, sleep} from './web_browser.mjs';

const site = process.argv[2] || 'build-web/site';
const shotsAt = process.argv.indexOf('--screenshots');
const shotsDir = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const started = Date.now();
let passed = 0, failed = 0;

async function check(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

// Share of pixels inside `box` (CSS px of the page) that differ between two screenshots.
function changed(a, b, box, dpr) {
  const A = decodePng(a), B = decodePng(b);
  let diff = 0, n = 0;
  for (let y = Math.floor(box.y * dpr); y < Math.floor((box.y + box.h) * dpr); y += 2)
    for (let x = Math.floor(box.x * dpr); x < Math.floor((box.x + box.w) * dpr); x += 2) {
      const i = (y * A.width + x) * 4;
      const d = Math.abs(A.px[i] - B.px[i]) + Math.abs(A.px[i + 1] - B.px[i + 1]) + Math.abs(A.px[i + 2] - B.px[i + 2]);
      if (d > 24) ++diff;
      ++n;
    }
  return diff / n;
}

async function report(page, timeoutMs) {
  const line = await page.waitFor(
    `(() => { const p = document.getElementById('report'); return p && p.style.display === 'block' && p.textContent; })()`,
    timeoutMs, 'the autoplay report');
  expect(page.console.some((l) => l.startsWith('breachpoint-report {')), 'no breachpoint-report console line');
  return JSON.parse(line);
}

const server = await serve(site);
const browser = await launch({width: 844, height: 390, scale: 3, touch: true});
const page = browser.page;
// The menu's pictures show the banner, which comes up once its ad has loaded.
const bannerShown = () =>
  page.waitForControl('Label', (f) => f.path.startsWith('AdOverlay/') && f.text === 'Ad - banner', 15000, false);
const save = async (name) => {
  if (!shotsDir) return;
  fs.mkdirSync(shotsDir, {recursive: true});
  fs.writeFileSync(path.join(shotsDir, name), await page.screenshot());
};

try {
  let goldWon = 0;
  await check('a won mission pays gold that a reload keeps', async () => {
    await page.goto(server.url + '?autoplay=1&seed=1');
    const r = await report(page, 180000);
    expect(r.missions === 1 && r.gold_end > r.gold_start, `the bot did not win: ${JSON.stringify(r)}`);
    goldWon = r.gold_end;
    await sleep(1500);  // the data folder's copy to IndexedDB finishes
    await page.goto(server.url);
    await page.waitForControl('GameItem0', () => true, 90000);
    const gold = await page.waitForControl('Value', (f) => f.path.includes('BarPanelLeft/Gold'), 10000, false);
    expect(Number(gold.text.replace(/,/g, '')) === goldWon, `the menu shows ${gold.text} gold, the win paid ${goldWon}`);
  });

  await check('the main menu appears', async () => {
    await page.goto(server.url);
    await page.waitForControl('GameItem0', () => true, 90000);
    if (shotsDir) await bannerShown();
    await sleep(800);
    await save('web-phone-menu.png');
  });

  await check('a second tab of the game says so and leaves the save to the first', async () => {
    const second = await browser.newPage();
    try {
      await second.goto(server.url);
      const quit = await second.waitForControl('QuitBtn', () => true, 60000);
      const body = (await second.probe('Body')).find((f) => f.path.startsWith('SecondCopyCanvas/'));
      expect(body && body.text.includes('another tab'), `the second tab says ${body && body.text}`);
      await second.tap(quit.x, quit.y);
      await second.waitFor(`document.getElementById('note').textContent.includes('another tab')`,
                           20000, "the page's note once the second copy quits");
    } finally {
      await second.close();
    }
    await page.waitForControl('GameItem0', () => true, 10000);
  });

  let hud = null;
  await check('taps on the campaign tile and level 1 start a mission', async () => {
    const tile = await page.waitForControl('GameItem0');
    await page.tap(tile.x, tile.y);
    const level = await page.waitForControl('Level1', () => true, 30000);
    await page.tap(level.x, level.y);
    const gotIt = await page.waitForControl('GotitBtn', () => true, 90000);
    await page.tap(gotIt.x, gotIt.y);
    hud = await page.waitForControl('FireBtn', () => true, 30000);
    await sleep(1500);
    await save('web-phone-mission.png');
  });

  await check('a finger drag on the right half turns the view', async () => {
    expect(hud, 'no mission');
    const world = {x: 844 * 0.35, y: 390 * 0.2, w: 844 * 0.3, h: 390 * 0.35};
    const a = await page.screenshot();
    await sleep(400);
    const still = changed(a, await page.screenshot(), world, 3);
    const x0 = 844 * 0.72, y0 = 390 * 0.45;
    await page.touch('touchStart', [{x: x0, y: y0, id: 7}]);
    for (let i = 1; i <= 12; ++i) {
      await page.touch('touchMove', [{x: x0 - i * 14, y: y0, id: 7}]);
      await sleep(30);
    }
    await page.touch('touchEnd', []);
    await sleep(300);
    const turned = changed(a, await page.screenshot(), world, 3);
    expect(turned > 0.2 && turned > still * 2, `the view did not turn: ${(turned * 100).toFixed(0)}% of the world changed (${(still * 100).toFixed(0)}% untouched)`);
  });

  await check('holding the fire button fires (the ammo count drops)', async () => {
    // The magazine's count above the fire button: "30/30".
    const ammoOf = async () => {
      const count = (await page.probe('Count')).find((a) => a.path.includes('/BulletBar/'));
      return count ? parseInt(count.text, 10) : NaN;
    };
    const before = await ammoOf();
    const fire = await page.waitForControl('FireBtn');
    await page.touch('touchStart', [{x: fire.x, y: fire.y, id: 3}]);
    await sleep(900);
    await page.touch('touchEnd', []);
    await sleep(200);
    const after = await ammoOf();
    expect(after < before, `ammo ${before} -> ${after}`);
  });

  await check("the browser's safe-area insets keep the HUD clear of a notch", async () => {
    expect(hud, 'no mission');
    const edges = async () => {
      const f = await page.waitForControl('FireBtn');
      return {right: f.x + f.w / 2, bottom: f.y + f.h / 2};
    };
    const plain = await edges();
    const insets = {left: 48, right: 48, top: 0, bottom: 24};
    await page.send('Emulation.setSafeAreaInsetsOverride', {insets});
    try {
      await sleep(400);  // the window reads the insets every frame; the HUD follows
      const clear = await edges();
      expect(clear.right <= 844 - insets.right + 0.5 && clear.bottom <= 390 - insets.bottom + 0.5,
             `the fire button reaches ${clear.right.toFixed(0)}, ${clear.bottom.toFixed(0)} (was ` +
             `${plain.right.toFixed(0)}, ${plain.bottom.toFixed(0)})`);
    } finally {
      await page.send('Emulation.setSafeAreaInsetsOverride', {insets: {left: 0, right: 0, top: 0, bottom: 0}});
    }
  });

  await check('offline, the reloaded page starts from the service worker', async () => {
    await page.waitFor('navigator.serviceWorker.controller !== null', 30000, 'the service worker');
    const offline = (on) => page.send('Network.emulateNetworkConditions',
                                      {offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await offline(true);
    const url = server.url;
    await server.close();
    try {
      await page.goto(url);
      // The game runs from the cache: its loading screen, which then waits for the network as
      // the game config's checkInternet asks, exactly as on the desktop.
      const title = await page.waitForControl('Title', (f) => f.path.startsWith('LoadingCanvas/'), 60000, false);
      expect(title.text === 'BREACHPOINT', `the loading screen shows ${title.text}`);
      await sleep(500);
      await save('web-offline-start.png');
    } finally {
      await offline(false);
    }
  });
} finally {
  await server.close().catch(() => {});
}

// The rest on a fresh server: the offline check closed the first.
const server2 = await serve(site);
try {
  await check('in portrait the turn-your-phone screen shows', async () => {
    await page.setViewport({width: 390, height: 844, scale: 3, touch: true});
    await page.goto(server2.url);
    await page.waitFor(`getComputedStyle(document.getElementById('turn')).display === 'flex'`, 30000, 'the prompt');
    expect(await page.eval(`getComputedStyle(document.getElementById('canvas')).visibility === 'hidden'`), 'the game shows squeezed');
    await sleep(500);
    await save('web-portrait-prompt.png');
  });

  if (shotsDir) {
    for (const [name, w, h, s] of [['web-tall-phone.png', 932, 430, 3], ['web-tablet.png', 1024, 768, 2]]) {
      await check(`screenshot ${name}`, async () => {
        await page.setViewport({width: w, height: h, scale: s, touch: true});
        await page.goto(server2.url);
        await page.waitForControl('GameItem0', () => true, 90000);
        await bannerShown();
        await sleep(1000);
        await save(name);
      });
    }
  }

  await check('?autoplay=3 wins one mission of each mode', async () => {
    await page.setViewport({width: 844, height: 390, scale: 3, touch: true});
    await page.goto(server2.url + '?autoplay=3&seed=1');
    const r = await report(page, 300000);
    expect(r.won.C4 >= 1 && r.won.Hostage >= 1 && r.won.DeathMatch >= 1, JSON.stringify(r.won));
    expect(r.log_errors === 0, `errors: ${JSON.stringify(r.errors)}`);
  });
} finally {
  await server2.close().catch(() => {});
}

// The render benchmark's page (make bench-web) still runs: one short turn of each benchmark.
const benchPage = path.join(path.dirname(path.resolve(site)), 'bench-page');
const server3 = await serve(benchPage);
try {
  await check('the render benchmark page times the ceiling and the mission frame', async () => {
    await page.setViewport({width: 1280, height: 720, scale: 1, touch: false});
    await page.goto(server3.url + '?seconds=0.3&repetitions=1');
    const r = JSON.parse(await page.waitForConsole('breachpoint-bench ', 120000));
    expect(!r.error, r.error);
    expect(r.width === 1280 && r.height === 720, `the canvas is ${r.width} x ${r.height}`);
    expect(r.ceiling[0].frames >= 10 && r.mission[0].frames >= 10 && r.mission[0].enemies === 20,
           JSON.stringify(r));
  });
} finally {
  await server3.close().catch(() => {});
  await browser.close();
}

console.log(`test-web: ${((Date.now() - started) / 1000).toFixed(0)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
