// What a first visit downloads: every file of the page once (the service worker keeps what the
// page loaded instead of asking again), no music with the Sound switch off, and with it on the
// one track the first tap starts, once, kept for offline play; and the server's compressed
// copies, sent to a browser that asks for them and to no other.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import path from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import {
    assertNoProblems, newPage, openGame, tap, waitWhileGameMoves, withBrowser,
} from './support.mjs';

// Game time the service worker may take to keep the page; the wait fails early if the game stops.
const WORKER_SECONDS = 600;
import { startServer } from '../../web/serve.mjs';

// The files the service worker keeps, as the server's paths under `prefix`.
function keptFiles(site, prefix) {
    const worker = readFileSync(path.join(site, 'service-worker.js'), 'utf8');
    const list = /const FILES = \[([^\]]*(?:\][^\]]*)*?)\];/s.exec(worker)[1];
    return [...list.matchAll(/\['([^']+)', '[0-9a-f]+'\]/g)].map((m) => prefix + m[1]);
}

function get(url, headers) {
    return new Promise((resolve, reject) => {
        request(url, { headers }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
        }).on('error', reject).end();
    });
}

const VISITS = [
    { name: 'first_visit_every_file_once', openMusic: false },
    { name: 'first_visit_with_sound_fetches_one_track_once', openMusic: true },
];

export default [
    ...VISITS.map((visit) => ({
        name: visit.name,
        run: (context) => {
            const prefix = '/games/matchsticks/';
            const sent = new Map();
            const observe = ({ path: sentPath }) => sent.set(sentPath, (sent.get(sentPath) || 0) + 1);
            return withBrowser(context, async ({ browser, url }) => {
                const page = await newPage(browser, {
                    width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                });
                await page.evaluateOnNewDocument((setting) => localStorage.setItem(
                    'matchsticks.SettingConfig', setting), JSON.stringify({ openMusic: visit.openMusic, isFirstRun: false }));
                await openGame(page, url);
                // The first touch, while the worker may still be on its way: the music starts.
                await tap(page, { x: 8, y: 632 });
                await waitWhileGameMoves(page,
                    () => document.documentElement.dataset.offline === 'ready' &&
                          navigator.serviceWorker.controller !== null, { gameSeconds: WORKER_SECONDS });
                if (visit.openMusic) {
                    await waitWhileGameMoves(page, async () => {
                        for (const name of await caches.keys()) {
                            const keys = await (await caches.open(name)).keys();
                            if (keys.some((key) => key.url.includes('/music/'))) return true;
                        }
                        return false;
                    }, { gameSeconds: WORKER_SECONDS });
                }
                const counts = Object.fromEntries(sent);
                const twice = Object.entries(counts).filter(([, n]) => n > 1);
                assert.deepEqual(twice, [], `files sent more than once: ${JSON.stringify(counts)}`);
                const music = Object.keys(counts).filter((p) => p.includes('/music/'));
                assert.equal(music.length, visit.openMusic ? 1 : 0, `the music fetched: ${music}`);
                // The page is asked for as its folder; the worker keeps that as index.html.
                const missing = keptFiles(context.site, prefix).filter(
                    (file) => !counts[file] && !(file === prefix + 'index.html' && counts[prefix]));
                assert.deepEqual(missing, [], 'every file the worker keeps came from the server');
                assertNoProblems(page);
            }, { prefix, observe });
        },
    })),
    {
        name: 'compressed_copies',
        run: async (context) => {
            const server = await startServer({ directory: context.site });
            try {
                for (const [file, type] of [['matchsticks.wasm', 'application/wasm'],
                                            ['index.html', 'text/html; charset=utf-8']]) {
                    const plain = readFileSync(path.join(context.site, file));
                    const cases = [
                        { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
                        { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
                        { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip', decode: gunzipSync },
                        { accept: 'identity', encoding: undefined, decode: (b) => b },
                        { accept: undefined, encoding: undefined, decode: (b) => b },
                    ];
                    for (const c of cases) {
                        const got = await get(server.url + file, c.accept ? { 'Accept-Encoding': c.accept } : {});
                        const what = `${file} for Accept-Encoding ${c.accept}`;
                        assert.equal(got.headers['content-encoding'], c.encoding, what);
                        assert.equal(got.headers['content-type'], type, what);
                        assert.equal(got.headers.vary, 'Accept-Encoding', what);
                        assert.equal(Number(got.headers['content-length']), got.body.length, what);
                        assert.ok(c.decode(got.body).equals(plain), `${what}: the file itself`);
                        if (c.encoding) assert.ok(got.body.length < plain.length, `${what}: smaller`);
                    }
                }
            } finally {
                await server.close();
            }
        },
    },
];
