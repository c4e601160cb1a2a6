// Runs inside the game's module before it starts. Keeps the data folder
// (settings.db, its backups, analytics.jsonl) in the browser's IndexedDB, at
// the path the desktop uses under the home folder, and tells the game when
// the page is hidden or shown. Nothing here sends anything anywhere.
(function () {
  var dataDir = '/home/web_user/.local/share/uptown';
  var usable = true;
  var syncing = false;
  var again = false;
  var hidden = false;

  function refuse(why) {
    // Without storage the game plays on from memory; nothing is written
    // back, so a save the browser merely failed to read is not overwritten.
    usable = false;
    console.warn('uptown: browser storage unavailable:', why);
    if (Module.uptownNotice) {
      Module.uptownNotice('This browser does not let the game keep its save: ' +
                          'progress lasts only while this page stays open.');
    }
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree(dataDir);
    if (typeof indexedDB === 'undefined') {
      refuse('no IndexedDB');
      return;
    }
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('uptown-storage');
    FS.syncfs(true, function (err) {
      if (err) refuse(err);
      removeRunDependency('uptown-storage');
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
  });

  // Called by the game after each commit of the save and on the pause save.
  // One write runs at a time; requests meanwhile fold into one more.
  Module.uptownSyncStorage = function () {
    if (!usable) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    var started = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.uptownStorageWriteMs = performance.now() - started;
      if (err) {
        refuse(err);
        return;
      }
      if (again) {
        again = false;
        Module.uptownSyncStorage();
      } else {
        Module.uptownStorageWrites = (Module.uptownStorageWrites || 0) + 1;
      }
    });
  };

  function setHidden(value) {
    if (value === hidden || !runtimeInitialized) return;
    hidden = value;
    if (value) {
      Module._uptown_page_hidden();
    } else {
      Module._uptown_page_shown();
    }
  }
  document.addEventListener('visibilitychange', function () {
    setHidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) setHidden(false);
  });
})();
