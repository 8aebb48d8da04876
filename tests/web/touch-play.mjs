// A player's finger: the first equation (1+1=3) solved by dragging the lower right match of the
// 3 to its lower left, through CDP touch events, which reach the game as Pointer Events.

import assert from 'node:assert/strict';

import {
    assertNoProblems, centre, newPage, openGame, reachPlayScreen, settledNode, tap, touchDrag,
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
        const match = await settledNode(page, 'MatchCell[4]/5/Match');
        const target = await settledNode(page, 'MatchCell[4]/1', { shown: false });
        await touchDrag(page, centre(match), centre(target));
        await waitForNode(page, 'SuccessView/Panel');
        // The match now lies in its new place, the old one is empty.
        assert.equal((await settledNode(page, 'MatchCell[4]/1/Match')).shown, true);
        assertNoProblems(page);
    }),
};
