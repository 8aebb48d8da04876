// ?autoplay: the solver plays every level through the screen (fast: sixteen game frames to each
// page frame) and the page reports the end, with no error on the console.

import assert from 'node:assert/strict';

import { LONG, SHORT, assertNoProblems, newPage, openGame, waitForNode, withBrowser } from './support.mjs';

export default {
    name: 'autoplay',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url, '?autoplay=fast');
        // In waits shorter than one call to the browser may last: a loaded machine takes
        // minutes over the whole run, and a single long wait would end at the call's limit.
        const ended = () => ['passed', 'failed'].includes(document.documentElement.dataset.autoplay);
        const until = Date.now() + 4 * LONG;
        while (!(await page.evaluate(ended))) {
            if (Date.now() > until) throw new Error('the autoplay did not end in time');
            await page.waitForFunction(ended, { timeout: SHORT }).catch(() => {});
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
