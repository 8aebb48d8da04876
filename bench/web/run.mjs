// Benchmarks of the browser version, run by hand (not a test):
//
//   ./dev web && node bench/web/run.mjs [--loads N]
//
// In one run of headless Chromium, against a bare Emscripten page (bare.c: a WebGL 2 context
// and one presented frame, built here with emcc):
//   load    navigation to the first frame drawn (the page's performance marks), the median of
//           N fresh loads of each page (a new browser context each: no cache, no service worker)
//   size    the download, each file compressed (gzip -9 and brotli), with and without music
//   frame   the main-thread time of the game's frames while a match is dragged about
//   memory  the WebAssembly heap after loading and after the drag
// The goals beside the figures: load <= 2x the bare page and <= 400 ms, size <= 1.5 MB without
// music, frame <= 4 ms, heap <= 64 MB.

import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, copyFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { withBrowser, findChromium, openGame, reachPlayScreen, click, scriptedDrag, settledNode, centre, nextFrames }
    from '../../tests/web/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../..');
const site = path.join(source, 'build/web');
const bareSite = path.join(source, 'build/bench-web');
const loads = Number(process.argv[process.argv.indexOf('--loads') + 1]) || 7;

function buildBare() {
    mkdirSync(bareSite, { recursive: true });
    execFileSync('emcc', [path.join(here, 'bare.c'), '-O2', '-sMIN_WEBGL_VERSION=2', '-sMAX_WEBGL_VERSION=2',
                          '-sENVIRONMENT=web', '-o', path.join(bareSite, 'bare.js')],
                 { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
    copyFileSync(path.join(here, 'bare.html'), path.join(bareSite, 'index.html'));
}

function files(dir, prefix = '') {
    return readdirSync(dir).flatMap((name) => {
        const full = path.join(dir, name);
        return statSync(full).isDirectory() ? files(full, prefix + name + '/') : [prefix + name];
    });
}

function sizes() {
    const all = files(site).map((name) => {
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
    const mb = (bytes) => (bytes / 1e6).toFixed(3) + ' MB';
    for (const [label, list] of [['before the first frame', firstFrame], ['without music', noMusic], ['everything', all]]) {
        console.log(`size ${label}: ${mb(sum(list, 'raw'))} raw, ${mb(sum(list, 'gzip'))} gzip -9, ` +
                    `${mb(sum(list, 'brotli'))} brotli`);
    }
    for (const file of all) console.log(`  ${file.name}: ${file.raw} raw, ${file.gzip} gzip, ${file.brotli} brotli`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

async function loadTime(browser, url, mark, ready) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3 });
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

async function main() {
    buildBare();
    sizes();
    const context = { site, chromium: findChromium() };
    await withBrowser(context, async ({ browser, url }) => {
        const bare = await (await import('../../web/serve.mjs')).startServer({ directory: bareSite });
        try {
            const bareTimes = [], gameTimes = [];
            for (let i = 0; i < loads; ++i) {
                bareTimes.push(await loadTime(browser, bare.url, 'bare-first-frame',
                                              () => document.documentElement.dataset.bare === 'drawn'));
                gameTimes.push(await loadTime(browser, url, 'matchsticks-first-frame',
                                              () => document.documentElement.dataset.game === 'running'));
            }
            const b = median(bareTimes), g = median(gameTimes);
            console.log(`load: bare page ${b.toFixed(0)} ms, game ${g.toFixed(0)} ms (median of ${loads}; ` +
                        `${(g / b).toFixed(2)}x the bare page)`);
            console.log(`  bare: ${bareTimes.map((t) => t.toFixed(0)).join(' ')}`);
            console.log(`  game: ${gameTimes.map((t) => t.toFixed(0)).join(' ')}`);
        } finally {
            await bare.close();
        }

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
