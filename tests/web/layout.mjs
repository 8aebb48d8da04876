// The layout at every shape of screen, measured from the page's own probe: phones held upright
// and on their side, tablets both ways. Every button is at least 48 CSS px each way, no text
// runs under a button it does not belong to, the views fit on the screen, texts are at least
// 14 CSS px on a phone held upright, and over every shipped row each match can be picked up
// across a stretch a finger can hit, with the outer matches clear of the side edges (where
// Android's back gesture starts).

import assert from 'node:assert/strict';

import {
    assertNoProblems, gameState, nextFrames, newPage, openGame, reachPlayScreen, scriptedDrag,
    pressableNode, settledNode, tap, touchDrag, waitForNode, waitWhileGameMoves, withBrowser,
} from './support.mjs';

// hitAcross: the least hit area across a match, for rows of up to six cells and for all rows.
const VIEWPORTS = [
    { name: 'phone 360x640', width: 360, height: 640, deviceScaleFactor: 3, hitAcross: [36, 28], textSize: 14 },
    { name: 'phone landscape 844x390', width: 844, height: 390, deviceScaleFactor: 3, hitAcross: [44, 44] },
    { name: 'phone landscape 740x360', width: 740, height: 360, deviceScaleFactor: 3 },
    { name: 'tablet 1024x768', width: 1024, height: 768, deviceScaleFactor: 2, hitAcross: [44, 44] },
    { name: 'tablet 768x1024', width: 768, height: 1024, deviceScaleFactor: 2, hitAcross: [44, 44] },
];
const BUTTON = 48;
const PLAY = ['GameView', 'TopView'];
const EDGE = 24;

function onScreen(box, viewport, what) {
    const inside = box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= viewport.width + 0.5 &&
                   box.y + box.height <= viewport.height + 0.5;
    assert.ok(inside, `${what} is cut off in the ${viewport.name}: ${JSON.stringify(box)}`);
}

function overlap(a, b) {
    const w = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
    const h = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
    return w > 0.5 && h > 0.5;
}

// What is on the screen now: every button big enough and on the screen, no text under a
// button it is not part of, and (upright phones) no text too small to read.
async function checkScreen(page, viewport, what) {
    await nextFrames(page, 2);
    const buttons = await page.evaluate(() => window.matchsticksProbe.buttons());
    const texts = await page.evaluate(() => window.matchsticksProbe.texts());
    assert.ok(buttons.length > 0, `${what}: no buttons found`);
    for (const button of buttons) {
        onScreen(button, viewport, `${what}: the button ${button.name}`);
        assert.ok(button.width >= BUTTON && button.height >= BUTTON,
                  `${what}: the button ${button.name} is ${button.width.toFixed(1)} x ` +
                  `${button.height.toFixed(1)} CSS px in the ${viewport.name}`);
    }
    for (const text of texts) {
        for (const button of buttons) {
            // A text of another view is behind this one, or under its shade; the play screen
            // and the top bar show together.
            const together = text.view === button.view ||
                             (PLAY.includes(text.view) && PLAY.includes(button.view));
            if (text.button === button.id || !together) continue;
            assert.ok(!overlap(text, button),
                      `${what}: a text runs under the button ${button.name} in the ` +
                      `${viewport.name}: ${JSON.stringify(text)} / ${JSON.stringify(button)}`);
        }
        if (viewport.textSize) {
            assert.ok(text.size >= viewport.textSize - 0.01,
                      `${what}: a text is ${text.size.toFixed(1)} CSS px in the ${viewport.name}`);
        }
    }
}

async function waitGameTime(page, seconds) {
    const until = (await gameState(page)).time + seconds;
    await page.waitForFunction((t) => window.matchsticksProbe.state().time >= t,
                               { polling: 'raf' }, until);
}

// The widest stretch across each match of the row, through some point of its length, over
// which a press picks it up: MatchHitAreaTest's measure, in CSS px, by the page's own hit test.
// Cells of one glyph at one size are measured once.
function measureRow(seen) {
    const probe = window.matchsticksProbe;
    const picks = (x, y, id) => {
        const hit = probe.hit(x, y);
        return hit !== null && (hit.id === id || hit.parent === id);
    };
    const least = { value: Infinity, where: '' };
    for (const cell of probe.cells()) {
        if (cell.length === 0) continue;
        const key = `${cell[0].length.toFixed(2)}:${cell.map((m) => m.code).join(',')}`;
        if (seen.includes(key)) continue;
        seen.push(key);
        for (const match of cell) {
            const [ax, ay] = match.along;
            const cx = -ay, cy = ax;
            let best = 0;
            for (const f of [-0.95, -0.5, 0, 0.5, 0.95]) {
                const px = match.x + ax * match.length / 2 * f;
                const py = match.y + ay * match.length / 2 * f;
                if (!picks(px, py, match.id)) continue;
                let extent = 0;
                for (const side of [1, -1]) {
                    let t = 0;
                    while (t < 300 && picks(px + cx * side * (t + 1), py + cy * side * (t + 1), match.id)) t += 1;
                    for (let step = 0.5; step >= 1 / 16; step /= 2) {
                        if (picks(px + cx * side * (t + step), py + cy * side * (t + step), match.id)) t += step;
                    }
                    extent += t;
                }
                best = Math.max(best, extent);
            }
            if (best < least.value) {
                least.value = best;
                least.where = `position ${match.code} of a cell ${cell.map((m) => m.code).join(',')}`;
            }
        }
    }
    return least;
}

