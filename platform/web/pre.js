// Runs inside the game's module before it starts (linked with --pre-js): the page's URL
// parameters become the command line, the data folder lives in IndexedDB, the download is
// counted for the loading bar, and the end of a run is handed to the page.
(function() {
'use strict';
var REPORT = '/tmp/breachpoint-report.json';
var DATA = '/data';
var query = typeof location !== 'undefined' ? location.search : '';
// The query goes to the command line as it stands ("?autoplay=3&seed=1"); it parses it.
Module.arguments = (query ? [query] : []).concat(['--report', REPORT]);

Module.preRun = [].concat(
    Module.preRun || [], [function() {
        // Saves and analytics survive a reload: the folder is read back from IndexedDB
        // before the game starts, and copied there after every save
        // (Application::FlushDataFolder).
        ENV.XDG_DATA_HOME = DATA;
        FS.mkdir(DATA);
        FS.mount(IDBFS, {}, DATA);
        // One tab at a time plays on the folder (DataFolderLock): the browser's lock,
        // held until the tab goes, asked for before the game starts.
        if (navigator.locks && navigator.locks.request) {
            addRunDependency('bp-lock');
            var answered = false;
            var answer = function(held) {
                if (answered) return;
                answered = true;
                Module.bpDataLock = held;
                removeRunDependency('bp-lock');
            };
            navigator.locks
                .request(
                    'breachpoint-data-folder', {ifAvailable: true},
                    function(lock) {
                        answer(lock ? 1 : 2);
                        if (!lock) return null;
                        return new Promise(function(release) { Module.bpDataUnlock = release; });
                    })
                .catch(function(e) {
                    console.warn('breachpoint: no lock on the data folder: ' + e);
                    answer(0);
                });
        }
        addRunDependency('bp-data');
        FS.syncfs(true, function(err) {
            if (err) console.warn('breachpoint: could not read the saved data folder: ' + err);
            removeRunDependency('bp-data');
        });
    }]);

// The game's download, counted as it arrives, for the loading bar.
var progress = {wasm: [0, 0], data: [0, 0]};
function report() {
    var done = progress.wasm[0] + progress.data[0];
    var total = progress.wasm[1] + progress.data[1];
    if (Module.onDownloadProgress && total > 0) Module.onDownloadProgress(done, total);
}
var setStatus = Module.setStatus;
Module.setStatus = function(text) {
    // The packed assets report "Downloading data... (loaded/total)".
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m) {
        progress.data = [Number(m[1]), Number(m[2])];
        report();
    }
    if (setStatus) setStatus(text);
};
Module.instantiateWasm = function(imports, done) {
    var url = locateFile('breachpoint.wasm');
    fetch(url, {credentials: 'same-origin'})
        .then(function(response) {
            if (!response.ok) throw new Error('cannot load ' + url + ': ' + response.status);
            var total = Number(response.headers.get('Content-Length')) || 0;
            progress.wasm = [0, total];
            if (!response.body || !total) return response.arrayBuffer();
            var reader = response.body.getReader();
            var parts = [];
            var loaded = 0;
            function pump() {
                return reader.read().then(function(r) {
                    if (r.done) {
                        var bytes = new Uint8Array(loaded);
                        var at = 0;
                        parts.forEach(function(p) {
                            bytes.set(p, at);
                            at += p.length;
                        });
                        return bytes.buffer;
                    }
                    parts.push(r.value);
                    loaded += r.value.length;
                    progress.wasm = [loaded, Math.max(total, loaded)];
                    report();
                    return pump();
                });
            }
            return pump();
        })
        .then(function(bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function(result) { done(result.instance); })
        .catch(function(e) {
            if (Module.onStartFailed) Module.onStartFailed(String(e));
        });
    return {};
};

var onExit = Module.onExit;
Module.onExit = function(code) {
    var text = null;
    try {
        text = FS.readFile(REPORT, {encoding: 'utf8'});
    } catch (e) {
        text = null;
    }
    if (text && /[?&]autoplay=/.test(query)) {
        var json = JSON.stringify(JSON.parse(text));
        console.log('breachpoint-report ' + json);
        if (Module.onReport) Module.onReport(json, code);
    }
    if (onExit) onExit(code);
};
})();
