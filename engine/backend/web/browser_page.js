// The page's side of the web backend, linked in with --js-library: the browser's storage under
// a folder, the browser's back button, links in a new tab and the page's own hooks. State lives
// on Module so the page and its tests can see it.
mergeInto(LibraryManager.library, {
    web_storage_mount__deps: ['$FS', '$IDBFS'],
    web_storage_mount: function(folder) {
        var path = UTF8ToString(folder);
        var s = Module['webStorage'] = {path: path, mounted: false, loaded: false, saving: false,
                                        again: false, failures: []};
        var why = function(e) { return (e && (e.message || e.name)) ? (e.message || e.name) : String(e); };
        var note = function(text) { s.failures.push(text); };

        // The sync reads every entry of the browser's store inside its own callbacks, where a
        // throw is caught by nobody and the sync never ends. So each sync first looks at the
        // entries: a time that is not a date is mended (the next save writes the entry afresh);
        // an entry that is neither a file with its bytes nor a folder is dropped.
        var mendEntries = function(done) {
            var finished = false;
            var finish = function() { if (!finished) { finished = true; done(); } };
            var request;
            try {
                request = indexedDB.open(path);
            } catch (e) {
                return finish();  // the sync finds out and says why
            }
            request.onupgradeneeded = function(e) { e.target.transaction.abort(); };  // nothing kept yet
            request.onerror = function(e) { e.preventDefault(); finish(); };
            request.onblocked = finish;
            request.onsuccess = function() {
                var db = request.result;
                var close = function() { db.close(); finish(); };
                if (!db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) return close();
                try {
                    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                    transaction.oncomplete = close;
                    transaction.onabort = close;
                    transaction.onerror = function(e) { e.preventDefault(); };
                    transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function(e) {
                        var cursor = e.target.result;
                        if (!cursor) return;
                        var entry = cursor.value;
                        var key = String(cursor.primaryKey);
                        var mode = entry && entry.mode;
                        var whole = typeof mode === 'number' &&
                            (FS.isDir(mode) || (FS.isFile(mode) && entry.contents != null &&
                                                (ArrayBuffer.isView(entry.contents) || typeof entry.contents === 'string')));
                        if (!whole) {
                            cursor.delete();
                            note('the browser storage entry ' + key + ' cannot be read; dropped');
                        } else if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime())) {
                            entry.timestamp = new Date(0);
                            cursor.update(entry);
                            note('the browser storage entry ' + key + ' has a time that is not a date; mended');
                        }
                        cursor.continue();
                    };
                } catch (e) {
                    close();
                }
            };
        };

        try {
            FS.mkdirTree(path);
            FS.mount(IDBFS, {}, path);
            s.mounted = true;
        } catch (e) {
            note('no browser storage (' + why(e) + '); the settings last only while the page is open');
            s.loaded = true;
        }
        if (s.mounted) {
            mendEntries(function() {
                try {
                    FS.syncfs(true, function(err) {
                        if (err) note('cannot read the browser storage (' + why(err) + '); playing from memory');
                        s.loaded = true;
                    });
                } catch (e) {
                    note('cannot read the browser storage (' + why(e) + '); playing from memory');
                    s.loaded = true;
                }
            });
        }

        // One save at a time; a change during a save is saved after it. Whatever ends a save
        // (its callback, a throw now or later, or no answer at all), the next change saves again.
        var attempt = 0, watchdog = null;
        var finishSave = function(id, problem) {
            if (id !== attempt || !s.saving) return;  // a save already given up on
            s.saving = false;
            clearTimeout(watchdog);
            if (problem) note('cannot write the browser storage (' + problem + '); the next change saves again');
            if (s.again) { s.again = false; s.save(); }
        };
        s.save = function() {
            if (!s.mounted) return;
            if (s.saving) { s.again = true; return; }
            s.saving = true;
            var id = ++attempt;
            watchdog = setTimeout(function() { finishSave(id, 'no answer in 20 s'); }, 20000);
            mendEntries(function() {
                try {
                    FS.syncfs(false, function(err) { finishSave(id, err ? why(err) : ''); });
                } catch (e) {
                    finishSave(id, why(e));
                }
            });
        };
        // A throw inside the sync's callbacks reaches only the page.
        window.addEventListener('error', function(event) {
            if (s.saving) finishSave(attempt, why(event.error || event.message));
        });
    },
    web_storage_loaded: function() {
        var s = Module['webStorage'];
        return s && s.loaded ? 1 : 0;
    },
    web_storage_save: function() {
        var s = Module['webStorage'];
        if (s) s.save();
    },
    web_storage_take_failure: function(buffer, size) {
        var s = Module['webStorage'];
        if (!s || s.failures.length === 0) return 0;
        stringToUTF8(s.failures.shift(), buffer, size);
        return 1;
    },

    web_back_listen: function() {
        var b = Module['webBack'] = {presses: 0, pushed: false, leaving: false};
        try {
            // One entry of our own, so the back button lands here and not on the last page.
            history.pushState({pellavo: true}, '');
            b.pushed = true;
            window.addEventListener('popstate', function() {
                if (b.leaving) return;
                b.presses++;
                history.pushState({pellavo: true}, '');
            });
        } catch (e) {
            // A page that may not touch its history keeps only Esc as the back key.
        }
    },
    web_back_take_presses: function() {
        var b = Module['webBack'];
        if (!b) return 0;
        var n = b.presses;
        b.presses = 0;
        return n;
    },

    web_sound_hold: function(held) {
        // SDL's audio context: a hidden tab keeps it running unless told otherwise.
        var context = Module['SDL2'] && Module['SDL2'].audioContext;
        if (!context) return;
        try {
            var done = held ? context.suspend() : context.resume();
            // Before the first touch the browser refuses to resume: it will at that touch.
            if (done && done.catch) done.catch(function() {});
        } catch (e) {
            // An old browser without suspend() plays on.
        }
    },

    web_open_in_new_tab: function(url) {
        try {
            window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
            return 1;
        } catch (e) {
            return 0;
        }
    },

    // SDL's audio calls these from its inline JavaScript without naming them; emscripten's own
    // SDL port would add them, so the page's first hook brings them in.
    web_page_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
    web_page_ready: function() {
        if (Module['onGameReady']) Module['onGameReady']();
    },
    web_page_take_steps: function(most) {
        // A page opened with ?clock=steps runs only the steps a tool asks for in
        // Module.stepsWanted; otherwise (-1) the wall clock drives the game.
        var wanted = Module['stepsWanted'];
        if (typeof wanted !== 'number') return -1;
        var n = Math.max(0, Math.min(wanted, most));
        Module['stepsWanted'] = wanted - n;
        return n;
    },
    // The activity packs: the page's Module.packs fetches them and writes their files into the
    // asset folder; without it (an older page) every file came with the game.
    web_pack_arrived: function(name) {
        var packs = Module['packs'];
        return packs ? packs.arrived(UTF8ToString(name)) : 1;
    },
    web_packs_fetch_all: function() {
        if (Module['packs']) Module['packs'].fetchAll();
    },
    web_packs_landed: function() {
        return Module['packs'] ? Module['packs'].landed : 0;
    },
    // What the packs have to say (one line when one does not come, one when it comes after all):
    // 0 nothing, 1 a warning, 2 news.
    web_packs_take_note: function(buffer, size) {
        var notes = Module['packs'] && Module['packs'].notes;
        if (!notes || notes.length === 0) return 0;
        var note = notes.shift();
        stringToUTF8(note.text, buffer, size);
        return note.warn ? 1 : 2;
    },
    web_page_scene: function(name) {
        if (Module['onScene']) Module['onScene'](UTF8ToString(name));
    },

    web_page_wants: function(flag) {
        // What the page was opened with (?fit=stretch, ?touches=log), as Module's flags.
        return Module[UTF8ToString(flag)] ? 1 : 0;
    },
    web_page_clock: function(seconds) {
        Module['gameSeconds'] = seconds;
    },
    web_page_ended: function(code) {
        // The page leaves, or wants the game again (1).
        return Module['onGameEnded'] && Module['onGameEnded'](code) ? 1 : 0;
    },
    web_page_fails: function(text) {
        if (Module['onGameFailed']) Module['onGameFailed'](UTF8ToString(text));
    },
});
