// What every browser test uses: the installed Chromium through puppeteer-core, the page served
// by web/serve.mjs under a path prefix, and waits on the page's own data- attributes and its
// probe (window.matchsticksProbe) instead of sleeps. They must pass on a loaded machine, where
// a software-rendered frame can take a while: a wait on the game is bounded in game time, and
// gives up on the clock only when the game has stopped moving on (STALL); a page load, which
// has no game time yet, has one generous limit (LONG).

import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { startServer } from '../../web/serve.mjs';

export const LONG = 120_000;  // ms: loading a page
export const SHORT = 30_000;  // ms: one step of the browser's own (a page hidden or shown)
export const STALL = 60_000;  // ms in which the game's time must move on while a test waits
export const GAME_STEP = 30;  // s of game time: one step of play

// Chromium as the setting CHROMIUM names it, or the first on PATH.
export function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
            const candidate = path.join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    throw new Error('no Chromium on PATH (set CHROMIUM to its path)');
}

function chromiumArgs() {
    const args = [
        '--headless=new',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--no-first-run',
        '--no-default-browser-check',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        '--disable-features=Translate,MediaRouter',
        '--autoplay-policy=no-user-gesture-required',
    ];
    // Chromium will not start as root with its sandbox; users are not root, and keep it.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return args;
}

// A fresh browser with an empty profile of its own (storage, service workers), the page served
// under a path prefix; `use` gets { browser, server, url }. Everything is closed afterwards.
// `observe` hears of every file the server sends (web/serve.mjs).
export async function withBrowser(context, use, { directory = context.site, prefix, observe = null } = {}) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'matchsticks-browser-'));
    const server = await startServer({ directory, prefix: prefix ?? '/games/matchsticks/', observe });
    let browser = null;
    try {
        browser = await puppeteer.launch({
            executablePath: context.chromium,
            headless: true,
            userDataDir: profile,
            args: chromiumArgs(),
            protocolTimeout: LONG,
            timeout: LONG,
        });
        return await use({ browser, server, url: server.url });
    } finally {
        if (browser) await browser.close().catch(() => {});
        await server.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

// A page that records its console errors and uncaught exceptions in `page.problems`.
export async function newPage(browser, viewport = { width: 360, height: 640, deviceScaleFactor: 3 }) {
    const page = await browser.newPage();
    page.setDefaultTimeout(LONG);
    page.problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => page.problems.push(`exception: ${error.message}`));
    page.on('requestfailed', (request) => {
        page.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
    });
    await page.setViewport(viewport);
    return page;
}

// Opens the game (`query` such as "?autoplay=fast") and waits for its first drawn frame.
export async function openGame(page, url, query = '') {
    await page.goto(url + query, { waitUntil: 'domcontentloaded' });
    await waitForGame(page);
}

export async function waitForGame(page) {
    await page.waitForFunction(
        () => ['running', 'failed'].includes(document.documentElement.dataset.game),
        { timeout: LONG });
    const state = await page.evaluate(() => document.documentElement.dataset.game);
    if (state !== 'running') {
        const why = await page.evaluate(() => document.getElementById('message')?.textContent);
        throw new Error(`the game did not start: ${why}`);
    }
}

// Waits until `done(...args)`, run in the page, is true, and returns its handle. It fails when `gameSeconds` of game
// time pass without that, or when the game's time (or, before the game runs, its frame count)
// stands still for `stall` ms: a slow machine only makes it wait longer, a stuck page fails.
export async function waitWhileGameMoves(page, done, {
    args = [], gameSeconds = GAME_STEP, stall = STALL, what = 'the wait',
} = {}) {
    const progress = () => page.evaluate(() => {
        const state = window.matchsticksProbe?.state();
        return state ? { time: state.time, frames: state.frames } : null;
    });
    const start = await progress();
    let last = JSON.stringify(start);
    let movedAt = Date.now();
    for (;;) {
        try {
            return await page.waitForFunction(done, { timeout: 2_000, polling: 'raf' }, ...args);
        } catch (error) {
            if (error?.name !== 'TimeoutError') throw error;
        }
        const now = await progress();
        if (start && now && now.time - start.time > gameSeconds) {
            throw new Error(`${what}: not within ${gameSeconds} s of game time`);
        }
        if (JSON.stringify(now) !== last) {
            last = JSON.stringify(now);
            movedAt = Date.now();
        } else if (Date.now() - movedAt >= stall) {
            throw new Error(`${what}: the game did not move on for ${stall / 1000} s ` +
                            `(at ${last})`);
        }
    }
}

// The probe's view of a node (CSS pixels of the page), or null.
export function node(page, nodePath) {
    return page.evaluate((p) => window.matchsticksProbe.node(p), nodePath);
}

export function gameState(page) {
    return page.evaluate(() => window.matchsticksProbe.state());
}

// Waits until the node is shown (or, with shown = false, is not).
export async function waitForNode(page, nodePath, { shown = true, gameSeconds = GAME_STEP } = {}) {
    try {
        await waitWhileGameMoves(page, (p, want) => {
            const found = window.matchsticksProbe.node(p);
            return (found !== null && found.shown) === want;
        }, { args: [nodePath, shown], gameSeconds });
    } catch (error) {
        throw new Error(`${nodePath} was ${shown ? 'not shown' : 'still shown'} ` +
                        `(${error.message}): ${JSON.stringify(await node(page, nodePath))}`);
    }
}

