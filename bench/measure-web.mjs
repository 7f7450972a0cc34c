// Figures of the web build measured in headless Chromium (make web-bench):
// the main-loop pass on the largest board, loaded from the page's storage,
// while the mouse moves over it; mouse move to screen; passes run while
// nothing happens; the module's size. Usage: node bench/measure-web.mjs
// (with CUPREX_WEB_DIR, CUPREX_MOVES as wanted).

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  launchBrowser, openPage, root, startServer, tempDir, waitSettled, webDir,
} from '../tests/web/harness.mjs';

const moves = Number(process.env.CUPREX_MOVES || 300);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
}

async function passFigures(page) {
  const [count, total, max, ...times] = await page.evaluate(() => window.cuprex.passStats());
  return { count, mean: count ? total / count : 0, median: median(times), max };
}

const describe = (f) =>
  `${f.count} passes, median ${f.median.toFixed(2)} ms, mean ${f.mean.toFixed(2)} ms, max ${f.max.toFixed(2)} ms`;

// Moves over the drawing area, each one waited for until the page settled.
async function movePaced(page, box) {
  await page.evaluate(() => window.cuprex.resetPassStats());
  for (let i = 0; i < moves; i++) {
    await page.mouse.move(box.x + 40 + (i % 560), box.y + 40 + ((i * 7) % 300));
    await waitSettled(page);
  }
  return passFigures(page);
}

// Moves sent as fast as the browser takes them.
async function moveFast(page, box) {
  await page.evaluate(() => {
    window.cuprex.resetPassStats();
    window.cuprex.pacing.samples.length = 0;
  });
  for (let i = 0; i < moves; i++) await page.mouse.move(box.x + 40 + (i % 560), box.y + 200);
  await waitSettled(page);
  const latency = await page.evaluate(() => window.cuprex.pacing.samples);
  return { passes: await passFigures(page), latency };
}

// Passes run over two seconds of nothing happening (counted in the page).
async function idlePasses(page) {
  const before = (await passFigures(page)).count;
  await page.waitForTimeout(2000);
  return (await passFigures(page)).count - before;
}

const { server, url } = await startServer();
const browser = await launchBrowser();
try {
  const dir = tempDir();
  execFileSync(path.join(root, 'bench/make-board'), ['65535', path.join(dir, 'BIG.CUP')]);
  const { page } = await openPage(browser, url);
  await page.setInputFiles('#upload', path.join(dir, 'BIG.CUP'));
  // The status line speaks once the database holds the file.
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('BIG.CUP is in'));
  // Load it from the storage as a person would after a reload.
  await page.reload();
  await waitSettled(page);
  const started = Date.now();
  for (const key of ['Escape', 'n', 'Enter']) {
    await page.keyboard.press(key);
    await waitSettled(page);
  }
  const loadMs = Date.now() - started;
  const board = await page.evaluate(() => window.cuprex.boardFile());
  if (board !== 'BIG.CUP') throw new Error(`the board did not load (the current one is ${board})`);
  const box = await page.locator('#screen').boundingBox();
  const paced = await movePaced(page, box);
  const fast = await moveFast(page, box);
  const idle = await idlePasses(page);
  const wasm = fs.readFileSync(path.join(webDir, 'cuprex.wasm'));
  const linked = path.join(webDir, 'cmake/cuprex-linked.wasm');
  console.log(`cuprex.wasm: ${wasm.length} B, ${zlib.gzipSync(wasm, { level: 9 }).length} B gzip -9` +
    (fs.existsSync(linked) ? `; before wasm-opt --asyncify: ${fs.statSync(linked).size} B` : ''));
  console.log(`load of the 65,535-point board from storage (Esc, N, Enter to settled): ${loadMs} ms`);
  console.log(`pass, mouse moving (${moves} moves, each waited for): ${describe(paced)}`);
  console.log(`pass, ${moves} moves as fast as they come: ${describe(fast.passes)}`);
  console.log(`mouse move to screen over ${fast.latency.length} frames: median ` +
    `${median(fast.latency).toFixed(1)} ms, max ${Math.max(0, ...fast.latency).toFixed(1)} ms`);
  console.log(`passes while nothing happened for 2 s: ${idle}`);
} finally {
  await browser.close();
  server.close();
}
