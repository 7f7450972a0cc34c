// The page around the program in headless Chromium: what it does beyond the
// program's own screens. Exports and screenshots download as the replay
// driver writes them; the tab's title follows the board; leaving with
// unsaved boards asks first; a plain headless screenshot shows the editor;
// the page starts again without a network; a dropped board opens; the board
// directory shows only what the storage holds, without leftover temporaries.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';
import {
  canvasRgb, compareScreens, newContext, openPage, playScript, readPpm, root, runReplay,
  serveAndBrowse, startServer, tempDir, uploadFixtures, waitEnded, waitSettled, zipMembers,
} from './harness.mjs';

const drawOne = 'move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\n';
const save = 'key Esc\npass\nkey u\npass\n';
const quit = 'key Alt+X\npass\n';
const boardFixture = fs.readFileSync(path.join(root, 'tests/scenarios/dialog_docs_board.cup'));

const web = serveAndBrowse();

// The replay driver's screen after the script, as RGB (the script's shots
// are settled ones: four passes more at the end).
// `then` ends the program from where the script leaves it.
function replayScreen(script, files = {}, args = [], then = quit) {
  const dir = tempDir();
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const stdout = runReplay(`${script}pass 4\nshot end.ppm\n${then}`, dir, args);
  return { rgb: readPpm(path.join(dir, 'end.ppm')), stdout };
}

function assertSameScreen(actual, expected, what) {
  const { count, first } = compareScreens(actual, expected);
  assert.equal(count, 0, `${what}: ${count} pixels differ, the first at ${JSON.stringify(first)}`);
}

// Two PNG files decoded by the browser: their sizes and how many pixels differ.
async function comparePngs(page, a, b) {
  return page.evaluate(async ([first, second]) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
    const [x, y] = [await decode(first), await decode(second)];
    let differ = 0;
    if (x.data.length === y.data.length) for (let i = 0; i < x.data.length; i++) if (x.data[i] !== y.data[i]) differ++;
    return { sizes: [`${x.width}x${x.height}`, `${y.width}x${y.height}`], differ };
  }, [a.toString('base64'), b.toString('base64')]);
}

test('every file that an export and Print Screen write downloads as the replay driver writes it', async () => {
  const script = `${drawOne}${save}key Esc\npass\nkey e\npass\nkey PrintScreen\npass\n`;
  const dir = tempDir();
  runReplay(`${script}${quit}`, dir);
  const expected = fs.readdirSync(dir).filter((name) => !name.startsWith('.') && !/\.cup$/i.test(name)).sort();
  assert.ok(expected.length >= 6, `the driver wrote ${expected}`);
  const ctx = await newContext(web.browser, { acceptDownloads: true });
  try {
    const { page, problems } = await openPage(web.browser, web.url, ctx);
    await playScript(page, script, () => {});
    await page.waitForFunction((count) => document.querySelectorAll('#files button').length === count, expected.length);
    const offered = await page.locator('#files button').allTextContents();
    assert.deepEqual([...offered].sort(), expected);
    for (const name of expected) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#files button', { hasText: name }).click()]);
      assert.equal(download.suggestedFilename(), name);
      const got = fs.readFileSync(await download.path());
      const want = fs.readFileSync(path.join(dir, name));
      if (name.endsWith('.png')) {
        // The page writes PNG with its own encoder: the same pixels, maybe other bytes.
        const { sizes, differ } = await comparePngs(page, got, want);
        assert.equal(sizes[0], sizes[1], `${name}: size`);
        assert.equal(differ, 0, `${name}: ${differ} values differ`);
      } else if (name.endsWith('.zip')) {
        // The page packs the fab order with its own deflate: the same members.
        assert.deepEqual(zipMembers(got), zipMembers(want), name);
      } else {
        assert.equal(got.toString('latin1'), want.toString('latin1'), name);
      }
    }
    assert.deepEqual(problems, []);
  } finally {
    await ctx.close();
  }
});

