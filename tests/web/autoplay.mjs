// ?autoplay: the solver plays every level through the screen (fast: sixteen game frames to each
// page frame) and the page reports the end, with no error on the console.

import assert from 'node:assert/strict';

import {
    LONG, assertNoProblems, gameState, newPage, openGame, waitForNode, withBrowser,
} from './support.mjs';

export default {
    name: 'autoplay',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url, '?autoplay=fast');
        // A loaded machine draws few frames a second: wait while the game moves on, in waits
        // shorter than one browser call may take, and give up only when it stands still.
        let time = -1;
        for (;;) {
            const ended = await page.waitForFunction(
                () => ['passed', 'failed'].includes(document.documentElement.dataset.autoplay),
                { timeout: LONG / 4 }).then(() => true, () => false);
            if (ended) break;
            const now = (await gameState(page)).time;
            assert.ok(now > time, `the autoplay stood still at ${now} s of game time`);
            time = now;
        }
        const [result, summary] = await page.evaluate(() => [
            document.documentElement.dataset.autoplay,
            document.documentElement.dataset.autoplaySummary,
        ]);
        assert.equal(result, 'passed', summary);
        await waitForNode(page, 'EndView/Panel');
        assertNoProblems(page);
    }),
};
