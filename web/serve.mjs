// A small static file server for the browser version: ./dev web serve [PORT].
//
//   node web/serve.mjs DIRECTORY [PORT] [--prefix /some/path/]
//
// Serves DIRECTORY on 127.0.0.1 only (the page is for this machine's browser; put a real web
// server in front of it to share it), under an optional path prefix, and prints the address.
// Port 0 takes a free port. Only GET and HEAD; nothing outside DIRECTORY is ever read, whatever
// the request's path says. The browser tests start it the same way (startServer).
//
// A file with a compressed copy beside it (FILE.br, FILE.gz, written by the build: see
// web/compress.mjs) is sent as that copy to a browser that accepts it, with Content-Encoding and
// Vary: Accept-Encoding; a copy older than its file is never sent.

import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.ogg': 'audio/ogg',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.css': 'text/css; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
};

// "/a/b/" for any spelling of a prefix ("a/b", "/a/b/", "" -> "/").
export function normalPrefix(prefix) {
    const parts = String(prefix || '').split('/').filter((part) => part.length > 0);
    return parts.length === 0 ? '/' : '/' + parts.join('/') + '/';
}

const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings a request's Accept-Encoding allows ("gzip, deflate, br;q=0.5"; q=0 refuses).
export function acceptedEncodings(header) {
    const accepted = new Set();
    for (const part of String(header || '').split(',')) {
        const [name, ...parameters] = part.trim().toLowerCase().split(';');
        const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
        if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name.trim());
    }
    return accepted;
}

// The compressed copy of `file` to send for `accepted`, or null: { encoding, file, size }.
async function compressedCopy(file, modified, accepted) {
    for (const [encoding, suffix] of ENCODINGS) {
        if (!accepted.has(encoding) && !accepted.has('*')) continue;
        try {
            const info = await stat(file + suffix);
            if (info.isFile() && info.mtimeMs >= modified) {
                return { encoding, file: file + suffix, size: info.size };
            }
        } catch {
            // no such copy
        }
    }
    return null;
}

async function hasCopies(file) {
    for (const [, suffix] of ENCODINGS) {
        try {
            await stat(file + suffix);
            return true;
        } catch {
            // none
        }
    }
    return false;
}

function send(response, status, text, headers = {}) {
    response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
    response.end(text + '\n');
}

// The file a request's path names inside `root`, or null. `root` is a real path.
async function fileFor(root, prefix, urlPath) {
    if (!urlPath.startsWith(prefix)) {
        return null;
    }
    let relative;
    try {
        relative = decodeURIComponent(urlPath.slice(prefix.length));
    } catch {
        return null;
    }
    if (relative.includes('\0')) {
        return null;
    }
    const wanted = path.resolve(root, '.' + path.sep + relative);
    let real;
    try {
        real = await realpath(wanted);
    } catch {
        return null;
    }
    if (real !== root && !real.startsWith(root + path.sep)) {
        return null;
    }
    const info = await stat(real);
    if (info.isDirectory()) {
        return { directory: true };
    }
    return info.isFile() ? { directory: false, file: real, size: info.size, modified: info.mtimeMs } : null;
}

// The same address with a slash at its end, as a reference relative to the request: an absolute
// path could start with "//" ("/.//icons"), which a browser takes for another host.
function withSlash(url) {
    const last = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
    return './' + last + '/' + url.search;
}

async function handle(root, prefix, request, response, observe) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        send(response, 405, 'only GET and HEAD', { Allow: 'GET, HEAD' });
        return;
    }
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname + '/' === prefix) {
        response.writeHead(301, { Location: withSlash(url) });
        response.end();
        return;
    }
    let found = await fileFor(root, prefix, url.pathname);
    if (found && found.directory) {
        if (!url.pathname.endsWith('/')) {
            response.writeHead(301, { Location: withSlash(url) });
            response.end();
            return;
        }
        found = await fileFor(root, prefix, url.pathname + 'index.html');
    }
    if (!found) {
        send(response, 404, 'not found');
        return;
    }
    const copy = await compressedCopy(found.file, found.modified,
                                      acceptedEncodings(request.headers['accept-encoding']));
    const headers = {
        'Content-Type': TYPES[path.extname(found.file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': copy ? copy.size : found.size,
        // Always asked again: a new build shows at once (offline play is the service worker's).
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
    };
    if (copy) {
        headers['Content-Encoding'] = copy.encoding;
    }
    if (copy || (await hasCopies(found.file))) {
        headers.Vary = 'Accept-Encoding';
    }
    if (observe) observe({ path: url.pathname, encoding: copy ? copy.encoding : null, bytes: headers['Content-Length'] });
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
        response.end();
        return;
    }
    const stream = createReadStream(copy ? copy.file : found.file);
    stream.on('error', () => response.destroy());
    stream.pipe(response);
}

// Starts serving `directory`; resolves to { url, port, close() } once it listens. `observe`, if
// given, is told of every file sent ({ path, encoding, bytes }).
export async function startServer({ directory, port = 0, prefix = '/', log = null, observe = null }) {
    const root = await realpath(directory);
    const base = normalPrefix(prefix);
    const server = createServer((request, response) => {
        handle(root, base, request, response, observe).catch((error) => {
            if (!response.headersSent) {
                send(response, 500, 'cannot read the file');
            } else {
                response.destroy();
            }
            if (log) log(`serve: ${request.url}: ${error.message}`);
        });
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            server.off('error', reject);
            resolve();
        });
    });
    const actual = server.address().port;
    return {
        port: actual,
        url: `http://127.0.0.1:${actual}${base}`,
        close: () =>
            new Promise((resolve) => {
                server.close(() => resolve());
                server.closeAllConnections?.();
            }),
    };
}

function usage(message) {
    if (message) console.error(`serve: ${message}`);
    console.error('usage: node web/serve.mjs DIRECTORY [PORT] [--prefix /path/]');
    process.exit(2);
}

async function main(args) {
    let directory = null;
    let port = null;
    let prefix = '/';
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--prefix') {
            if (i + 1 >= args.length) usage('--prefix needs a path');
            prefix = args[++i];
        } else if (directory === null) {
            directory = args[i];
        } else if (port === null) {
            if (!/^\d{1,5}$/.test(args[i]) || Number(args[i]) > 65535) {
                usage(`"${args[i]}" is not a port number (0 to 65535)`);
            }
            port = Number(args[i]);
        } else {
            usage(`unexpected "${args[i]}"`);
        }
    }
    if (directory === null) usage('which directory?');
    try {
        if (!(await stat(directory)).isDirectory()) usage(`${directory} is not a directory`);
    } catch {
        usage(`there is no ${directory}`);
    }
    let served;
    try {
        served = await startServer({ directory, port: port ?? 8000, prefix, log: console.error });
    } catch (error) {
        const why = error.code === 'EADDRINUSE' ? `port ${port ?? 8000} is in use` : error.message;
        console.error(`serve: cannot listen on 127.0.0.1: ${why}`);
        process.exit(1);
    }
    console.log(`Serving ${directory} at ${served.url} (Ctrl+C stops)`);
    const stop = () => served.close().then(() => process.exit(0));
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    main(process.argv.slice(2));
}
