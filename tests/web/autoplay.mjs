// ?autoplay: the solver plays every level through the screen (fast: sixteen game frames to each
// page frame) and the page reports the end, with no error on the console.

import assert from 'node:assert/strict';

import { SHORT, assertNoProblems, gameState, newPage, openGame, waitForNode, withBrowser } from './support.mjs';

export default {
    name: 'autoplay',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url, '?autoplay=fast');
        // Minutes on a loaded machine: waited for in short steps for as long as game time goes
        // on (one long wait would outlast the browser protocol's own time limit).
        for (let last = -1; ;) {
            const ended = await page.waitForFunction(
                () => ['passed', 'failed'].includes(document.documentElement.dataset.autoplay),
                { timeout: SHORT }).then(() => true, () => false);
            if (ended) break;
            const { time } = await gameState(page);
            assert.ok(time > last, `the autoplay stopped at ${time} s of game time`);
            last = time;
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