test('the tab is titled after the current board, with " *" while it has unsaved changes; the key help stands beside the canvas', async () => {
  const ctx = await newContext(web.browser);
  try {
    const { page } = await openPage(web.browser, web.url, ctx);
    assert.equal(await page.title(), 'cuprex \u2013 NOVY.CUP');
    await playScript(page, drawOne, () => {});
    assert.equal(await page.title(), 'cuprex \u2013 NOVY.CUP *');
    await playScript(page, save, () => {});
    assert.equal(await page.title(), 'cuprex \u2013 NOVY.CUP');
    await playScript(page, 'key Ctrl+Z\npass\n', () => {});
    assert.equal(await page.title(), 'cuprex \u2013 NOVY.CUP *');

    const canvas = await page.locator('#screen').boundingBox();
    const help = await page.locator('#keys').boundingBox();
    assert.ok(help && help.x >= canvas.x + canvas.width, `the key help at ${JSON.stringify(help)} is not right of the canvas`);
    assert.ok(help.y < canvas.y + canvas.height, 'the key help is not beside the canvas');
    const text = await page.locator('#keys').innerText();
    assert.match(text, /Esc\s+menu: U save/);
    assert.match(text, /nabidka: U ulozit/);
  } finally {
    await ctx.close();
  }
});

// Closes the page as a user closing the tab does; whether the page asked
// first. The question is answered "leave" (a page kept open after "stay"
// can make Chromium fail when its context closes), and the page is gone.
async function closeAsks(page) {
  let asked = false;
  page.once('dialog', (dialog) => {
    asked = dialog.type() === 'beforeunload';
    dialog.accept();
  });
  const closed = page.waitForEvent('close');
  await page.close({ runBeforeUnload: true });
  await closed;
  return asked;
}

test('closing the page asks first while any board has unsaved changes, not otherwise', async (t) => {
  await t.test('the current board unsaved', async () => {
    const ctx = await newContext(web.browser);
    try {
      const { page } = await openPage(web.browser, web.url, ctx);
      await playScript(page, drawOne, () => {});
      assert.equal(await closeAsks(page), true);
    } finally {
      await ctx.close();
    }
  });
  await t.test('another board unsaved, the current one as loaded', async () => {
    const ctx = await newContext(web.browser);
    try {
      const { page } = await openPage(web.browser, web.url, ctx);
      await uploadFixtures(page, { 'DESKA.CUP': boardFixture });
      await playScript(page, `${drawOne}key Esc\npass\nkey n\npass\nkey Enter\npass\n`, () => {});
      assert.equal(await page.evaluate(() => window.cuprex.boardFile()), 'DESKA.CUP');
      assert.equal(await closeAsks(page), true);
    } finally {
      await ctx.close();
    }
  });
  await t.test('every board saved', async () => {
    const ctx = await newContext(web.browser);
    try {
      const { page } = await openPage(web.browser, web.url, ctx);
      await playScript(page, `${drawOne}${save}`, () => {});
      assert.equal(await closeAsks(page), false);
    } finally {
      await ctx.close();
    }
  });
});

// Where the 640 x 480 screen stands in a picture (RGBA, width w): the
// place where every pixel equals the screen's, or null.
function findScreen(rgba, w, h, screen) {
  const same = (x, y, sx, sy) => {
    const i = ((y + sy) * w + x + sx) * 4;
    const j = (sy * 640 + sx) * 3;
    return rgba[i] === screen[j] && rgba[i + 1] === screen[j + 1] && rgba[i + 2] === screen[j + 2];
  };
  const probes = [[0, 0], [639, 479], [600, 362], [320, 240], [5, 470]];
  for (let y = 0; y + 480 <= h; y++) {
    for (let x = 0; x + 640 <= w; x++) {
      if (!probes.every(([sx, sy]) => same(x, y, sx, sy))) continue;
      let all = true;
      for (let sy = 0; sy < 480 && all; sy++) for (let sx = 0; sx < 640 && all; sx++) all = same(x, y, sx, sy);
      if (all) return { x, y };
    }
  }
  return null;
}

