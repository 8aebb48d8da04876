// The page as an app: Chromium reads the manifest without complaint (name, any orientation,
// standalone, the icons it names all load) and finds nothing that keeps it from installing.

import assert from 'node:assert/strict';

import { LONG, assertNoProblems, newPage, openGame, withBrowser } from './support.mjs';

export default {
    name: 'installable',
    run: (context) => withBrowser(context, async ({ browser, url }) => {
        const page = await newPage(browser);
        await openGame(page, url);
        await page.waitForFunction(() => document.documentElement.dataset.offline === 'ready',
                                   { timeout: LONG });
        const cdp = await page.createCDPSession();
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, [], 'manifest errors');
        const parsed = JSON.parse(manifest.data);
        assert.equal(parsed.name, 'Matchsticks');
        assert.equal(parsed.display, 'standalone');
        assert.equal(parsed.orientation, 'any');
        for (const icon of parsed.icons) {
            const address = new URL(icon.src, manifest.url).href;
            const ok = await page.evaluate((a) => fetch(a).then((r) => r.ok), address);
            assert.ok(ok, `the icon ${icon.src} loads`);
        }
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], 'what keeps the page from installing');
        assertNoProblems(page);
    }),
};
