// The game's page as the test sees it: its state through the page probe, waits on that
// state that say what they waited for, and real touches on the screen.

const POLL_MS = 50;

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.console = [];
    page.on('pageerror', (e) => this.errors.push(String(e?.message ?? e)));
    page.on('console', (m) => {
      this.console.push(`${m.type()}: ${m.text()}`);
      if (this.console.length > 40) this.console.shift();
    });
  }

  /// Calls one of the page probe's functions (app/web/PageProbe.h) with string arguments;
  /// its JSON answer, or null before the game runs.
  async probe(fn, ...args) {
    const json = await this.page.evaluate(
      (name, values) => {
        const m = window.Module;
        if (!m || !m.calledRun || typeof m['_' + name] !== 'function') return null;
        return m.ccall(name, 'string', values.map(() => 'string'), values);
      },
      fn,
      args,
    );
    return json === null ? null : JSON.parse(json);
  }

  /// The game's state; null until it runs (or an empty object before its engine exists).
  async state() {
    const s = await this.probe('bh_page_state');
    return s && s.scene !== undefined ? s : null;
  }

  /// Where the canvas's top left is on the page, CSS pixels (it keeps to the safe area).
  canvasOrigin() {
    return this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
  }

  /// The screen box of the topmost active object of that name, CSS pixels: { x, y, width,
  /// height } from the page's top left; null when it shows nothing.
  async find(name) {
    const box = await this.probe('bh_page_find', name);
    if (!box) return box;
    const o = await this.canvasOrigin();
    return { ...box, x: box.x + o.x, y: box.y + o.y };
  }

  /// The shot the level checker's bot would play now: { touch: { x, y } in CSS pixels of
  /// the page, swap }, or null when it sees none.
  async plannedShot() {
    const shot = await this.probe('bh_page_plan_shot');
    if (!shot) return shot;
    const o = await this.canvasOrigin();
    return { ...shot, touch: { x: shot.touch.x + o.x, y: shot.touch.y + o.y } };
  }

  /// Polls the state until done(state) holds; fails naming what did not happen, with the
  /// last state seen, or at once when the page has thrown.
  async waitFor(what, done, seconds) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    for (;;) {
      if (this.errors.length) throw new Error(`the page failed while waiting for ${what}: ${this.errors[0]}`);
      last = await this.state();
      if (last && (await done(last))) return last;
      if (Date.now() > end) throw new Error(`${what} did not happen within ${seconds} s (last state: ${brief(last)})`);
      await sleep(POLL_MS);
    }
  }

  /// Waits until the store has not changed for quiet seconds; the state then.
  async settledStore(quiet, seconds) {
    let last = JSON.stringify((await this.state()).store);
    let since = Date.now();
    return this.waitFor(`the store to stay unchanged for ${quiet} s`, (s) => {
      const now = JSON.stringify(s.store);
      if (now !== last) [last, since] = [now, Date.now()];
      return Date.now() - since >= quiet * 1000;
    }, seconds);
  }

  /// Waits until the game has run n more frames.
  async frames(n, seconds = 10) {
    const from = (await this.state()).frames;
    await this.waitFor(`${n} more frames`, (s) => s.frames >= from + n, seconds);
  }

  /// One finger down at a point of the page, held for a few frames (the game reads a
  /// press and a release in different frames, as on a phone), then lifted.
  async touch(x, y) {
    await this.page.touchscreen.touchStart(x, y);
    await this.frames(3);
    await this.page.touchscreen.touchEnd();
    await this.frames(2);
  }

  /// Touches the middle of the named object once it holds still on the screen (buttons
  /// slide and zoom in); fails when it does not show.
  async tap(name, seconds = 10) {
    const { width, height } = this.page.viewport();
    const end = Date.now() + seconds * 1000;
    let last = null;
    for (;;) {
      const box = await this.find(name);
      const centre = box && { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      const onScreen = centre && centre.x > 0 && centre.x < width && centre.y > 0 && centre.y < height;
      if (onScreen && last && Math.hypot(centre.x - last.x, centre.y - last.y) < 0.5) return this.touch(centre.x, centre.y);
      if (Date.now() > end)
        throw new Error(box ? `'${name}' did not hold still on the screen (last box ${JSON.stringify(box)})` : `no '${name}' shows on the screen to tap`);
      last = onScreen ? centre : null;
      await this.frames(3);
    }
  }

  /// Frames the game ran and animation callbacks the browser gave, per second, over
  /// that many seconds of the page's clock.
  async frameRate(seconds) {
    return this.page.evaluate(async (ms) => {
      const game = () => JSON.parse(window.Module.ccall('bh_page_state', 'string', [], [])).frames;
      const frame = () => new Promise((ok) => requestAnimationFrame(ok));
      await frame();
      const t0 = performance.now();
      const f0 = game();
      let callbacks = 0;
      while (performance.now() - t0 < ms) {
        await frame();
        callbacks += 1;
      }
      const seconds = (performance.now() - t0) / 1000;
      return { game: (game() - f0) / seconds, browser: callbacks / seconds };
    }, seconds * 1000);
  }

  async screenshot(path) {
    await this.page.screenshot({ path });
  }
}

function brief(state) {
  if (!state) return 'no probe yet';
  const { store, ...rest } = state;
  return JSON.stringify(rest);
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
