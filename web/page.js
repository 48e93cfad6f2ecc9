// The page around the game: one running game per browser (its saved game is shared by every tab), the
// loading bar, the page's lifecycle as the game's background and foreground, and the offline service worker.
(function () {
  'use strict';
  var LOCK = 'wordgame-save';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');
  var elsewhere = document.getElementById('elsewhere');
  var canvas = document.getElementById('canvas');

  function setProgress(done, total, text) {
    fill.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0) + '%';
    if (text) loadingText.textContent = text;
  }

  // The canvas's drawing buffer is its CSS size times the device pixel ratio. A phone's 2.6 to 3.5 makes
  // a buffer of 1080 x 2400 or more, which the browser composites each frame slower than a frame lasts;
  // at 2 text stays sharp enough on a phone and the buffer has half the pixels. "?dpr=X" (0.5 to 4)
  // sets another cap, for measuring.
  var MAX_PIXEL_RATIO = 2;
  (function capPixelRatio() {
    var asked = Number(new URLSearchParams(location.search).get('dpr'));
    var cap = asked >= 0.5 && asked <= 4 ? asked : MAX_PIXEL_RATIO;
    var owner = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ? window : Window.prototype;
    var real = Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
    if (!real || !real.get || !real.configurable) return;
    // A getter, not a copy: the game follows the ratio as the page moves between screens or zooms.
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(cap, real.get.call(window) || 1); },
    });
  })();

  var background = false;
  function setBackground(value) {
    if (value === background || !window.Module || !Module.calledRun) return;
    background = value;
    Module.ccall('wordgame_set_background', null, ['number'], [value ? 1 : 0]);
  }

  window.Module = {
    canvas: canvas,
    // The data package reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) setProgress(Number(m[1]), Number(m[2]), 'Loading... ' + Math.round(Number(m[2]) / 1048576) + ' MB');
      else if (text) loadingText.textContent = text.replace(/\.\.\..*/, '...');
    },
    wordgameStarted: function () {
      setProgress(1, 1);
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: function (what) {
      loading.hidden = false;
      loadingText.textContent = 'The game stopped: ' + what;
    },
    // Development: "?level=N" moves the player to word-search level N first (the benchmark's big boards).
    arguments: /^[0-9]{1,5}$/.test(new URLSearchParams(location.search).get('level') || '')
      ? ['--level', new URLSearchParams(location.search).get('level')] : [],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // A hidden or closing page is the game going to the background: it saves, and the save reaches
  // IndexedDB while the page can still write.
  document.addEventListener('visibilitychange', function () { setBackground(document.hidden); });
  window.addEventListener('pagehide', function () { setBackground(true); });
  window.addEventListener('pageshow', function () { setBackground(document.hidden); });

  function startGame() {
    elsewhere.hidden = true;
    loading.hidden = false;
    var script = document.createElement('script');
    script.src = 'wordgame.js';
    script.onerror = function () { loadingText.textContent = 'The game could not be loaded.'; };
    document.body.appendChild(script);
  }

  // The saved game is one per browser: a second tab would overwrite the first one's saves with its own.
  // The tab holding the lock plays; another waits for it and starts when it is let go.
  function start() {
    if (!navigator.locks) {
      console.warn('This browser cannot tell other tabs of the game apart; playing here.');
      startGame();
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) {
        startGame();
        return new Promise(function () {});  // held as long as this page lives
      }
      loading.hidden = true;
      elsewhere.hidden = false;
      navigator.locks.request(LOCK, function () {
        startGame();
        return new Promise(function () {});
      });
      return undefined;
    });
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('No offline copy of the game: ' + err);
    });
  }
  start();
})();
