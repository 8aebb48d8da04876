// Makes docs/screenshots/web.png: the game in headless Chromium (the browser version from
// ./dev web), the first equation with a match held over the place it is going to.
//
//   ./dev web && node docs/screenshots/web.mjs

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
        width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true,
    });
    await openGame(page, url);
    await reachPlayScreen(page, tap);
    const [fromNode, toNode] = scriptedDrag('success');
    const from = centre(await settledNode(page, fromNode));
    const to = centre(await settledNode(page, toNode, { shown: false }));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await nextFrames(page, 3);
    for (let i = 1; i <= 10; ++i) {
        await page.mouse.move(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10 - 10);
        await nextFrames(page, 1);
    }
    await nextFrames(page, 20);
    await page.screenshot({ path: path.join(here, 'web.png') });
});
