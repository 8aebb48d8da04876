// The canvas at a phone held upright (360 x 640 CSS pixels at three device pixels each) and a
// landscape tablet: one pixel for each device pixel, the board and the delete area wholly on
// the screen, and every button at least 48 CSS pixels each way (layout.mjs measures more).

import assert from 'node:assert/strict';

import {
    centre, click, newPage, openGame, settledNode, waitForNode, withBrowser,
} from './support.mjs';

const VIEWPORTS = [
    { name: 'phone 360x640 at DPR 3', width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { name: 'landscape tablet 1024x768 at DPR 2', width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const WHOLE = ['GameView/Board', 'GameView/DeleteArea', 'TopView'];
const BUTTONS = ['TopView/Help', 'TopView/Replay', 'TopView/Hint', 'TopView/Sound'];
const MINIMUM = 48;

function assertOnScreen(box, viewport, what) {
    const inside = box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= viewport.width + 0.5 &&
                   box.y + box.height <= viewport.height + 0.5;
    assert.ok(inside, `${what} is cut off in the ${viewport.name}: ${JSON.stringify(box)}`);
}

function assertLargeEnough(box, viewport, what) {
    assert.ok(box.width >= MINIMUM && box.height >= MINIMUM,
              `${what} is ${box.width.toFixed(1)} x ${box.height.toFixed(1)} CSS px in the ` +
              `${viewport.name}, under ${MINIMUM}`);
}

export default {
    name: 'viewport',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        for (const viewport of VIEWPORTS) {
            const page = await newPage(browser, viewport);
            await openGame(page, url);
            const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
            assert.deepEqual(canvas, [viewport.width * viewport.deviceScaleFactor,
                                      viewport.height * viewport.deviceScaleFactor],
                             'the canvas has one pixel for each device pixel');
            for (const name of WHOLE) assertOnScreen(await settledNode(page, name), viewport, name);
            for (const name of BUTTONS) assertLargeEnough(await settledNode(page, name), viewport, name);
            await click(page, centre(await settledNode(page, 'TopView/Help')));
            const close = await settledNode(page, 'HelpView/Panel/Close');
            assertOnScreen(close, viewport, 'the help view\'s Close');
            assertLargeEnough(close, viewport, 'the help view\'s Close');
            await waitForNode(page, 'HelpView/Panel');
            await page.close();
        }
    }),
};
