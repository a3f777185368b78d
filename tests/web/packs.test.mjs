// The page's pack loader (web/page/packs.js) against a fake server and a clock the test moves:
// a line that goes and comes back, and an index or pack that is broken in every way we know of.
// Nothing here sleeps; the loader's pauses pass when the test moves its clock.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { createPackLoader } = require('../../web/page/packs.js');

const bytes = (text) => new TextEncoder().encode(text);
const body = bytes('AAAABBBBBB');
const goodPack = { name: 'torch', file: 'packs/torch.0123abcd.pack', bytes: body.length,
                   files: [['p6_a.png', 0, 4], ['p6_b.png', 4, 6]] };
const indexOf = (...packs) => JSON.stringify({ packs });

// A response as fetch gives it; `chunks` are the body's parts as the line brings them.
function response(status, chunks) {
    return {
        status,
        ok: status >= 200 && status < 300,
        text: async () => new TextDecoder().decode(Buffer.concat(chunks.map((c) => Buffer.from(c)))),
        body: {
            getReader() {
                let i = 0;
                return {
                    read: async () => {
                        if (i >= chunks.length) return { done: true };
                        const part = chunks[i++];
                        if (part instanceof Error) throw part;
                        return { done: false, value: part };
                    },
                    cancel: async () => {},
                };
            },
        },
    };
}

// The loader with a fake server: `serve(url)` answers each request (a response, or an Error for
// a line that is down). The clock moves only by `advance`.
function harness(serve) {
    const h = { now: 0, timers: [], requests: [], files: new Map(), notes: [], gone: [] };
    h.loader = createPackLoader({
        fetch: async (url) => {
            h.requests.push({ url, at: h.now });
            const answer = serve(url, h);
            if (answer instanceof Error) throw answer;
            return answer;
        },
        writeFile: (path, data) => h.files.set(path, new TextDecoder().decode(data)),
        setTimeout: (f, ms) => h.timers.push({ f, at: h.now + ms }),
        now: () => h.now,
        note: (text, warn) => h.notes.push({ text, warn }),
        gone: (file) => h.gone.push(file),
    });
    // Lets every promise that can settle settle.
    h.settle = async () => { for (let i = 0; i < 20; ++i) await new Promise((r) => setImmediate(r)); };
    // Moves the clock by `ms` in frames of 1/60 s, the loading screen asking for `name` in each
    // one (as it does), or nobody asking.
    h.advance = async (ms, name = null) => {
        const end = h.now + ms;
        while (h.now < end) {
            h.now = Math.min(end, h.now + 1000 / 60);
            for (const t of h.timers.filter((x) => x.at <= h.now)) {
                h.timers.splice(h.timers.indexOf(t), 1);
                t.f();
            }
            if (name) h.lastArrived = h.loader.arrived(name);
            await h.settle();
        }
    };
    h.packRequests = () => h.requests.filter((r) => r.url !== 'packs.json');
    return h;
}

