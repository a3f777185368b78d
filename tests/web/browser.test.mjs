// Plays pellavo's web build in Debian's headless Chromium: the page from a loopback server, real
// touch events through the DevTools protocol, and the game's trace read from the console.
//   PELLAVO_SITE  the built page (tools/web.sh makes build/web/site)
//   PELLAVO_OUT   where the screenshots go
//   CHROMIUM      the browser (/usr/bin/chromium)
//   PELLAVO_NODE  the folder where tools/web_test.sh installed the driver (build/web/node)
//   PELLAVO_BINARY  the desktop program, whose traces the page's must match (optional)
//   PELLAVO_ACTIVITIES  the game's activity table, as the native build writes it
//                       (build/dev/activities.json)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import { cp, mkdir, mkdtemp, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { startServer } from '../../tools/web_server.mjs';
import { startPhoneLine } from './phone_line.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');
// The driver lives under build/, not beside this file.
const driver = createRequire(join(resolve(process.env.PELLAVO_NODE || join(repo, 'build/web/node')), 'package.json'));
const { default: puppeteer } = await import(pathToFileURL(driver.resolve('puppeteer-core')).href);
const site = process.env.PELLAVO_SITE || join(repo, 'build/web/site');
const out = process.env.PELLAVO_OUT || join(repo, 'build/web/browser-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// The activities, from the game's own table: each is played through its playthrough.
const activities = JSON.parse(await readFile(process.env.PELLAVO_ACTIVITIES || join(repo, 'build/dev/activities.json'), 'utf8'));

const design = { width: 1096, height: 640 };
// A phone held sideways.
const phone = { width: 844, height: 390, hasTouch: true, isMobile: true };

// Where a child touches activity `a`'s card on the picker: the middle of its picture, which
// stands on the table's place (the middle of its bottom edge), as tall as its file says (the
// trim table's full height for a trimmed picture, else its PNG header's).
const pack = join(repo, 'assets/pack');
function cardMiddle(a) {
    const trimmed = readFileSync(join(pack, 'trim.tsv'), 'utf8').split('\n').map((l) => l.split('\t'))
        .find((row) => row[0] === a.pickerPicture);
    const height = trimmed ? Number(trimmed[2]) : readFileSync(join(pack, a.pickerPicture)).readUInt32BE(20);
    return [a.pickerPlace[0], a.pickerPlace[1] + height / 2];
}
// A card grows for this long once its time comes (the picker's own table).
const cardGrowSeconds = 1.0;
const pictureBoard = activities.findIndex((a) => a.playthrough === '03_picture_choice.txt');
const lastActivity = activities.length - 1;
// Not the design's shape: the picture keeps its own, with curtains left and right.
const viewport = { width: 900, height: 600, hasTouch: true };

// Where the game's picture lies on a page of `size` (CSS pixels, origin top-left): the
// largest rectangle of the design's shape that fits, centred, in whole pixels; or all of it.
function pictureArea({ width, height }, stretched = false) {
    if (stretched) return { left: 0, top: 0, width, height };
    const scale = Math.min(width / design.width, height / design.height);
    const w = Math.min(width, Math.round(design.width * scale));
    const h = Math.min(height, Math.round(design.height * scale));
    return { left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h };
}
// Game seconds may pass a little slower than wall seconds on a busy machine.
const wallPerGameSecond = 4000;

function launchChromium() {
    return puppeteer.launch({
        executablePath: chromium,
        headless: true,
        protocolTimeout: 60000,
        args: [
            // Chromium will not start as root inside its sandbox; a user's run keeps it.
            ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
            '--disable-dev-shm-usage', '--no-first-run', '--mute-audio',
            // Nothing but the test's own page on the network.
            '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
            // WebGL without a graphics card.
            '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            // Animation frames keep coming while nobody looks at the page.
            '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
            '--disable-backgrounding-occluded-windows',
        ],
    });
}

// A page of the game, with its trace gathered from the console as it comes.
class GamePage {
    static async open(browser, url, { beforeLoad, size = viewport } = {}) {
        const page = await browser.newPage();
        await page.setViewport(size);
        const game = new GamePage(page);
        game.stretched = /[?&]fit=stretch(&|$)/.test(url);
        if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
        await page.goto(url);
        return game;
    }

    constructor(page) {
        this.page = page;
        this.events = [];
        this.arrivedAt = new Map();  // event: the wall time (ms) its line came
        this.problems = [];
        page.on('console', (message) => {
            const text = message.text();
            if (!text.startsWith('{"t":')) return;
            const event = JSON.parse(text);
            this.events.push(event);
            this.arrivedAt.set(event, Date.now());
        });
        page.on('pageerror', (error) => this.problems.push(error.message));
    }

    async cdp() {
        this.session ??= await this.page.createCDPSession();
        return this.session;
    }

    ofType(type) { return this.events.filter((e) => e.type === type); }
    scenes() { return this.ofType('scene').map((e) => e.name); }

    async gameSeconds() { return this.page.evaluate(() => (window.Module && Module.gameSeconds) || 0); }

    async waitForGameSeconds(t) {
        await this.page.waitForFunction((target) => window.Module && Module.gameSeconds >= target,
                                        { timeout: 10000 + t * wallPerGameSecond, polling: 'raf' }, t);
    }

    // On a page opened with ?clock=steps: runs `n` steps of 1/60 s, after the input sent so far.
    async advance(n) {
        await this.page.evaluate((k) => { Module.stepsWanted += k; }, n);
        await this.page.waitForFunction(() => Module.stepsWanted === 0, { polling: 'raf', timeout: 30000 + n * 100 });
    }

    // The menus are found by where they come, not by their names: the splash is the first scene,
    // Home the one it gives way to, the picker what Home's play button opens and the loading
    // screen what a card opens. The activities' scenes are the table's.
    sceneAt(n) { return this.ofType('scene')[n]; }
    async home(timeout = 30000) { return this.waitForEvent((e) => e === this.sceneAt(1), timeout); }

    // The first scene that comes once `act` has been done.
    async nextScene(act, timeout = 30000) {
        const from = this.events.length;
        await act();
        return this.waitForEvent((e) => e.type === 'scene' && this.events.indexOf(e) >= from, timeout);
    }

    // Home's play button, once Home's opening (four seconds) lets it be touched: the picker.
    async openPicker() {
        await this.home();
        const home = this.ofType('scene').at(-1);
        await this.waitForGameSeconds(home.t + 4.0);
        return this.nextScene(() => this.tap(548, 370));
    }

    // Activity `index`'s card, once it has grown on `picker`: the loading screen.
    async chooseActivity(index, picker) {
        const a = activities[index];
        await this.waitForGameSeconds(picker.t + (picker.fade || 0) + a.growAfter + cardGrowSeconds + 0.3);
        const [x, y] = cardMiddle(a);
        return this.nextScene(() => this.tap(x, y));
    }

    async waitForEvent(what, timeout = 30000) {
        const start = Date.now();
        for (;;) {
            const found = this.events.find(what);
            if (found) return found;
            if (Date.now() - start > timeout) assert.fail(`no such trace event in ${timeout} ms; scenes: ${this.scenes()}`);
            await new Promise((r) => setTimeout(r, 50));
        }
    }

    // A design point (origin bottom-left, y up) on the page, where the picture lies.
    toPage(x, y) {
        const a = pictureArea(this.page.viewport(), this.stretched);
        return { x: a.left + (x * a.width) / design.width, y: a.top + ((design.height - y) * a.height) / design.height };
    }

    // A touch at a point of the page itself (CSS pixels), wherever the picture is.
    async touchPage(type, x, y) {
        const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1 }];
        await (await this.cdp()).send('Input.dispatchTouchEvent', { type, touchPoints });
    }

    // Fetches every activity pack now and waits until all have landed.
    async allPacksIn() {
        await this.page.evaluate(() => Module.packs.fetchAll());
        await this.page.waitForFunction(() => Module.packs.index && Module.packs.landed === Module.packs.index.packs.length,
                                        { timeout: 30000 });
    }

    // Lets the page run `n` animation frames.
    async frames(n) {
        await this.page.evaluate((k) => new Promise((done) => {
            let left = k;
            const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
            requestAnimationFrame(next);
        }), n);
    }

    async touch(type, x, y) {
        const touchPoints = type === 'touchEnd' ? [] : [{ ...this.toPage(x, y), id: 1 }];
        await (await this.cdp()).send('Input.dispatchTouchEvent', { type, touchPoints });
    }

    async tap(x, y) {
        await this.touch('touchStart', x, y);
        await this.touch('touchEnd', x, y);
    }
}

