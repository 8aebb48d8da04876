// Benchmarks of the browser version, run by hand (not a test):
//
//   ./dev web && node bench/web/run.mjs [--loads N] [--site DIRECTORY]
//
// In one run of headless Chromium, against a bare Emscripten page (bare.c: a WebGL 2 context
// and one presented frame, built here with emcc):
//   load    navigation to the first frame drawn (the page's performance marks), the median of
//           N fresh loads of each page (a new browser context each: no cache, no service
//           worker), at 360 x 640 and 412 x 915 CSS px (DPR 3 and 2.625)
//   size    the files, each compressed (gzip -9 and brotli), with and without music
//   visit   the bytes a first visit transfers through web/serve.mjs (compressed as a browser
//           asks), until the page is kept for offline play: Sound off, and Sound on with the
//           first touch starting the music
//   effect  how long after the touch that picks a match up its sound starts (the time from
//           the pointer event to the buffer's start; the context's output latency beside it)
//   frame   the main-thread time of the game's frames while a match is dragged about
//   memory  the WebAssembly heap after loading and after the drag
// The goals beside the figures: load <= 1.5x the bare page, a first visit <= 1.5 MB with Sound
// off, an effect within 20 ms of its event, frame <= 4 ms, heap <= 64 MB.

import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, copyFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { withBrowser, findChromium, openGame, reachPlayScreen, click, scriptedDrag, settledNode, centre, nextFrames,
         tap, touchDrag, waitForNode }
    from '../../tests/web/support.mjs';
import { startServer } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../..');
const siteArgument = process.argv.indexOf('--site');
// Another build of the page (to compare with one made before a change): --site DIRECTORY.
const site = siteArgument > 0 ? path.resolve(process.argv[siteArgument + 1]) : path.join(source, 'build/web');
const bareSite = path.join(source, 'build/bench-web');
const loads = Number(process.argv[process.argv.indexOf('--loads') + 1]) || 7;

function buildBare() {
    mkdirSync(bareSite, { recursive: true });
    execFileSync('emcc', [path.join(here, 'bare.c'), '-O2', '-sMIN_WEBGL_VERSION=2', '-sMAX_WEBGL_VERSION=2',
                          '-sENVIRONMENT=web', '-o', path.join(bareSite, 'bare.js')],
                 { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
    copyFileSync(path.join(here, 'bare.html'), path.join(bareSite, 'index.html'));
    // Served compressed as well, like the game.
    execFileSync(process.execPath, [path.join(source, 'web/compress.mjs'), bareSite], { stdio: 'inherit' });
}

function files(dir, prefix = '') {
    return readdirSync(dir).flatMap((name) => {
        const full = path.join(dir, name);
        return statSync(full).isDirectory() ? files(full, prefix + name + '/') : [prefix + name];
    });
}

function sizes() {
    const all = files(site).filter((name) => !/\.(br|gz)$/.test(name)).map((name) => {
        const bytes = readFileSync(path.join(site, name));
        return {
            name, raw: bytes.length,
            gzip: gzipSync(bytes, { level: 9 }).length,
            brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
        };
    });
    const sum = (list, key) => list.reduce((total, file) => total + file[key], 0);
    const noMusic = all.filter((file) => !file.name.startsWith('music/'));
    const firstFrame = all.filter((file) => /^(index\.html|matchsticks\.(js|wasm|data))$/.test(file.name));
    const mb = MB;
    for (const [label, list] of [['before the first frame', firstFrame], ['without music', noMusic], ['everything', all]]) {
        console.log(`size ${label}: ${mb(sum(list, 'raw'))} raw, ${mb(sum(list, 'gzip'))} gzip -9, ` +
                    `${mb(sum(list, 'brotli'))} brotli`);
    }
    for (const file of all) console.log(`  ${file.name}: ${file.raw} raw, ${file.gzip} gzip, ${file.brotli} brotli`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

const PHONES = [
    { width: 360, height: 640, deviceScaleFactor: 3 },
    { width: 412, height: 915, deviceScaleFactor: 2.625 },
];
const MB = (bytes) => (bytes / 1e6).toFixed(3) + ' MB';

async function loadTime(browser, url, mark, ready, viewport) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(ready, { timeout: 120_000 });
    const time = await page.evaluate((name) => performance.getEntriesByName(name)[0].startTime, mark);
    const steps = await page.evaluate(() => Object.fromEntries(
        performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)])
            .concat(performance.getEntriesByType('resource').map((r) => [r.name.split('/').pop(), Math.round(r.responseEnd)]))));
    await context.close();
    if (process.env.BENCH_STEPS) console.log(`  ${url}: ${JSON.stringify(steps)}`);
    return time;
}

