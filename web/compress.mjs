// Writes the compressed copies a server sends in place of each file of the site, where they
// gain: FILE.br (brotli, best) and FILE.gz (gzip -9) beside FILE.
//
//   node web/compress.mjs DIRECTORY
//
// Run by the build after the service worker is written. A copy is kept only when it is at most
// nine tenths of the file (pictures and music, compressed already, stay plain), and written
// again only when the file is newer than it.

import { readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const GAIN = 0.9;

const ENCODINGS = [
    ['.br', (bytes) => brotliCompressSync(bytes, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
            [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
    })],
    ['.gz', (bytes) => gzipSync(bytes, { level: 9 })],
];

function filesUnder(directory) {
    return readdirSync(directory, { withFileTypes: true }).flatMap((entry) => {
        const full = path.join(directory, entry.name);
        if (entry.isDirectory()) return filesUnder(full);
        return entry.isFile() && !/\.(br|gz)$/.test(entry.name) ? [full] : [];
    });
}

const modified = (file) => {
    try {
        return statSync(file).mtimeMs;
    } catch {
        return -1;
    }
};

function main(directory) {
    if (!directory) {
        console.error('usage: node web/compress.mjs DIRECTORY');
        process.exit(2);
    }
    let written = 0;
    for (const file of filesUnder(directory)) {
        const source = modified(file);
        let bytes = null;
        for (const [suffix, compress] of ENCODINGS) {
            const copy = file + suffix;
            if (modified(copy) >= source) continue;
            bytes ??= readFileSync(file);
            const packed = compress(bytes);
            if (packed.length <= GAIN * bytes.length) {
                writeFileSync(copy, packed);
                ++written;
            } else {
                rmSync(copy, { force: true });
            }
        }
    }
    console.log(`compress: ${written} compressed cop${written === 1 ? 'y' : 'ies'} written in ${directory}`);
}

main(process.argv[2]);
