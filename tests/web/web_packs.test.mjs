// tools/web_packs.py on a small pack of its own: a faulty glyph list is a message naming its line,
// a new build keeps the last build's packs beside its own (and drops the one before), and a build
// with nothing changed leaves every file as it was.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// A folder with a pack (one launch picture, one activity's two), its activity table and a glyph
// list; `run` splits it as the web build does.
function fixture(glyphs = 'font\tcharacters\n') {
    const root = mkdtempSync(join(tmpdir(), 'pellavo-web-packs-'));
    const f = { root, assets: join(root, 'pack'), site: join(root, 'site'), launch: join(root, 'game/launch') };
    mkdirSync(f.assets);
    mkdirSync(join(root, 'game'));
    writeFileSync(join(f.assets, 'h_bg.png'), 'home');
    writeFileSync(join(f.assets, 'p6_a.png'), 'torch a');
    writeFileSync(join(f.assets, 'p6_b.png'), 'torch b');
    writeFileSync(join(root, 'activities.json'), JSON.stringify([{ folder: 'torch', assets: ['p6_*'] }]));
    writeFileSync(join(root, 'glyphs.tsv'), glyphs);
    f.run = () => spawnSync('python3', [join(repo, 'tools/web_packs.py'), '--assets', f.assets,
                                        '--activities', join(root, 'activities.json'), '--glyphs', join(root, 'glyphs.tsv'),
                                        '--launch', f.launch, '--site', f.site], { encoding: 'utf8' });
    // Every file of the site and the launch folder: its bytes and its time.
    f.files = () => {
        const seen = {};
        const walk = (dir) => {
            for (const name of readdirSync(dir)) {
                const path = join(dir, name);
                if (statSync(path).isDirectory()) walk(path);
                else seen[relative(root, path)] = [readFileSync(path, 'latin1'), statSync(path).mtimeMs];
            }
        };
        walk(f.site);
        walk(f.launch);
        return seen;
    };
    f.packs = () => readdirSync(join(f.site, 'packs')).sort();
    f.done = () => rmSync(root, { recursive: true, force: true });
    return f;
}

describe('tools/web_packs.py', () => {
    const faults = [
        ['a second row for the same font', 'font\tcharacters\nf_a.ttf\tabc\nf_b.ttf\t12\nf_a.ttf\txyz\n',
         /glyphs\.tsv:4: a second row for f_a\.ttf \(its first is line 2\)/],
        ['no header line (its first font would be dropped)', 'f_a.ttf\tabc\n',
         /glyphs\.tsv:1: expected the header line 'font<TAB>characters', found 'f_a\.ttf\\tabc'/],
        ['bytes that are not UTF-8', Buffer.concat([Buffer.from('font\tcharacters\nf_a.ttf\tab'), Buffer.from([0xff, 0xfe]), Buffer.from('\n')]),
         /glyphs\.tsv:2: not UTF-8 \(byte 0xff\)/],
        ['a row with no tab', 'font\tcharacters\nf_a.ttf abc\n', /glyphs\.tsv:2: expected a font, a tab and its characters/],
    ];
    for (const [name, glyphs, message] of faults) {
        test(`a glyph list with ${name} is a message, not a traceback`, () => {
            const f = fixture(glyphs);
            try {
                const run = f.run();
                assert.notEqual(run.status, 0);
                assert.match(run.stderr, message);
                assert.doesNotMatch(run.stderr, /Traceback/);
            } finally {
                f.done();
            }
        });
    }

    test('the last build\'s packs stay for its open tabs, the one before goes, and a build with nothing changed changes nothing', () => {
        const f = fixture();
        try {
            assert.equal(f.run().status, 0);
            const first = f.packs();
            assert.equal(first.length, 1);
            const unchanged = f.files();
            assert.equal(f.run().status, 0);
            assert.deepEqual(f.files(), unchanged, 'every file as it was, its time included');

            writeFileSync(join(f.assets, 'p6_a.png'), 'torch a, drawn again');
            assert.equal(f.run().status, 0);
            const second = f.packs().filter((p) => !first.includes(p));
            assert.equal(second.length, 1);
            assert.deepEqual(f.packs(), [...first, ...second].sort(), 'the last build\'s pack is kept');
            const index = JSON.parse(readFileSync(join(f.site, 'packs.json'), 'utf8'));
            assert.deepEqual(index.packs.map((p) => p.file), [`packs/${second[0]}`]);
            // Built again with nothing changed: the last build's pack is still kept.
            assert.equal(f.run().status, 0);
            assert.deepEqual(f.packs(), [...first, ...second].sort());

            writeFileSync(join(f.assets, 'p6_b.png'), 'torch b, drawn again');
            assert.equal(f.run().status, 0);
            assert.equal(f.packs().length, 2);
            assert.ok(!f.packs().includes(first[0]), 'the pack two builds back is gone');
            assert.ok(f.packs().includes(second[0]));
        } finally {
            f.done();
        }
    });
});
