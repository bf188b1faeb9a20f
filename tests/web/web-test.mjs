// Plays the published web page (build/web) in headless Chromium as a player on a phone
// would: a phone-sized page with touch. A first visit over an emulated phone link (the
// bytes it takes, the loading screen, the first title), the manifest and icons, the
// service worker in control after a reload, then from the title through the map into
// level 1, shots until it is won, reloads made at once after the win's save and after a
// purchase, a reload with the server gone that still plays, and shared level links.
// Prints sizes and timings; a failure names its step. Run by tools/web/web-test.sh.
import { access, cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

import { GamePage, sleep } from './game-page.mjs';
import { serveFolder } from '../../tools/web/site-server.mjs';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string', default: 'build/web' },
    levels: { type: 'string', default: 'assets/Levels' },
    out: { type: 'string', default: 'build/web-test' },
    browser: { type: 'string', default: '/usr/bin/chromium' },
  },
});

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Its notch and home bar, which the game keeps clear of.
const SAFE_AREA = { top: 47, bottom: 34, left: 0, right: 0 };
// A phone on a good mobile link: 20 Mbit/s each way, 40 ms round trips.
const PHONE_LINK = { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
const MAX_FIRST_VISIT_BYTES = 4e6;
const SCENE = { title: 0, map: 1, level: 2 };
const GAME_PLAYING = 1;
const MATRIX_AT_REST = 1;
const KEY = { coin: 'COIN_N', stars: 'STAR_LV_N1Z21', lastLock: 'LAST_LOCK_LV_N2121', bombs: 'BOMBBALL_COUNT' };
const MAX_SHOTS = 40;

const log = (line) => console.log(`web-test: ${line}`);
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// Runs one named step; a failure stops the test with the step's name.
async function step(name, run) {
  const t0 = Date.now();
  try {
    const note = await run();
    log(`${name}: ok (${seconds(Date.now() - t0)})${note ? ` — ${note}` : ''}`);
  } catch (e) {
    e.step = name;
    throw e;
  }
}

const check = (ok, why) => {
  if (!ok) throw new Error(why);
};

const panels = (s) => (s.panels ?? []).map((p) => p.name);
// The level takes a shot: playing, the gun loaded, the board at rest and no shot resolving.
const playing = (s) =>
  s.scene === SCENE.level &&
  s.level?.currentGameState === GAME_PLAYING &&
  s.level.readyToFire &&
  s.level.currentMatrixState === MATRIX_AT_REST &&
  !s.level.waitForAnimation;
const panelShows = (s) => s.scene === SCENE.level && panels(s).some((p) => p === 'WinView' || p === 'GameOver');
const titleShows = (s) => s.scene === SCENE.title && s.frames > 0;

// The progress values the test follows, from the probe's store.
function pick(store) {
  return {
    stars: store[KEY.stars + '1'], lastLock: store[KEY.lastLock], coin: store[KEY.coin], bombs: store[KEY.bombs],
  };
}
const sameProgress = (before, after, when) => {
  for (const k of Object.keys(before))
    check(after[k] === before[k], `${k} was ${before[k]} ${when} and is ${after[k]} after the reload`);
};

// One GET of the served folder with the given Accept-Encoding: status and headers.
function headersOf(site, path, acceptEncoding) {
  return new Promise((ok, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    request(new URL(path, site.url), { headers }, (res) => {
      res.resume();
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers }));
    }).on('error', fail).end();
  });
}

