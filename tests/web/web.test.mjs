// The web build in headless Chromium against the replay driver: the same
// scripts, played in the page as real key and mouse events, give the same
// screens pixel for pixel, the same files and the same report at the end;
// a board saved in the page survives a reload.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
  canvasRgb, compareScreens, newContext, openPage, playScript, readPpm, root, runReplay,
  serveAndBrowse, tempDir, uploadFixtures, waitEnded, waitSettled, zipMembers,
} from './harness.mjs';

const scenarios = path.join(root, 'tests/scenarios');
const emptyBoard = (name) => `<CUPREX>\r\n <NAZEV>${name}</NAZEV>\r\n</CUPREX>\r\n`;
const drawAndSave = 'move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\nkey Esc\npass\nkey u\npass\n';

const loadFirst = 'key Esc\npass\nkey n\nkey Enter\npass\n';
const steps = (key, times) => `key ${key}\npass\n`.repeat(times);

// The files each scenario script expects in its directory (as its unit test writes them).
const fixtures = {
  'undo_edits.replay': () => ({ 'BOARD.CUP': fs.readFileSync(path.join(scenarios, 'undo_board.cup')) }),
  'dialog_docs.replay': () => ({
    'DESKA.CUP': fs.readFileSync(path.join(scenarios, 'dialog_docs_board.cup')),
    'NAPAJ.CUP': emptyBoard('NAPAJ'),
    'TEST.CUP': emptyBoard('TEST'),
    'ZESIL.CUP': emptyBoard('ZESIL'),
  }),
  'dialog_groups.replay': () => ({
    'DVE.CUP': '<CUPREX>\r\n <NAZEV>DVE</NAZEV>\r\n' +
      ' <SKUPINA>\r\n  <NAZEV>Prvni</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n </SKUPINA>\r\n' +
      ' <SKUPINA>\r\n  <NAZEV>Druha</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n </SKUPINA>\r\n' +
      ' <SPOJE>\r\n </SPOJE>\r\n</CUPREX>\r\n',
  }),
  'dialog_load.replay': () => ({
    'PRVNI.CUP': savedByReplay(drawAndSave).replace('NONAME', 'Prvni deska'),
    'DRUHY.CUP': emptyBoard('Druha deska'),
  }),
};

// Scripts that are part of what their unit tests play: the edits of the undo
// tests run on the loaded board, and here every step is taken back and done
// again through Ctrl+Z and Ctrl+Y, then the board is saved.
const around = {
  'undo_edits.replay': (script) => `${loadFirst}${script}shot edited.ppm\n${steps('Ctrl+Z', 6)}` +
    `shot undone.ppm\n${steps('Ctrl+Y', 6)}shot redone.ppm\nkey Esc\npass\nkey u\npass\nkey Alt+X\npass\n`,
};

// The scripts of the unit tests that run the driver on a script in the
// source: each string given to RunReplay(...), with the C++ escapes undone.
function unitTestScripts() {
  const scripts = [];
  const dir = path.join(root, 'tests/unit');
  for (const name of fs.readdirSync(dir).filter((n) => n.endsWith('.cpp')).sort()) {
    const source = fs.readFileSync(path.join(dir, name), 'utf8');
    const calls = source.matchAll(/RunReplay\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+),/g);
    for (const [, literals] of calls) {
      const text = [...literals.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => JSON.parse(`"${m[1]}"`)).join('');
      scripts.push({ name: `${name}: ${JSON.stringify(text.slice(0, 40))}`, text });
    }
  }
  return scripts;
}

// The script for the driver: shots as .ppm so that they can be read back
// here, and every `pass N` as `pass N+4`. The page runs at each step until it
// has settled (two quiet polls in a row), so its screens are the settled
// ones; with four passes more the driver's shots are settled too. In a
// dialog the extra passes are polls without a key, which change nothing.
function asReference(script) {
  return script
    .replace(/^(\s*shot\s+.*)\.png\s*$/gim, '$1.ppm')
    .replace(/^(\s*)pass(?:\s+(\d+))?\s*$/gm, (line, indent, count) => `${indent}pass ${Number(count || 1) + 4}`);
}

