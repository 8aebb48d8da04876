// The level list and the place kept over a reload: a tab keeps its level and equation in its
// sessionStorage, a fresh tab or browser starts at 1-1, a sessionStorage that throws changes
// nothing but one warning, and the list is played by touch, by the back gesture and by the
// keys alone.

import assert from 'node:assert/strict';

import {
    SHORT, assertNoProblems, centre, gameState, newPage, nextFrames, openGame, reachPlayScreen,
    pressableNode, scriptedDrag, settledNode, tap, touchDrag, waitForGame, waitForNode, withBrowser,
} from './support.mjs';

const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LABEL = 'TopView/Level/Value';
const ROWS = 'LevelListView/Panel/Rows';

const label = (level, equation) => `${level}<size=60>- ${equation}</size>`;

function text(page, path) {
    return page.evaluate((p) => window.matchsticksProbe.text(p), path);
}

async function waitForText(page, path, want) {
    try {
        await page.waitForFunction((p, w) => window.matchsticksProbe.text(p) === w,
                                   { timeout: SHORT, polling: 'raf' }, path, want);
    } catch (error) {
        throw new Error(`${path} read ${JSON.stringify(await text(page, path))}, not ${JSON.stringify(want)}`);
    }
}

// Solves the shown equation by a touch drag from one place to another, then presses "Next".
async function solveByTouch(page, from, to) {
    const match = await settledNode(page, from);
    const target = await settledNode(page, to, { shown: false });
    await touchDrag(page, centre(match), centre(target));
    await tap(page, centre(await pressableNode(page, 'SuccessView/Panel/Next')));
    await waitForNode(page, 'SuccessView/Panel', { shown: false });
}

async function openList(page, press) {
    for (let attempt = 0; attempt < 5; ++attempt) {
        await press(page, centre(await settledNode(page, 'TopView/Level')));
        try {
            await waitForNode(page, `${ROWS}/Content/Row`, { timeout: 5000 });
            break;
        } catch {
            // the top bar was still fading in: press again
        }
    }
    return settledNode(page, ROWS);
}

async function gameTimePasses(page, seconds) {
    const until = (await gameState(page)).time + seconds;
    await page.waitForFunction((t) => window.matchsticksProbe.state().time >= t,
                               { timeout: SHORT, polling: 'raf' }, until);
}

// A key takes effect only once what it presses can be reached (not while a view fades in):
// pressed again until `path` is shown (or gone).
async function keyUntil(page, key, path, shown) {
    for (let attempt = 0; attempt < 8; ++attempt) {
        await page.keyboard.press(key);
        try {
            await waitForNode(page, path, { shown, timeout: 3000 });
            return;
        } catch {
            // again
        }
    }
    await waitForNode(page, path, { shown });
}