test('a plain headless screenshot of the page shows the editor, even when the page\'s files come slowly', async () => {
  const slow = await startServer({ delayMs: 1000 });
  const dir = tempDir();
  try {
    const args = ['--headless', '--disable-gpu', '--no-first-run', `--user-data-dir=${path.join(dir, 'profile')}`,
      `--screenshot=${path.join(dir, 'shot.png')}`, '--window-size=900,760', '--hide-scrollbars'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    // Not execFileSync: the server answers from this process.
    await promisify(execFile)(process.env.CHROMIUM || '/usr/bin/chromium', [...args, slow.url], { timeout: 120000 });
  } finally {
    slow.server.close();
  }
  const startup = replayScreen('pass\n').rgb;
  const ctx = await newContext(web.browser);
  try {
    const page = await ctx.newPage();
    const picture = await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), { colorSpaceConversion: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let binary = '';
      for (let i = 0; i < data.length; i++) binary += String.fromCharCode(data[i]);
      return { width: bitmap.width, height: bitmap.height, rgba: btoa(binary) };
    }, fs.readFileSync(path.join(dir, 'shot.png')).toString('base64'));
    const place = findScreen(Buffer.from(picture.rgba, 'base64'), picture.width, picture.height, startup);
    assert.ok(place, `the ${picture.width}x${picture.height} screenshot does not show the start-up screen`);
  } finally {
    await ctx.close();
  }
});

test('the page loaded once starts again with the network off and shows the editor', async () => {
  const own = await startServer();
  const ctx = await newContext(web.browser);
  try {
    const { page, problems } = await openPage(web.browser, own.url, ctx);
    // The service worker has kept every file once it is active and controls the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await new Promise((resolve) => {
      own.server.close(resolve);
      own.server.closeAllConnections();
    });
    await ctx.setOffline(true);
    await page.reload();
    await waitSettled(page);
    assertSameScreen(await canvasRgb(page), replayScreen('pass\n').rgb, 'offline start-up');
    await playScript(page, drawOne, () => {});
    assert.equal(await page.title(), 'cuprex \u2013 NOVY.CUP *');
    assert.deepEqual(problems, []);
  } finally {
    await ctx.close();
  }
});

test('a board file dropped on the page is opened, as the command line opens one', async () => {
  const reference = replayScreen('pass\n', { 'DESKA.CUP': boardFixture }, ['DESKA.CUP']);
  const ctx = await newContext(web.browser);
  try {
    const { page } = await openPage(web.browser, web.url, ctx);
    const transfer = await page.evaluateHandle((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([Uint8Array.from(bytes)], 'DESKA.CUP'));
      return data;
    }, [...boardFixture]);
    await page.dispatchEvent('#screen', 'drop', { dataTransfer: transfer });
    await page.waitForFunction(() => window.cuprex.boardFile() === 'DESKA.CUP');
    await waitSettled(page);
    assertSameScreen(await canvasRgb(page), reference.rgb, 'after the drop');
    await playScript(page, quit, () => {});
    await waitEnded(page);
    assert.equal(await page.evaluate(() => window.cuprex.report[1]), reference.stdout);
  } finally {
    await ctx.close();
  }
});

test('a file the storage refuses never appears in the board directory, and the reason is shown', async () => {
  const ctx = await newContext(web.browser);
  try {
    const { page } = await openPage(web.browser, web.url, ctx);
    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(web.url).origin, quotaSize: 64 * 1024 });
    const big = Buffer.alloc(2 * 1024 * 1024, 'x');
    await page.setInputFiles('#upload', { name: 'BIG.CUP', mimeType: 'application/octet-stream', buffer: big });
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('could not be stored'));
    assert.equal(await page.evaluate(() => window.cuprex.storage.get('BIG.CUP')), undefined);
    assert.match(await page.locator('#status').textContent(), /^BIG\.CUP could not be stored: .*QuotaExceededError/);
    // The chooser lists what an empty directory lists.
    const chooser = 'key Esc\npass\nkey n\npass\n';
    await playScript(page, chooser, () => {});
    assertSameScreen(await canvasRgb(page), replayScreen(chooser, {}, [], `key Esc\npass\n${quit}`).rgb, 'the chooser');
  } finally {
    await ctx.close();
  }
});

// The records of the page's IndexedDB store, path -> bytes as latin1 text (directories: null).
function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('cuprex', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('files').objectStore('files');
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        const out = {};
        keys.result.forEach((key, i) => {
          const value = values.result[i];
          out[key] = value.kind === 'file' ? Array.from(new Uint8Array(value.data), (b) => String.fromCharCode(b)).join('') : null;
        });
        open.result.close();
        resolve(out);
      };
    };
  }));
}

