// Plays the web build in headless Chromium as a player on a phone would: a phone-sized
// page with touch, from the title through the map into level 1, shots until the level
// ends, the progress kept in IndexedDB across a reload, and the frame rate at rest.
// Prints the timings; a failure names its step. Run by tools/web/web-test.sh.
import { access, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

import { GamePage, sleep } from './game-page.mjs';
import { serveFolder } from './site-server.mjs';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string', default: 'build/web' },
    out: { type: 'string', default: 'build/web-test' },
    browser: { type: 'string', default: '/usr/bin/chromium' },
  },
});

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const SCENE = { title: 0, map: 1, level: 2 };
const GAME_PLAYING = 1;
const MATRIX_AT_REST = 1;
const KEY = { coin: 'COIN_N', stars: 'STAR_LV_N1Z21', lastLock: 'LAST_LOCK_LV_N2121' };
const MAX_SHOTS = 40;

const log = (line) => console.log(`web-test: ${line}`);
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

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

const panels = (s) => (s.panels ?? []).map((p) => p.name);
// The level takes a shot: playing, the gun loaded, the board at rest and no shot resolving.
const playing = (s) =>
  s.scene === SCENE.level &&
  s.level?.currentGameState === GAME_PLAYING &&
  s.level.readyToFire &&
  s.level.currentMatrixState === MATRIX_AT_REST &&
  !s.level.waitForAnimation;
const panelShows = (s) => s.scene === SCENE.level && panels(s).some((p) => p === 'WinView' || p === 'GameOver');

async function main() {
  const index = join(opts.site, 'index.html');
  if (!(await access(index).then(() => true, () => false))) {
    log(`FAILED at 'the build': no ${index}; build the page first with \`make web\``);
    process.exitCode = 1;
    return;
  }
  await mkdir(opts.out, { recursive: true });
  const shot = (name) => join(opts.out, `${name}.png`);
  const site = await serveFolder(opts.site);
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
    // The moment the title's first frame ran, ms since navigation, watched from the page.
    await page.evaluateOnNewDocument(() => {
      const watch = () => {
        const m = window.Module;
        const s = m && m.calledRun && JSON.parse(m.ccall('bh_page_state', 'string', [], []));
        if (s && s.scene === 0 && s.frames > 0) window.bhTitleAt = performance.now();
        else requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    const timings = {};
    let before, startCoin;

    await step('open the page', async () => {
      const response = await page.goto(`${site.url}index.html?seed=1`, { waitUntil: 'load', timeout: 60_000 });
      if (!response.ok()) throw new Error(`the page answered ${response.status()} for ${response.url()}`);
    });

    await step('the title', async () => {
      await game.waitFor('the title', (s) => s.scene === SCENE.title && s.frames > 0, 60);
      await page.waitForFunction(() => window.bhTitleAt !== undefined, { timeout: 10_000 });
      timings.title = await page.evaluate(() => window.bhTitleAt);
      await game.frames(30);
      await game.screenshot(shot('title'));
      return `first frame ${seconds(timings.title)} after navigation${timings.title > 3000 ? ' (over 3 s)' : ''}`;
    });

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
      // The full-screen ad opens with the panel when one has loaded: close it as a player would.
      await game.frames(10);
      if (await game.find('AdClose')) {
        await game.tap('AdClose');
        await game.waitFor('the ad to close', async () => !(await game.find('AdClose')), 10);
      }
      return `${shots} shots, ${panels(end).join(', ')}`;
    });

    await step('the store', async () => {
      let s = await game.state();
      if (!panels(s).includes('WinView')) throw new Error(`level 1 was lost (panels: ${panels(s)})`);
      // The panel saves the stars and the unlock as it drops in, the wallet once it has
      // counted the bonus out. A three-star win first shows a free gift one time in three
      // (the game's random numbers fall with the frames the browser gave): a player opens
      // it and takes it.
      const paid = (n) => n.level?.bonusCoin === 0;
      const gift = () => game.find('openChest');
      s = await game.waitFor('the win\'s bonus to be paid, or a gift', async (n) => paid(n) || !!(await gift()), 20);
      const chest = !paid(s) && (await gift());
      if (chest) {
        // The closed chest wobbles, so it is touched where it is, not once it holds still.
        await game.touch(chest.x + chest.width / 2, chest.y + chest.height / 2);
        await game.tap('tapTickChest', 20);
        s = await game.waitFor('the win\'s bonus to be paid after the gift', paid, 20);
      }
      before = pick(s.store);
      if (!(before.stars >= 1 && before.stars <= 3)) throw new Error(`level 1's stars are ${before.stars}, not 1 to 3`);
      if (before.lastLock !== 2) throw new Error(`the highest unlocked level is ${before.lastLock}, not 2`);
      if (before.coin !== s.level.sumCoin) throw new Error(`the stored wallet ${before.coin} is not the game's ${s.level.sumCoin}`);
      if (!(before.coin > startCoin)) throw new Error(`the wallet holds ${before.coin} coins, no more than the ${startCoin} the level began with`);
      await game.screenshot(shot('panel'));
      // A player does not close the page in the very frame of a save, while it is being
      // copied out to IndexedDB.
      await game.settledStore(1, 10);
      return JSON.stringify(before);
    });

    await step('reload keeps the progress', async () => {
      await page.reload({ waitUntil: 'load', timeout: 60_000 });
      const s = await game.waitFor('the title after the reload', (n) => n.scene === SCENE.title && n.frames > 0, 60);
      const after = pick(s.store);
      for (const k of Object.keys(before))
        if (after[k] !== before[k]) throw new Error(`${k} was ${before[k]} before the reload and is ${after[k]} after it`);
      return JSON.stringify(after);
    });

    const rate = timings.fps;
    log(`timings: title ${seconds(timings.title)} after navigation, ${rate.game.toFixed(1)} fps at rest`);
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
  }
}

// The progress values the test follows, from the probe's store.
function pick(store) {
  return { stars: store[KEY.stars + '1'], lastLock: store[KEY.lastLock], coin: store[KEY.coin] };
}

await main();
