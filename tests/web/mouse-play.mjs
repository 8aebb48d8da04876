// A mouse: a match dragged onto the delete area (the move of docs/screenshots/game-over.script)
// is taken away; the one step of the first equation spent, it is lost (the game-over panel).

import assert from 'node:assert/strict';

import {
    assertNoProblems, centre, click, mouseDrag, newPage, node, openGame, reachPlayScreen,
    scriptedDrag, settledNode, waitForNode, withBrowser,
} from './support.mjs';

export default {
    name: 'mouse_play',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser, { width: 1280, height: 800, deviceScaleFactor: 1 });
        await openGame(page, url);
        await reachPlayScreen(page, click);
        const [from, to] = scriptedDrag('game-over');
        assert.equal(to, 'DeleteArea', 'game-over.script drags onto the delete area');
        const match = await settledNode(page, from);
        const area = await settledNode(page, 'GameView/DeleteArea');
        await mouseDrag(page, centre(match), centre(area));
        await waitForNode(page, 'GameOverView');
        const left = await node(page, from);
        assert.ok(left === null || !left.shown, 'the match dragged away is gone from its cell');
        assertNoProblems(page);
    }),
};
