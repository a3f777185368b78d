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
    // Whether this tab came here from another page, before the game adds its own entry.
    var pageBehind = history.length > 1;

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
    // The page's head has the game's files on their way already, or knows to wait for the worker.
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
        turn.hidden = !upright;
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

    // Each activity's files come in a pack of their own (packs.json names them), fetched one
    // after another once Home shows, or first when a child chooses one before it came; a pack
    // lands in the asset folder whole. The loading screen waits for its activity's pack.
    var packs = {
        landed: 0,
        index: null,
        state: {},  // name: {done, total, landed}
        queue: null,
        loadIndex: function () {
            var self = this;
            if (!this.queue) {
                this.queue = fetch('packs.json').then(function (r) {
                    if (!r.ok) throw new Error('packs.json: ' + r.status);
                    return r.json();
                }).then(function (index) { self.index = index; return index; }, function (e) {
                    self.queue = null;  // asked again later
                    throw e;
                });
            }
            return this.queue;
        },
        find: function (name) {
            var list = (this.index && this.index.packs) || [];
            for (var i = 0; i < list.length; ++i) if (list[i].name === name) return list[i];
            return null;
        },
        fetchPack: function (pack) {
            var self = this;
            if (this.state[pack.name]) return this.state[pack.name].promise;
            var s = this.state[pack.name] = {done: 0, total: pack.bytes, landed: false};
            s.promise = fetch(pack.file).then(function (response) {
                if (!response.ok) throw new Error(pack.file + ': ' + response.status);
                var body = new Uint8Array(pack.bytes);
                var reader = response.body.getReader();
                function more() {
                    return reader.read().then(function (part) {
                        if (part.done) return body;
                        body.set(part.value.subarray(0, Math.max(0, body.length - s.done)), s.done);
                        s.done += part.value.length;
                        return more();
                    });
                }
                return more();
            }).then(function (body) {
                if (s.done !== pack.bytes) throw new Error(pack.file + ': ' + s.done + ' of ' + pack.bytes + ' bytes');
                pack.files.forEach(function (f) {
                    Module.FS.writeFile('/assets/' + f[0], body.subarray(f[1], f[1] + f[2]));
                });
                s.landed = true;
                self.landed++;
            }).catch(function (e) {
                // The connection came and went: the pack is asked for again a little later.
                console.warn('pellavo: ' + (e && e.message ? e.message : e) + '; trying again');
                delete self.state[pack.name];
                return new Promise(function (again) { setTimeout(again, 3000); }).then(function () {
                    return self.fetchPack(pack);
                });
            });
            return s.promise;
        },
        fetchAll: function () {
            var self = this;
            if (this.all) return;
            this.all = true;
            (function next() {
                self.loadIndex().then(function (index) {
                    var pack = index.packs.filter(function (p) { return !self.state[p.name]; })[0];
                    if (pack) self.fetchPack(pack).then(next);
                }, function () { setTimeout(function () { self.all = false; self.fetchAll(); }, 3000); });
            }());
        },
        arrived: function (name) {
            var self = this;
            var s = this.state[name];
            if (s) return s.landed ? 1 : Math.min(0.99, s.done / Math.max(1, s.total));
            if (this.index && !this.find(name)) return 1;  // not a pack: its files came with the game
            this.loadIndex().then(function () {
                var pack = self.find(name);
                if (pack) self.fetchPack(pack);
            }, function () {});
            return 0;
        }
    };
    window.Module.packs = packs;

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

    // The service worker keeps what the page loads for a visit without a network. On a first
    // visit the game loads once the worker has the page, so everything passes through it once.
    if (withoutWorker) {
        loadGame();
    } else if (worker.controller) {
        worker.register('sw.js').catch(function () {});
        loadGame();
    } else {
        var started = false;
        var start = function () { if (!started) { started = true; loadGame(); } };
        worker.addEventListener('controllerchange', start);
        worker.register('sw.js').catch(start);
        // A worker that does not take the page soon is not waited for.
        setTimeout(start, 3000);
    }
}());
