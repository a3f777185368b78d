// The activity packs: packs.json names each activity's pack (its file, named by its content, its
// size and its files), and each pack lands in the asset folder whole. Nothing fetched is trusted:
// an index or pack that does not parse, is cut short or lies about its sizes is refused with one
// line, and asked for again a few seconds later, then less and less often. One request at a
// time for each pack; a line that goes costs a handful of requests, never a storm.
//
// The page makes one loader (createPackLoader) with the browser's fetch, clock and file system;
// the tests make one with their own.
(function (root) {
    'use strict';

    // After the first failure in a row the next try comes 2 s later, then 4, 8, 16, and then
    // every 30 s for as long as the pack is wanted.
    var kRetrySeconds = [2, 4, 8, 16, 30];
    // A pack or index that came whole but wrong is given up after this many tries in a row;
    // choosing the activity again tries again. A line that is down is waited for.
    var kMostWrongTries = 4;
    // The loading screen asks every frame; a pause longer than this is a new asking.
    var kNewAskingMs = 1000;
    // No pack of ours comes near this; a byte count beyond it is a lie.
    var kMostPackBytes = 256 * 1024 * 1024;
    var kPackFile = /^packs\/[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)*\.pack$/;

    // A failure of what came (as opposed to the line): retried, then given up.
    function wrong(text) {
        var e = new Error(text);
        e.wrong = true;
        return e;
    }

    function why(e) { return e && e.message ? e.message : String(e); }

    function isCount(n) { return typeof n === 'number' && Number.isInteger(n) && n >= 0; }

    // A name written straight into the asset folder: no folder of its own, no way out of it.
    function plainName(name) {
        return typeof name === 'string' && name.length > 0 && name.length <= 255 && name !== '.' && name !== '..' &&
            !/[\/\\\u0000]/.test(name);
    }

    // What is wrong with one pack of the index, or '' when it can be fetched.
    function packProblem(pack) {
        if (typeof pack.file !== 'string' || !kPackFile.test(pack.file)) return 'its file is not a pack in packs/';
        if (!isCount(pack.bytes) || pack.bytes > kMostPackBytes) return 'its byte count ' + JSON.stringify(pack.bytes) + ' is no size';
        if (!Array.isArray(pack.files)) return 'it lists no files';
        for (var i = 0; i < pack.files.length; ++i) {
            var f = pack.files[i];
            if (!Array.isArray(f) || f.length !== 3) return 'its file entry ' + i + ' is not [name, offset, size]';
            if (!plainName(f[0])) return 'its file name ' + JSON.stringify(f[0]) + ' would leave the asset folder';
            if (!isCount(f[1]) || !isCount(f[2])) return 'its file ' + f[0] + ' has no offset or size';
            if (f[1] + f[2] > pack.bytes) return 'its file ' + f[0] + ' reaches past the pack\'s ' + pack.bytes + ' bytes';
        }
        return '';
    }

    // The packs of a parsed index: {packs: [the good ones], refused: {name: why}}.
    function readIndex(index) {
        if (!index || typeof index !== 'object' || !Array.isArray(index.packs)) throw wrong('packs.json lists no packs');
        var packs = [];
        var refused = {};
        index.packs.forEach(function (pack) {
            if (!pack || typeof pack !== 'object' || typeof pack.name !== 'string' || !pack.name) return;
            var problem = packProblem(pack);
            if (problem) refused[pack.name] = problem;
            else packs.push(pack);
        });
        return {packs: packs, refused: refused};
    }

    // env: fetch(url), writeFile(path, bytes), setTimeout(fn, ms), now() in ms, note(text, warn),
    // gone(file) (a pack the server no longer has: a newer build went up).
    function createPackLoader(env) {
        var loader = {landed: 0, index: null, refused: {}};
        var jobs = {};  // name: a pack's job; '' is the index's
        var asked = {};  // name: when it was last asked for
        var wanted = null;  // what the loading screen waits for, and since when

        // One thing fetched: at most one request at a time, retried with a growing pause.
        function job(what, attempt) {
            return {what: what, attempt: attempt, state: 'idle', tries: 0, done: 0, best: 0, settled: []};
        }
        function settle(j) {
            var waiting = j.settled;
            j.settled = [];
            waiting.forEach(function (f) { f(); });
        }
        // The line: while it is down, one request at a time finds out whether it is back (the
        // one the loading screen waits for, or the first in the queue), with the growing pause.
        var line = {down: false, tries: 0, queue: [], probeDue: false, probing: null};
        function lineBack() {
            line.down = false;
            line.probing = null;
            line.tries = 0;
            var queued = line.queue;
            line.queue = [];
            queued.forEach(function (j) {
                if (j.state !== 'waiting') return;
                j.state = 'idle';
                run(j);
            });
        }
        function probeLine() {
            line.probeDue = false;
            if (!line.down || line.probing) return;
            var want = wanted && env.now() - wanted.at <= kNewAskingMs ? jobs[wanted.name] || (loader.index ? null : jobs['']) : null;
            var probe = want && line.queue.indexOf(want) >= 0 ? want : line.queue[0];
            if (!probe) return;
            line.queue.splice(line.queue.indexOf(probe), 1);
            probe.state = 'idle';
            line.probing = probe;
            run(probe, true);
        }
        // The pause until the next try; the line's failures in a row, not each request's, grow it.
        function lineDown(j) {
            var wasProbe = line.probing === j;
            if (wasProbe) line.probing = null;
            if (!line.down || wasProbe) line.tries++;
            line.down = true;
            var seconds = kRetrySeconds[Math.min(line.tries, kRetrySeconds.length) - 1];
            if (!line.probeDue) {
                line.probeDue = true;
                env.setTimeout(probeLine, seconds * 1000);
            }
            return seconds;
        }
        function wait(j) {
            j.state = 'waiting';
            if (line.queue.indexOf(j) < 0) line.queue.push(j);
        }
        function run(j, probing) {
            if (j.state !== 'idle') return;
            if (line.down && !probing) { wait(j); return; }
            j.state = 'fetching';
            j.done = 0;
            Promise.resolve().then(function () { return j.attempt(j); }).then(function () {
                j.state = 'landed';
                if (env.landed) env.landed();
                if (j.tries > 0) env.note(j.what + ' came after ' + (j.tries + 1) + ' tries', false);
                if (line.down) lineBack();
                settle(j);
            }, function (e) {
                j.tries++;
                if (e && e.gone) {
                    j.state = 'gone';
                    env.note(j.what + ' is no longer on the server (' + why(e) + '): a newer build went up', true);
                    env.gone(e.gone);
                } else if (e && e.wrong) {
                    // The line works, what came is wrong: this one waits on its own.
                    if (line.down) lineBack();
                    if (j.tries >= kMostWrongTries) {
                        j.state = 'given-up';
                        env.note(j.what + ' is given up after ' + j.tries + ' tries (' + why(e) + ')', true);
                    } else {
                        var pause = kRetrySeconds[Math.min(j.tries, kRetrySeconds.length) - 1];
                        if (j.tries === 1) env.note(j.what + ' did not come (' + why(e) + '); trying again in ' + pause + ' s, then less often', true);
                        j.state = 'waiting';
                        env.setTimeout(function () {
                            if (j.state !== 'waiting') return;
                            j.state = 'idle';
                            run(j);
                        }, pause * 1000);
                    }
                } else {
                    // The line: everything waits for it together.
                    var first = j.tries === 1;
                    wait(j);
                    var seconds = lineDown(j);
                    if (first) env.note(j.what + ' did not come (' + why(e) + '); trying again in ' + seconds + ' s, then less often', true);
                }
                settle(j);
            });
        }
        // A sign from the browser that the line is back: asked at once.
        loader.online = function () {
            if (line.down) probeLine();
        };
        // Resolves when `j` lands or fails, whichever comes first.
        function settled(j) {
            if (j.state === 'landed' || j.state === 'gone' || j.state === 'given-up') return Promise.resolve();
            return new Promise(function (done) { j.settled.push(done); });
        }

        function fetchIndex() {
            return env.fetch('packs.json').then(function (response) {
                if (!response.ok) throw wrong('packs.json answered ' + response.status);
                return response.text();
            }).then(function (text) {
                var parsed;
                try {
                    parsed = JSON.parse(text);
                } catch (e) {
                    throw wrong('packs.json is not JSON');
                }
                var read = readIndex(parsed);
                loader.index = {packs: read.packs};
                loader.refused = read.refused;
                Object.keys(read.refused).forEach(function (name) {
                    env.note('the ' + name + ' pack is refused: ' + read.refused[name], true);
                });
            });
        }
        jobs[''] = job('packs.json', fetchIndex);

        function fetchPack(pack, j) {
            return env.fetch(pack.file).then(function (response) {
                if (response.status === 404 || response.status === 410) {
                    var e = new Error(pack.file + ' answered ' + response.status);
                    e.gone = pack.file;
                    throw e;
                }
                if (!response.ok) throw new Error(pack.file + ' answered ' + response.status);
                var body = new Uint8Array(pack.bytes);
                var take = function (part) {
                    if (j.done + part.length > body.length) throw wrong(pack.file + ' is longer than the ' + pack.bytes + ' bytes packs.json gives');
                    body.set(part, j.done);
                    j.done += part.length;
                    j.best = Math.max(j.best, j.done);
                };
                var whole = function () {
                    if (j.done !== body.length) throw wrong(pack.file + ' was cut short at ' + j.done + ' of ' + pack.bytes + ' bytes');
                    return body;
                };
                if (!response.body || !response.body.getReader) {
                    return response.arrayBuffer().then(function (bytes) { take(new Uint8Array(bytes)); return whole(); });
                }
                var reader = response.body.getReader();
                var more = function () {
                    return reader.read().then(function (part) {
                        if (part.done) return whole();
                        try {
                            take(part.value);
                        } catch (e) {
                            if (reader.cancel) reader.cancel().catch(function () {});
                            throw e;
                        }
                        return more();
                    });
                };
                return more();
            }).then(function (body) {
                pack.files.forEach(function (f) { env.writeFile('/assets/' + f[0], body.subarray(f[1], f[1] + f[2])); });
                loader.landed++;
            });
        }

        function find(name) {
            var list = loader.index ? loader.index.packs : [];
            for (var i = 0; i < list.length; ++i) if (list[i].name === name) return list[i];
            return null;
        }
        function packJob(pack) {
            if (!jobs[pack.name]) {
                jobs[pack.name] = job('the ' + pack.name + ' pack', function (j) { return fetchPack(pack, j); });
            }
            return jobs[pack.name];
        }
        // A job given up is tried afresh when it is asked for anew.
        function again(j, fresh) {
            if (fresh && j.state === 'given-up') {
                j.state = 'idle';
                j.tries = 0;
            }
            run(j);
        }

        // The index, asked for as the page starts, so that the packs this tab asks for are the ones
        // of its own build.
        loader.start = function () { run(jobs['']); };

        // How much of `name`'s pack has come, 0 to 1: 1 once its files are in the asset folder, and
        // for a name that is no pack (its files came with the game). Starts its fetch.
        loader.arrived = function (name) {
            var now = env.now();
            var fresh = !(now - (asked[name] === undefined ? -Infinity : asked[name]) <= kNewAskingMs);
            asked[name] = now;
            wanted = {name: name, at: now};
            if (!loader.index) {
                again(jobs[''], fresh);
                return 0;
            }
            var pack = find(name);
            if (!pack) return loader.refused[name] ? 0 : 1;
            var j = packJob(pack);
            if (j.state === 'landed') return 1;
            again(j, fresh);
            // A child who chooses it anew while the line is down finds out at once whether it is back.
            if (fresh && line.down && j.state === 'waiting' && line.queue.indexOf(j) >= 0) probeLine();
            return Math.min(0.99, j.best / Math.max(1, pack.bytes));
        };

        // Whether what the loading screen waits for right now is waiting on the line (or is given
        // up): the page shows it.
        loader.stalled = function () {
            if (!wanted || env.now() - wanted.at > 500) return false;
            if (!loader.index) return jobs[''].state !== 'fetching' && jobs[''].state !== 'idle';
            if (loader.refused[wanted.name]) return true;
            var pack = find(wanted.name);
            var j = pack && jobs[pack.name];
            return !!j && j.state !== 'fetching' && j.state !== 'landed' && j.state !== 'idle';
        };

        // Every pack, one after another in the background; one that fails is retried on its own
        // while the next comes.
        loader.fetchAll = function () {
            if (loader.all) return;
            loader.all = true;
            (function next() {
                if (!loader.index) {
                    run(jobs['']);
                    settled(jobs['']).then(function () {
                        if (loader.index) next();
                        else loader.all = false;  // given up: the next asking starts again
                    });
                    return;
                }
                var pack = loader.index.packs.filter(function (p) { return !jobs[p.name]; })[0];
                if (!pack) return;
                var j = packJob(pack);
                run(j);
                settled(j).then(next);
            }());
        };

        // The pack files this tab has taken, for a service worker that came later to keep.
        loader.files = function () {
            return (loader.index ? loader.index.packs : []).filter(function (p) {
                return jobs[p.name] && jobs[p.name].state === 'landed';
            }).map(function (p) { return p.file; });
        };
        return loader;
    }

    root.createPackLoader = createPackLoader;
    if (typeof module === 'object' && module.exports) module.exports = {createPackLoader: createPackLoader};
}(typeof window === 'object' ? window : globalThis));