export default [
    {
        name: 'reload_keeps_the_place',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await newPage(browser, PHONE);
            await openGame(page, url);
            await reachPlayScreen(page, tap);
            const [from, to] = scriptedDrag('success');
            await solveByTouch(page, from, to);                           // 4-1=5 -> 4-1=3
            await waitForText(page, LABEL, label(1, 2));
            await solveByTouch(page, 'MatchCell[2]/1/Match', 'MatchCell[2]/5');  // 4-2=1 -> 4-3=1
            await waitForText(page, LABEL, label(1, 3));
            const kept = await page.evaluate(() => sessionStorage.getItem('matchsticks.place'));
            assert.equal(kept, '1-3');
            assert.equal(await page.evaluate(() => localStorage.getItem('matchsticks.place')), null,
                         'the place is never kept between visits');

            await page.reload({ waitUntil: 'domcontentloaded' });
            await waitForGame(page);
            await waitForText(page, LABEL, label(1, 3));
            await waitForText(page, 'TopView/Steps/Value', '1');

            // Another tab of the same browser has a sessionStorage of its own.
            const other = await newPage(browser, PHONE);
            await openGame(other, url);
            await waitForText(other, LABEL, label(1, 1));

            // And so does a new browser context (a new window, the installed app).
            const fresh = await browser.createBrowserContext();
            const elsewhere = await newPage(fresh, PHONE);
            await openGame(elsewhere, url);
            await waitForText(elsewhere, LABEL, label(1, 1));
            for (const p of [page, other, elsewhere]) assertNoProblems(p);
            await fresh.close();
        }),
    },
    {
        name: 'throwing_session_storage',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await newPage(browser, PHONE);
            const warnings = [];
            page.on('console', (message) => {
                if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text());
            });
            await page.evaluateOnNewDocument(() => {
                Object.defineProperty(window, 'sessionStorage', {
                    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
                });
            });
            await openGame(page, url);
            await waitForText(page, LABEL, label(1, 1));
            await reachPlayScreen(page, tap);
            const [from, to] = scriptedDrag('success');
            await solveByTouch(page, from, to);  // and the game goes on, keeping nothing
            await waitForText(page, LABEL, label(1, 2));
            const about = warnings.filter((line) => /sessionStorage/.test(line));
            assert.equal(about.length, 1, `one warning about sessionStorage: ${JSON.stringify(warnings)}`);
            assertNoProblems(page);
        }),
    },
    {
        name: 'level_list_by_touch',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await newPage(browser, PHONE);
            await openGame(page, url);
            await reachPlayScreen(page, tap);
            const historyBefore = await page.evaluate(() => history.length);

            // The system's back gesture closes the list, and the page stays.
            await openList(page, tap);
            await page.goBack();
            await waitForNode(page, ROWS, { shown: false });
            assert.equal(await text(page, LABEL), label(1, 1));
            assert.equal(await page.evaluate(() => document.documentElement.dataset.game), 'running');

            // A drag scrolls the rows; a tap on one starts its level.
            const rows = await openList(page, tap);
            const row12 = `${ROWS}/Content/Row[11]`;
            const inside = (box) => box.shown && box.y >= rows.y - 1 &&
                box.y + box.height <= rows.y + rows.height + 1;
            assert.equal(inside(await settledNode(page, row12, { shown: false })), false,
                         'level 12 starts below the fold');
            for (let i = 0; i < 6 && !inside(await settledNode(page, row12, { shown: false })); ++i) {
                await touchDrag(page, { x: rows.x + rows.width / 2, y: rows.y + rows.height * 0.7 },
                                { x: rows.x + rows.width / 2, y: rows.y + rows.height * 0.3 });
            }
            const chosen = await settledNode(page, row12);
            assert.ok(inside(chosen), `row 12 stands in the list: ${JSON.stringify(chosen)} in ${JSON.stringify(rows)}`);
            await tap(page, centre(chosen));
            await waitForNode(page, ROWS, { shown: false });
            await waitForText(page, LABEL, label(12, 1));
            // The list closed by a choice takes its history entry back with it.
            await nextFrames(page, 5);
            assert.equal(await page.evaluate(() => sessionStorage.getItem('matchsticks.place')), '12-1');
            const back = await page.evaluate(() => history.state);
            assert.equal(back?.matchsticksLayer, undefined, 'no entry of the list is left current');
            assert.ok(await page.evaluate(() => history.length) >= historyBefore);
            assertNoProblems(page);
        }),
    },
    {
        name: 'level_list_by_keys',
        run: (context) => withBrowser(context, async ({ browser, url }) => {
            const page = await newPage(browser);
            await openGame(page, url);
            await settledNode(page, 'FirstRunView/Panel');
            await keyUntil(page, 'h', 'HelpView/Panel', true);
            await keyUntil(page, 'Escape', 'HelpView/Panel', false);
            await keyUntil(page, 'l', `${ROWS}/Content/Row`, true);
            await gameTimePasses(page, 0.5);  // the list has faded in and takes keys
            // The first arrow lands on the level being played; two more go down to level 3.
            for (let i = 0; i < 3; ++i) {
                await page.keyboard.press('ArrowDown');
                await nextFrames(page, 2);
            }
            await page.keyboard.press('Enter');
            await waitForNode(page, ROWS, { shown: false });
            await waitForText(page, LABEL, label(3, 1));
            const steps = Number(await text(page, 'TopView/Steps/Value'));
            assert.ok(steps >= 1, `a full budget: ${steps}`);
            // Its first move, by the keys: select, pick up, carry one place on, drop.
            await settledNode(page, 'MatchCell[0]');
            for (const key of ['ArrowRight', 'Enter', 'ArrowRight', 'Enter']) {
                await page.keyboard.press(key);
                await nextFrames(page, 3);
            }
            await waitForText(page, 'TopView/Steps/Value', String(steps - 1));
            assertNoProblems(page);
        }),
    },
];
