// Shared by the browser test and benchmark: Debian's chromium driven by puppeteer-core with a phone's
// viewport and touch, the build served on 127.0.0.1, and the game's answers about its screen.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

// A 1080 x 2400 phone: 412 x 915 CSS pixels at a device pixel ratio of 2.625.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordgame-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium refuses to start as root inside its sandbox; users are never root, so only then.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // The headless switch is ours (above), not puppeteer's own choice of mode.
  const browser = await puppeteer.launch({ executablePath, headless: false, args, protocolTimeout: 60000 });
  return { browser, cleanup: () => fs.rmSync(profile, { recursive: true, force: true }) };
}

// One tab of the game with its console kept (the game's log).
class GamePage {
  constructor(page, log) {
    this.page = page;
    this.log = log;
  }

  static async open(browser, url, { wait = 'domcontentloaded' } = {}) {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE,
                         userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 Mobile Safari/537.36' });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('PAGE ERROR ' + e.message));
    await page.goto(url, { waitUntil: wait });
    return new GamePage(page, log);
  }

  // The game's answer to a question (state, node NAME, tile X Y, words), or null before it runs.
  async ask(question) {
    const text = await this.page.evaluate((q) => {
      if (!window.Module || !Module.calledRun || !Module.ccall) return null;
      Module.ccall('wordgame_query', null, ['string'], [q]);
      return Module.wordgameAnswer;
    }, question);
    return text === null ? null : JSON.parse(text);
  }

  state() { return this.ask('state'); }

  async waitUntil(what, test, ms = 20000) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await test();
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited ${ms} ms for ${what}`);
      await sleep(100);
    }
  }

  async waitHome(ms = 30000) {
    return this.waitUntil('the home screen', async () => { const s = await this.state(); return s && s.homeReady && s; }, ms);
  }

  // Canvas pixels to the page's CSS pixels.
  async toPage(point) {
    return this.page.evaluate((p) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left + (p.x * r.width) / c.width, y: r.top + (p.y * r.height) / c.height };
    }, point);
  }

  async node(name) {
    const n = await this.ask('node ' + name);
    return n && n.shown ? n : null;
  }

  async waitFor(name, ms = 15000) {
    return this.waitUntil('node ' + name, () => this.node(name), ms);
  }

  // A finger's tap on the centre of the first shown node of that name.
  async tap(name, ms = 15000) {
    const n = await this.waitFor(name, ms);
    const p = await this.toPage(n);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  async tile(x, y) {
    const t = await this.ask(`tile ${x} ${y}`);
    if (!t || t.error) throw new Error(`no tile (${x}, ${y}) on screen`);
    return this.toPage(t);
  }

  // A finger drag from one tile to another over `steps` moves, a frame apart, ending a little past the last
  // tile's centre as a finger does (a tile counts once the finger reaches its centre, and touch positions
  // come in whole CSS pixels); the frame times the game took meanwhile are returned.
  async drag(x1, y1, x2, y2, steps = 12) {
    const a = await this.tile(x1, y1);
    const centre = await this.tile(x2, y2);
    const tiles = Math.max(1, Math.abs(x2 - x1), Math.abs(y2 - y1));
    const b = { x: centre.x + (0.25 * (centre.x - a.x)) / tiles, y: centre.y + (0.25 * (centre.y - a.y)) / tiles };
    await this.page.evaluate(() => { Module.wordgameFrameTimes = []; Module.wordgameFrameDone = (ms) => Module.wordgameFrameTimes.push(ms); });
    await this.page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= steps; ++i) {
      await sleep(16);
      await this.page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    }
    await sleep(32);
    this.lastSelection = (await this.state()).selecting;
    await this.page.touchscreen.touchEnd();
    return this.page.evaluate(() => { const t = Module.wordgameFrameTimes; Module.wordgameFrameDone = null; return t; });
  }

  // Drags the next `count` unfound words of the board (all of them by default), checking each is taken.
  async solve(count = Infinity) {
    for (let done = 0; done < count; ++done) {
      const words = await this.ask('words');
      if (!words || words.length === 0) return done;
      const before = (await this.state()).found;
      const [x1, y1, x2, y2] = words[0];
      await this.drag(x1, y1, x2, y2);
      await this.waitUntil(`word (${x1},${y1})-(${x2},${y2}) to be found (selected: "${this.lastSelection}")`, async () => {
        const s = await this.state();
        return s.found > before || !s.playing;
      }, 5000);
      await sleep(250);
    }
    return count;
  }

  async shot(folder, name) {
    const file = path.join(folder, name);
    await this.page.screenshot({ path: file });
    return file;
  }
}

module.exports = { launch, GamePage, serve, sleep, PHONE };
