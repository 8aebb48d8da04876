// Runs the browser version's tests, one after another, each in a fresh Chromium.
//
//   node tests/web/run.mjs --site build/web --desktop build/dev/bin/matchsticks [NAME...]
//
// NAME picks tests by a part of their names. Exit status 0 when all passed, 1 otherwise.

import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { findChromium } from './support.mjs';
import autoplay from './autoplay.mjs';
import blockedStorage from './blocked-storage.mjs';
import firstVisit from './first-visit.mjs';
import hiddenPage from './hidden-page.mjs';
import installable from './installable.mjs';
import layout from './layout.mjs';
import levelList from './level-list.mjs';
import missingFeatures from './missing-features.mjs';
import mousePlay from './mouse-play.mjs';
import offline from './offline.mjs';
import screenshot from './screenshot.mjs';
import serveRedirects from './serve-redirects.mjs';
import settings from './settings.mjs';
import sound from './sound.mjs';
import touchForgives from './touch-forgives.mjs';
import touchPlay from './touch-play.mjs';
import viewport from './viewport.mjs';

const TESTS = [
    touchPlay, touchForgives, mousePlay, autoplay, screenshot, settings, hiddenPage, viewport,
    layout, blockedStorage, offline, installable, missingFeatures, levelList, sound, firstVisit,
    serveRedirects,
].flat();

function options(args) {
    const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
    const chosen = { site: null, desktop: null, source, names: [] };
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--site' || args[i] === '--desktop') {
            if (i + 1 >= args.length) throw new Error(`${args[i]} needs a path`);
            chosen[args[i].slice(2)] = path.resolve(args[++i]);
        } else {
            chosen.names.push(args[i]);
        }
    }
    if (!chosen.site) throw new Error('--site DIRECTORY (the built page, build/web) is needed');
    return chosen;
}

async function main() {
    const chosen = options(process.argv.slice(2));
    const context = { ...chosen, chromium: findChromium() };
    const picked = TESTS.filter(
        (test) => chosen.names.length === 0 || chosen.names.some((n) => test.name.includes(n)));
    if (picked.length === 0) {
        console.error(`web tests: none is named like ${chosen.names.join(', ')}`);
        process.exit(1);
    }
    let failed = 0;
    for (const test of picked) {
        const scratch = mkdtempSync(path.join(os.tmpdir(), 'matchsticks-web-test-'));
        const began = Date.now();
        try {
            await test.run({ ...context, scratch });
            console.log(`ok      web.${test.name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
        } catch (error) {
            ++failed;
            console.log(`FAILED  web.${test.name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
            console.log(`        ${String(error && error.stack ? error.stack : error).replace(/\n/g, '\n        ')}`);
        } finally {
            rmSync(scratch, { recursive: true, force: true });
        }
    }
    console.log(`web tests: ${picked.length - failed} of ${picked.length} passed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
    console.error(`web tests: ${error.message}`);
    process.exit(2);
});
