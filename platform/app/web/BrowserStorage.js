// The page's lasting storage: an IndexedDB-backed folder read back in before main runs,
// and written out after each save. Where IndexedDB is refused (a private window) or does
// not answer, Module.bhStorageProblem says why and the game keeps progress in memory.
//
// Copying out to IndexedDB takes a moment, and a page closed or reloaded meanwhile would
// lose the save: so each save's entries are first kept in localStorage, which writes at
// once, until a copy made after them has finished. The game writes them back on its next
// start (Module.bhPendingStorage); a page being hidden or closed starts the copy at once.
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

(function () {
  var KEY = 'bubblehatch-progress-pending';
  function local() {
    try { return window.localStorage; } catch (e) { return null; }
  }
  var pending = null;   // the kept text, while a copy made after it has not finished
  var running = false, again = false;

  function copyOut() {
    running = true;
    again = false;
    var covers = pending;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('store: could not write progress to IndexedDB: ' + err);
      else if (covers !== null && pending === covers && !again) {
        pending = null;
        var s = local();
        if (s) try { s.removeItem(KEY); } catch (e) {}
      }
      if (again) copyOut();
    });
  }
  function startCopy() {
    if (running) again = true;
    else copyOut();
  }

  Module.bhSyncStorage = function (text) {
    if (Module.bhStorageProblem !== '') return;
    pending = text;
    var s = local();
    if (s) {
      try { s.setItem(KEY, text); } catch (e) { console.warn('store: could not keep progress in localStorage: ' + e); }
    }
    startCopy();
  };
  Module.bhPendingStorage = function () {
    var s = local();
    try { return (s && s.getItem(KEY)) || ''; } catch (e) { return ''; }
  };
  function flushNow() {
    if (pending !== null && Module.bhStorageProblem === '') startCopy();
  }
  window.addEventListener('pagehide', flushNow);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flushNow();
  });
})();
