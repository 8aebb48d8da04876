// The static server's redirects to a directory's slash are relative to the request: an absolute
// path could begin with "//" (a request for "/.//icons"), which a browser follows to another
// host. No browser is needed; the requests are made as written.

import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import path from 'node:path';

import { startServer } from '../../web/serve.mjs';

function locationOf(port, target) {
    return new Promise((resolve, reject) => {
        const asked = request({ host: '127.0.0.1', port, path: target, method: 'GET' }, (answer) => {
            answer.resume();
            resolve({ status: answer.statusCode, location: answer.headers.location });
        });
        asked.on('error', reject);
        asked.end();
    });
}

export default [
    {
        name: 'serve_relative_redirects',
        run: async ({ scratch }) => {
            mkdirSync(path.join(scratch, 'icons'), { recursive: true });
            writeFileSync(path.join(scratch, 'index.html'), 'page');
            for (const prefix of ['/', '/games/matchsticks/']) {
                const server = await startServer({ directory: scratch, prefix });
                try {
                    const base = prefix === '/' ? '' : prefix.slice(0, -1);
                    for (const [target, expected] of [
                        [`${base}/.//icons`, './icons/'],
                        [`${base}/%2e//icons`, './icons/'],
                        [`${base}/icons?x=1`, './icons/?x=1'],
                    ]) {
                        const { status, location } = await locationOf(server.port, target);
                        assert.equal(status, 301, target);
                        assert.equal(location, expected, target);
                        assert.ok(!location.startsWith('//') && !location.includes(':'), location);
                    }
                    if (base) {
                        assert.equal((await locationOf(server.port, base)).location, './matchsticks/');
                    }
                } finally {
                    await server.close();
                }
            }
        },
    },
];
