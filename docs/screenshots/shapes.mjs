// Makes docs/screenshots/landscape.png and long-row.png in headless Chromium (the browser
// version from ./dev web): a phone on its side (844 x 390 CSS px) with a match held over the
// place it is going to, and a long row ("2+46-4=45", level 7) on a phone held upright
// (360 x 640), wrapped onto two lines.
//
//   ./dev web && node docs/screenshots/shapes.mjs

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
    centre, findChromium, newPage, nextFrames, openGame, reachPlayScreen, scriptedDrag, settledNode, tap,
    withBrowser,
} from '../../tests/web/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../../build/web');

async function holdOver(page) {
    const [fromNode, toNode] = scriptedDrag('success');
    const from = centre(await settledNode(page, fromNode));
    const to = centre(await settledNode(page, toNode, { shown: false }));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await nextFrames(page, 3);
    for (let i = 1; i <= 10; ++i) {
        await page.mouse.move(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10 - 6);
        await nextFrames(page, 1);
    }
    await nextFrames(page, 20);
}

await withBrowser({ site, chromium: findChromium() }, async ({ browser, url }) => {
    const wide = await newPage(browser, {
        width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    await openGame(wide, url);
    await reachPlayScreen(wide, tap);
    await holdOver(wide);
    await wide.screenshot({ path: path.join(here, 'landscape.png') });
    await wide.close();

    const tall = await newPage(browser, {
        width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    await tall.evaluateOnNewDocument(() => localStorage.clear());
    await openGame(tall, url);
    await reachPlayScreen(tall, tap);
    await tall.evaluate(() => window.matchsticksProbe.levels(6, 1));
    await nextFrames(tall, 10);
    await tall.screenshot({ path: path.join(here, 'long-row.png') });
});
