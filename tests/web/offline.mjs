// The service worker: once the game has run, a second visit plays with the server gone, with the
// music that has played (the first touch starts it, and the worker keeps it as it passes); a new
// build (any file changed) replaces the cache, and the next visit runs it. The page is served
// under a path prefix, as a static server anywhere may put it.

import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import {
    assertNoProblems, newPage, openGame, run, tap, waitForGame, waitWhileGameMoves, withBrowser,
} from './support.mjs';

// Game time the service worker may take to keep the page; the wait fails early if the game stops.
const WORKER_SECONDS = 600;

const buildOf = (site) =>
    /const BUILD = '([0-9a-f]+)'/.exec(readFileSync(path.join(site, 'service-worker.js'), 'utf8'))[1];

async function waitForOffline(page) {
    await waitWhileGameMoves(page,
        () => document.documentElement.dataset.offline !== undefined &&
              navigator.serviceWorker.controller !== null,
        { gameSeconds: WORKER_SECONDS });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.offline), 'ready');
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

export default [
    {
        name: 'offline_second_visit',
        run: (context) => withBrowser(context, async ({ browser, server, url }) => {
            const page = await newPage(browser);
            await openGame(page, url);
            await waitForOffline(page);
            const names = await cacheNames(page);
            assert.equal(names.length, 1, JSON.stringify(names));
            assert.ok(names[0].endsWith(buildOf(context.site)), `${names[0]} is this build's cache`);
            const keptMusic = () => page.evaluate(async (name) => {
                const keys = await (await caches.open(name)).keys();
                return keys.map((key) => key.url).filter((address) => address.includes('/music/'));
            }, names[0]);
            assert.deepEqual(await keptMusic(), [], 'no music kept before it plays');

            await tap(page, { x: 180, y: 600 });
            await waitWhileGameMoves(page, async (name) => {
                const keys = await (await caches.open(name)).keys();
                return keys.some((key) => key.url.includes('/music/'));
            }, { gameSeconds: WORKER_SECONDS, args: [names[0]] });
            const [track] = await keptMusic();

            await server.close();
            page.problems.length = 0;
            await page.reload({ waitUntil: 'domcontentloaded' });
            await waitForGame(page);
            const music = await page.evaluate((address) => fetch(address).then((r) => r.ok), track);
            assert.ok(music, 'the music that played is kept for offline play as well');
            assertNoProblems(page);
        }, { prefix: '/some/where/matchsticks/' }),
    },
    {
        name: 'offline_new_build',
        run: (context) => {
            const site = path.join(context.scratch, 'site');
            cpSync(context.site, site, { recursive: true });
            return withBrowser(context, async ({ browser, url }) => {
                const page = await newPage(browser);
                await openGame(page, url);
                await waitForOffline(page);
                const first = buildOf(site);

                // A new build: another index.html, and the worker written for it.
                const index = path.join(site, 'index.html');
                writeFileSync(index, readFileSync(index, 'utf8').replace(
                    '<title>Matchsticks</title>', '<title>Matchsticks, the next build</title>'));
                run(process.env.CMAKE || 'cmake', [
                    `-DSITE=${site}`, `-DTEMPLATE=${path.join(context.source, 'web/service-worker.js.in')}`,
                    '-P', path.join(context.source, 'web/ServiceWorker.cmake'),
                ]);
                const second = buildOf(site);
                assert.notEqual(second, first, 'a changed file makes a new build');

                // This visit still runs the old build, finds the new one, which takes over.
                await page.reload({ waitUntil: 'domcontentloaded' });
                await waitForGame(page);
                await waitWhileGameMoves(page, async (build) => {
                    const names = await caches.keys();
                    return names.length === 1 && names[0].endsWith(build);
                }, { gameSeconds: WORKER_SECONDS, args: [second] });

                // The next visit runs the new build, from the new cache.
                await page.reload({ waitUntil: 'domcontentloaded' });
                await waitForGame(page);
                assert.equal(await page.title(), 'Matchsticks, the next build', 'the new index.html is shown');
                assertNoProblems(page);
            }, { directory: site });
        },
    },
];
