// Writes docs/web.png: the page in headless Chromium with the board of the
// dialog screenshots loaded and exported, at scale 2. Usage: node tests/web/web-screenshot.mjs
// (after make web).

import path from 'node:path';
import { launchBrowser, openPage, root, startServer, waitSettled } from './harness.mjs';

const { server, url } = await startServer();
const browser = await launchBrowser();
try {
  const ctx = await browser.newContext({ viewport: { width: 1540, height: 1060 }, deviceScaleFactor: 1 });
  const { page } = await openPage(browser, url, ctx);
  await page.setInputFiles('#upload', {
    name: 'DESKA.CUP', mimeType: 'application/octet-stream',
    buffer: (await import('node:fs')).readFileSync(path.join(root, 'tests/scenarios/dialog_docs_board.cup')),
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('DESKA.CUP is in'));
  // Loaded, all point markers on, and exported: the downloads beside the canvas.
  for (const key of ['Escape', 'n', 'Enter', 'p', 'p', 'Escape', 'e']) {
    await page.keyboard.press(key);
    await waitSettled(page);
  }
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.move(box.x + box.width * 0.55, box.y + box.height * 0.35);
  await waitSettled(page);
  await page.screenshot({ path: path.join(root, 'docs/web.png') });
} finally {
  await browser.close();
  server.close();
}