test('the temporaries of a save the page left unfinished are gone after a reload, the board whole', async () => {
  const ctx = await newContext(web.browser);
  try {
    const { page } = await openPage(web.browser, web.url, ctx);
    await uploadFixtures(page, { 'DESKA.CUP': boardFixture });
    // What a reload between the write of the temporary file and its rename
    // leaves: the temporary beside the board, and one of a recovery copy.
    await page.evaluate((half) => new Promise((resolve, reject) => {
      const open = indexedDB.open('cuprex', 1);
      open.onsuccess = () => {
        const tx = open.result.transaction('files', 'readwrite');
        const store = tx.objectStore('files');
        const file = (text) => ({ kind: 'file', data: Uint8Array.from(text, (c) => c.charCodeAt(0)).buffer, mtime: Date.now() });
        store.put(file(half), 'DESKA.CUP.tmpAb12Cd');
        for (const dir of ['.state', '.state/cuprex', '.state/cuprex/recovery']) store.put({ kind: 'dir', mtime: Date.now() }, dir);
        store.put(file(half), '.state/cuprex/recovery/1-1.CUP.tmpQw34Er');
        tx.oncomplete = () => {
          open.result.close();
          resolve();
        };
        tx.onerror = () => reject(tx.error);
      };
    }), boardFixture.subarray(0, boardFixture.length >> 1).toString('latin1'));
    await page.reload();
    await waitSettled(page);
    const records = await storedRecords(page);
    assert.deepEqual(Object.keys(records).filter((key) => /\.tmp/.test(key)), []);
    assert.equal(records['DESKA.CUP'], boardFixture.toString('latin1'));
    assert.deepEqual(await page.evaluate(() => [...window.cuprex.storage.nodes.keys()].filter((key) => /\.tmp/.test(key))), []);
    // The board loads whole.
    const load = 'key Esc\npass\nkey n\npass\nkey Enter\npass\n';
    await playScript(page, load, () => {});
    assertSameScreen(await canvasRgb(page), replayScreen(load, { 'DESKA.CUP': boardFixture }).rgb, 'the loaded board');
  } finally {
    await ctx.close();
  }
});

test('the autosave writes its recovery copy when it is due, with no input coming', async () => {
  const ctx = await newContext(web.browser);
  try {
    const page = await ctx.newPage();
    page.setDefaultTimeout(60000);
    // The page's clock runs as the real one, and can be moved on.
    await page.clock.install();
    await page.goto(web.url);
    await waitSettled(page);
    await playScript(page, drawOne, () => {});
    const copies = () => page.evaluate(() => {
      const dir = '.state/cuprex/recovery';
      return window.cuprex.storage.get(dir) ? window.cuprex.storage.children(dir).filter((n) => /\.CUP$/.test(n)) : [];
    });
    assert.deepEqual(await copies(), []);
    // Past the default interval of 60 s; the page is not touched meanwhile.
    await page.clock.fastForward('01:05');
    await page.waitForFunction(() => {
      const dir = '.state/cuprex/recovery';
      return window.cuprex.storage.get(dir) && window.cuprex.storage.children(dir).some((n) => /\.CUP$/.test(n));
    });
    assert.equal((await copies()).length, 1);
  } finally {
    await ctx.close();
  }
});

test('?lang=en, or the language chosen on the page, shows the program in English as CUPREX_LANG=en does', async () => {
  const script = `${drawOne}key Esc\npass\n`;
  const dir = tempDir();
  runReplay(`${script}pass 4\nshot end.ppm\nkey Esc\npass\n${quit}`, dir, [], { CUPREX_LANG: 'en' });
  const english = readPpm(path.join(dir, 'end.ppm'));
  const ctx = await newContext(web.browser);
  try {
    const { page } = await openPage(web.browser, `${web.url}?lang=en`, ctx);
    await playScript(page, script, () => {});
    await waitSettled(page);
    assertSameScreen(await canvasRgb(page), english, 'the page in English');
    assert.equal(await page.locator('#lang').inputValue(), 'en');
    // A language chosen on the page starts it again in that language, and
    // the page opened later without ?lang keeps it.
    const { page: plain } = await openPage(web.browser, web.url, ctx);
    assert.equal(await plain.locator('#lang').inputValue(), 'cs');
    await plain.locator('#lang').selectOption('en');
    await plain.waitForURL(/lang=en/);
    await waitSettled(plain);
    const { page: later } = await openPage(web.browser, web.url, ctx);
    assert.equal(await later.locator('#lang').inputValue(), 'en');
  } finally {
    await ctx.close();
  }
});
