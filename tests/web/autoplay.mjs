// ?autoplay: the solver plays every level through the screen (fast: sixteen game frames to each
// page frame) and the page reports the end, with no error on the console.

import assert from 'node:assert/strict';

import { LONG, assertNoProblems, newPage, openGame, waitForNode, withBrowser } from './support.mjs';

export default {
    name: 'autoplay',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url, '?autoplay=fast');
        await page.waitForFunction(
            () => ['passed', 'failed'].includes(document.documentElement.dataset.autoplay),
            { timeout: 4 * LONG });
        const [result, summary] = await page.evaluate(() => [
            document.documentElement.dataset.autoplay,
            document.documentElement.dataset.autoplaySummary,
        ]);
        assert.equal(result, 'passed', summary);
        await waitForNode(page, 'EndView/Panel');
        assertNoProblems(page);
    }),
};
