// A player's finger: the first equation solved (the move of docs/screenshots/success.script)
// through CDP touch events, which reach the game as Pointer Events.

import assert from 'node:assert/strict';

import {
    assertNoProblems, centre, newPage, openGame, reachPlayScreen, scriptedDrag, settledNode, tap,
    touchDrag,
    waitForNode, withBrowser,
} from './support.mjs';

export default {
    name: 'touch_play',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser, {
            width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        });
        await openGame(page, url);
        await reachPlayScreen(page, tap);
        const [from, to] = scriptedDrag('success');
        const match = await settledNode(page, from);
        const target = await settledNode(page, to, { shown: false });
        await touchDrag(page, centre(match), centre(target));
        await waitForNode(page, 'SuccessView/Panel');
        // The match now lies in its new place.
        assert.equal((await settledNode(page, to + '/Match')).shown, true);
        assertNoProblems(page);
    }),
};
