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

    var script = document.createElement('script');
    script.src = 'pellavo.js';
    script.onerror = function () { say('pellavo could not be loaded. Check the connection and reload the page.'); };
    document.body.appendChild(script);
}());