describe('the pack loader', () => {
    test('a pack lands whole: its files in the asset folder, and the loading screen sees 1', async () => {
        const h = harness((url) => (url === 'packs.json' ? response(200, [bytes(indexOf(goodPack))])
                                                          : response(200, [body.subarray(0, 3), body.subarray(3)])));
        h.loader.start();
        await h.advance(200, 'torch');
        assert.equal(h.lastArrived, 1);
        assert.deepEqual([...h.files], [['/assets/p6_a.png', 'AAAA'], ['/assets/p6_b.png', 'BBBBBB']]);
        assert.equal(h.loader.landed, 1);
        assert.equal(h.loader.arrived('launch-only'), 1, 'a name that is no pack came with the game');
        assert.deepEqual(h.notes, []);
        assert.equal(h.requests.length, 2);
    });

    test('a line that goes makes a handful of requests, one line, and the pack comes by itself when it is back', async () => {
        let lineUp = false;
        // Two more packs fetched in the background meanwhile: they wait for the line too.
        const others = ['snack', 'choice'].map((name) => ({ ...goodPack, name, file: `packs/${name}.1.pack` }));
        const h = harness((url) => {
            if (url === 'packs.json') return response(200, [bytes(indexOf(...others, goodPack))]);
            return lineUp ? response(200, [body]) : new TypeError('Failed to fetch');
        });
        h.loader.start();
        h.loader.fetchAll();
        // Ten seconds of the loading screen asking every frame, with the line down.
        await h.advance(10000, 'torch');
        assert.ok(h.packRequests().length <= 5, `${h.packRequests().length} requests in 10 s`);
        assert.ok(h.packRequests().length >= 2, 'it keeps trying');
        // One line for the pack under way when the line went, one for the one the child waits for.
        assert.deepEqual(h.notes.map((n) => n.text.replace(/ \(.*/, '')), ['the snack pack did not come', 'the torch pack did not come']);
        assert.match(h.notes[1].text, /^the torch pack did not come \(Failed to fetch\); trying again in \d+ s, then less often$/);
        assert.ok(h.packRequests().slice(1).every((r) => r.url === goodPack.file), 'what the child waits for asks first');
        assert.equal(h.loader.stalled(), true, 'the page shows the plug pulled out');
        // A minute more: the pauses grow to 30 s and no further.
        const before = h.packRequests().length;
        await h.advance(60000, 'torch');
        const gaps = h.packRequests().slice(before - 1).map((r, i, all) => (i ? r.at - all[i - 1].at : 0)).slice(1);
        assert.ok(gaps.every((g) => g <= 30000 + 20), `the pauses: ${gaps}`);
        assert.equal(h.notes.length, 2, 'no more lines while it waits');

        lineUp = true;
        await h.advance(31000, 'torch');
        assert.equal(h.lastArrived, 1, 'the pack came once the line was back');
        assert.equal(h.loader.stalled(), false);
        assert.match(h.notes[2].text, /^the torch pack came after \d+ tries$/);
        assert.equal(h.notes[2].warn, false);
        await h.advance(1000);
        assert.equal(h.loader.landed, 3, 'the others followed');
    });

    test('a pack whose file is gone from the server (a newer build) is asked for once and handed on', async () => {
        const h = harness((url) => (url === 'packs.json' ? response(200, [bytes(indexOf(goodPack))]) : response(404, [])));
        h.loader.start();
        await h.advance(10000, 'torch');
        assert.equal(h.packRequests().length, 1);
        assert.deepEqual(h.gone, ['packs/torch.0123abcd.pack']);
        assert.match(h.notes[0].text, /no longer on the server/);
    });

    // Each broken index or pack: one clear line at its first failure, a few tries spaced out, then
    // given up with one more; never a file written short or outside the asset folder.
    const packWith = (change) => ({ ...goodPack, ...change });
    const cases = [
        { name: 'packs.json that is not JSON', index: '{"packs": [', first: /^packs\.json did not come \(packs\.json is not JSON\)/ },
        { name: 'packs.json missing', indexStatus: 404, first: /^packs\.json did not come \(packs\.json answered 404\)/ },
        { name: 'packs.json with no list of packs', index: '{"pack": []}', first: /packs\.json lists no packs/ },
        { name: 'a pack cut short', pack: [body.subarray(0, 7)], first: /cut short at 7 of 10 bytes/ },
        { name: 'a pack longer than its count', pack: [body, bytes('XX')], first: /longer than the 10 bytes packs\.json gives/ },
        { name: 'a byte count of -1', index: indexOf(packWith({ bytes: -1 })), refused: /byte count -1 is no size/ },
        { name: 'a byte count of 10^12', index: indexOf(packWith({ bytes: 1e12 })), refused: /byte count 1000000000000 is no size/ },
        { name: 'a file reaching past the pack', index: indexOf(packWith({ files: [['p6_a.png', 4, 7]] })),
          refused: /its file p6_a\.png reaches past the pack's 10 bytes/ },
        { name: 'a name that leaves the asset folder', index: indexOf(packWith({ files: [['../storage/settings.xml', 0, 4]] })),
          refused: /file name "\.\.\/storage\/settings\.xml" would leave the asset folder/ },
        { name: 'a name that is a folder of its own', index: indexOf(packWith({ files: [['sub/p6_a.png', 0, 4]] })),
          refused: /would leave the asset folder/ },
        { name: 'a pack file outside packs/', index: indexOf(packWith({ file: '../secret.pack' })), refused: /not a pack in packs\// },
    ];
    for (const c of cases) {
        test(`${c.name}: ${c.refused ? 'refused at once, with one line' : 'one line, a few tries, then given up'}`, async () => {
            const h = harness((url) => {
                if (url === 'packs.json') return response(c.indexStatus ?? 200, [bytes(c.index ?? indexOf(goodPack))]);
                return response(200, c.pack ?? [body]);
            });
            h.loader.start();
            await h.advance(120000, 'torch');
            assert.deepEqual([...h.files], [], 'nothing written');
            assert.ok(h.lastArrived < 1);
            assert.equal(h.loader.stalled(), true, 'the loading screen shows it waits');
            if (c.refused) {
                assert.equal(h.requests.length, 1, 'only the index was asked for');
                assert.equal(h.notes.length, 1, JSON.stringify(h.notes));
                assert.match(h.notes[0].text, /^the torch pack is refused: /);
                assert.match(h.notes[0].text, c.refused);
                return;
            }
            assert.equal(h.notes.length, 2, JSON.stringify(h.notes));
            assert.match(h.notes[0].text, c.first);
            assert.match(h.notes[1].text, /is given up after 4 tries/);
            const asked = h.requests.filter((r) => r.url === (c.pack ? goodPack.file : 'packs.json'));
            assert.equal(asked.length, 4);
            assert.deepEqual(asked.map((r, i) => (i ? Math.round((r.at - asked[i - 1].at) / 1000) : 0)), [0, 2, 4, 8]);
            // The child goes home and chooses it again: tried afresh.
            await h.advance(3000);
            await h.advance(100, 'torch');
            assert.equal(h.requests.filter((r) => r.url === asked[0].url).length, 5);
        });
    }

    test('every pack, one after another in the background; while the line is down one request at a time asks whether it is back', async () => {
        const snack = { ...goodPack, name: 'snack', file: 'packs/snack.1.pack', files: [['s2_a.png', 0, 10]] };
        let torchTries = 0;
        const h = harness((url) => {
            if (url === 'packs.json') return response(200, [bytes(indexOf(goodPack, snack))]);
            if (url === goodPack.file && ++torchTries < 3) return new TypeError('Failed to fetch');
            return response(200, [body]);
        });
        h.loader.start();
        h.loader.fetchAll();
        await h.advance(100);
        assert.deepEqual(h.loader.files(), [], 'the line is down: the snack pack waits for it too');
        assert.equal(h.packRequests().length, 1);
        await h.advance(10000);
        assert.deepEqual(h.loader.files(), ['packs/torch.0123abcd.pack', 'packs/snack.1.pack']);
        // The torch pack at 0, 2 and 6 s, then the snack pack once the line is back.
        assert.equal(h.packRequests().length, 4);
        assert.equal(h.loader.stalled(), false, 'nobody waits for it');
    });
});
