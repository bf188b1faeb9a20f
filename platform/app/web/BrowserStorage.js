// The page's lasting storage: an IndexedDB-backed folder read back in before main runs,
// and written out after each save. Where IndexedDB is refused (a private window) or does
// not answer, Module.bhStorageProblem says why and the game keeps progress in memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/progress';  // kBrowserStoreFolder in WebPage.h
  var answerMillis = 3000;
  var settled = false;
  function settle(problem) {
    if (settled) return;
    settled = true;
    Module.bhStorageProblem = problem;
    removeRunDependency('bh-storage');
  }
  addRunDependency('bh-storage');
  setTimeout(function () { settle('IndexedDB did not answer'); }, answerMillis);
  try {
    if (typeof indexedDB == 'undefined' || !indexedDB) throw new Error('no IndexedDB in this window');
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (err) { settle(err ? 'IndexedDB refused: ' + err : ''); });
  } catch (e) {
    settle(String(e && e.message || e));
  }
});

// One copy out at a time; a save during a copy is written by one more copy after it.
Module.bhSyncStorage = (function () {
  var running = false, again = false;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.warn('store: could not write progress to IndexedDB: ' + err);
      running = false;
      if (again) run();
    });
  }
  return function () {
    if (Module.bhStorageProblem !== '') return;
    if (running) again = true;
    else run();
  };
})();
