// What the web tests share: a static server for build-web/, headless
// Chromium through playwright-core, the replay driver run natively for the
// reference shots, and a player that gives a replay script to the page as
// real key and mouse events.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const webDir = path.resolve(process.env.CUPREX_WEB_DIR || path.join(root, 'build-web'));
export const replayBin = path.resolve(process.env.CUPREX_REPLAY || path.join(root, 'build/cuprex-replay'));
// Long enough for a machine busy with other work; the tests poll, never sleep.
export const TIMEOUT_MS = 60000;

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

// A static server of build-web/; with delayMs, every file but the HTML page
// comes that much later, as over a slow network.
export function startServer({ delayMs = 0 } = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(webDir, name);
    if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    setTimeout(() => {
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      fs.createReadStream(file).pipe(response);
    }, name.endsWith('.html') ? 0 : delayMs);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

export async function launchBrowser() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox refuses to start as root (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, timeout: TIMEOUT_MS });
}

// The static server and the browser a test file shares: started before its
// tests, closed after them. The returned object holds url and browser.
export function serveAndBrowse() {
  const shared = {};
  before(async () => {
    Object.assign(shared, await startServer());
    shared.browser = await launchBrowser();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) shared.server.close();
  });
  return shared;
}

// A context of its own (fresh storage) at scale 1, so that one screen pixel
// is one CSS pixel; extra adds options.
export function newContext(browser, extra = {}) {
  return browser.newContext({ viewport: { width: 900, height: 760 }, deviceScaleFactor: 1, ...extra });
}

// A page of its own with the program started, in the context given or in a
// new one.
export async function openPage(browser, url, context) {
  const ctx = context || (await newContext(browser));
  const page = await ctx.newPage();
  page.setDefaultTimeout(TIMEOUT_MS);
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(url);
  await waitSettled(page);
  return { ctx, page, problems };
}

// Settled: every event sent has reached the page (Chromium hands moves to
// the page at the start of a frame, so one frame is let pass first) and the
// program waits for input with the screen drawn.
export async function waitSettled(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  await page.waitForFunction(() => window.cuprex && (window.cuprex.settled() || window.cuprex.state.status !== 'running'),
    null, { timeout: TIMEOUT_MS, polling: 20 });
}

// Copies the files (name -> bytes or latin1 text) into the page's board
// directory through its "open a file" control.
export async function uploadFixtures(page, files) {
  const names = Object.keys(files);
  if (names.length === 0) return;
  await page.setInputFiles('#upload', names.map((name) => ({
    name, mimeType: 'application/octet-stream', buffer: Buffer.from(files[name], 'latin1'),
  })));
  await page.waitForFunction((wanted) => wanted.every((n) => window.cuprex.storage.get(n)), names);
}

export async function waitEnded(page) {
  await page.waitForFunction(() => window.cuprex && window.cuprex.state.status === 'ended', null,
    { timeout: TIMEOUT_MS, polling: 50 });
}

// The canvas as RGB bytes, 640 x 480, row by row.
export async function canvasRgb(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < rgba.length; i += 4) binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
}

// The RGB bytes of a binary PPM (P6) written by the replay driver.
export function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.subarray(0, 20).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header || header[1] !== '640' || header[2] !== '480') throw new Error(`${file}: not a 640x480 P6 file`);
  return bytes.subarray(header[0].length);
}

// Where two RGB screens differ: the count and the first pixel.
export function compareScreens(actual, expected) {
  let count = 0;
  let first = null;
  for (let i = 0; i < 640 * 480; i++) {
    if (actual[i * 3] !== expected[i * 3] || actual[i * 3 + 1] !== expected[i * 3 + 1] ||
        actual[i * 3 + 2] !== expected[i * 3 + 2]) {
      if (first === null) first = { x: i % 640, y: Math.floor(i / 640) };
      count++;
    }
  }
  return { count, first };
}

export function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'cuprex-web-'));
}

