// A hidden page (another tab in front) runs no game time, and the time it was hidden is not
// counted once it shows again.

import assert from 'node:assert/strict';

import {
    SHORT, assertNoProblems, gameState, newPage, nextFrames, openGame, waitWhileGameMoves, withBrowser,
} from './support.mjs';

const HIDDEN_MS = 2500;

export default {
    name: 'hidden_page',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url);
        await nextFrames(page, 5);

        const other = await browser.newPage();
        await other.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: SHORT });
        const before = await gameState(page);
        await new Promise((resolve) => setTimeout(resolve, HIDDEN_MS));
        const hidden = await gameState(page);
        assert.equal(hidden.time, before.time, 'game time went on while the page was hidden');

        await page.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: SHORT });
        // The first frame shown again steps no time; the hidden seconds (or the 0.25 s a single
        // frame may step at most) would show here.
        await waitWhileGameMoves(page, (f) => window.matchsticksProbe.state().frames > f,
                                 { args: [hidden.frames], what: 'a frame after the page shows' });
        const shown = await gameState(page);
        assert.ok(shown.time - hidden.time < 0.2,
                  `game time jumped by ${shown.time - hidden.time} s after the page showed again`);
        await nextFrames(page, 10);
        assert.ok((await gameState(page)).time > shown.time, 'game time goes on once shown');
        assertNoProblems(page);
    }),
};
