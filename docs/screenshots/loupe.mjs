// Makes docs/screenshots/loupe.png: a phone held upright (360 x 640 CSS px, three device
// pixels to one) in headless Chromium, a finger holding a match over its new place, and the
// loupe above the finger showing the match, its ghost and the outlines.
//
//   ./dev web && node docs/screenshots/loupe.mjs

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
    centre, findChromium, newPage, nextFrames, openGame, reachPlayScreen, scriptedDrag, settledNode, tap,
    withBrowser,
} from '../../tests/web/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../../build/web');

await withBrowser({ site, chromium: findChromium() }, async ({ browser, url }) => {
    const page = await newPage(browser, {
        width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    await openGame(page, url);
    await reachPlayScreen(page, tap);
    const [fromNode, toNode] = scriptedDrag('success');
    const from = centre(await settledNode(page, fromNode));
    const to = centre(await settledNode(page, toNode, { shown: false }));
    const cdp = await page.createCDPSession();
    const touch = (type, at) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: [{ x: at.x, y: at.y, id: 1, radiusX: 8, radiusY: 8 }],
    });
    await touch('touchStart', from);
    await nextFrames(page, 2);
    for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', { x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10 + 4 });
        await nextFrames(page, 1);
    }
    await nextFrames(page, 20);
    await page.screenshot({ path: path.join(here, 'loupe.png') });
    await cdp.detach();
});
