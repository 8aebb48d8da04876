// ?autoplay: the solver plays every level through the screen (fast: sixteen game frames to each
// page frame) and the page reports the end, with no error on the console.

import assert from 'node:assert/strict';

import {
    assertNoProblems, newPage, openGame, waitForNode, waitWhileGameMoves, withBrowser,
} from './support.mjs';

export default {
    name: 'autoplay',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url, '?autoplay=fast');
        // As long as it takes, while the game moves on: the autoplay gives up by itself when
        // the game stops answering (in game time), and an hour of game time is far beyond a run.
        await waitWhileGameMoves(
            page, () => ['passed', 'failed'].includes(document.documentElement.dataset.autoplay),
            { gameSeconds: 3600, what: 'the autoplay' });
        const [result, summary] = await page.evaluate(() => [
            document.documentElement.dataset.autoplay,
            document.documentElement.dataset.autoplaySummary,
        ]);
        assert.equal(result, 'passed', summary);
        await waitForNode(page, 'EndView/Panel');
        assertNoProblems(page);
    }),
};
