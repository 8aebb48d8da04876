// Sound effects and buzzes by touch: a pick-up and a landing each start one effect buffer on the
// page's Web Audio context and call navigator.vibrate (stubbed: headless Chromium has no motor);
// with the Sound switch off, neither. The game starts past its first run, with the setting
// stored as a player left it.

import assert from 'node:assert/strict';

import {
    assertNoProblems, centre, newPage, openGame, scriptedDrag, settledNode, tap, touchDrag, waitForNode,
    withBrowser,
} from './support.mjs';

// Before the page's own script: every buffer started and every buzz asked for, in order.
function listen(setting) {
    localStorage.setItem('matchsticks.SettingConfig', setting);
    window.heard = [];
    window.felt = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        const effects = window.Module?.matchsticksAudio?.effects;
        const named = effects && [...effects].find(([, entry]) => entry.buffer === this.buffer);
        window.heard.push(named ? named[0] : 'music');
        return start.apply(this, args);
    };
    Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value: (pattern) => {
            window.felt.push(pattern);
            return true;
        },
    });
}

const CASES = [
    { name: 'sound_effects_by_touch', openMusic: true },
    { name: 'sound_effects_off', openMusic: false },
];

export default CASES.map((testCase) => ({
    name: testCase.name,
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser, {
            width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        });
        await page.evaluateOnNewDocument(listen,
                                         JSON.stringify({ openMusic: testCase.openMusic, isFirstRun: false }));
        await openGame(page, url);
        const [from, to] = scriptedDrag('success');
        const match = await settledNode(page, from);
        const target = await settledNode(page, to, { shown: false });
        // The first touch of the page (on no match) makes its sound, and the effects are decoded
        // then, ahead of any move.
        await tap(page, { x: 8, y: 632 });
        await page.waitForFunction(() => {
            const effects = window.Module.matchsticksAudio.effects;
            return effects && effects.size === 6 && [...effects.values()].every((entry) => entry.buffer);
        });
        await page.evaluate(() => {
            window.heard.length = 0;
            window.felt.length = 0;
        });
        await touchDrag(page, centre(match), centre(target));
        await waitForNode(page, 'SuccessView/Panel');
        const { heard, felt } = await page.evaluate(() => ({ heard: window.heard, felt: window.felt }));
        const effects = heard.filter((name) => name !== 'music');
        if (testCase.openMusic) {
            assert.deepEqual(effects, ['sound/pickup.wav', 'sound/land.wav', 'sound/right.wav'],
                             'one buffer for each moment');
            assert.equal(felt.length, 3, `a buzz for the pick-up, the landing and the right equation: ${JSON.stringify(felt)}`);
        } else {
            assert.deepEqual(heard, [], 'nothing heard with the Sound switch off');
            assert.deepEqual(felt, [], 'nothing felt with the Sound switch off');
        }
        assertNoProblems(page);
    }),
}));