// The same page after a reload, its trace gathered afresh.
async function reloaded(game) {
    game.page.removeAllListeners('console');
    game.page.removeAllListeners('pageerror');
    const again = new GamePage(game.page);
    await game.page.reload();
    return again;
}

const framesFor = (seconds) => Math.round(seconds * 60);

// Plays a script of the desktop's scripted playthroughs in the page: waits on the game's own
// clock, touches as touches, back as Esc, screenshots into `out`. With `stepped` the page's
// clock moves only by the script's waits, frame for frame as the desktop's runner moves it.
async function playScript(game, file, { stepped = false } = {}) {
    const lines = (await readFile(join(repo, file), 'utf8')).split('\n');
    let due = 0;
    for (const raw of lines) {
        const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
        if (words.length === 0) continue;
        const [command, ...args] = words;
        const n = args.map(Number);
        switch (command) {
            case 'wait':
                due += n[0];
                if (stepped) await game.advance(framesFor(n[0]));
                else await game.waitForGameSeconds(due);
                break;
            case 'tap': await game.tap(n[0], n[1]); break;
            case 'down': await game.touch('touchStart', n[0], n[1]); break;
            case 'move': await game.touch('touchMove', n[0], n[1]); break;
            case 'up': await game.touch('touchEnd', n[0], n[1]); break;
            case 'drag': {
                // Down, then along the line as the game's clock runs, then up at the end.
                const [x1, y1, x2, y2] = n;
                const seconds = args.length > 4 ? n[4] : 0.5;
                await game.touch('touchStart', x1, y1);
                if (stepped) {
                    const steps = Math.max(1, framesFor(seconds));
                    for (let i = 1; i <= steps; ++i) {
                        await game.advance(1);
                        await game.touch('touchMove', x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps);
                    }
                    await game.touch('touchEnd', x2, y2);
                    due += steps / 60;
                    break;
                }
                const from = await game.gameSeconds();
                for (let f = 0; f < 1;) {
                    const now = await game.gameSeconds();
                    f = Math.min(1, (now - from) / seconds);
                    await game.touch('touchMove', x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
                    if (f < 1) await game.page.waitForFunction((t) => Module.gameSeconds > t, { polling: 'raf' }, now);
                }
                await game.touch('touchEnd', x2, y2);
                due = Math.max(due, from) + seconds;
                break;
            }
            case 'dump': break;  // the node tree is for the desktop's trace file
            case 'back': await game.page.keyboard.press('Escape'); break;
            case 'screenshot': await game.page.screenshot({ path: join(out, `web_${args[0]}`) }); break;
            case 'quit': return;
            default: assert.fail(`${file}: the browser test cannot play "${raw}"`);
        }
    }
}

// The desktop program's trace of a script, headless on its virtual clock; null when there is
// no desktop program at hand (PELLAVO_BINARY).
function desktopTrace(script) {
    const binary = process.env.PELLAVO_BINARY;
    if (!binary) return null;
    // Its own folder: the script's screenshots and settings land there, not in the repository.
    const folder = join(out, 'desktop');
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    const text = execFileSync(binary, ['--headless', '--script', join(repo, script), '--trace', '-',
                                       '--settings', join(folder, 'settings.xml')],
                              { cwd: folder, encoding: 'utf8', maxBuffer: 64 << 20 });
    return text.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// What the game did, as both platforms trace it: screens, sounds, settings, words to the shell,
// links and the gate. The platforms' own log lines and the exit are left out.
function comparable(events) {
    const kept = new Set(['scene', 'sound', 'stop-sound', 'setting', 'command', 'link', 'gate', 'missing-asset']);
    return events.filter((e) => kept.has(e.type)).map((e) => JSON.stringify(e));
}

const near = (actual, expected, within, what) =>
    assert.ok(Math.abs(actual - expected) <= within, `${what}: ${actual}, expected ${expected} ± ${within}`);

// The whole suite takes about seven minutes here; a slower machine gets room, the CI's clock a limit.
describe('pellavo in a web browser', { timeout: 1200000 }, () => {
    let server;
    let url;
    let browser;

    before(async () => {
        await mkdir(out, { recursive: true });
        ({ server, url } = await startServer(site));
        browser = await launchChromium();
    });

    after(async () => {
        await browser?.close();
        server?.close();
    });

    test('the menus and the picture choice board play to the completion panel by touch', async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url);
            await playScript(game, 'demo/03_picture_choice.txt');
            assert.deepEqual(game.problems, []);

            // The splash, Home, the picker and the loading screen; the board twice (played again);
            // the picker once more.
            const names = game.scenes();
            const board = activities[pictureBoard].scene;
            assert.equal(names.length, 7, `${names}`);
            assert.equal(new Set(names.slice(0, 4)).size, 4, `${names}`);
            assert.deepEqual(names.slice(4), [board, board, names[2]]);
            const scenes = game.ofType('scene');
            // Before any touch the clock runs exactly as on the desktop.
            assert.equal(scenes[0].t, 0);
            assert.equal(scenes[1].t, 1);
            assert.equal(scenes[1].fade, 1.2);
            const loading = scenes[4].t - scenes[3].t;
            assert.ok(Math.abs(loading - 2.3) < 0.001 || Math.abs(loading - 3.3) < 0.001, `loading took ${loading} s`);

            const stored = game.ofType('setting');
            assert.deepEqual(stored.map((e) => [e.key, e.value]), [['character', 3], ['heighestLevel', 1],
                                                                  ['heighestLevel', 2]]);
            // Each finish tap's panel sequence starts half a second later, as on the desktop.
            const done = game.ofType('sound').filter((e) => e.file === 'm_done.mp3');
            const panel = game.ofType('sound').filter((e) => e.file === 'm_scene_done.mp3');
            assert.equal(done.length, 2);
            assert.equal(panel.length, 2);
            for (let i = 0; i < 2; ++i) near(panel[i].t - done[i].t, 0.5 + 1 / 60, 1 / 60 + 0.001, 'panel delay');

            assert.deepEqual(game.ofType('missing-asset'), []);
            assert.deepEqual(game.ofType('log').filter((e) => e.priority === 'error'), []);
        } finally {
            await context.close();
        }
    });

    // Every activity's scripted playthrough, with the page's clock moved by the script itself:
    // each activity to its completion panel, and (when the desktop program is at hand) the
    // same trace as the desktop's, frame for frame.
    for (const script of activities.map((a) => `demo/${a.playthrough}`)) {
        test(`${script} plays to the completion panel, as on the desktop`, async () => {
            const context = await browser.createBrowserContext();
            try {
                // A design point to a pixel: the rubbing scripts move by one point at a time,
                // which a smaller page would round away.
                const game = await GamePage.open(context, `${url}?clock=steps`, { size: { ...design, hasTouch: true } });
                await game.waitForEvent((e) => e === game.sceneAt(0));
                // The stepped clock runs a script's wait in one animation frame, faster than any
                // pack could come: every pack is in before the clock moves, as on the desktop.
                await game.allPacksIn();
                await playScript(game, script, { stepped: true });
                const desktop = desktopTrace(script);
                if (desktop) assert.deepEqual(comparable(game.events), comparable(desktop));
                assert.deepEqual(game.problems, []);
                assert.ok(game.ofType('sound').some((e) => e.file === 'm_scene_done.mp3'), `no completion panel; scenes: ${game.scenes()}`);
                assert.deepEqual(game.ofType('missing-asset'), []);
                assert.deepEqual(game.ofType('log').filter((e) => e.priority === 'error'), []);
            } finally {
                await context.close();
            }
        });
    }

    test("the canvas follows a turn of the screen; the browser's back is the back key; links wait at the gate; the mouse is a finger", async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url);
            await game.home();
            // A tablet turns upright: the canvas fills the new shape.
            await game.page.setViewport({ width: 640, height: 900, hasTouch: true });
            await game.waitForGameSeconds(5.0);
            const canvas = await game.page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight]);
            assert.deepEqual(canvas, [640, 900]);

            // Back opens Home's exit dialog (which asks for an advert); Esc closes it again.
            await game.page.evaluate(() => history.back());
            await game.waitForEvent((e) => e.type === 'command' && e.word === 'showSlot1');
            // A second back within a second is not heard.
            await game.waitForGameSeconds(6.2);
            await game.page.keyboard.press('Escape');
            await game.waitForGameSeconds(6.8);

            // A link out waits behind the grown-up gate, and back takes the gate away again.
            const tabs = (await context.pages()).length;
            await game.tap(968, 90);
            await game.waitForEvent((e) => e.type === 'gate' && e.event === 'shown');
            await game.page.keyboard.press('Escape');
            await game.waitForEvent((e) => e.type === 'gate' && e.event === 'cancelled');
            assert.equal((await context.pages()).length, tabs, 'no tab was opened');

            // The play button, by mouse, where the picture shows it.
            const play = game.toPage(548, 370);
            const picker = await game.nextScene(() => game.page.mouse.click(play.x, play.y));
            assert.notEqual(picker, game.sceneAt(1), 'Home gave way');
            assert.deepEqual(game.problems, []);
        } finally {
            await context.close();
        }
    });

    test('a progress bar fills while the asset pack downloads, then the game has the window', async () => {
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            await page.setViewport(viewport);
            const cdp = await page.createCDPSession();
            await cdp.send('Network.enable');
            // A slow line: the launch pack (only the splash's own files) takes a second or so.
            await cdp.send('Network.emulateNetworkConditions',
                           { offline: false, latency: 20, downloadThroughput: 60e3, uploadThroughput: 60e3 });
            // Without the service worker, whose own fetches the page's slow line does not slow.
            await page.goto(`${url}?offline=no`, { waitUntil: 'domcontentloaded' });
            const seen = [];
            const start = Date.now();
            for (;;) {
                const [hidden, now] = await page.$eval('#loading', (l) => [l.hidden, Number(l.getAttribute('aria-valuenow'))]);
                if (hidden) break;
                if (seen.at(-1) !== now) seen.push(now);
                assert.ok(Date.now() - start < 90000, `still loading after a minute and a half at ${seen}`);
                await new Promise((r) => setTimeout(r, 50));
            }
            assert.ok(seen.some((p) => p > 0 && p < 100), `the bar moved: ${seen}`);
            assert.deepEqual([...seen].sort((a, b) => a - b), seen, 'the bar only grows');
            assert.equal(await page.$eval('#canvas', (c) => c.hidden), false);
        } finally {
            await context.close();
        }
    });

    // The exit dialog's yes never leaves a text: the page goes back to where the tab came from,
    // as the browser's back would, or with nothing behind it the game starts again.
    for (const behind of [true, false]) {
        test(`the exit dialog's yes ${behind ? 'goes back to the page before' : 'starts the game again when no page is behind'}`, async () => {
            const context = await browser.createBrowserContext();
            try {
                const page = await context.newPage();
                await page.setViewport(viewport);
                const before = `${url}page-before`;
                if (behind) await page.goto(before);
                const game = new GamePage(page);
                // Without a page before, the game's page takes the tab's first entry itself.
                if (behind) await page.goto(url);
                else await Promise.all([page.waitForNavigation(), page.evaluate((u) => location.replace(u), url)]);
                await game.waitForGameSeconds(4.5);
                // The new tab's blank page and the page before (or neither), the game's page, and the entry the
                // game adds for its back key.
                assert.equal(await page.evaluate(() => history.length), behind ? 4 : 2);
                await page.keyboard.press('Escape');
                await game.waitForGameSeconds(5.5);
                if (behind) {
                    const left = page.waitForNavigation({ timeout: 15000 });
                    await game.tap(350, 515);
                    await left;
                    assert.equal(page.url(), before);
                    assert.equal(game.ofType('exit').at(-1)?.code, 0);
                } else {
                    await game.tap(350, 515);
                    const exit = await game.waitForEvent((e) => e.type === 'exit');
                    assert.equal(exit.code, 0);
                    // The splash again, then Home, in the same page.
                    const again = () => game.events.slice(game.events.indexOf(exit) + 1).filter((e) => e.type === 'scene');
                    await game.waitForEvent(() => again().length >= 2);
                    assert.deepEqual(again().map((e) => e.name), [game.sceneAt(0).name, game.sceneAt(1).name]);
                    assert.equal(again()[0].t, 0);
                    assert.equal(page.url(), url);
                    assert.equal(await page.$eval('#message', (m) => m.hidden), true, 'no text over the game');
                    assert.deepEqual(game.problems, []);
                }
            } finally {
                await context.close();
            }
        });
    }

    // A touch lands where the picture shows its point on a page of any shape, and one in the
    // curtains reaches nothing. The page logs each touch the game is handed (?touches=log); its
    // clock stands still, so no button answers.
    test('the picture keeps its shape on every page; touches land on it and the curtains take none', async () => {
        const points = [[548, 320], [3, 3], [1093, 3], [3, 637], [1093, 637]];
        const touchLog = (game, from) => game.ofType('log').slice(from).filter((e) => /^touch /.test(e.text))
            .map((e) => { const [, what, x, y] = e.text.split(' '); return { what, x: Number(x), y: Number(y) }; });
        for (const [name, size, query] of [
            ['a phone held sideways', { width: 844, height: 390, hasTouch: true }, ''],
            ['a tall window', { width: 700, height: 1000, hasTouch: true }, ''],
            ["the picture's own shape", { width: 548, height: 320, hasTouch: true }, ''],
            ['stretched over a phone', { width: 844, height: 390, hasTouch: true }, '&fit=stretch'],
        ]) {
            const context = await browser.createBrowserContext();
            try {
                const game = await GamePage.open(context, `${url}?clock=steps&touches=log${query}`, { size });
                await game.waitForEvent((e) => e === game.sceneAt(0));
                const area = pictureArea(size, game.stretched);
                for (const [x, y] of points) {
                    const from = game.ofType('log').length;
                    await game.tap(x, y);
                    const seen = await (async () => {
                        for (let i = 0; i < 600; ++i) {
                            const log = touchLog(game, from);
                            if (log.length >= 2) return log;
                            await game.frames(1);
                        }
                        return touchLog(game, from);
                    })();
                    assert.deepEqual(seen.map((t) => t.what), ['down', 'up'], `${name}: ${x},${y}`);
                    // Within a page pixel, in design points.
                    const within = (design.width / area.width) * 1.5;
                    for (const t of seen) {
                        near(t.x, x, within, `${name}: x of ${x},${y}`);
                        near(t.y, y, within, `${name}: y of ${x},${y}`);
                    }
                }
                // The middle of each curtain: then a touch on the picture, which alone is heard.
                const margins = area.width < size.width
                    ? [[area.left / 2, size.height / 2], [(area.left + area.width + size.width) / 2, size.height / 2]]
                    : area.height < size.height
                        ? [[size.width / 2, area.top / 2], [size.width / 2, (area.top + area.height + size.height) / 2]]
                        : [];
                assert.equal(margins.length === 0, name === "the picture's own shape" || query !== '', name);
                for (const [x, y] of margins) {
                    const from = game.ofType('log').length;
                    await game.touchPage('touchStart', x, y);
                    await game.touch('touchMove', 548, 320);
                    await game.touch('touchEnd', 548, 320);
                    await game.tap(548, 320);
                    await game.waitForEvent((e) => e.type === 'log' && /^touch up/.test(e.text) &&
                                            game.ofType('log').indexOf(e) >= from);
                    assert.deepEqual(touchLog(game, from).map((t) => t.what), ['down', 'up'], `${name}: the curtain at ${x},${y}`);
                }
                await game.page.screenshot({ path: join(out, `web_shape_${size.width}x${size.height}${query ? '_stretched' : ''}.png`) });
                assert.deepEqual(game.problems, []);
            } finally {
                await context.close();
            }
        }
    });

    // A first visit on a phone's line (9 Mbit/s each way, 80 ms each way, a round trip for each
    // new connection), through a proxy, so that the service worker's fetches are slowed as the
    // page's are; the worker is on, as for a child. Home shows before any activity pack, the packs
    // follow in the background, and an activity chosen before its pack is in waits on the loading
    // screen for it. Three visits, each with nothing kept; what they took is recorded
    // (web_figures.json), not held to a time.
    test('a first visit on a phone\'s line shows Home before any activity pack, then plays an activity as its pack comes', async () => {
        const own = await startServer(site);
        const line = await startPhoneLine(own.url);
        const visits = [];
        try {
            for (const query of ['', '', '', '?offline=no']) {
                const context = await browser.createBrowserContext();
                try {
                    const page = await context.newPage();
                    await page.setViewport(phone);
                    const game = new GamePage(page);
                    const from = line.requests.length;
                    const bytesFrom = line.bytesDown;
                    const start = Date.now();
                    await page.goto(line.url + query);
                    const home = await game.home(60000);
                    const homeAt = game.arrivedAt.get(home);
                    const beforeHome = line.requests.slice(from).filter((r) => r.at <= homeAt);
                    const activityPack = (u) => activities.some((a) => u.startsWith(`/packs/${a.folder}.`));
                    assert.deepEqual(beforeHome.filter((r) => activityPack(r.url)), [], 'no activity pack came before Home');
                    assert.ok(home.t >= 1);
                    const visit = {
                        worker: query === '',
                        secondsToSplash: (game.arrivedAt.get(game.sceneAt(0)) - start) / 1000,
                        secondsToHome: (homeAt - start) / 1000,
                        bytesBeforeHome: line.bytesAt(homeAt) - bytesFrom,
                        requestsBeforeHome: beforeHome.map((r) => r.url),
                    };
                    visits.push(visit);
                    if (visits.length === 3) {
                        // The last of the three plays on: the last activity's pack, the last to come in
                        // the background, is fetched at once when its card is chosen.
                        const picker = await game.openPicker();
                        visit.secondsToPicker = (game.arrivedAt.get(picker) - start) / 1000;
                        await game.chooseActivity(lastActivity, picker);
                        await game.waitForEvent((e) => e.type === 'scene' && e.name === activities[lastActivity].scene, 60000);
                        await game.waitForGameSeconds((await game.gameSeconds()) + 2);
                        assert.deepEqual(game.ofType('missing-asset'), []);
                        // The worker that came during the visit keeps the game's own files too.
                        await page.waitForFunction(() => Promise.all(['pellavo.wasm', 'pellavo.js', 'pellavo.data'].map((f) => caches.match(f)))
                            .then((kept) => kept.every(Boolean)), { timeout: 60000 });
                    }
                    assert.deepEqual(game.problems, []);
                } finally {
                    await context.close();
                }
            }
            const withWorker = visits.filter((v) => v.worker);
            const figures = {
                line: '9 Mbit/s each way, 80 ms each way, a round trip for each new connection (tests/web/phone_line.mjs)',
                viewport: '844 x 390, touch',
                bestSecondsToHome: Math.min(...withWorker.map((v) => v.secondsToHome)),
                visits,
            };
            await writeFile(join(out, 'web_figures.json'), JSON.stringify(figures, null, 1) + '\n');
            console.log(`# figures: ${JSON.stringify(figures)}`);
        } finally {
            await line.close();
            own.server.close();
        }
    });

    // The line goes while the packs are coming: the loading screen shows it waits (a plug pulled
    // out), the page asks for the packs a handful of times, not hundreds, with one line in the
    // game's log for each, the back key still goes home, and the activity starts by itself once
    // the line is back.
    test('a line that goes makes no storm: a handful of requests, the unplugged picture, and the activity starts when it is back', async () => {
        const own = await startServer(site);
        const line = await startPhoneLine(own.url);
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            await page.setViewport(phone);
            const game = new GamePage(page);
            await page.goto(line.url);
            await game.home(60000);
            // The packs start as Home shows; the line goes as they come.
            line.cutOff();
            const cutAt = Date.now();
            const wanted = activities[lastActivity];
            const loading = await game.chooseActivity(lastActivity, await game.openPicker());
            const waitingAt = game.arrivedAt.get(loading);
            await page.waitForSelector('#unplugged:not([hidden])', { timeout: 15000 });
            await page.screenshot({ path: join(out, 'web_unplugged.png') });
            await new Promise((r) => setTimeout(r, Math.max(0, waitingAt + 10000 - Date.now())));
            // The first ten seconds of the line gone, and the first ten of the child waiting.
            const isPack = (r) => /\/packs\/[^/]+\.pack$/.test(r.url);
            const packRequests = (from) => line.requests.filter((r) => isPack(r) && r.at >= from && r.at <= from + 10000);
            for (const from of [cutAt, waitingAt]) {
                assert.ok(packRequests(from).length <= 5, `${packRequests(from).length} pack requests in 10 s: ${packRequests(from).map((r) => r.url)}`);
            }
            const notes = game.ofType('log').filter((e) => e.tag === 'web' && / pack /.test(e.text));
            const waitNotes = notes.filter((e) => e.text.startsWith(`the ${wanted.folder} pack did not come`));
            assert.equal(waitNotes.length, 1, JSON.stringify(notes));
            assert.ok(notes.length <= activities.length, 'one line a pack at most');

            // Back goes home from the waiting loading screen, and the card can be chosen again.
            const back = await game.nextScene(() => page.keyboard.press('Escape'));
            assert.notEqual(back, loading);
            await game.waitForGameSeconds((await game.gameSeconds()) + 1.5);
            const picker = back.name === game.sceneAt(1).name ? await game.openPicker() : back;
            await game.chooseActivity(lastActivity, picker);

            line.restore();
            await game.waitForEvent((e) => e.type === 'scene' && e.name === wanted.scene, 45000);
            await page.waitForSelector('#unplugged', { hidden: true, timeout: 5000 });
            const came = game.ofType('log').filter((e) => e.tag === 'web' && e.text.startsWith(`the ${wanted.folder} pack came after`));
            assert.equal(came.length, 1);
            await game.waitForGameSeconds((await game.gameSeconds()) + 1);
            assert.deepEqual(game.ofType('missing-asset'), []);
            assert.deepEqual(game.problems, []);
            console.log(`# the line cut: ${packRequests(cutAt).length} pack requests in its first 10 s, ${packRequests(waitingAt).length} in the loading screen's first 10 s`);
        } finally {
            await context.close();
            await line.close();
            own.server.close();
        }
    });

    // Offline and installable: the service worker keeps what a visit fetched, so a second visit
    // plays with no server at all, and a new build takes the place of the old one whole. Each
    // case has a server of its own, which it stops or turns to another build.
    test('a second visit with no network plays to the picker and through an activity fetched before', async () => {
        const own = await startServer(site);
        const context = await browser.createBrowserContext();
        try {
            const first = await GamePage.open(context, own.url);
            await first.home();
            await first.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 15000 });
            await first.allPacksIn();
            // The game's own files and packs came before the worker had the page: it asks for them
            // again, in the background.
            await first.page.waitForFunction(() => Promise.all(['pellavo.wasm', 'pellavo.js', 'pellavo.data', 'packs.json']
                .concat(Module.packs.index.packs.map((p) => p.file))
                .map((f) => caches.match(f))).then((kept) => kept.every(Boolean)), { timeout: 30000 });
            const manifest = await first.page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
            assert.equal(manifest.display, 'fullscreen');
            assert.equal(manifest.orientation, 'landscape');
            assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
            await first.page.close();

            await new Promise((done) => own.server.close(done));
            const again = await GamePage.open(context, own.url);
            await again.home(60000);
            await again.chooseActivity(pictureBoard, await again.openPicker());
            await again.waitForEvent((e) => e.type === 'scene' && e.name === activities[pictureBoard].scene, 30000);
            await again.waitForGameSeconds((await again.gameSeconds()) + 2);
            assert.deepEqual(again.ofType('missing-asset'), []);
            assert.deepEqual(again.problems, []);
        } finally {
            await context.close();
            own.server.close();
        }
    });

    // Builds put up under open tabs. The next build is this one with another page script (and so
    // another worker) and the last activity's pack under a new name, as a change to its pictures
    // would name it; the old pack stays beside it, as the build leaves it, unless `cleared`.
    async function twoBuilds({ cleared = false } = {}) {
        const folder = await mkdtemp(join(tmpdir(), 'pellavo-builds-'));
        const next = join(folder, 'next');
        await cp(site, next, { recursive: true });
        for (const f of ['page.js.gz', 'page.js.br', 'sw.js.gz', 'sw.js.br', 'packs.json.gz', 'packs.json.br'])
            await rm(join(next, f), { force: true });
        await writeFile(join(next, 'page.js'), (await readFile(join(site, 'page.js'), 'utf8')) + "\nwindow.pellavoBuild = 'next';\n");
        const worker = await readFile(join(site, 'sw.js'), 'utf8');
        const oldName = /const BUILD = '([^']+)'/.exec(worker)[1];
        await writeFile(join(next, 'sw.js'), worker.replace(oldName, 'next-build'));
        const index = JSON.parse(await readFile(join(site, 'packs.json'), 'utf8'));
        const renamed = index.packs.find((p) => p.name === activities[lastActivity].folder);
        const oldFile = renamed.file;
        renamed.file = oldFile.replace(/\.([0-9a-f]+)\.pack$/, '.0000000000000000.pack');
        await cp(join(site, oldFile), join(next, renamed.file));
        if (cleared) for (const suffix of ['', '.gz', '.br']) await rm(join(next, oldFile + suffix), { force: true });
        await writeFile(join(next, 'packs.json'), JSON.stringify(index));
        const served = join(folder, 'served');
        await symlink(site, served);
        const own = await startServer(served);
        return {
            own,
            oldFile,
            // The next build goes up.
            putUp: async () => { await rm(served); await symlink(next, served); },
            done: async () => { own.server.close(); await rm(folder, { recursive: true, force: true }); },
        };
    }

    // Which build a tab plays once its game runs; with `awaited`, that one if the page comes to it
    // by itself (by its own reloads) within a minute and a half.
    async function buildOf(page, awaited = null) {
        let build = 'none';
        for (let i = 0; i < (awaited ? 450 : 150); ++i) {
            try {
                const [runs, which] = await page.evaluate(() => [!!(window.Module && Module.gameSeconds > 0), window.pellavoBuild || 'first']);
                if (runs) build = which;
                if (runs && (!awaited || which === awaited)) return build;
            } catch {
                // the page was between two loads
            }
            await new Promise((r) => setTimeout(r, 200));
        }
        return build;
    }
    // The trace of the page's latest load.
    function followLoads(game) {
        game.page.on('framenavigated', (frame) => {
            if (frame === game.page.mainFrame()) game.events.length = 0;
        });
        return game;
    }

    test('a new build under an open tab: the old tab plays the activity whose pack was renamed, and a reload is the new build', async () => {
        const builds = await twoBuilds();
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, builds.own.url);
            // The tab has its build's list of packs; then the next build goes up.
            await game.page.waitForFunction(() => Module.packs && Module.packs.index, { timeout: 30000 });
            await game.page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 15000 });
            await builds.putUp();
            const loading = await game.chooseActivity(lastActivity, await game.openPicker());
            assert.ok(loading);
            await game.waitForEvent((e) => e.type === 'scene' && e.name === activities[lastActivity].scene, 30000);
            await game.waitForGameSeconds((await game.gameSeconds()) + 1);
            assert.deepEqual(game.ofType('missing-asset'), []);
            assert.deepEqual(game.problems, []);

            // A reload: the new build, at once or by the page's own second load.
            followLoads(game);
            await game.page.reload();
            const workers = () => game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r &&
                [r.active, r.waiting, r.installing].map((w) => w && w.state)).then((w) => `${w}, at ${Module.sceneName}`));
            const reached = await buildOf(game.page, 'next');
            let probe = '';
            if (reached !== 'next') {
                probe = await game.page.evaluate(async () => {
                    const r = await navigator.serviceWorker.getRegistration();
                    const before = [r.active, r.waiting].map((w) => w && w.state).join();
                    r.waiting.postMessage({ takeOver: true });
                    await new Promise((d) => setTimeout(d, 5000));
                    return `${before} -> ${[r.active, r.waiting].map((w) => w && w.state).join()}`;
                }).catch((e) => e.message);
            }
            assert.equal(reached, 'next', `workers: ${await workers().catch((e) => e.message)}; asked by the test: ${probe}`);
            await game.home(30000);
            const names = await game.page.evaluate(() => caches.keys());
            assert.deepEqual(names, ['pellavo-next-build'], 'only the new build is kept');
            // A new tab is the new build too.
            const other = await context.newPage();
            await other.goto(builds.own.url);
            assert.equal(await buildOf(other), 'next', 'at once');
        } finally {
            await context.close();
            await builds.done();
        }
    });

    test("an old tab whose pack is gone from the server moves to the new build, with the child's progress kept", async () => {
        const builds = await twoBuilds({ cleared: true });
        const context = await browser.createBrowserContext();
        try {
            // A visit before: M mutes, and the mute is kept in the settings.
            const before = await GamePage.open(context, builds.own.url);
            await before.home();
            await before.page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 15000 });
            await before.page.keyboard.press('m');
            await before.waitForEvent((e) => e.type === 'setting');
            const muted = before.ofType('setting').at(-1);
            await before.page.waitForFunction(() => !Module.webStorage.saving && !Module.webStorage.again, { timeout: 10000 });
            await before.page.close();

            // The old build's tab, and the next build goes up with the old pack gone.
            const page = await context.newPage();
            await page.setViewport(viewport);
            const game = followLoads(new GamePage(page));
            await page.goto(builds.own.url);
            await page.waitForFunction(() => Module.packs && Module.packs.index, { timeout: 30000 });
            await builds.putUp();
            assert.equal(await buildOf(page), 'first');
            // The background packs reach the gone one: the page moves by itself.
            assert.equal(await buildOf(page, 'next'), 'next');
            await game.home(60000);
            const settings = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/storage/settings.xml')));
            assert.match(settings, new RegExp(`key="${muted.key}" value="${muted.value}"`), 'the child\'s settings are kept');
            await game.chooseActivity(lastActivity, await game.openPicker());
            await game.waitForEvent((e) => e.type === 'scene' && e.name === activities[lastActivity].scene, 30000);
            assert.deepEqual(game.ofType('missing-asset'), []);
            assert.deepEqual(game.problems, []);
        } finally {
            await context.close();
            await builds.done();
        }
    });

    // A low-end phone: Chromium's processor slowed six times. Every frame's time on the page's
    // own clock, on the picker (where the choice starts the activity's loading), the loading
    // screen (its pictures and sounds decoded) and in play; recorded (web_frames.json), not held
    // to a time.
    test('frames on a processor slowed six times, the loading screen included, are recorded', async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url, { size: phone });
            await game.home();
            const cdp = await game.cdp();
            await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
            // Each animation frame's length, with the scene it ended in.
            await game.page.evaluate(() => {
                window.pellavoFrames = [];
                let last = performance.now();
                const frame = (now) => {
                    window.pellavoFrames.push([now - last, Module.sceneName, Module.gameSeconds]);
                    last = now;
                    requestAnimationFrame(frame);
                };
                requestAnimationFrame(frame);
            });
            const loading = await game.chooseActivity(pictureBoard, await game.openPicker());
            const activity = await game.waitForEvent((e) => e.type === 'scene' && e.name === activities[pictureBoard].scene, 120000);
            await game.waitForGameSeconds(activity.t + 3);
            const frames = await game.page.evaluate(() => window.pellavoFrames);
            await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
            const of = (name) => frames.filter(([, scene]) => scene === name).map(([ms]) => ms);
            const summary = (times) => ({
                frames: times.length,
                longestMs: Math.round(Math.max(...times)),
                over50ms: times.filter((ms) => ms > 50).length,
                over34ms: times.filter((ms) => ms > 34).length,
            });
            const figures = {
                cpu: 'Chromium throttled 6x (Emulation.setCPUThrottlingRate), 844 x 390',
                picker: summary(of(game.sceneAt(2).name)),
                loadingScreen: summary(of(loading.name)),
                play: summary(of(activity.name).slice(5)),
                // Each frame over 34 ms: how long, in which scene, at what game time (the card's
                // touch starts the loading screen, which came at `loadingAt`).
                loadingAt: Math.round(loading.t * 100) / 100,
                longFrames: frames.filter(([ms]) => ms > 34)
                    .map(([ms, scene, t]) => ({ ms: Math.round(ms), scene, t: Math.round(t * 100) / 100 })),
            };
            await writeFile(join(out, 'web_frames.json'), JSON.stringify(figures, null, 1) + '\n');
            console.log(`# frames: ${JSON.stringify(figures)}`);
            assert.deepEqual(game.problems, []);
        } finally {
            await context.close();
        }
    });

    // A phone held upright: the turn picture covers the game, which stands still and silent
    // until the phone is turned back.
    test('an upright phone shows the turn picture and holds the game; turned, it plays on', async () => {
        const context = await browser.createBrowserContext();
        try {
            const sideways = { width: 844, height: 390, hasTouch: true, isMobile: true };
            const upright = { width: 390, height: 844, hasTouch: true, isMobile: true };
            const game = await GamePage.open(context, url, { size: sideways });
            await game.home();
            assert.equal(await game.page.$eval('#turn', (t) => t.hidden), true);

            await game.page.setViewport(upright);
            await game.page.waitForSelector('#turn:not([hidden])', { timeout: 10000 });
            await game.frames(3);
            const held = await game.gameSeconds();
            await game.frames(30);
            assert.equal(await game.gameSeconds(), held, 'no frame ran while upright');
            const turnBox = await game.page.$eval('#turn img', (i) => [i.complete && i.naturalWidth > 0, i.clientWidth]);
            assert.ok(turnBox[0] && turnBox[1] > 100, `the turn picture is shown: ${turnBox}`);
            await game.page.screenshot({ path: join(out, 'web_turn.png') });
            // A touch on it reaches no button.
            const scenes = game.scenes().length;
            await game.touchPage('touchStart', 195, 422);
            await game.touchPage('touchEnd', 195, 422);
            await game.frames(5);
            assert.equal(game.scenes().length, scenes);

            await game.page.setViewport(sideways);
            await game.page.waitForSelector('#turn', { hidden: true, timeout: 10000 });
            await game.waitForGameSeconds(Math.max(held, 4.5) + 0.5);
            await game.nextScene(() => game.tap(548, 370));
            assert.deepEqual(game.problems, []);
        } finally {
            await context.close();
        }
    });

    test('a hidden tab holds the game and its sound; shown again, both go on', async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url);
            await game.waitForGameSeconds(2.5);
            // A touch away from every button lets the browser play sound.
            await game.tap(100, 600);
            await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });

            const other = await context.newPage();
            await other.bringToFront();
            await game.page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10000 });
            await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 10000 });
            const held = await game.gameSeconds();
            await new Promise((r) => setTimeout(r, 500));
            assert.equal(await game.gameSeconds(), held, 'no frame ran while hidden');

            await game.page.bringToFront();
            await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
            await game.waitForGameSeconds(held + 2.5);
            await game.nextScene(() => game.tap(548, 370));
            assert.deepEqual(game.problems, []);
        } finally {
            await context.close();
        }
    });

    test('a reload keeps the stored activity', async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url);
            await game.home();
            await game.chooseActivity(pictureBoard, await game.openPicker());
            await game.waitForEvent((e) => e.type === 'setting' && e.key === 'character' && e.value === 3);
            // The browser's storage is written in the background.
            await game.page.waitForFunction(() => Module.webStorage && !Module.webStorage.saving && !Module.webStorage.again,
                                            { timeout: 10000 });

            await game.page.reload();
            const again = new GamePage(game.page);
            game.page.removeAllListeners('console');
            game.page.on('console', (m) => { if (m.text().startsWith('{"t":')) again.events.push(JSON.parse(m.text())); });
            await again.home();
            const settings = await game.page.evaluate(
                () => new TextDecoder().decode(Module.FS.readFile('/storage/settings.xml')));
            assert.match(settings, /key="character" value="3"/);
            assert.equal(again.ofType('log').filter((e) => e.tag === 'settings').length, 0,
                         'the settings file was there from the start');
        } finally {
            await context.close();
        }
    });

    test("a damaged entry in the browser's storage is mended or dropped with one line, and the next pick is kept", async () => {
        const context = await browser.createBrowserContext();
        try {
            const first = await GamePage.open(context, url);
            await first.home();
            // Kept from before: the settings file with a time that is not a date (the sync used to
            // throw on it and never finish a save again), and an entry that is no file at all.
            await first.page.evaluate(() => new Promise((resolve, reject) => {
                const open = indexedDB.open('/storage');
                open.onerror = () => reject(open.error);
                open.onsuccess = () => {
                    const db = open.result;
                    const transaction = db.transaction(['FILE_DATA'], 'readwrite');
                    const store = transaction.objectStore('FILE_DATA');
                    const kept = '<?xml version="1.0"?>\n<settings>\n  <int key="HighestLevel" value="2" />\n</settings>\n';
                    store.put({ timestamp: 'not a date', mode: 0o100644, contents: new TextEncoder().encode(kept) },
                              '/storage/settings.xml');
                    store.put({ timestamp: new Date(), mode: 'no mode' }, '/storage/stray.xml');
                    transaction.oncomplete = () => { db.close(); resolve(); };
                    transaction.onerror = () => reject(transaction.error);
                };
            }));

            const game = await reloaded(first);
            await game.home();
            const storageLines = () => game.ofType('log').filter((e) => e.tag === 'web' && /browser storage/.test(e.text));
            assert.deepEqual(storageLines().map((e) => e.text).sort(), [
                'the browser storage entry /storage/settings.xml has a time that is not a date; mended',
                'the browser storage entry /storage/stray.xml cannot be read; dropped',
            ]);
            await game.chooseActivity(pictureBoard, await game.openPicker());
            await game.waitForEvent((e) => e.type === 'setting' && e.key === 'character' && e.value === 3);
            await game.page.waitForFunction(() => !Module.webStorage.saving && !Module.webStorage.again, { timeout: 10000 });
            assert.equal(storageLines().length, 2, 'the save went through without a word');

            const again = await reloaded(game);
            await again.home();
            const settings = await again.page.evaluate(
                () => new TextDecoder().decode(Module.FS.readFile('/storage/settings.xml')));
            assert.match(settings, /key="character" value="3"/);
            assert.match(settings, /key="HighestLevel" value="2"/, 'what the mended entry held is kept');
            assert.deepEqual([...first.problems, ...game.problems, ...again.problems], []);
        } finally {
            await context.close();
        }
    });

    test('a save whose sync fails or throws later ends there, once logged, and the next change saves', async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url);
            await game.home();
            // The next two syncs fail: one answers with an error, one throws after it returns.
            await game.page.evaluate(() => {
                const sync = Module.FS.syncfs;
                const failures = [(populate, done) => done(new Error('the disk is full')),
                                  () => setTimeout(() => { throw new Error('broken inside'); }, 0)];
                Module.FS.syncfs = (populate, done) => (failures.length ? failures.shift()(populate, done) : sync(populate, done));
            });
            const failures = () => game.ofType('log').filter((e) => e.tag === 'web' && /cannot write/.test(e.text));
            // M mutes and unmutes, and the mute is kept in the settings: a change, and a save.
            const change = async (n) => {
                await game.page.keyboard.press('m');
                await game.waitForEvent(() => game.ofType('setting').length >= n);
                await game.page.waitForFunction(() => !Module.webStorage.saving && !Module.webStorage.again, { timeout: 30000 });
            };
            const before = game.ofType('setting').length;
            await change(before + 1);
            await game.waitForEvent(() => failures().length === 1);
            await change(before + 2);
            await game.waitForEvent(() => failures().length === 2);
            await change(before + 3);
            const stored = await game.page.evaluate(() => new Promise((resolve, reject) => {
                const open = indexedDB.open('/storage');
                open.onerror = () => reject(open.error);
                open.onsuccess = () => {
                    const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/storage/settings.xml');
                    get.onsuccess = () => { open.result.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : ''); };
                    get.onerror = () => reject(get.error);
                };
            }));
            const last = game.ofType('setting').at(-1);
            assert.ok(stored.includes(`key="${last.key}" value="${last.value}"`), 'the third change reached the storage');
            assert.equal(failures().length, 2);
            assert.equal(failures()[0].text, 'cannot write the browser storage (the disk is full); the next change saves again');
            // A throw from a script the test put in is told without its words ("Script error.").
            assert.match(failures()[1].text, /^cannot write the browser storage \(.+\); the next change saves again$/);
            // The throw reached the page itself, as a sync's throw does.
            assert.equal(game.problems.length, 1);
            assert.match(game.problems[0], /broken inside/);
        } finally {
            await context.close();
        }
    });

    test('a browser that refuses storage still plays, from memory', async () => {
        const context = await browser.createBrowserContext();
        try {
            const game = await GamePage.open(context, url, {
                beforeLoad: () => Object.defineProperty(window, 'indexedDB', { get() { throw new Error('refused'); } }),
            });
            await game.home();
            await game.chooseActivity(pictureBoard, await game.openPicker());
            await game.waitForEvent((e) => e.type === 'scene' && e.name === activities[pictureBoard].scene);
            const warned = game.ofType('log').filter((e) => e.tag === 'web' && /storage/.test(e.text));
            assert.ok(warned.length >= 1, 'the refused storage is logged');
            assert.deepEqual(game.problems, []);
        } finally {
            await context.close();
        }
    });

    for (const [missing, removal] of [['WebAssembly', () => { delete globalThis.WebAssembly; }],
                                      ['WebGL', () => { delete globalThis.WebGLRenderingContext; }]]) {
        test(`without ${missing} the page says so`, async () => {
            const context = await browser.createBrowserContext();
            try {
                const page = await context.newPage();
                // As in a browser where it is switched off: the page finds none at all.
                await page.evaluateOnNewDocument(removal);
                await page.goto(url);
                await page.waitForSelector('#message:not([hidden])', { timeout: 10000 });
                const text = await page.$eval('#message', (m) => m.textContent);
                assert.match(text, new RegExp(`cannot start: this browser .*${missing}`));
                assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game was not loaded');
                await page.screenshot({ path: join(out, `web_no_${missing.toLowerCase()}.png`) });
            } finally {
                await context.close();
            }
        });
    }
});
