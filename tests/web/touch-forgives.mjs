// A phone's touch that forgives (360 x 640 CSS px at three device pixels to one): a wobble is
// a tap, a pinch over the row spends nothing, and while a finger holds a match the loupe above
// it shows where the match will land.

import assert from 'node:assert/strict';

import {
    assertNoProblems, centre, gameState, newPage, nextFrames, node, openGame, reachPlayScreen,
    scriptedDrag, settledNode, tap, withBrowser,
} from './support.mjs';

const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The row as the probe sees it: which match of which cell stands.
async function rowShown(page) {
    return page.evaluate(() => {
        const shown = [];
        for (let cell = 0; cell < 5; ++cell) {
            for (let code = 1; code <= 13; ++code) {
                const found = window.matchsticksProbe.node(`MatchCell[${cell}]/${code}/Match`);
                shown.push(found !== null && found.shown);
            }
        }
        return shown.join('');
    });
}

function steps(page) {
    return page.evaluate(() => window.matchsticksProbe.text('TopView/Steps/Value'));
}

// CDP touches: every finger down is listed in each event.
async function fingers(page) {
    const cdp = await page.createCDPSession();
    const down = new Map();
    const send = (type) => cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: [...down].map(([id, at]) => ({ x: at.x, y: at.y, id, radiusX: 8, radiusY: 8 })),
    });
    return {
        start: (id, at) => { down.set(id, at); return send('touchStart'); },
        move: (id, at) => { down.set(id, at); return send('touchMove'); },
        end: async (id) => {
            down.delete(id);
            await cdp.send('Input.dispatchTouchEvent', {
                type: 'touchEnd',
                touchPoints: [...down].map(([i, at]) => ({ x: at.x, y: at.y, id: i })),
            });
        },
        detach: () => cdp.detach(),
    };
}

async function readyPhone(browser, url) {
    const page = await newPage(browser, PHONE);
    await openGame(page, url);
    await reachPlayScreen(page, tap);
    return page;
}

export default [
    {
        name: 'touch_wobble',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await readyPhone(browser, url);
            assert.equal(await steps(page), '1');
            const before = await rowShown(page);
            const [from] = scriptedDrag('success');
            const at = centre(await settledNode(page, from));
            const hand = await fingers(page);
            await hand.start(1, at);
            await nextFrames(page, 2);
            for (const [dx, dy] of [[4, 0], [-4, 0], [0, 4], [0, -4], [2.8, 2.8], [-2.8, -2.8]]) {
                await hand.move(1, { x: at.x + dx, y: at.y + dy });
                await nextFrames(page, 1);
            }
            await hand.end(1);
            await nextFrames(page, 20);
            await hand.detach();
            assert.equal(await steps(page), '1', 'a wobble spent the step');
            assert.equal(await rowShown(page), before, 'a wobble moved a match');
            assert.equal((await node(page, 'GameOverView/Panel'))?.shown ?? false, false);
            assertNoProblems(page);
        }),
    },
    {
        name: 'touch_pinch',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await readyPhone(browser, url);
            const before = await rowShown(page);
            const row = await settledNode(page, 'Board/Cells');
            const [from] = scriptedDrag('success');
            const first = centre(await settledNode(page, from));
            const second = { x: row.x + row.width * 0.8, y: first.y + 10 };
            const hand = await fingers(page);
            // The first finger lifts a match, the second lands, then both spread and lift.
            await hand.start(1, first);
            await nextFrames(page, 2);
            for (let i = 1; i <= 4; ++i) {
                await hand.move(1, { x: first.x - 6 * i, y: first.y + 8 * i });
                await nextFrames(page, 1);
            }
            await hand.start(2, second);
            await nextFrames(page, 2);
            for (let i = 1; i <= 6; ++i) {
                await hand.move(1, { x: first.x - 24 - 8 * i, y: first.y + 32 + 8 * i });
                await hand.move(2, { x: second.x + 6 * i, y: second.y - 8 * i });
                await nextFrames(page, 1);
            }
            await hand.end(1);
            await nextFrames(page, 2);
            await hand.end(2);
            await nextFrames(page, 30);
            await hand.detach();
            assert.equal(await steps(page), '1', 'a pinch spent the step');
            assert.equal(await rowShown(page), before, 'a pinch left the row changed');
            assertNoProblems(page);
        }),
    },
    {
        name: 'touch_loupe',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await readyPhone(browser, url);
            const [fromNode, toNode] = scriptedDrag('success');
            const from = centre(await settledNode(page, fromNode));
            const to = centre(await settledNode(page, toNode, { shown: false }));
            const hand = await fingers(page);
            await hand.start(1, from);
            await nextFrames(page, 2);
            // The marked match shows in the loupe before it lifts.
            assert.equal((await page.evaluate(() => window.matchsticksProbe.loupe())).shown, true);
            for (let i = 1; i <= 10; ++i) {
                await hand.move(1, { x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10 });
                await nextFrames(page, 1);
            }
            await nextFrames(page, 3);
            const loupe = await page.evaluate(() => window.matchsticksProbe.loupe());
            assert.equal(loupe.shown, true, 'no loupe while a finger holds a match');
            assert.equal(await steps(page), '1<size=60>\u2192</size>0');
            // Above the finger, on the screen, magnifying the point under the finger.
            assert.ok(loupe.y + loupe.height < to.y, `the loupe is not above the finger: ${JSON.stringify(loupe)}`);
            assert.ok(loupe.x >= 0 && loupe.x + loupe.width <= PHONE.width && loupe.y >= 0);
            assert.ok(Math.hypot(loupe.source.x - to.x, loupe.source.y - to.y) < 1.5);
            // The ghost stands in the loupe; the place it shows is where the release lands.
            assert.notEqual(loupe.ghost, null);
            assert.ok(loupe.ghost.x > loupe.x && loupe.ghost.x < loupe.x + loupe.width &&
                      loupe.ghost.y > loupe.y && loupe.ghost.y < loupe.y + loupe.height);
            const middle = { x: loupe.x + loupe.width / 2, y: loupe.y + loupe.height / 2 };
            const shownAt = {
                x: loupe.source.x + (loupe.ghost.x - middle.x) / loupe.zoom,
                y: loupe.source.y + (loupe.ghost.y - middle.y) / loupe.zoom,
            };
            await hand.end(1);
            await nextFrames(page, 2);
            await hand.detach();
            assert.equal((await page.evaluate(() => window.matchsticksProbe.loupe())).shown, false);
            const landed = centre(await settledNode(page, toNode + '/Match'));
            assert.ok(Math.hypot(landed.x - shownAt.x, landed.y - shownAt.y) < 1.5,
                      `landed at ${JSON.stringify(landed)}, the loupe showed ${JSON.stringify(shownAt)}`);
            assert.ok((await gameState(page)).frames > 0);
            assertNoProblems(page);
        }),
    },
];
