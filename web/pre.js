// Runs inside the game's module before it starts: the saved game's folder (/save, the game's XDG data
// home) is a file system in memory that is kept in the page's IndexedDB. It is read back before the game
// starts, and written after every save of the game (wordgamePersist).
//
// Emscripten's IDBFS re-reads the whole database before each write, so a save made as the page closes
// (a reload, a closed tab) never reached it. Here the database stays open and what is known to be stored is
// remembered, so a save's writes are queued at once, while the page still runs.
(function () {
  var ROOT = '/save';
  var DB_NAME = 'wordgame-save';
  var FILES = 'files';
  var db = null;
  var stored = new Map();  // path -> "mtime:size" of the copy in IndexedDB

  Module.wordgameSyncs = 0;
  Module.wordgameSyncErrors = 0;
  var pending = 0;

  function restore(path, record) {
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
    FS.writeFile(path, record.contents);
    FS.utime(path, record.timestamp, record.timestamp);
  }

  // Every file under the folder, with its stamp.
  function files(dir, out) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var st = FS.stat(path);
      if (FS.isDir(st.mode)) files(path, out);
      else if (FS.isFile(st.mode)) out.set(path, st.mtime.getTime() + ':' + st.size);
    });
    return out;
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = ROOT;
    FS.mkdir(ROOT);
    addRunDependency('wordgame-save');
    var done = function () { removeRunDependency('wordgame-save'); };
    var open;
    try {
      open = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      console.error('No IndexedDB: this game cannot be saved', e);
      done();
      return;
    }
    open.onupgradeneeded = function () { open.result.createObjectStore(FILES); };
    open.onerror = function () {
      console.error('IndexedDB cannot be opened: this game cannot be saved', open.error);
      done();
    };
    open.onsuccess = function () {
      db = open.result;
      var cursor = db.transaction(FILES, 'readonly').objectStore(FILES).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) {
          done();
          return;
        }
        try {
          restore(c.key, c.value);
          stored.set(c.key, c.value.timestamp + ':' + c.value.contents.length);
        } catch (e) {
          console.error('The saved file ' + c.key + ' cannot be read back', e);
        }
        c.continue();
      };
      cursor.onerror = function () {
        console.error('The saved game cannot be read from IndexedDB', cursor.error);
        done();
      };
    };
  });

  // Writes what changed since the last copy, in one transaction queued now.
  Module.wordgamePersist = function () {
    if (!db) return;
    var now = files(ROOT, new Map());
    var tx;
    try {
      tx = db.transaction(FILES, 'readwrite');
    } catch (e) {
      Module.wordgameSyncErrors++;
      console.error('The game could not be saved to IndexedDB', e);
      return;
    }
    var store = tx.objectStore(FILES);
    now.forEach(function (stamp, path) {
      if (stored.get(path) === stamp) return;
      var st = FS.stat(path);
      store.put({ timestamp: st.mtime.getTime(), mode: st.mode, contents: FS.readFile(path) }, path);
    });
    stored.forEach(function (stamp, path) {
      if (!now.has(path)) store.delete(path);
    });
    // Asked to commit now rather than when this task ends: the page may be on its way out.
    if (tx.commit) tx.commit();
    var before = stored;
    stored = now;
    pending++;
    tx.oncomplete = function () {
      pending--;
      Module.wordgameSyncs++;
    };
    tx.onerror = tx.onabort = function () {
      pending--;
      Module.wordgameSyncErrors++;
      // Not stored after all: the next copy writes these again.
      stored = before;
      console.error('The game could not be saved to IndexedDB', tx.error);
    };
  };

  // True when every save so far has reached IndexedDB.
  Module.wordgameSaved = function () { return pending === 0; };
})();