function savedByReplay(script) {
  const dir = tempDir();
  runReplay(`${script}key Alt+X\npass\n`, dir);
  return fs.readFileSync(path.join(dir, 'NOVY.CUP'), 'latin1');
}

function writeFixtures(dir, files) {
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
}

// The board directory's files (hidden ones and shots aside), name -> bytes.
function filesOnDisk(dir) {
  const out = {};
  for (const name of fs.readdirSync(dir).sort()) {
    if (!name.startsWith('.') && !/\.ppm$/i.test(name)) out[name] = fs.readFileSync(path.join(dir, name), 'latin1');
  }
  return out;
}

async function filesInPage(page) {
  return page.evaluate(() => {
    const out = {};
    for (const name of window.cuprex.storage.children('').sort()) {
      const node = window.cuprex.storage.get(name);
      if (!name.startsWith('.') && node.kind === 'file') {
        out[name] = Array.from(node.bytes(), (b) => String.fromCharCode(b)).join('');
      }
    }
    return out;
  });
}

// Plays the script in a fresh page and compares every shot, the files and the report.
async function compareWithReplay(script, files = {}) {
  const dir = tempDir();
  writeFixtures(dir, files);
  const reference = asReference(script);
  const stdout = runReplay(reference, dir);
  const { ctx, page, problems } = await openPage(web.browser, web.url);
  try {
    await uploadFixtures(page, files);
    let shots = 0;
    await playScript(page, reference, (name, rgb) => {
      const { count, first } = compareScreens(rgb, readPpm(path.join(dir, name)));
      assert.equal(count, 0, `${name}: ${count} pixels differ, the first at ${JSON.stringify(first)}`);
      shots++;
    });
    await waitEnded(page);
    assert.equal(await page.evaluate(() => window.cuprex.report[1]), stdout);
    assert.deepEqual(await filesInPage(page), filesOnDisk(dir));
    assert.deepEqual(problems, []);
    return shots;
  } finally {
    await ctx.close();
  }
}

const web = serveAndBrowse();

test('the start-up screen is the replay driver\'s, pixel for pixel', async () => {
  const dir = tempDir();
  runReplay('pass\nshot startup.ppm\nkey Alt+X\npass\n', dir);
  const { ctx, page } = await openPage(web.browser, web.url);
  try {
    const { count, first } = compareScreens(await canvasRgb(page), readPpm(path.join(dir, 'startup.ppm')));
    assert.equal(count, 0, `${count} pixels differ, the first at ${JSON.stringify(first)}`);
  } finally {
    await ctx.close();
  }
});

for (const name of fs.readdirSync(scenarios).filter((n) => n.endsWith('.replay')).sort()) {
  test(`scenario ${name}: the same screens, files and report as the replay driver`, async () => {
    const script = (around[name] || ((text) => text))(fs.readFileSync(path.join(scenarios, name), 'utf8'));
    const shots = await compareWithReplay(script, (fixtures[name] || (() => ({})))());
    assert.ok(shots > 0 || !/^\s*shot /m.test(script));
  });
}

test('the scripts of the unit tests give the same screens and report as the replay driver', async (t) => {
  for (const { name, text } of unitTestScripts()) {
    if (/^\s*raw\s/m.test(text)) continue;
    // `wait` moves the replay driver's virtual clock; the page's clock is real.
    if (/^\s*wait\s/m.test(text)) continue;
    // Only the scripts that the driver ends cleanly (the others test its errors).
    let clean = true;
    try {
      runReplay(asReference(text), tempDir());
    } catch {
      clean = false;
    }
    if (!clean) continue;
    await t.test(name, () => compareWithReplay(text));
  }
});

test('F2 reaches the page: its copper view and the way back are the replay driver\'s', async () => {
  // The script of the README's picture of the copper view, and F2 again.
  const script = fs.readFileSync(path.join(root, 'docs/scripts/copper.replay'), 'utf8')
    .replace(/^shot DOCS\/copper\.png$/m, 'shot copper.png\nkey F2\npass\nshot normal.png');
  assert.equal(await compareWithReplay(script), 2);
});