async function checkRows(page, viewport) {
    const levels = await page.evaluate(() => window.matchsticksProbe.levels());
    const figures = new Map();  // cells: { least, where, edge }
    const seen = [];
    for (let level = 0; level < levels.length; ++level) {
        for (let equation = 0; equation < levels[level]; ++equation) {
            await page.evaluate((l, e) => window.matchsticksProbe.levels(l, e), level, equation);
            const cells = await page.evaluate(() => window.matchsticksProbe.cells());
            const n = cells.length;
            const xs = cells.flat().map((m) => m.x);
            const edge = Math.min(Math.min(...xs), viewport.width - Math.max(...xs));
            const least = await page.evaluate(measureRow, seen);
            const figure = figures.get(n) ?? { least: Infinity, where: '', edge: Infinity };
            if (least.value < figure.least) Object.assign(figure, { least: least.value, where: `${least.where} (level ${level + 1}, equation ${equation + 1})` });
            figure.edge = Math.min(figure.edge, edge);
            figures.set(n, figure);
        }
    }
    const lines = [];
    for (const [n, figure] of [...figures].sort((a, b) => a[0] - b[0])) {
        lines.push(`${viewport.name}: rows of ${n} cells: least hit area across ` +
                   `${Number.isFinite(figure.least) ? figure.least.toFixed(1) : '-'} CSS px, ` +
                   `outer match ${figure.edge.toFixed(1)} CSS px from the side`);
        const want = n <= 6 ? viewport.hitAcross[0] : viewport.hitAcross[1];
        assert.ok(figure.least >= want,
                  `${viewport.name}: rows of ${n} cells give ${figure.least.toFixed(1)} CSS px ` +
                  `across ${figure.where}, under ${want}`);
        assert.ok(figure.edge >= EDGE,
                  `${viewport.name}: rows of ${n} cells put a match ${figure.edge.toFixed(1)} ` +
                  `CSS px from the side, under ${EDGE}`);
    }
    console.log(`        ${lines.join('\n        ')}`);
}

// The views a drop opens, each on the screen with its buttons large and clear, each reached
// by a real drag on the first equation (one step): the picker, then "Out of steps" after the
// choice, then "Well done!".
async function checkViews(page, viewport) {
    const drop = async (script) => {
        const [from, to] = scriptedDrag(script);
        await touchDrag(page, centreOf(await settledNode(page, from)),
                        centreOf(await settledNode(page, to, { shown: false })));
    };
    await page.evaluate(() => window.matchsticksProbe.levels(0, 0));
    await waitGameTime(page, 0.3);
    await drop('picker');
    onScreen(await settledNode(page, 'SelectView/Options'), viewport, 'the picker');
    // The cards are made once the picker has opened, and they grow in: measured once still.
    await waitWhileGameMoves(page, () => window.matchsticksProbe.buttons().some((b) => b.view === 'SelectView'),
                             { what: 'the picker\'s cards' });
    const cards = () => page.evaluate(() => JSON.stringify(window.matchsticksProbe.texts()));
    for (let last = null, now = await cards(); now !== last; last = now, now = await cards()) {
        await nextFrames(page, 3);
    }
    await checkScreen(page, viewport, 'the picker');
    const card = (await page.evaluate(() => window.matchsticksProbe.buttons()))
        .find((b) => b.view === 'SelectView');
    assert.ok(card, `no card in the picker: ${JSON.stringify(await page.evaluate(() => window.matchsticksProbe.buttons()))}`);
    await tap(page, centreOf(card));
    await waitForNode(page, 'SelectView/Options', { shown: false });

    onScreen(await settledNode(page, 'GameOverView/Panel'), viewport, 'the game-over view');
    await checkScreen(page, viewport, 'the game-over view');
    await tap(page, centreOf(await pressableNode(page, 'GameOverView/Panel/Replay')));
    await waitForNode(page, 'GameOverView/Panel', { shown: false });

    await drop('success');
    onScreen(await settledNode(page, 'SuccessView/Panel'), viewport, 'the success view');
    await checkScreen(page, viewport, 'the success view');
    await tap(page, centreOf(await pressableNode(page, 'SuccessView/Panel/Next')));
    await waitForNode(page, 'SuccessView/Panel', { shown: false });
}

export default {
    name: 'layout',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        for (const viewport of VIEWPORTS) {
            const page = await newPage(browser, { ...viewport, isMobile: true, hasTouch: true });
            // Each shape starts as a first run.
            await page.evaluateOnNewDocument(() => localStorage.clear());
            await openGame(page, url);
            onScreen(await settledNode(page, 'FirstRunView/Panel'), viewport, 'the first-run view');
            await checkScreen(page, viewport, 'the first run');
            await reachPlayScreen(page, tap);
            for (const name of ['GameView/Board', 'GameView/DeleteArea', 'TopView']) {
                onScreen(await settledNode(page, name), viewport, name);
            }
            await checkScreen(page, viewport, 'the play screen');
            await tap(page, centreOf(await settledNode(page, 'TopView/Help')));
            onScreen(await settledNode(page, 'HelpView/Panel'), viewport, 'the help view');
            await checkScreen(page, viewport, 'the help view');
            await tap(page, centreOf(await pressableNode(page, 'HelpView/Panel/Close')));
            await waitForNode(page, 'HelpView/Panel', { shown: false });
            await checkViews(page, viewport);
            if (viewport.hitAcross) await checkRows(page, viewport);
            assertNoProblems(page);
            await page.close();
        }
    }),
};

function centreOf(box) {
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}
