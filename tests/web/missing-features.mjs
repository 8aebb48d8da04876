// A browser without WebAssembly or without WebGL 2: the page says so in words, in place of the
// loading indicator. Where the page itself can tell, it loads nothing more; a browser that has
// WebGL 2 but gives no context (graphics switched off) is told by the game when it starts.

import assert from 'node:assert/strict';

import { SHORT, newPage, withBrowser } from './support.mjs';

const CASES = [
    {
        name: 'no_webassembly',
        hide: () => { delete window.WebAssembly; },
        says: /needs WebAssembly/,
    },
    {
        name: 'no_webgl2',
        hide: () => { delete window.WebGL2RenderingContext; },
        says: /needs WebGL 2/,
    },
    {
        name: 'no_webgl2_context',
        loads: true,
        hide: () => {
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
            };
        },
        says: /needs WebGL 2/,
    },
];

export default CASES.map((testCase) => ({
    name: testCase.name,
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        const requested = [];
        page.on('request', (request) => requested.push(request.url()));
        await page.evaluateOnNewDocument(testCase.hide);
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForFunction(() => document.documentElement.dataset.game === 'failed',
                                   { timeout: SHORT });
        const shown = await page.evaluate(() => {
            const message = document.getElementById('message');
            return { text: message.textContent, visible: message.offsetParent !== null,
                     role: document.getElementById('notice').getAttribute('role') };
        });
        assert.match(shown.text, testCase.says);
        assert.ok(shown.visible, 'the message is on the screen');
        assert.equal(shown.role, 'alert');
        assert.ok(testCase.loads || !requested.some((address) => /matchsticks\.(js|wasm|data)$/.test(address)),
                  `the game was loaded all the same: ${requested.join(' ')}`);
    }),
}));