// One first visit in a fresh browser, its files counted as the server sends them: until the
// page is kept for offline play, and with Sound on until the first touch has fetched a track.
async function firstVisit(context, sound) {
    const sent = [];
    await withBrowser(context, async ({ browser, url }) => {
        const page = await browser.newPage();
        await page.setViewport({ ...PHONES[0], isMobile: true, hasTouch: true });
        await page.evaluateOnNewDocument((setting) => localStorage.setItem('matchsticks.SettingConfig', setting),
                                         JSON.stringify({ openMusic: sound, isFirstRun: false }));
        await openGame(page, url);
        await tap(page, { x: 8, y: 632 });
        await page.waitForFunction(() => document.documentElement.dataset.offline === 'ready', { timeout: 120_000 });
        if (sound) {
            await page.waitForFunction(async () => {
                for (const name of await caches.keys()) {
                    const keys = await (await caches.open(name)).keys();
                    if (keys.some((key) => key.url.includes('/music/'))) return true;
                }
                return false;
            }, { timeout: 120_000, polling: 200 });
        }
        await page.close();
    }, { observe: (file) => sent.push(file) });
    const total = sent.reduce((sum, file) => sum + file.bytes, 0);
    const music = sent.filter((file) => file.path.includes('/music/'));
    console.log(`visit, first, Sound ${sound ? 'on ' : 'off'}: ${MB(total)} transferred in ${sent.length} files` +
                ` (${music.length} music track${music.length === 1 ? '' : 's'}, ${MB(music.reduce((s, f) => s + f.bytes, 0))})`);
    if (process.env.BENCH_STEPS) for (const file of sent) console.log(`  ${file.path} ${file.bytes} ${file.encoding}`);
}

// Before the page's script: when each pointer event came and each animation frame began (the
// game handles the pointer events of a frame at its start), and how long after the last of
// each every effect buffer started.
function timeEffects() {
    window.effectDelays = [];
    let last = 0;
    let frame = 0;
    for (const name of ['pointerdown', 'pointermove']) {
        window.addEventListener(name, (event) => { last = event.timeStamp; }, true);
    }
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
        frame = performance.now();
        callback(time);
    });
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        const effects = window.Module?.matchsticksAudio?.effects;
        const named = effects && [...effects].find(([, entry]) => entry.buffer === this.buffer);
        if (named) {
            const context = this.context;
            const now = performance.now();
            window.effectDelays.push({ name: named[0], delay: now - last, inFrame: now - frame,
                                       output: 1000 * ((context.baseLatency || 0) + (context.outputLatency || 0)) });
        }
        return start.apply(this, args);
    };
}

