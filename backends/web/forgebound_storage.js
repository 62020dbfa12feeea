// Linked with --pre-js: before the game starts, the save folder /save is mounted on IndexedDB and
// filled from it, so the first read of a save file sees what the last visit stored. The browser is
// asked to keep that storage (not to evict it under pressure). Module.fbStorage tells the game
// whether its saves outlive this visit: a browser without IndexedDB, or one that refuses it (a
// private window may), leaves /save in memory, and the game tells the player so.
Module['fbStorage'] = {kept: true, persistent: false, problem: ''};
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var storage = Module['fbStorage'];
  var lost = function(problem) {
    storage.kept = false;
    storage.problem = problem;
    console.error('forgebound: progress cannot be kept in this browser: ' + problem);
  };
  FS.mkdir('/save');
  var database = null;
  try {
    database = window.indexedDB || null;
  } catch (error) {
    // Some browsers throw on the mere access when storage is blocked.
  }
  if (!database) return lost('this browser has no IndexedDB');
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persist().then(function(granted) { storage.persistent = granted; }, function() {});
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('forgebound-saves');
  FS.syncfs(true, function(error) {
    if (error) {
      // The folder stays in memory, so the game plays and saves for this visit.
      FS.unmount('/save');
      lost('the browser refused its storage (' + error + ')');
    }
    removeRunDependency('forgebound-saves');
  });
});
