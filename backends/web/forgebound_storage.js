// Linked with --pre-js: before the game starts, the save folder /save is mounted on IndexedDB and
// filled from it, so the first read of a save file sees what the last visit stored.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('forgebound-saves');
  FS.syncfs(true, function(error) {
    // Without the browser's storage (a private window may refuse it) the game still runs, saving
    // only for this visit.
    if (error) console.error('forgebound: the saves could not be read from the browser storage: ' + error);
    removeRunDependency('forgebound-saves');
  });
});