// What the page itself watches from its first paint: the loading screen as each frame
// shows it, and the moment the title's first frame ran (ms since navigation).
function watchLoading() {
  const seen = { firstPaint: null, shares: [], runtimeText: false };
  window.bhSeen = seen;
  const watch = () => {
    const screen = document.getElementById('loading');
    const logo = document.getElementById('loading-logo');
    const fill = document.getElementById('loading-fill');
    if (screen && seen.firstPaint === null)
      seen.firstPaint = { shows: !screen.hidden, logo: !!logo, bar: !!fill, at: performance.now() };
    if (fill && !screen.hidden) seen.shares.push(parseFloat(fill.style.width || '0') / 100);
    if (seen.logoFirst === undefined && seen.shares.at(-1) > 0) seen.logoFirst = logo.complete && logo.naturalWidth > 0;
    if (/Downloading|Preparing|Running\.\.\./.test(document.body?.innerText ?? '')) seen.runtimeText = true;
    const m = window.Module;
    const s = m && m.calledRun && JSON.parse(m.ccall('bh_page_state', 'string', [], []));
    if (s && s.scene === 0 && s.frames > 0) {
      window.bhTitleAt = performance.now();
      seen.hiddenAtTitle = screen.hidden;
    } else {
      requestAnimationFrame(watch);
    }
  };
  requestAnimationFrame(watch);
}

