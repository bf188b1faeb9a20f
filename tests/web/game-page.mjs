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

  /// The probe's view of the game; null until the game's module has loaded.
  async state() {
    const json = await this.page.evaluate(() =>
      typeof window.bh_page_state === 'function' ? window.bh_page_state() : null,
    );
    return json && JSON.parse(json);
  }

  /// The screen box of the topmost active object of that name, CSS pixels: { x, y, width,
  /// height } from the page's top left; null when none shows.
  async find(name) {
    const json = await this.page.evaluate(
      (n) => (typeof window.bh_page_find === 'function' ? window.bh_page_find(n) : 'null'),
      name,
    );
    return JSON.parse(json);
  }

  /// The shot the level checker's bot would play now: { touch: { x, y } in CSS pixels,
  /// swap }, or null when it sees none.
  async plannedShot() {
    const json = await this.page.evaluate(() =>
      typeof window.bh_page_plan_shot === 'function' ? window.bh_page_plan_shot() : 'null',
    );
    return JSON.parse(json);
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

  /// Touches the middle of the named object; fails when it does not show.
  async tap(name) {
    const box = await this.find(name);
    if (!box) throw new Error(`no '${name}' shows on the screen to tap`);
    await this.touch(box.x + box.width / 2, box.y + box.height / 2);
  }

  /// Frames the game ran and animation callbacks the browser gave, per second, over
  /// that many seconds of the page's clock.
  async frameRate(seconds) {
    return this.page.evaluate(async (ms) => {
      const game = () => JSON.parse(window.bh_page_state()).frames;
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