// Waits until the node is shown (or only there, with shown = false: an empty place for a
// match) and has stopped moving (views fade and slide in).
export async function settledNode(page, nodePath, { shown = true } = {}) {
    if (shown) {
        await waitForNode(page, nodePath);
    } else {
        await waitWhileGameMoves(page, (p) => window.matchsticksProbe.node(p) !== null,
                                 { args: [nodePath], what: `${nodePath} to be there` });
    }
    let last = null;
    for (let i = 0; i < 600; ++i) {
        const now = await node(page, nodePath);
        if (last && JSON.stringify(now) === JSON.stringify(last)) return now;
        last = now;
        await nextFrames(page, 3);
    }
    throw new Error(`${nodePath} kept moving`);
}

// Waits until the node has settled and takes a press at its centre: a view's buttons do only
// once it has finished opening (until then the view manager's block lies over them).
export async function pressableNode(page, nodePath) {
    const box = await settledNode(page, nodePath);
    const name = nodePath.split('/').pop().replace(/\[\d+\]$/, '');
    await waitWhileGameMoves(page, (p, n) => {
        const found = window.matchsticksProbe.node(p);
        if (found === null || !found.shown) return false;
        const hit = window.matchsticksProbe.hit(found.x + found.width / 2, found.y + found.height / 2);
        return hit !== null && (hit.name === n || hit.parentName === n);
    }, { args: [nodePath, name], what: `${nodePath} to take a press` });
    return box;
}

// Lets `count` page frames pass (each with at least one game frame).
export async function nextFrames(page, count = 1) {
    const start = (await gameState(page)).frames;
    await waitWhileGameMoves(page, (s, n) => window.matchsticksProbe.state().frames >= s + n,
                             { args: [start, count], what: `${count} frames` });
}

export function centre(box) {
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A drag in steps, each after a frame, so the game sees every move as a player's would.
async function dragPath(page, from, to, steps, move) {
    for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await move({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
        await nextFrames(page, 1);
    }
}

// One finger, through CDP touch events (Chromium turns them into Pointer Events).
export async function touchDrag(page, from, to, steps = 12) {
    const cdp = await page.createCDPSession();
    const touch = (type, at) => cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4 }],
    });
    await touch('touchStart', from);
    await nextFrames(page, 2);
    await dragPath(page, from, to, steps, (at) => touch('touchMove', at));
    await nextFrames(page, 2);
    await touch('touchEnd', to);
    await nextFrames(page, 2);
    await cdp.detach();
}

export async function tap(page, at) {
    const cdp = await page.createCDPSession();
    await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4 }],
    });
    await nextFrames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await nextFrames(page, 2);
    await cdp.detach();
}

export async function mouseDrag(page, from, to, steps = 12) {
    await page.mouse.move(from.x, from.y);
    await nextFrames(page, 1);
    await page.mouse.down();
    await nextFrames(page, 2);
    await dragPath(page, from, to, steps, (at) => page.mouse.move(at.x, at.y));
    await nextFrames(page, 2);
    await page.mouse.up();
    await nextFrames(page, 2);
}

export async function click(page, at) {
    await page.mouse.move(at.x, at.y);
    await nextFrames(page, 1);
    await page.mouse.down();
    await nextFrames(page, 2);
    await page.mouse.up();
    await nextFrames(page, 2);
}

// Presses a button until `gone` is no longer shown: a view takes no input until it has fully
// opened, which its place alone does not tell.
async function pressUntilGone(page, press, button, gone) {
    for (let attempt = 0; attempt < 5; ++attempt) {
        await press(page, centre(await settledNode(page, button)));
        // Closing takes a fraction of a second of game time; after two, press again.
        const closed = await waitWhileGameMoves(page, (p, until) => {
            const found = window.matchsticksProbe.node(p);
            if (found === null || !found.shown) return 'closed';
            return window.matchsticksProbe.state().time >= until ? 'open' : false;
        }, { args: [gone, (await gameState(page)).time + 2], what: `${gone} to close` });
        if ((await closed.jsonValue()) === 'closed') return;
    }
    await waitForNode(page, gone, { shown: false });
}

// The first run's welcome view is closed by the help button; then the help view by its own.
// Leaves the play screen of the first equation, ready for input. `press` is tap or click.
export async function reachPlayScreen(page, press) {
    await settledNode(page, 'FirstRunView/Panel');
    await pressUntilGone(page, press, 'TopView/Help', 'FirstRunView/Panel');
    await pressUntilGone(page, press, 'HelpView/Panel/Close', 'HelpView/Panel');
}

export function assertNoProblems(page) {
    if (page.problems.length > 0) {
        throw new Error(`the page reported problems:\n  ${page.problems.join('\n  ')}`);
    }
}

// Runs a program to its end; its output, or an error with it.
export function run(program, args, options = {}) {
    return execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], ...options });
}

// The move of the first `drag` line of docs/screenshots/NAME.script, as [from, to] node paths:
// the scripts there are kept in step with the shipped levels ("success" solves the first
// equation, "game-over" spends its step on the delete area).
export function scriptedDrag(name) {
    const file = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs/screenshots',
                              name + '.script');
    for (const line of readFileSync(file, 'utf8').split('\n')) {
        const words = line.replace(/#.*/, '').trim().split(/\s+/);
        if (words[0] === 'drag' && words.length >= 3) return [words[1], words[2]];
    }
    throw new Error(`${file} has no drag line`);
}