async function main() {
  const index = join(opts.site, 'index.html');
  if (!(await access(index).then(() => true, () => false))) {
    log(`FAILED at 'the build': no ${index}; build the page first with \`make web\``);
    process.exitCode = 1;
    return;
  }
  await mkdir(opts.out, { recursive: true });
  const shot = (name) => join(opts.out, `${name}.png`);
  // A copy of the site, which the test changes to publish a new version.
  const folder = await mkdtemp(join(tmpdir(), 'bubblehatch-web-test-'));
  await cp(opts.site, folder, { recursive: true });
  const site = await serveFolder(folder, { log: process.env.WEB_TEST_LOG ? (l) => log(l) : undefined });
  const browser = await puppeteer.launch({
    executablePath: opts.browser,
    headless: true,
    // No GPU here: WebGL runs on Chromium's software renderer, which it asks to be let in.
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--enable-unsafe-swiftshader'],
  });
  let game;
  try {
    const page = await browser.newPage();
    game = new GamePage(page);
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument(watchLoading);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: SAFE_AREA });
    const timings = {};
    let before, startCoin;

    await step('the server', async () => {
      const html = await readFile(index, 'utf8');
      const wasm = html.match(/index\.[0-9a-f]{12}\.wasm/)?.[0];
      check(wasm, 'the page names no content-hashed index.wasm');
      const cases = [
        ['index.html', 'gzip, deflate, br', 'br', 'no-cache', 'text/html'],
        [wasm, 'gzip, deflate, br', 'br', 'immutable', 'application/wasm'],
        [wasm, 'gzip', 'gzip', 'immutable', 'application/wasm'],
        [wasm, 'gzip, br;q=0', 'gzip', 'immutable', 'application/wasm'],
        [wasm, undefined, undefined, 'immutable', 'application/wasm'],
        ['sw.js', 'br', 'br', 'no-cache', 'text/javascript'],
      ];
      for (const [path, accept, encoding, cache, type] of cases) {
        const { status, headers } = await headersOf(site, path, accept);
        const what = `${path} for Accept-Encoding ${accept ?? '(none)'}`;
        check(status === 200, `${what} answered ${status}`);
        check(headers['content-encoding'] === encoding, `${what} came as ${headers['content-encoding'] ?? 'identity'}, not ${encoding ?? 'identity'}`);
        check(headers['cache-control']?.includes(cache), `${what} has Cache-Control '${headers['cache-control']}'`);
        check(headers['content-type']?.startsWith(type), `${what} has Content-Type '${headers['content-type']}'`);
      }
      check((await headersOf(site, '../../README.md', 'br')).status === 404, 'a path out of the folder was served');
    });

    await step('bytes on the wire and the first title on a phone link', async () => {
      await cdp.send('Network.emulateNetworkConditions', PHONE_LINK);
      const sent0 = site.bytesSent();
      const response = await page.goto(`${site.url}index.html?seed=1`, { waitUntil: 'domcontentloaded', timeout: 60_000 });
      check(response.ok(), `the page answered ${response.status()} for ${response.url()}`);
      await page.waitForFunction(() => window.bhTitleAt !== undefined ||
        parseFloat(document.getElementById('loading-fill').style.width) > 30, { timeout: 60_000 });
      await game.screenshot(shot('loading'));
      await page.waitForFunction(() => window.bhTitleAt !== undefined, { timeout: 60_000 });
      timings.title = await page.evaluate(() => window.bhTitleAt);
      const sentByTitle = site.bytesSent() - sent0;
      // The worker keeps every file for offline play: the visit is whole once it is active.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForNetworkIdle({ idleTime: 300, timeout: 30_000 });
      timings.firstVisitBytes = site.bytesSent() - sent0;
      check(timings.firstVisitBytes <= MAX_FIRST_VISIT_BYTES,
        `a first visit took ${megabytes(timings.firstVisitBytes)}, more than ${megabytes(MAX_FIRST_VISIT_BYTES)}`);
      await game.screenshot(shot('title'));
      return `${megabytes(timings.firstVisitBytes)} in all (${megabytes(sentByTitle)} by the title), ` +
        `first title ${seconds(timings.title)} after navigation${timings.title > 3000 ? ' (over 3 s)' : ''}`;
    });

    await step('the loading screen', async () => {
      const seen = await page.evaluate(() => window.bhSeen);
      check(seen.firstPaint?.shows && seen.firstPaint.logo && seen.firstPaint.bar,
        `the first paint did not show the loading screen with its logo and bar: ${JSON.stringify(seen.firstPaint)}`);
      check(seen.logoFirst, 'the loading screen\'s logo showed only after the game\'s files began to arrive');
      check(!seen.runtimeText, 'the runtime\'s own status text showed');
      const shares = seen.shares;
      check(shares.every((s, i) => i === 0 || s >= shares[i - 1]), 'the bar went back');
      check(Math.max(...shares) > 0.9, `the bar stopped at ${(Math.max(...shares) * 100).toFixed(0)} %`);
      check(seen.hiddenAtTitle, 'the loading screen still covered the title');
      return `shown ${seconds(seen.firstPaint.at)} after navigation, the bar in ${shares.length} frames`;
    });

    await step('the manifest and icons', async () => {
      const found = await page.evaluate(async () => {
        const href = (rel) => document.querySelector(`link[rel="${rel}"]`)?.href;
        const size = async (url) => {
          const r = await fetch(url);
          if (!r.ok) return `${r.status}`;
          const b = await createImageBitmap(await r.blob());
          return `${b.width}x${b.height}`;
        };
        const manifest = await (await fetch(href('manifest'))).json();
        const icons = [];
        for (const icon of manifest.icons ?? [])
          icons.push({ ...icon, drawn: await size(new URL(icon.src, href('manifest')).href) });
        return { manifest, icons, apple: href('apple-touch-icon') && (await size(href('apple-touch-icon'))) };
      });
      const m = found.manifest;
      check(m.name === 'Bubble Hatch' && m.short_name, `name '${m.name}', short name '${m.short_name}'`);
      check(['standalone', 'fullscreen'].includes(m.display), `display is ${m.display}`);
      check(m.orientation?.startsWith('portrait'), `orientation is ${m.orientation}`);
      check(/^#[0-9a-f]{6}$/i.test(m.theme_color) && /^#[0-9a-f]{6}$/i.test(m.background_color), 'no theme or background colour');
      for (const icon of found.icons) check(icon.drawn === icon.sizes, `${icon.src} is ${icon.drawn}, not ${icon.sizes}`);
      const has = (sizes, purpose) => found.icons.some((i) => i.sizes === sizes && (i.purpose ?? 'any').includes(purpose));
      check(has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable'), 'the 192, 512 or maskable icon is missing');
      check(found.apple === '180x180', `the apple-touch icon is ${found.apple}`);
      return `${found.icons.map((i) => `${i.sizes} ${i.purpose}`).join(', ')}, apple-touch ${found.apple}`;
    });

    await step('the service worker controls the page after a reload', async () => {
      const sent0 = site.bytesSent();
      await page.reload({ waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => window.bhTitleAt !== undefined, { timeout: 30_000 });
      timings.repeat = await page.evaluate(() => window.bhTitleAt);
      check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'no service worker controls the page');
      await game.waitFor('the title after the reload', titleShows, 30);
      return `title ${seconds(timings.repeat)} after navigation${timings.repeat > 1000 ? ' (over 1 s)' : ''}, ` +
        `${(site.bytesSent() - sent0) / 1000} kB from the server`;
    });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    await step('tap play', async () => {
      await game.tap('tapPlay');
      await game.waitFor('the map', (s) => s.scene === SCENE.map, 20);
    });

    await step('the map to level 1', async () => {
      await game.waitFor('the welcome cloud', (s) => panels(s).includes('CloudWelcome'), 10);
      await game.waitFor('the level dialog', (s) => !panels(s).includes('CloudWelcome') && panels(s).includes('ConfirmLevel'), 20);
      await game.frames(30);
      await game.screenshot(shot('map'));
      await game.tap('tapPlay');
      await game.waitFor('level 1', (s) => s.scene === SCENE.level && s.level?.level === 1, 20);
    });

    await step('the intro', async () => {
      await game.waitFor('the intro\'s tick', async () => (await game.find('TickButton')) !== null, 20);
      await game.tap('TickButton');
      const s = await game.waitFor('level 1 ready to play', playing, 30);
      startCoin = s.level.sumCoin;
      await game.screenshot(shot('level'));
    });

    await step('the HUD inside the safe area', async () => {
      const canvas = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
      check(canvas.top === SAFE_AREA.top && canvas.bottom === PHONE.height - SAFE_AREA.bottom,
        `the canvas runs from ${canvas.top} to ${canvas.bottom}, not inside the safe area`);
      for (const name of ['tapSettingBt', 'tapShopBt']) {
        const box = await game.find(name);
        check(box && box.y >= SAFE_AREA.top && box.y + box.height <= PHONE.height - SAFE_AREA.bottom,
          `${name} shows at ${JSON.stringify(box)}, outside the safe area`);
      }
      return `the canvas from ${canvas.top} to ${canvas.bottom} of ${PHONE.height} CSS pixels`;
    });

    await step('the screen kept awake in a level', async () => {
      check(await page.evaluate(() => window.bhWake.wanted()), 'the page does not ask to keep the screen awake');
    });

    await step('frame rate at rest', async () => {
      const rate = await game.frameRate(4);
      timings.fps = rate;
      const note = `${rate.game.toFixed(1)} frames/s run by the game, ${rate.browser.toFixed(1)} animation callbacks/s`;
      // One game frame for each of the browser's animation frames, none skipped or doubled.
      if (Math.abs(rate.game - rate.browser) > 0.1 * rate.browser)
        throw new Error(`the game's frames do not follow the browser's animation frames: ${note}`);
      return note;
    });

    await step('play level 1 by touch', async () => {
      let shots = 0;
      let swapped = false;
      for (let s = await game.state(); !panelShows(s); s = await game.state()) {
        if (shots >= MAX_SHOTS) throw new Error(`no panel after ${shots} shots`);
        if (!playing(s)) {
          await sleep(50);
          continue;
        }
        const plan = await game.plannedShot();
        if (!plan) throw new Error(`the bot sees no shot (state: ${JSON.stringify(s.level)})`);
        // One swap at a time: after it, the bot's aim is for the ball now loaded.
        if (plan.swap && !swapped) {
          await game.tap('Gun');
          await game.waitFor('the swap', playing, 10);
          swapped = true;
          continue;
        }
        swapped = false;
        const left = s.level.fireTurnLeft;
        await game.touch(plan.touch.x, plan.touch.y);
        await game.waitFor(`shot ${shots + 1} to leave the gun`, (n) => panelShows(n) || n.level?.fireTurnLeft < left, 5);
        shots += 1;
        await game.waitFor(`shot ${shots} to settle`, (n) => panelShows(n) || playing(n) || n.scene !== SCENE.level, 30);
      }
      const end = await game.state();
      check(panels(end).includes('WinView'), `level 1 was lost (panels: ${panels(end)})`);
      // The full-screen ad opens with the panel when one has loaded: close it as a player would.
      await game.frames(10);
      if (await game.find('AdClose')) {
        await game.tap('AdClose');
        await game.waitFor('the ad to close', async () => !(await game.find('AdClose')), 10);
      }
      return `${shots} shots, ${panels(end).join(', ')}`;
    });

    await step('a reload at once after the win\'s save', async () => {
      // The win panel saves the stars and the unlock as it drops in; the page is reloaded in
      // the frame the probe first sees them, before any copy out to IndexedDB can finish. A
      // three-star win first shows a free gift one time in three (the game's random numbers
      // fall with the frames the browser gave): a player opens it and takes it.
      const saved = (n) => n.store[KEY.lastLock] === 2;
      const gift = () => game.find('openChest');
      let s = await game.waitFor('the win\'s save, or a gift', async (n) => saved(n) || !!(await gift()), 20);
      const chest = !saved(s) && (await gift());
      if (chest) {
        // The closed chest wobbles, so it is touched where it is, not once it holds still.
        await game.touch(chest.x + chest.width / 2, chest.y + chest.height / 2);
        await game.tap('tapTickChest', 20);
        s = await game.waitFor('the win\'s save after the gift', saved, 20);
      }
      before = pick(s.store);
      check(before.stars >= 1 && before.stars <= 3, `level 1's stars are ${before.stars}, not 1 to 3`);
      check(before.coin >= startCoin, `the wallet holds ${before.coin} coins, fewer than the ${startCoin} the level began with`);
      await game.screenshot(shot('panel'));
      await page.reload({ waitUntil: 'load', timeout: 60_000 });
      const after = pick((await game.waitFor('the title after the reload', titleShows, 60)).store);
      sameProgress(before, after, 'at the win\'s save');
      return JSON.stringify(after);
    });

    await step('a reload at once after a purchase', async () => {
      await page.goto(`${site.url}index.html?seed=2&level=2`, { waitUntil: 'load' });
      await game.waitFor('level 2 ready to play', playing, 60);
      await game.tap('tapShopBt');
      await game.waitFor('the shop', (s) => panels(s).includes('Shopview'), 10);
      const s0 = await game.state();
      // An absent key reads as its default: one bomb, ten coins.
      const had = { bombs: s0.store[KEY.bombs] ?? 1, coin: s0.store[KEY.coin] ?? 10 };
      await game.tap('tapBuy0');
      const s = await game.waitFor('the purchase\'s save', (n) => n.store[KEY.bombs] === had.bombs + 1, 10);
      before = pick(s.store);
      check(before.coin < had.coin, `the wallet went from ${had.coin} to ${before.coin} for a purchase`);
      await page.reload({ waitUntil: 'load', timeout: 60_000 });
      const after = pick((await game.waitFor('level 2 after the reload', (n) => n.scene === SCENE.level, 60)).store);
      sameProgress(before, after, 'at the purchase\'s save');
      return `bombs ${had.bombs} -> ${after.bombs}, coins ${had.coin} -> ${after.coin}`;
    });

    await step('a new version replaces the old one on the visit after it is published', async () => {
      const workerPath = join(folder, 'sw.js');
      const worker = await readFile(workerPath, 'utf8');
      const version = worker.match(/const VERSION = "([0-9a-f]+)"/)?.[1];
      check(version, 'the published worker names no version');
      const next = `${version}0`;
      // A new page under the same name: the new worker's list keeps it in place of the old.
      await writeFile(join(folder, 'index.html'), `${await readFile(index, 'utf8')}<!-- ${next} -->\n`);
      await writeFile(workerPath, worker.replace(`"${version}"`, `"${next}"`));
      // Their compressed copies are the old ones: the server then sends the files as they are.
      for (const name of ['index.html', 'sw.js']) for (const ext of ['.br', '.gz']) await rm(join(folder, name + ext));
      // The browser looks for a newer worker after a visit, once the running one is idle;
      // the test asks at once.
      await page.reload({ waitUntil: 'load' });
      await game.waitFor('the old version to run', (n) => n.frames > 0, 60);
      await page.evaluate(() => navigator.serviceWorker.register('sw.js').then((r) => r.update()));
      await page.waitForFunction(async (name) => (await caches.keys()).join() === name, { timeout: 30_000 }, `bubblehatch-${next}`);
      await page.reload({ waitUntil: 'load' });
      check((await page.content()).includes(`<!-- ${next} -->`), 'the visit after the update still showed the old page');
      await game.waitFor('the new version to run', (n) => n.frames > 0, 60);
      return `cache bubblehatch-${version} gave way to bubblehatch-${next}`;
    });

    const port = site.port;
    await step('an offline reload that plays', async () => {
      await site.close();
      await page.goto(`http://127.0.0.1:${port}/index.html?seed=3`, { waitUntil: 'load', timeout: 60_000 });
      const s = await game.waitFor('the title with the server gone', titleShows, 60);
      sameProgress(before, pick(s.store), 'before going offline');
      await game.tap('tapPlay');
      await game.waitFor('the map, offline', (n) => n.scene === SCENE.map, 20);
      await game.frames(10);
      check(!(await page.evaluate(() => window.bhWake.wanted())), 'the map keeps the screen awake');
      await game.screenshot(shot('offline-map'));
    });

    await step('a shared link plays its level', async () => {
      const text = await readFile(join(opts.levels, '5.txt'), 'utf8');
      const limit = Number(text.match(/^LIMIT (\d+)/m)[1]);
      const codeOf = (t) => page.evaluate((t) => window.Module.ccall('bh_page_level_code', 'string', ['string'], [t]), t);
      const code = await codeOf(text);
      const base = `http://127.0.0.1:${port}/index.html`;
      await page.goto(`${base}?seed=4#level=${code}`, { waitUntil: 'load' });
      const s = await game.waitFor('the shared level, ready to play', playing, 60);
      check(s.level.loadFailure === '', `the shared level did not load: ${s.level.loadFailure}`);
      check(s.level.fireTurnLeft === limit, `the shared level gives ${s.level.fireTurnLeft} shots, not its ${limit}`);
      check(s.store[KEY.lastLock] === undefined, 'the shared level opened the player\'s progress');
      await game.screenshot(shot('shared-level'));

      const tampered = code.slice(0, 10) + (code[10] === 'A' ? 'B' : 'A') + code.slice(11);
      await page.goto(`${base}?seed=5#level=${tampered}`, { waitUntil: 'load' });
      const t = await game.waitFor('the title after a tampered code', titleShows, 60);
      const notice = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
      check(/code cannot be played: it/.test(notice), `the page said '${notice}'`);
      sameProgress(before, pick(t.store), 'before the shared links');

      await page.goto(`${base}?seed=6#level=${await codeOf('LIMIT 9\n1 2 x\n')}`, { waitUntil: 'load' });
      const refused = await game.waitFor('the loader\'s refusal', (n) => n.scene === SCENE.level && n.level?.loadFailure, 60);
      check(/line 2/.test(refused.level.loadFailure), `the loader said '${refused.level.loadFailure}'`);

      await page.goto(`${base}?seed=7`, { waitUntil: 'load' });
      sameProgress(before, pick((await game.waitFor('the title after the shared levels', titleShows, 60)).store), 'before the shared links');
      return `a ${code.length}-character code; refused: '${notice}'; '${refused.level.loadFailure.split('\n').pop()}'`;
    });

    const rate = timings.fps;
    log(`sizes: first visit ${megabytes(timings.firstVisitBytes)} on the wire (limit ${megabytes(MAX_FIRST_VISIT_BYTES)})`);
    log(`timings: first title ${seconds(timings.title)} on a 20 Mbit/s, 40 ms link, repeat visit ${seconds(timings.repeat)}, ` +
      `${rate.game.toFixed(1)} fps at rest`);
  } catch (e) {
    log(`FAILED at '${e.step ?? 'setting up the browser'}': ${e.message}`);
    if (game) {
      await game.screenshot(shot('failure')).catch(() => {});
      for (const line of game.errors) log(`the page threw: ${line}`);
      for (const line of game.console.slice(-15)) log(`console ${line}`);
      log(`the screen at the failure: ${shot('failure')}`);
    }
    process.exitCode = 1;
  } finally {
    await browser.close();
    await site.close();
    await rm(folder, { recursive: true, force: true });
  }
}

await main();
