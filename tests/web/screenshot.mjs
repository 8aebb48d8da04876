// The play screen in the browser (WebGL 2, the glyph atlas) against the desktop program's
// software-rendered screenshot of the same frame: the script docs/screenshots/play.script (a
// match picked up and held over the 1), then 30 frames more, at 1080 x 1920 on both sides.
//
// Tolerance: a pixel agrees when no colour channel differs by more than 40 of 255. The two
// renderers blend edges and rasterise glyphs each their own way, so disagreeing pixels are
// allowed where they are scattered: at most 1.5 % of all pixels, and at most 60 % of any tile of
// 16 x 16 pixels (glyph edges reach about 30 %). A match drawn wrongly or not at all fills
// whole tiles (it is over 16 pixels thick at this size), as does a misplaced label or button.

import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import {
    LONG, assertNoProblems, newPage, nextFrames, openGame, run, waitWhileGameMoves, withBrowser,
} from './support.mjs';

const SCRIPT = 'play';
const FRAMES_AFTER = 30;
const CHANNEL_TOLERANCE = 40;
const MOST_DISAGREEING = 0.015;
const MOST_IN_A_TILE = 0.6;

// Compares two PNGs (data URLs) in the browser, which decodes them.
async function compare(page, first, second, tolerance) {
    return page.evaluate(async (a, b, limit) => {
        const pixels = async (url) => {
            const image = new Image();
            image.src = url;
            await image.decode();
            const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            return context.getImageData(0, 0, canvas.width, canvas.height);
        };
        const [x, y] = [await pixels(a), await pixels(b)];
        if (x.width !== y.width || x.height !== y.height) {
            return { size: [[x.width, x.height], [y.width, y.height]] };
        }
        // Disagreeing pixels overall, and in the worst tile of TILE x TILE pixels: scattered
        // edge pixels are the renderers' own, a dense patch is something drawn differently.
        const TILE = 16;
        const across = Math.ceil(x.width / TILE);
        const tiles = new Uint32Array(across * Math.ceil(x.height / TILE));
        let disagreeing = 0, largest = 0;
        for (let i = 0; i < x.data.length; i += 4) {
            const worst = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                                   Math.abs(x.data[i + 2] - y.data[i + 2]));
            largest = Math.max(largest, worst);
            if (worst > limit) {
                ++disagreeing;
                const pixel = i / 4;
                ++tiles[Math.floor(Math.floor(pixel / x.width) / TILE) * across + Math.floor((pixel % x.width) / TILE)];
            }
        }
        let worstTile = 0, worstAt = null;
        tiles.forEach((count, index) => {
            if (count > worstTile) {
                worstTile = count;
                worstAt = [(index % across) * TILE, Math.floor(index / across) * TILE];
            }
        });
        return { disagreeing: disagreeing / (x.width * x.height), largest,
                 worstTile: worstTile / (TILE * TILE), worstAt };
    }, first, second, tolerance);
}

const dataUrl = (file) => 'data:image/png;base64,' + readFileSync(file).toString('base64');

export default {
    name: 'screenshot',
    run: (context) => {
        if (!context.desktop) throw new Error('--desktop PROGRAM (the desktop matchsticks) is needed');
        const desktopShot = path.join(context.scratch, 'desktop.png');
        run(context.desktop, [
            '--window', '1080x1920', '--screenshot', desktopShot,
            '--script', path.join(context.source, 'docs/screenshots', SCRIPT + '.script'),
            '--frames', String(FRAMES_AFTER),
        ], { timeout: LONG });
        return withBrowser(context, async ({ browser, url }) => {
            const page = await newPage(browser, { width: 360, height: 640, deviceScaleFactor: 3 });
            await openGame(page, url, `?script=${SCRIPT}`);
            await waitWhileGameMoves(
                page, () => ['passed', 'failed'].includes(document.documentElement.dataset.script),
                { gameSeconds: 600, what: 'the script' });
            const result = await page.evaluate(() => [document.documentElement.dataset.script,
                                                      document.documentElement.dataset.scriptFailure]);
            assert.equal(result[0], 'passed', result[1]);
            await nextFrames(page, FRAMES_AFTER);
            const webShot = path.join(context.scratch, 'web.png');
            writeFileSync(webShot, await page.screenshot({ type: 'png' }));
            const blank = await browser.newPage();
            const difference = await compare(blank, dataUrl(webShot), dataUrl(desktopShot), CHANNEL_TOLERANCE);
            if (process.env.MATCHSTICKS_KEEP_SHOTS) {
                writeFileSync(path.join(process.env.MATCHSTICKS_KEEP_SHOTS, 'web.png'), readFileSync(webShot));
                writeFileSync(path.join(process.env.MATCHSTICKS_KEEP_SHOTS, 'desktop.png'), readFileSync(desktopShot));
            }
            assert.equal(difference.size, undefined, `sizes differ: ${JSON.stringify(difference.size)}`);
            console.log(`        screenshot: ${(100 * difference.disagreeing).toFixed(3)} % of the pixels ` +
                        `differ by more than ${CHANNEL_TOLERANCE}/255 (largest difference ${difference.largest}); ` +
                        `the worst 16-pixel tile ${(100 * difference.worstTile).toFixed(1)} % at ${difference.worstAt}`);
            assert.ok(difference.disagreeing <= MOST_DISAGREEING,
                      `${(100 * difference.disagreeing).toFixed(2)} % of the pixels disagree ` +
                      `(at most ${100 * MOST_DISAGREEING} %)`);
            assert.ok(difference.worstTile <= MOST_IN_A_TILE,
                      `the pixels of the 16 x 16 tile at ${difference.worstAt} disagree ` +
                      `${(100 * difference.worstTile).toFixed(0)} % (at most ${100 * MOST_IN_A_TILE} %)`);
            assertNoProblems(page);
        });
    },
};
