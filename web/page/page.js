// The page around the game: makes sure the browser can run it, shows a progress bar while the
// asset pack downloads, then gives the whole window to the game's canvas. When the game cannot
// run, the page says why in plain words instead.
(function () {
    'use strict';

    var canvas = document.getElementById('canvas');
    var loading = document.getElementById('loading');
    var progress = document.getElementById('progress');
    var loadingText = document.getElementById('loading-text');
    var message = document.getElementById('message');
    var turn = document.getElementById('turn');
    var unplugged = document.getElementById('unplugged');
    // Whether this tab came here from another page, before the game adds its own entry.
    var pageBehind = history.length > 1;

    // The page's own pictures are fetched the first time they show, not before the game's files.
    function show(cover, shown) {
        var picture = cover.querySelector('img[data-src]');
        if (shown && picture) {
            picture.src = picture.getAttribute('data-src');
            picture.removeAttribute('data-src');
        }
        cover.hidden = !shown;
    }

    function say(text) {
        message.textContent = text;
        message.hidden = false;
        loading.hidden = true;
        canvas.hidden = true;
    }

    function showProgress(fraction) {
        var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
        progress.style.width = percent + '%';
        loading.setAttribute('aria-valuenow', String(percent));
        loadingText.textContent = 'Loading… ' + percent + '%';
    }

    function hasWebAssembly() {
        return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
    }

    function hasWebGL() {
        try {
            var probe = document.createElement('canvas');
            return !!(window.WebGLRenderingContext &&
                      (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
        } catch (e) {
            return false;
        }
    }

    if (!hasWebAssembly()) {
        say('pellavo cannot start: this browser has no WebAssembly, or it is switched off. ' +
            'Please use a recent browser, or turn WebAssembly on.');
        return;
    }
    // The page's head has the game's files on their way already.
    var worker = navigator.serviceWorker;
    var withoutWorker = window.pellavoFiles.withoutWorker;

    if (!hasWebGL()) {
        say('pellavo cannot start: this browser cannot draw with WebGL, or it is switched off. ' +
            'Please use a recent browser, or turn WebGL (hardware acceleration) on.');
        return;
    }

    // A long press or a right click is a touch of the game, not the browser's menu.
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    // A phone held upright: the turn picture covers the game, which waits in the background
    // until the phone is turned. A tablet or a computer's tall window plays upright.
    function phoneUpright() {
        var touch = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
        return touch && window.innerHeight > window.innerWidth && window.innerWidth < 600;
    }
    function checkUpright() {
        var upright = phoneUpright();
        show(turn, upright);
        if (window.Module) Module.upright = upright;
    }
    window.addEventListener('resize', checkUpright);
    window.addEventListener('orientationchange', checkUpright);
    checkUpright();

    // In full screen (an installed app, or a grown-up's choice) the browser may hold the
    // screen sideways for us; where it cannot, the turn picture asks.
    function lockLandscape() {
        var full = document.fullscreenElement || window.matchMedia('(display-mode: fullscreen)').matches;
        if (!full || !screen.orientation || !screen.orientation.lock) return;
        screen.orientation.lock('landscape').catch(function () {});
    }
    document.addEventListener('fullscreenchange', lockLandscape);

    window.Module = {
        canvas: canvas,
        // ?clock=steps: the game's clock moves only by the steps a tool asks for.
        upright: phoneUpright(),
        stepsWanted: /[?&]clock=steps(&|$)/.test(location.search) ? 0 : undefined,
        // ?fit=stretch: the picture fills the canvas, each way on its own, as on a phone.
        fitStretch: /[?&]fit=stretch(&|$)/.test(location.search),
        // ?touches=log: each touch the game is handed is a line of its trace, for tools.
        logTouches: /[?&]touches=log(&|$)/.test(location.search),
        // The game's trace is one JSON line per event on the console.
        print: function (line) { console.log(line); },
        printErr: function (line) { console.warn(line); },
        // Emscripten reports the asset pack's download as "... (done/total)".
        setStatus: function (status) {
            var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || '');
            if (m && Number(m[2]) > 0) showProgress(Number(m[1]) / Number(m[2]));
        },
        onGameReady: function () {
            showProgress(1);
            loading.hidden = true;
            canvas.focus();
            lockLandscape();
        },
        // The exit dialog's yes: back to the page this tab came from, as the browser's back
        // would go; with none behind, the game starts again from the splash.
        onGameEnded: function () {
            if (!pageBehind) return true;
            var back = Module.webBack;
            if (back) back.leaving = true;
            history.go(back && back.pushed ? -2 : -1);
            return false;
        },
        onGameFailed: function (reason) { say('pellavo cannot start: ' + reason); },
        onAbort: function (what) { say('pellavo stopped after an error (' + what + '). Reload the page to play again.'); }
    };

    // Each activity's files come in a pack of their own (packs.js), fetched one after another
    // once Home shows, or first when a child chooses one before it came. The loading screen waits
    // for its activity's pack; while the line keeps it waiting, a picture of a plug pulled out
    // says so without a word.
    var notes = [];
    var packs = window.createPackLoader({
        fetch: function (url) { return fetch(url, {credentials: 'same-origin'}); },
        writeFile: function (path, bytes) { Module.FS.writeFile(path, bytes); },
        setTimeout: function (f, ms) { return setTimeout(f, ms); },
        now: function () { return performance.now(); },
        note: function (text, warn) { notes.push({text: text, warn: warn}); },
        gone: function () { moveToNewBuild(); },
        // A pack that came past the worker (before it had the page) is kept all the same.
        landed: function () { keepFiles(); }
    });
    packs.notes = notes;
    window.Module.packs = packs;
    packs.start();
    window.addEventListener('online', function () { packs.online(); });
    (function watchStall() {
        show(unplugged, packs.stalled());
        // A new build's worker that is waiting is looked for here too: its own events may come
        // and go while the page cannot yet let it in.
        takeOverWhenSafe();
        setTimeout(watchStall, 250);
    }());

    // The service worker keeps what the page loads for a visit without a network. The page never
    // waits for it: a first visit asks for the game's files at once, and the worker, once it has
    // the page, is told which files the page took so that it keeps them too. A new build's worker
    // takes over when nothing can break: before the game has started or on Home. A page whose
    // child has not gone past Home then loads the new build (a reload is never left on the old
    // one); one that has played on keeps its build until the next reload, its packs still on the
    // server.
    var controlled = !!(worker && worker.controller);
    var registerAtHome = null;
    var registration = null;
    function gameFiles() { return ['pellavo.wasm', 'pellavo.js', 'pellavo.data', 'packs.json'].concat(packs.files()); }
    // Once Home shows: nothing Home needs waits behind them.
    var homeShown = false;
    function keepFiles() {
        if (worker && worker.controller && homeShown) worker.controller.postMessage({keep: gameFiles()});
    }
    function takeOverWhenSafe() {
        var waiting = registration && registration.waiting;
        if (!waiting) return;
        if (!Module.sceneName || Module.sceneName === 'Home') waiting.postMessage({takeOver: true});
    }
    function watchWorkers(r) {
        registration = r;
        var installed = function (w) {
            if (!w) return;
            w.addEventListener('statechange', function () { if (w.state === 'installed') takeOverWhenSafe(); });
        };
        installed(r.installing);
        r.addEventListener('updatefound', function () { installed(r.installing); });
        takeOverWhenSafe();
    }
    if (!withoutWorker) {
        worker.addEventListener('controllerchange', function () {
            // A page moving to the new build, or one of the old build whose child has not gone
            // past Home, loads the new one.
            if (moving || (controlled && !playedPastHome)) { moving = true; reloadOnceSaved(); return; }
            controlled = true;
            keepFiles();
        });
        // A returning visit's worker looks for a new build at once; a first visit's worker comes
        // once Home shows, so that nothing it fetches comes before Home.
        var register = function () {
            worker.register('sw.js').then(function (r) { if (!registration) watchWorkers(r); }, function () {});
        };
        if (controlled) {
            register();
            // Registering again waits behind an update already under way: the page's own
            // registration is watched at once.
            worker.getRegistration().then(function (r) { if (r && !registration) watchWorkers(r); }, function () {});
        } else {
            registerAtHome = register;
        }
    }
    var firstScene = null;
    var playedPastHome = false;
    Module.onScene = function (name) {
        Module.sceneName = name;
        firstScene = firstScene || name;
        if (name !== firstScene && name !== 'Home') playedPastHome = true;
        if (name !== 'Home') return;
        homeShown = true;
        if (moveDue && !moving) { moveNow(); return; }
        if (registerAtHome) { registerAtHome(); registerAtHome = null; }
        takeOverWhenSafe();
        keepFiles();
    };

    // A pack the server no longer has: a newer build went up and cleared it away. The tab moves to
    // the new build (the child's progress is in the browser's storage) once nothing is being saved,
    // with the new worker in charge; a tab that moved for it once already stays, given up.
    var moving = false;
    function saving() {
        var s = Module.webStorage;
        return !!(s && (s.saving || s.again));
    }
    function reloadOnceSaved() {
        if (saving()) setTimeout(reloadOnceSaved, 100);
        else location.reload();
    }
    function reloadWhenSaved() {
        if (saving()) { setTimeout(reloadWhenSaved, 100); return; }
        try { sessionStorage.setItem('pellavo-moved', String(Date.now())); } catch (e) { /* reloads once all the same */ }
        var reload = function () { location.reload(); };
        if (!registration) return reload();
        setTimeout(reload, 10000);  // a worker that never answers is not waited for
        registration.update().then(function () {
            var next = registration.installing || registration.waiting;
            if (!next) return reload();
            // Its taking over reloads the page (above).
            var go = function () { if (next.state === 'installed') next.postMessage({takeOver: true}); };
            next.addEventListener('statechange', go);
            go();
        }, reload);
    }
    // Only where nothing is lost: on Home, before the game has started, or on a loading screen
    // that waits for a pack (that one, gone); a child at play moves the next time Home shows.
    var moveDue = false;
    function moveToNewBuild() {
        if (moving) return;
        var last = 0;
        try { last = Number(sessionStorage.getItem('pellavo-moved')) || 0; } catch (e) { /* never moved */ }
        if (Date.now() - last < 60000) return;  // moved for it a minute ago: no reload loop
        moveDue = true;
        if (!Module.sceneName || Module.sceneName === 'Home' || packs.stalled()) moveNow();
    }
    function moveNow() {
        moveDue = false;
        moving = true;
        reloadWhenSaved();
    }

    function cannotLoad() { say('pellavo could not be loaded. Check the connection and reload the page.'); }

    function loadGame() {
        var files = window.pellavoFiles.early || window.pellavoFiles.fetch();
        window.Module.instantiateWasm = function (imports, instantiated) {
            files.code.then(function (module) {
                return WebAssembly.instantiate(module, imports).then(function (instance) { instantiated(instance, module); });
            }).catch(function (e) {
                console.warn('pellavo: ' + (e && e.message ? e.message : e));
                cannotLoad();
            });
            return {};
        };
        var script = document.createElement('script');
        script.src = 'pellavo.js';
        script.onerror = cannotLoad;
        document.body.appendChild(script);
    }

    loadGame();
}());