// A board with crossing tracks of two nets and a pad of a third too near a
// track: the design check finds a short and a clearance.
const checkBoard = '<CUPREX>\r\n <NAZEV>KONTROLA</NAZEV>\r\n <SKUPINA>\r\n  <NAZEV>G</NAZEV>\r\n' +
  '  <BODY>\r\n   1:-150.00000,-40.00000;\r\n   2:150.00000,-40.00000;\r\n' +
  '   3:60.00000,-120.00000;\r\n   4:60.00000,100.00000;\r\n   5:-80.00000,3.00000;\r\n' +
  '  </BODY>\r\n </SKUPINA>\r\n <SPOJE>\r\n  1:2;\r\n  3:4;\r\n </SPOJE>\r\n</CUPREX>\r\n';

test('F3, Tab and Shift+Tab show the design check as the replay driver does', async () => {
  const script = `${loadFirst}key F3\npass\nshot shown.png\n${steps('Tab', 1)}shot first.png\n` +
    `${steps('Tab', 1)}shot second.png\n${steps('Shift+Tab', 1)}shot back.png\n` +
    'move 320 180\npass\nshot hovered.png\nmove 600 320\npass\nkey F3\npass\nshot hidden.png\n' +
    'key Alt+X\npass\n';
  const shots = await compareWithReplay(script, { 'KONTROLA.CUP': checkBoard });
  assert.equal(shots, 6);
});

test('a board saved in the page survives a reload and downloads as saved', async () => {
  const saved = savedByReplay(drawAndSave);
  const ctx = await newContext(web.browser, { acceptDownloads: true });
  try {
    const { page } = await openPage(web.browser, web.url, ctx);
    await playScript(page, drawAndSave, () => {});
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'NOVY.CUP');
    assert.equal(fs.readFileSync(await download.path(), 'latin1'), saved);

    // The program starts again on the reload and finds the board in the storage.
    await page.reload();
    await waitSettled(page);
    const loadScript = 'key Esc\npass\nkey n\npass\nshot chooser.ppm\nkey Enter\npass\nshot loaded.ppm\nkey Alt+X\npass\n';
    const dir = tempDir();
    fs.writeFileSync(path.join(dir, 'NOVY.CUP'), saved, 'latin1');
    const stdout = runReplay(asReference(loadScript), dir);
    await playScript(page, loadScript, (name, rgb) => {
      const { count, first } = compareScreens(rgb, readPpm(path.join(dir, name)));
      assert.equal(count, 0, `${name}: ${count} pixels differ, the first at ${JSON.stringify(first)}`);
    });
    await waitEnded(page);
    // The report under the canvas is the desktop program's, ▓ and ■ included.
    const shown = await page.locator('#report').textContent();
    assert.equal(shown, stdout);
    assert.match(shown, /\u2593\u2593\u2593  Rusim cuprex: NONAME/);
    assert.match(shown, /\u25a0/);
  } finally {
    await ctx.close();
  }
});


test('the fab order that Esc, E makes in the page holds the replay driver\'s files and downloads', async () => {
  const board = fs.readFileSync(path.join(scenarios, 'undo_board.cup'));
  const script = `${loadFirst}key Esc\npass\nkey e\npass\nkey Alt+X\npass\n`;
  const dir = tempDir();
  writeFixtures(dir, { 'BOARD.CUP': board });
  runReplay(asReference(script), dir);
  const expected = zipMembers(fs.readFileSync(path.join(dir, 'BOARD.zip')));
  assert.deepEqual(Object.keys(expected).sort(),
    ['BOARD.drl', 'BOARD.gbrjob', 'BOARD.gm1', 'BOARD.gtl', 'BOARD.gto', 'BOARD.gts']);
  const ctx = await newContext(web.browser, { acceptDownloads: true });
  try {
    const { page, problems } = await openPage(web.browser, web.url, ctx);
    await uploadFixtures(page, { 'BOARD.CUP': board.toString('latin1') });
    await playScript(page, script.replace('key Alt+X\npass\n', ''), () => {});
    const stored = await page.evaluate(() => Array.from(window.cuprex.storage.get('BOARD.zip').bytes()));
    assert.deepEqual(zipMembers(Buffer.from(stored)), expected);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-order')]);
    assert.equal(download.suggestedFilename(), 'BOARD.zip');
    assert.deepEqual(fs.readFileSync(await download.path()), Buffer.from(stored));
    assert.deepEqual(problems, []);
  } finally {
    await ctx.close();
  }
});
