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

    window.Module = {
        canvas: canvas,
        // ?clock=steps: the game's clock moves only by the steps a tool asks for.
        stepsWanted: /[?&]clock=steps(&|$)/.test(location.search) ? 0 : undefined,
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
        },
        onGameEnded: function () { say('Goodbye! Reload the page to play again.'); },
        onGameFailed: function (reason) { say('pellavo cannot start: ' + reason); },
        onAbort: function (what) { say('pellavo stopped after an error (' + what + '). Reload the page to play again.'); }
    };

    var script = document.createElement('script');
    script.src = 'pellavo.js';
    script.onerror = function () { say('pellavo could not be loaded. Check the connection and reload the page.'); };
    document.body.appendChild(script);
}());