// Runs the replay driver on the script in dir (with its `shot` lines turned
// into .ppm files), args after the script's `-` and env added to the
// environment; its standard output. The recovery copies of what the script
// leaves unsaved stay in dir, not in the user's state directory.
export function runReplay(script, dir, args = [], env = {}) {
  return execFileSync(replayBin, ['-', ...args], {
    cwd: dir, input: script, encoding: 'utf8', timeout: 120000, stdio: ['pipe', 'pipe', 'pipe'],
    env: { ...process.env, ...env, XDG_STATE_HOME: path.join(dir, '.state') },
  });
}

// ---- Playing a replay script in the page ------------------------------

const KEY_NAMES = {
  Space: ' ', Esc: 'Escape', Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Insert: 'Insert', Delete: 'Delete',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', PrintScreen: 'PrintScreen',
  'Shift+Tab': 'Shift+Tab',
};

// The key Playwright presses for a replay key name.
export function domKey(name) {
  if (KEY_NAMES[name]) return KEY_NAMES[name];
  if (/^F([1-9]|10)$/.test(name)) return name;
  const chord = name.match(/^(Alt|Ctrl)\+([A-Za-z])$/);
  if (chord) return `${chord[1] === 'Ctrl' ? 'Control' : 'Alt'}+Key${chord[2].toUpperCase()}`;
  if (name.length === 1) return name;
  throw new Error(`no DOM key for the replay key ${name}`);
}

async function canvasOrigin(page) {
  const box = await page.locator('#screen').boundingBox();
  if (Math.round(box.width) !== 640) throw new Error(`the canvas is ${box.width} wide, not at scale 1`);
  return box;
}

const ended = (page) => page.evaluate(() => window.cuprex.state.status !== 'running');

// Plays the script's lines as page events; at each `pass` waits until the
// program has taken everything and settled, at each `shot NAME` hands the
// canvas to onShot(NAME, rgb). Lines after the program's end are not played,
// as the driver does not read them.
export async function playScript(page, script, onShot) {
  const box = await canvasOrigin(page);
  for (const raw of script.split('\n')) {
    const line = raw.trim();
    if (await ended(page)) return;
    if (line === '' || line.startsWith('#')) continue;
    const [command, ...words] = line.split(/\s+/);
    if (command === 'move') {
      await page.mouse.move(box.x + Number(words[0]) + 0.5, box.y + Number(words[1]) + 0.5);
    } else if (command === 'press' || command === 'release') {
      await page.mouse[command === 'press' ? 'down' : 'up']({ button: words[0] });
    } else if (command === 'wheel') {
      // One notch of a mouse wheel, as Chromium reports it: 100 pixels.
      await page.mouse.wheel(0, words[0] === 'up' ? -100 : 100);
    } else if (command === 'key') {
      await page.keyboard.press(domKey(words[0]));
    } else if (command === 'type') {
      await page.keyboard.type(raw.slice(raw.indexOf('type ') + 5));
    } else if (command === 'pass') {
      await waitSettled(page);
    } else if (command === 'shot') {
      await waitSettled(page);
      await onShot(words.join(' '), await canvasRgb(page));
    } else {
      throw new Error(`the page cannot play '${line}'`);
    }
  }
  await waitSettled(page);
}

// The members of a zip, name -> text, as Python's zipfile reads them; the
// creation dates taken out (the page and the driver export at different
// moments).
export function zipMembers(bytes) {
  const file = path.join(tempDir(), 'order.zip');
  fs.writeFileSync(file, bytes);
  const listing = execFileSync('python3', ['-c',
    'import json, sys, zipfile\n' +
    'z = zipfile.ZipFile(sys.argv[1])\n' +
    'print(json.dumps({n: z.read(n).decode("latin-1") for n in z.namelist()}))', file]);
  const members = JSON.parse(listing);
  for (const name of Object.keys(members)) {
    members[name] = members[name].replace(/CreationDate[^\n]*/g, 'CreationDate');
  }
  return members;
}
