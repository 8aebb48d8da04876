// Storage that cannot be used: the game starts with its defaults (or with what it could read)
// after one console warning, and nothing already stored is lost.

import assert from 'node:assert/strict';

import {
    assertNoProblems, gameState, newPage, openGame, waitForNode, waitWhileGameMoves, withBrowser,
} from './support.mjs';

const KEPT = '{"openMusic":false,"isFirstRun":false}';

const CASES = [
    {
        // Private modes and sandboxed frames: even reaching localStorage throws.
        name: 'blocked_storage',
        before: () => {
            Object.defineProperty(window, 'localStorage', {
                get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
            });
        },
        firstRun: true,
    },
    {
        // A full quota: what is stored is read, writes throw and must leave it as it was.
        name: 'full_storage',
        before: (kept) => {
            localStorage.setItem('matchsticks.SettingConfig', kept);
            Storage.prototype.setItem = function () {
                throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
            };
        },
        firstRun: false,
        // The M key turns the music on, which the game tries to store.
        act: async (page) => {
            await page.keyboard.press('KeyM');
            await waitWhileGameMoves(page, () => window.matchsticksProbe.state().musicSetting === true,
                                     { what: 'the music setting on' });
        },
    },
];

export default CASES.map((testCase) => ({
    name: testCase.name,
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        const warnings = [];
        page.on('console', (message) => {
            if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text());
        });
        await page.evaluateOnNewDocument(testCase.before, KEPT);
        await openGame(page, url);
        await waitForNode(page, 'TopView/Help');
        const state = await gameState(page);
        assert.equal(state.musicSetting, testCase.firstRun, 'the music setting');
        if (testCase.act) await testCase.act(page);
        if (testCase.firstRun) await waitForNode(page, 'FirstRunView/Panel');
        // (A full quota fails the tab's sessionStorage too, which warns once of its own.)
        const storageWarnings = warnings.filter((line) => /localStorage/.test(line));
        assert.equal(storageWarnings.length, 1, `one warning about localStorage: ${JSON.stringify(warnings)}`);
        if (!testCase.firstRun) {
            const kept = await page.evaluate(() => Storage.prototype.getItem.call(localStorage, 'matchsticks.SettingConfig'));
            assert.equal(kept, KEPT, 'the stored settings are as they were');
        }
        assertNoProblems(page);
    }),
}));
