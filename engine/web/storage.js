// Runs before the program: the data folder is mounted on the browser's database (IndexedDB)
// and filled from it, so the game finds its save where the desktop keeps it. The folder is
// given by the page as Module.parlowenDataDirectory.
//
// Copying to the database is asynchronous, and a page being closed or reloaded may be gone
// before the copy ends. So when the page is hidden, the files written in this visit are also
// kept at once, synchronously, in a small journal in the page's local storage; the next visit
// lays the journal over what the database had, and drops it once the database has it too.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = Module.parlowenDataDirectory || "/data";
  var journalKey = "parlowen-journal:" + folder;
  var storage = (Module.parlowenStorage = { running: false, again: false, journal: 0, synced: 0 });

  function readJournal() {
    try {
      var text = window.localStorage.getItem(journalKey);
      return text ? JSON.parse(text) : null;
    } catch (error) {
      console.error("parlowen: error: the journal of the saved files is damaged and was left out: " + error);
      return null;
    }
  }

  // Copies the folder to the database; `done` is told whether it worked.
  storage.sync = function (done) {
    var generation = storage.journal;
    storage.running = true;
    FS.syncfs(false, function (error) {
      storage.running = false;
      if (error) {
        console.error("parlowen: error: the browser's storage refused the saved files: " + error);
      } else if (generation === storage.journal) {
        try { window.localStorage.removeItem(journalKey); } catch (ignored) {}
      }
      if (done) done(!error);
      if (storage.again) {
        storage.again = false;
        storage.sync();
      }
    });
  };

  // Keeps `paths` (files of the data folder, up to 1 MB each) in the journal at once.
  storage.keepInJournal = function (paths) {
    var files = {};
    paths.forEach(function (path) {
      try {
        if (FS.stat(path).size <= 1 << 20) files[path] = FS.readFile(path, { encoding: "utf8" });
      } catch (missing) {}
    });
    storage.journal += 1;
    try {
      window.localStorage.setItem(journalKey, JSON.stringify({ files: files }));
    } catch (error) {
      console.error("parlowen: error: the saved files could not be kept before the page closed: " + error);
    }
  };

  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("parlowen-storage");
  FS.syncfs(true, function (error) {
    if (error) console.error("parlowen: error: the browser's storage could not be read: " + error);
    var journal = readJournal();
    if (journal && journal.files) {
      Object.keys(journal.files).forEach(function (path) {
        if (path.indexOf(folder + "/") !== 0) return;
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, journal.files[path]);
      });
      storage.sync();
    }
    removeRunDependency("parlowen-storage");
  });
});
