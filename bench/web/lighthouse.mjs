// Lighthouse's own scores for the page, as a phone visitor gets it: mobile, simulated throttling,
// the page served by web/serve.mjs (compressed), in the installed Chromium.
//
//   ./dev web lighthouse [--site build/web] [--runs N] [--json FILE]
//
// Prints the four category scores and every audit that did not pass. With --runs N, each score
// is the median of N runs (Lighthouse's simulated figures vary a little from run to run).

import { accessSync, constants, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { startServer } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

function options(args) {
    const chosen = { site: path.resolve(here, '../../build/web'), runs: 1, json: null };
    for (let i = 0; i < args.length; ++i) {
        const value = () => {
            if (i + 1 >= args.length) throw new Error(`${args[i]} needs a value`);
            return args[++i];
        };
        if (args[i] === '--site') chosen.site = path.resolve(value());
        else if (args[i] === '--runs') chosen.runs = Math.max(1, Math.min(20, Number(value()) || 1));
        else if (args[i] === '--json') chosen.json = path.resolve(value());
        else throw new Error(`unexpected "${args[i]}"`);
    }
    return chosen;
}

// Chromium as CHROME_PATH names it, or the first on PATH.
function findChromium() {
    if (process.env.CHROME_PATH) return process.env.CHROME_PATH;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
            try {
                accessSync(path.join(dir, name), constants.X_OK);
                return path.join(dir, name);
            } catch {
                // not here
            }
        }
    }
    throw new Error('no Chromium on PATH (set CHROME_PATH to its path)');
}

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function runOnce(url, chromium) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'matchsticks-lighthouse-'));
    const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                   '--no-first-run', '--disable-background-networking', '--disable-component-update'];
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    const chrome = await chromeLauncher.launch({ chromePath: chromium, chromeFlags: flags, userDataDir: profile });
    try {
        const result = await lighthouse(url, {
            port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES,
        }, {
            extends: 'lighthouse:default',
            settings: { formFactor: 'mobile', throttlingMethod: 'simulate' },
        });
        return result.lhr;
    } finally {
        await chrome.kill();
        rmSync(profile, { recursive: true, force: true });
    }
}

function failing(lhr) {
    const rows = [];
    for (const id of CATEGORIES) {
        for (const ref of lhr.categories[id].auditRefs) {
            const audit = lhr.audits[ref.id];
            if (!['binary', 'numeric', 'metricSavings'].includes(audit.scoreDisplayMode)) continue;
            if (audit.score === null || audit.score >= 0.9) continue;
            rows.push(`  ${id}: ${ref.id} (${audit.score.toFixed(2)}): ${audit.title}` +
                      (audit.displayValue ? ` — ${audit.displayValue}` : ''));
        }
    }
    return rows;
}

// The long tasks of a run as Lighthouse saw them (simulated: the observed time slowed down as a
// phone would run it): "duration ms at start ms (file)", in the order they came.
function longTasks(lhr) {
    const items = lhr.audits['long-tasks']?.details?.items ?? [];
    if (items.length === 0) return 'none';
    return items.slice().sort((a, b) => a.startTime - b.startTime).map((task) => {
        const file = typeof task.url === 'string' ? task.url.split('/').pop() || 'the page' : String(task.url);
        return `${Math.round(task.duration)} ms at ${Math.round(task.startTime)} (${file})`;
    }).join(', ');
}

async function main() {
    const chosen = options(process.argv.slice(2));
    const chromium = findChromium();
    const server = await startServer({ directory: chosen.site });
    try {
        const reports = [];
        for (let i = 0; i < chosen.runs; ++i) reports.push(await runOnce(server.url, chromium));
        const scores = Object.fromEntries(CATEGORIES.map((id) => [
            id, median(reports.map((lhr) => Math.round(100 * lhr.categories[id].score)))]));
        console.log(`lighthouse (mobile, simulated throttling, ${chosen.runs} run${chosen.runs > 1 ? 's' : ''}, ` +
                    `Lighthouse ${reports[0].lighthouseVersion}):`);
        console.log('  ' + CATEGORIES.map((id) => `${reports[0].categories[id].title} ${scores[id]}`).join(', '));
        // Each run on its own line: how far the median hides a poor run, and what blocked it.
        if (chosen.runs > 1 || process.env.LIGHTHOUSE_TASKS) {
            reports.forEach((lhr, index) => {
                console.log(`  run ${index + 1}: ` + CATEGORIES.map((id) => Math.round(100 * lhr.categories[id].score)).join(' ') +
                            `, blocking ${lhr.audits['total-blocking-time'].displayValue}` +
                            `, largest input delay ${lhr.audits['max-potential-fid'].displayValue}`);
                console.log('    long tasks: ' + longTasks(lhr));
            });
        }
        const last = reports[reports.length - 1];
        for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                          'speed-index', 'cumulative-layout-shift', 'interactive']) {
            console.log(`  ${last.audits[id].title}: ${last.audits[id].displayValue}`);
        }
        const rows = failing(last);
        console.log(rows.length === 0 ? 'every audit passed' : 'audits that did not pass:\n' + rows.join('\n'));
        if (chosen.json) writeFileSync(chosen.json, JSON.stringify(last, null, 1));
    } finally {
        await server.close();
    }
}

main().catch((error) => {
    console.error(`lighthouse: ${error.stack || error}`);
    process.exit(1);
});
