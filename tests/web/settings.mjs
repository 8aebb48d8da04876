// The music toggle is kept: turned off, it is still off after a reload, and no music plays.

import assert from 'node:assert/strict';

import {
    assertNoProblems, centre, gameState, newPage, openGame, reachPlayScreen, settledNode, tap,
    waitForGame, waitWhileGameMoves, withBrowser,
} from './support.mjs';

export default {
    name: 'settings',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser, {
            width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        });
        await openGame(page, url);
        assert.equal((await gameState(page)).musicSetting, true, 'music is on at the first run');
        await reachPlayScreen(page, tap);
        await tap(page, centre(await settledNode(page, 'TopView/Sound')));
        await waitWhileGameMoves(page, () => window.matchsticksProbe.state().musicSetting === false,
                                 { what: 'the music setting off' });

        await page.reload({ waitUntil: 'domcontentloaded' });
        await waitForGame(page);
        const state = await gameState(page);
        assert.equal(state.musicSetting, false, 'the music setting after a reload');
        assert.equal(state.musicPlaying, false, 'music plays after a reload');
        const stored = await page.evaluate(() => localStorage.getItem('matchsticks.SettingConfig'));
        assert.deepEqual(JSON.parse(stored), { openMusic: false, isFirstRun: false });
        assertNoProblems(page);
    }),
};
