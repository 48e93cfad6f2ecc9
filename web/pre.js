// Runs inside the game's module before it starts: the saved game's folder lives in the page's IndexedDB.
// It is loaded before the game reads it, and copied back after every save of the game (wordgamePersist).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game keeps its data under XDG_DATA_HOME, as on a desktop.
  ENV.XDG_DATA_HOME = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('wordgame-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('The saved game could not be read from IndexedDB', err);
    removeRunDependency('wordgame-save');
  });
});

(function () {
  var syncing = false;
  var again = false;
  Module.wordgameSyncs = 0;
  Module.wordgameSyncErrors = 0;
  // One copy at a time; saves made meanwhile are taken by one more copy right after.
  Module.wordgamePersist = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        Module.wordgameSyncErrors++;
        console.error('The game could not be saved to IndexedDB', err);
      }
      Module.wordgameSyncs++;
      if (again) {
        again = false;
        Module.wordgamePersist();
      }
    });
  };
  // True when every save so far has reached IndexedDB.
  Module.wordgameSaved = function () {
    return !syncing && !again;
  };
})();
