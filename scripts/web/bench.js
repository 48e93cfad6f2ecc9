// Measures the browser build (not a test: it prints numbers): the download a server sends (gzip and brotli),
// the time to the first playable home screen and to the first frame of a level in headless chromium on a
// phone viewport, and the game's frame time while a finger drags on a 15 x 15 board.
// node bench.js SITE [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch, GamePage, serve, sleep } = require('./browser.js');

const [site, runsText = '3'] = process.argv.slice(2);
// DPR=X measures the page with another cap on its device pixel ratio (the page's "?dpr=").
const dpr = process.env.DPR ? `dpr=${encodeURIComponent(process.env.DPR)}` : '';
const runs = Number(runsText);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

(async () => {
  // ---- the download
  let raw = 0, gz = 0, br = 0;
  const rows = [];
  for (const f of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, f));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length; gz += g; br += b;
    rows.push(`  ${f.padEnd(22)} ${mb(bytes.length).padStart(9)} ${mb(g).padStart(9)} ${mb(b).padStart(9)}`);
  }
  console.log('Download (file, as built, gzip -9, brotli 11):');
  console.log(rows.join('\n'));
  console.log(`  ${'all'.padEnd(22)} ${mb(raw).padStart(9)} ${mb(gz).padStart(9)} ${mb(br).padStart(9)}   (goal: at most 15 MB)`);

  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const cold = [], warm = [], level = [];
  for (let r = 0; r < runs; ++r) {
    const { browser, cleanup } = await launch();
    try {
      for (const visit of ['first', 'second']) {
        const start = Date.now();
        const game = await GamePage.open(browser, dpr ? `${url}?${dpr}` : url);
        await game.waitUntil('home', async () => { const s = await game.state(); return s && s.homeReady; }, 30000);
        (visit === 'first' ? cold : warm).push(Date.now() - start);
        if (visit === 'second') {
          await sleep(1500);
          const tapped = Date.now();
          const play = await game.waitFor('PlayButton');
          const p = await game.toPage(play);
          await game.page.touchscreen.tap(p.x, p.y);
          await game.waitUntil('a level', async () => { const t = await game.ask('tile 0 0'); return t && !t.error; }, 15000);
          level.push(Date.now() - tapped);
        }
        await game.page.close();
        if (visit === 'first') await sleep(500);
      }
    } finally {
      await browser.close();
      cleanup();
    }
  }
  console.log(`Home screen playable, first visit: median ${median(cold)} ms (runs ${cold.join(', ')}; goal within 3000 ms)`);
  console.log(`Home screen playable, next visit:  median ${median(warm)} ms (runs ${warm.join(', ')})`);
  console.log(`Play tapped to the first frame with the level's board: median ${median(level)} ms (runs ${level.join(', ')})`);

  // ---- frames while dragging on the first 15 x 15 board
  const { browser, cleanup } = await launch();
  try {
    let game = null, found = 0;
    for (const candidate of [41, 61, 81, 101, 141, 201]) {
      game = await GamePage.open(browser, `${url}?level=${candidate}${dpr ? '&' + dpr : ''}`);
      await game.waitHome();
      await sleep(1000);
      await game.tap('PlayButton');
      await sleep(3500);
      // A mode's first level explains itself first.
      if (await game.node('TutorialDim')) {
        await game.tap('TutorialDim');
        await sleep(1000);
      }
      const big = await game.ask('tile 14 14');
      if (big && !big.error) { found = candidate; break; }
      await game.page.close();
    }
    if (!found) throw new Error('no 15 x 15 board found');
    const times = [];
    // The page's own frame intervals too: everything the browser did per frame, drawing included.
    await game.page.evaluate(() => {
      window.benchIntervals = [];
      let last = performance.now();
      const tick = (t) => { window.benchIntervals.push(t - last); last = t; if (window.benchIntervals) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    // Across the board, tile by tile, as a slow finger.
    for (let i = 0; i < 6; ++i)
      times.push(...await game.drag(0, i, 14, i, 60));
    const intervals = (await game.page.evaluate(() => window.benchIntervals)).slice(2);
    console.log(`Frame time while dragging on the 15 x 15 board of level ${found}: ${times.length} frames, ` +
                `median ${median(times).toFixed(2)} ms, p95 ${pct(times, 0.95).toFixed(2)} ms, ` +
                `max ${Math.max(...times).toFixed(2)} ms (the game's update and draw); browser frame interval ` +
                `median ${median(intervals).toFixed(2)} ms, p95 ${pct(intervals, 0.95).toFixed(2)} ms, ` +
                `${intervals.filter((t) => t > 16.7).length} of ${intervals.length} over 16.7 ms (goal within 16 ms)`);
    const canvas = await game.page.evaluate(() => { const c = document.getElementById('canvas'); return `${c.width} x ${c.height}`; });
    console.log(`Canvas drawing buffer: ${canvas}`);
    await game.shot(path.join(site, '..'), 'bench-15x15.png');
  } finally {
    await browser.close();
    cleanup();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
