// The browser build played in headless chromium as a first-time player on a phone: the loading bar, the
// first levels through the tutorials by touch, a reload that keeps the progress, a reload in the middle of a
// level, a second tab that finds the game open elsewhere, and a start with no network from the offline copy.
// Screenshots of each step go to the folder given (node web_test.js SITE SHOTS).
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, GamePage, serve, sleep, PHONE } = require('./browser.js');

const [site, shots] = process.argv.slice(2);
fs.rmSync(shots, { recursive: true, force: true });
fs.mkdirSync(shots, { recursive: true });

const results = [];
async function check(name, body) {
  const start = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.message}`);
    throw e;
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// Plays the level on screen to its end and waits for the level end's play button.
async function winLevel(game) {
  await game.waitUntil('a level in play', async () => (await game.state()).playing, 15000);
  await game.solve();
  await game.waitFor('ButtonLevelGroup/PlayButton', 20000);
}

(async () => {
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, cleanup } = await launch();
  let game;
  let failed = false;
  let saved = {};
  try {
    await check('the page loads with its bar and fills the phone screen with the home screen', async () => {
      game = await GamePage.open(browser, url);
      await game.shot(shots, '01-loading.png');
      const home = await game.waitHome();
      const canvas = await game.page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height,
                 loadingHidden: document.getElementById('loading').hidden };
      });
      expect(canvas.loadingHidden, 'the loading panel is still shown');
      expect(canvas.cssW === PHONE.width && canvas.cssH === PHONE.height,
             `the canvas covers ${canvas.cssW} x ${canvas.cssH} CSS pixels, not the screen`);
      // The page caps the pixel ratio at 2 (page.js): the browser scales that buffer to the screen.
      const ratio = Math.min(2, PHONE.deviceScaleFactor);
      expect(canvas.w === Math.floor(PHONE.width * ratio) && canvas.h === Math.floor(PHONE.height * ratio),
             `canvas ${canvas.w} x ${canvas.h} is not the screen at a pixel ratio of ${ratio}`);
      expect(home.width === canvas.w && home.height === canvas.h, 'the game draws at another size than the canvas');
      expect(home.level === 1 && home.energy === 5, `a new player is at level 1 with 5 energy, not ${JSON.stringify(home)}`);
      await sleep(1500);
      await game.shot(shots, '02-home-tutorial.png');
    });

    await check('level 1 by touch through its three tutorial steps', async () => {
      await game.tap('PlayButton');
      await game.waitUntil('level 1 in play', async () => (await game.state()).playing, 15000);
      await sleep(3000);
      await game.shot(shots, '03-level1-tutorial-board.png');
      await game.tap('Board');
      await sleep(600);
      await game.shot(shots, '04-level1-tutorial-words.png');
      await game.tap('TutorialDim');
      await sleep(600);
      await game.shot(shots, '05-level1-tutorial-energy.png');
      await game.tap('EnergyBar');
      await sleep(600);
      const words = await game.ask('words');
      expect(words.length > 0, 'no words to find');
      await game.solve(1);
      await game.shot(shots, '06-level1-first-word.png');
      await winLevel(game);
      await sleep(1000);
      await game.shot(shots, '07-level1-end.png');
      expect((await game.state()).level === 2, 'the won level did not move the player on');
    });

    await check('levels 2 and 3 with the home-button and hint tutorials', async () => {
      await game.tap('ButtonLevelGroup/PlayButton');
      await sleep(3500);
      await game.shot(shots, '08-level2-tutorial.png');
      await game.tap('TutorialDim');
      await sleep(600);
      await winLevel(game);
      await game.tap('ButtonLevelGroup/PlayButton');
      await sleep(3500);
      await game.shot(shots, '09-level3-hint-tutorial.png');
      await game.tap('HintButton');
      await sleep(800);
      await game.shot(shots, '10-level3-hint-used.png');
      await winLevel(game);
      await sleep(1000);
      await game.shot(shots, '11-level3-end.png');
      saved = await game.state();
      expect(saved.level === 4, `level ${saved.level} after three won levels`);
    });

    await check('a reload keeps the progress and plays no tutorial again', async () => {
      await game.page.reload({ waitUntil: 'domcontentloaded' });
      const home = await game.waitHome();
      expect(home.level === saved.level && home.coins === saved.coins && home.energy === saved.energy,
             `after the reload ${JSON.stringify(home)}, before ${JSON.stringify(saved)}`);
      await sleep(1500);
      expect(!(await game.node('TutorialDim')), 'the home tutorial came back after the reload');
      await game.shot(shots, '12-reloaded-home.png');
    });

    await check('a reload in the middle of a level keeps its found words and its energy', async () => {
      await game.tap('PlayButton');
      await game.waitUntil('level 4 in play', async () => (await game.state()).playing, 15000);
      await sleep(2500);
      await game.solve(2);
      const before = await game.state();
      expect(before.found === 2, `${before.found} words found instead of 2`);
      await game.shot(shots, '13-level4-two-words.png');
      // Leaving the page saves the level (as a phone's pause does) and copies it to IndexedDB.
      await game.page.reload({ waitUntil: 'domcontentloaded' });
      const home = await game.waitHome();
      expect(home.level === 4 && home.energy === before.energy,
             `after the reload ${JSON.stringify(home)}, before ${JSON.stringify(before)}`);
      await game.tap('PlayButton');
      await game.waitUntil('level 4 again', async () => (await game.state()).playing, 15000);
      await sleep(2000);
      const resumed = await game.state();
      await game.shot(shots, '14-level4-resumed.png');
      expect(resumed.found === 2, `the resumed level has ${resumed.found} words found, not 2`);
      expect(resumed.energy === before.energy, `resuming cost energy: ${resumed.energy} after ${before.energy}`);
      // Level 4 ends the first chapter: its chest opens first.
      await game.solve();
      await game.waitFor('ButtonCollect', 20000);
      await sleep(1000);
      await game.shot(shots, '15-level4-end-chest.png');
      await game.tap('ButtonCollect');
      await game.waitFor('ButtonLevelGroup/PlayButton', 20000);
    });

    let second;
    await check('a second tab says the game is open elsewhere, and takes over when the first closes', async () => {
      second = await GamePage.open(browser, url);
      await sleep(2000);
      const shown = await second.page.evaluate(() => ({
        elsewhere: !document.getElementById('elsewhere').hidden,
        text: document.getElementById('elsewhere-text').textContent,
        running: !!(window.Module && Module.calledRun),
      }));
      await second.shot(shots, '16-second-tab.png');
      expect(shown.elsewhere && /open in another tab/.test(shown.text), 'the second tab does not say the game is open');
      expect(!shown.running, 'the second tab started a second game');
      const first = await game.state();
      await game.page.close();
      const home = await second.waitHome();
      expect(home.level === first.level && home.coins === first.coins,
             `the second tab found ${JSON.stringify(home)}, the first left ${JSON.stringify(first)}`);
      await sleep(1000);
      await second.shot(shots, '17-second-tab-playing.png');
    });

    await check('with the server gone the installed copy starts the game', async () => {
      await second.waitUntil('the service worker', () => second.page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        return !!(reg && reg.active);
      }), 20000);
      const level = (await second.state()).level;
      const closed = new Promise((r) => server.close(r));
      server.closeAllConnections();
      await closed;
      // Opened while the playing tab still runs (the browser ends with its last tab): it waits for the
      // game to be let go, then starts from the offline copy.
      const offline = await GamePage.open(browser, url);
      await second.page.close();
      const home = await offline.waitHome();
      expect(home.level === level, `offline the game shows level ${home.level}, not ${level}`);
      await sleep(1000);
      await offline.shot(shots, '18-offline-home.png');
      await offline.page.close();
    });
  } catch (e) {
    failed = true;
    if (game) {
      fs.writeFileSync(path.join(shots, 'console.log'), game.log.join('\n'));
      if (!game.page.isClosed()) await game.shot(shots, 'failed.png').catch(() => {});
    }
  } finally {
    await browser.close();
    cleanup();
    server.close();
  }
  const passed = results.filter((r) => r.ok).length;
  console.log(`Screenshots in ${shots}`);
  console.log(`web test: ${passed} passed, ${results.length - passed + (failed && results.every((r) => r.ok) ? 1 : 0)} failed`);
  process.exit(failed ? 1 : 0);
})();