async function effectDelay(browser, url, runs) {
    const pickUps = [];
    const inFrame = [];
    let output = 0;
    const context = await browser.createBrowserContext();
    for (let i = 0; i < runs; ++i) {
        const page = await context.newPage();
        await page.setViewport({ ...PHONES[0], isMobile: true, hasTouch: true });
        await page.evaluateOnNewDocument(() => localStorage.setItem('matchsticks.SettingConfig',
                                                                    '{"openMusic":true,"isFirstRun":false}'));
        await page.evaluateOnNewDocument(timeEffects);
        await openGame(page, url);
        const [from, to] = scriptedDrag('success');
        const match = await settledNode(page, from);
        const target = await settledNode(page, to, { shown: false });
        await tap(page, { x: 8, y: 632 });
        await page.waitForFunction(() => {
            const effects = window.Module.matchsticksAudio?.effects;
            return !effects || [...effects.values()].filter((entry) => entry.buffer).length === effects.size;
        }, { timeout: 30_000 });
        await touchDrag(page, centre(match), centre(target));
        await waitForNode(page, 'SuccessView/Panel');
        const delays = await page.evaluate(() => window.effectDelays);
        const pickUp = delays.find((d) => d.name === 'sound/pickup.wav');
        if (pickUp) {
            pickUps.push(pickUp.delay);
            inFrame.push(pickUp.inFrame);
            output = pickUp.output;
        }
        await page.close();
    }
    await context.close();
    if (pickUps.length === 0) {
        console.log('effect: no effect sound was started');
        return;
    }
    console.log(`effect: a pick-up's sound starts ${median(inFrame).toFixed(2)} ms into the frame that handles ` +
                `its event (largest ${Math.max(...inFrame).toFixed(2)} ms), ${median(pickUps).toFixed(1)} ms after ` +
                `the pointer event itself (largest ${Math.max(...pickUps).toFixed(1)} ms); median of ${pickUps.length}; ` +
                `the context's output latency ${output.toFixed(1)} ms besides`);
}

async function main() {
    buildBare();
    sizes();
    const context = { site, chromium: findChromium() };
    await firstVisit(context, false);
    await firstVisit(context, true);
    await withBrowser(context, async ({ browser, url }) => {
        const bare = await startServer({ directory: bareSite });
        try {
            for (const phone of PHONES) {
                const bareTimes = [], gameTimes = [];
                for (let i = 0; i < loads; ++i) {
                    bareTimes.push(await loadTime(browser, bare.url, 'bare-first-frame',
                                                  () => document.documentElement.dataset.bare === 'drawn', phone));
                    gameTimes.push(await loadTime(browser, url, 'matchsticks-first-frame',
                                                  () => document.documentElement.dataset.game === 'running', phone));
                }
                const b = median(bareTimes), g = median(gameTimes);
                console.log(`load at ${phone.width}x${phone.height}: bare page ${b.toFixed(0)} ms, game ${g.toFixed(0)} ms ` +
                            `(median of ${loads}; ${(g / b).toFixed(2)}x the bare page)`);
                console.log(`  bare: ${bareTimes.map((t) => t.toFixed(0)).join(' ')}`);
                console.log(`  game: ${gameTimes.map((t) => t.toFixed(0)).join(' ')}`);
            }
        } finally {
            await bare.close();
        }
        await effectDelay(browser, url, Math.max(3, Math.min(loads, 9)));

        const page = await browser.newPage();
        await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3 });
        await openGame(page, url);
        const heap = () => page.evaluate(() => Module.HEAP8.buffer.byteLength);
        const heapLoaded = await heap();
        await reachPlayScreen(page, click);
        const match = centre(await settledNode(page, scriptedDrag('success')[0]));
        await page.mouse.move(match.x, match.y);
        await page.mouse.down();
        await nextFrames(page, 5);
        const frames = [];
        for (let i = 0; i < 240; ++i) {
            const angle = i / 20;
            await page.mouse.move(180 + 120 * Math.cos(angle), 320 + 150 * Math.sin(angle));
            await nextFrames(page, 1);
            frames.push(await page.evaluate(() => Module._WebFrameMilliseconds()));
        }
        await page.mouse.up();
        const steady = frames.slice(30);
        console.log(`frame while dragging: median ${median(steady).toFixed(2)} ms, 95th percentile ` +
                    `${percentile(steady, 0.95).toFixed(2)} ms, largest ${Math.max(...steady).toFixed(2)} ms ` +
                    `(${steady.length} frames)`);
        const heapDragged = await heap();
        console.log(`WebAssembly heap: ${(heapLoaded / 2 ** 20).toFixed(1)} MiB after loading, ` +
                    `${(heapDragged / 2 ** 20).toFixed(1)} MiB after the drag`);
    });
}

main().catch((error) => {
    console.error(`bench: ${error.stack || error}`);
    process.exit(1);
});
