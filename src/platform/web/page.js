// The page around cuprex.wasm: runs the program, draws its screen on the
// canvas, loads the board directory from the browser's storage, hands the
// program the page's keys and mouse, offers the files it writes as
// downloads, and shows its report when it ends.
//
// Everything up to the program's first screen happens while this module
// runs, before the page's load event: the module comes with the page's
// scripts (cuprex-wasm.js) and is compiled at once, and the program draws
// its start-up screen without looking at any file. The board directory is
// read meanwhile; the program gets its first input once it is.

import WASM_BASE64 from './cuprex-wasm.js';
import { AsyncifyRunner } from './asyncify.js';
import { zipSync } from './fflate.js';
import { FileNode, Storage, TEMPORARY, storageFailure } from './storage.js';
import { SUSPENDING } from './suspending.js';
import { ProcExit, Wasi } from './wasi.js';

const WIDTH = 640;
const HEIGHT = 480;
// The environment: recovery copies go under the board directory, in a
// hidden directory that the chooser does not list.
const ENV = { HOME: '/', XDG_STATE_HOME: '/.state' };

// The language of the program's texts: ?lang=en in the address, or the one
// chosen last on this browser; Czech otherwise, as the program is without one.
const LANGUAGES = ['cs', 'en'];
function pageLanguage() {
  const asked = new URLSearchParams(location.search).get('lang');
  if (LANGUAGES.includes(asked)) return asked;
  let kept = null;
  try {
    kept = localStorage.getItem('cuprex-lang');
  } catch (error) {
    // Storage that is not allowed keeps nothing.
  }
  return LANGUAGES.includes(kept) ? kept : 'cs';
}

// Switching restarts the program in the other language; what it holds
// unsaved is asked about (beforeunload) and kept in its recovery copies.
function wireLanguage() {
  const choice = $('lang');
  choice.value = pageLanguage();
  choice.addEventListener('change', () => {
    try {
      localStorage.setItem('cuprex-lang', choice.value);
    } catch (error) {
      // The address carries the choice then.
    }
    const address = new URL(location.href);
    address.searchParams.set('lang', choice.value);
    location.assign(address.href);
  });
}
const EVENT = { KEY: 1, MOVE: 2, BUTTON: 3, WHEEL: 4 };

const $ = (id) => document.getElementById(id);

// ---- The screen -------------------------------------------------------

class Screen {
  constructor(canvas, exports, pacing) {
    this.context = canvas.getContext('2d', { alpha: false });
    this.exports = exports;
    this.pacing = pacing;
    this.dirty = false; // the program changed the screen since the last frame
  }

  // The program's screen changed: draw it at the next frame, at most once
  // per refresh. The first screen is drawn at once, so that the first
  // frame of the page shows it.
  changed() {
    if (this.dirty) return;
    this.dirty = true;
    if (this.drawnOnce) {
      requestAnimationFrame(() => this.draw());
    } else {
      this.drawnOnce = true;
      this.draw();
    }
  }

  draw() {
    const rgba = new Uint8ClampedArray(this.exports.memory.buffer, this.exports.web_screen_rgba(), WIDTH * HEIGHT * 4);
    this.context.putImageData(new ImageData(rgba, WIDTH, HEIGHT), 0, 0);
    this.dirty = false;
    this.pacing.shown(performance.now());
  }
}

// The largest whole number of device pixels per screen pixel that fits the
// window beside the page's other parts; the canvas is then exact and crisp.
function fitCanvas(canvas) {
  const ratio = window.devicePixelRatio || 1;
  const room = canvas.parentElement.getBoundingClientRect();
  const spareHeight = document.fullscreenElement ? room.height : window.innerHeight - $('toolbar').offsetHeight - 24;
  const scale = Math.max(1, Math.floor(Math.min((room.width * ratio) / WIDTH, (spareHeight * ratio) / HEIGHT)));
  canvas.style.width = `${(WIDTH * scale) / ratio}px`;
  canvas.style.height = `${(HEIGHT * scale) / ratio}px`;
}

// ---- Mouse-move-to-screen figures, as the window reports them -----------

class Pacing {
  constructor() {
    this.taken = null; // event time of the oldest move the program took and has not shown
    this.drawn = null; // the same for a move whose change waits for the next frame
    this.samples = [];
  }

  moveTaken(time) {
    if (this.taken === null) this.taken = time;
  }

  programShowed() {
    if (this.drawn === null) this.drawn = this.taken;
    this.taken = null;
  }

  shown(now) {
    if (this.drawn !== null) this.samples.push(now - this.drawn);
    this.drawn = null;
    if (this.samples.length > Pacing.KEPT) this.samples.splice(0, this.samples.length - Pacing.KEPT);
  }
}

Pacing.KEPT = 10000; // the latest samples; a long session keeps no more

// ---- Input ------------------------------------------------------------

class Input {
  constructor(canvas, pacing) {
    this.canvas = canvas;
    this.pacing = pacing;
    this.queue = []; // [kind, a, b, eventTime]
    this.wake = null; // resolves the program's wait for input
    this.held = new Set(); // buttons down, as queued
    this.wheelTurned = 0; // notches turned and not yet queued, a fraction of one
  }

  push(kind, a, b, time) {
    this.queue.push([kind, a, b, time]);
    this.wakeUp();
  }

  wakeUp() {
    if (this.wake) {
      const wake = this.wake;
      this.wake = null;
      wake();
    }
  }

  // For the program's next_event: writes the fields, returns the kind.
  take(memory, fieldsPtr) {
    const event = this.queue.shift();
    if (!event) return 0;
    const fields = new Int32Array(memory.buffer, fieldsPtr, 3);
    fields[0] = event[1];
    fields[1] = event[2];
    if (event[0] === EVENT.MOVE) this.pacing.moveTaken(event[3]);
    return event[0];
  }

  // Input, or the time the program has something due at (ms; below 0: none).
  waitForInput(timeoutMs) {
    if (this.queue.length > 0 || timeoutMs === 0) return undefined;
    return new Promise((resolve) => {
      const timer = timeoutMs > 0 ? setTimeout(() => this.wakeUp(), timeoutMs) : null;
      this.wake = () => {
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
    });
  }

  screenPoint(event) {
    const rect = this.canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - rect.left) * WIDTH) / rect.width);
    const y = Math.floor(((event.clientY - rect.top) * HEIGHT) / rect.height);
    return [Math.min(WIDTH - 1, Math.max(0, x)), Math.min(HEIGHT - 1, Math.max(0, y))];
  }

  move(event) {
    const [x, y] = this.screenPoint(event);
    this.push(EVENT.MOVE, x, y, event.timeStamp);
  }

  // Buttons from mouse events, not pointer events: a second button pressed
  // while one is held gives no pointerdown, but a mousedown of its own. The
  // place comes from the pointer events before it, whose coordinates are
  // not rounded to whole CSS pixels.
  button(event, down) {
    const button = { 0: 0, 2: 1, 1: 2 }[event.button]; // left, right, middle
    if (button === undefined) return;
    event.preventDefault();
    if (down) this.canvas.focus();
    if (down) this.held.add(button);
    else this.held.delete(button);
    this.push(EVENT.BUTTON, button, down ? 1 : 0, event.timeStamp);
  }

  // One notch as the program counts them per mouse-wheel step (100 pixels or
  // three lines in the browser; a page is one); a touchpad's small steps add
  // up. Up (negative deltaY) zooms in, at the pointer.
  wheel(event) {
    event.preventDefault();
    const perNotch = [100, 3, 1][event.deltaMode] ?? 100;
    this.wheelTurned -= event.deltaY / perNotch;
    const notches = Math.trunc(this.wheelTurned);
    if (notches === 0) return;
    this.wheelTurned -= notches;
    this.move(event);
    for (let i = 0; i < Math.abs(notches); i++) this.push(EVENT.WHEEL, Math.sign(notches), 0, event.timeStamp);
  }

  // A button let go outside the page must not leave a drag hanging.
  releaseAll(time) {
    for (const button of this.held) this.push(EVENT.BUTTON, button, 0, time);
    this.held.clear();
  }

  key(event, exports) {
    const text = new TextEncoder().encode(`${event.key}\0${event.code}\0`).subarray(0, 63);
    new Uint8Array(exports.memory.buffer, exports.web_key_text(), 64).set(text);
    const modifiers = (event.altKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
      (event.getModifierState('AltGraph') ? 4 : 0) | (event.metaKey ? 8 : 0) |
      (event.getModifierState('NumLock') ? 16 : 0) | (event.shiftKey ? 32 : 0);
    const mapped = exports.web_map_key(modifiers);
    if (mapped & (1 << 20)) event.preventDefault();
    const action = (mapped >> 18) & 3;
    if (action === 1 && !event.repeat) toggleFullScreen();
    if (action === 2) fitCanvas(this.canvas);
    if (action !== 0) return;
    const count = (mapped >> 16) & 3;
    for (let i = 0; i < count; i++) this.push(EVENT.KEY, (mapped >> (8 * i)) & 0xff, 0, event.timeStamp);
  }

  listen(exports, running) {
    const canvas = this.canvas;
    canvas.addEventListener('pointermove', (e) => this.move(e));
    // Captured while a button is held, so that a drag ending outside the canvas ends.
    canvas.addEventListener('pointerdown', (e) => {
      this.move(e);
      canvas.setPointerCapture(e.pointerId);
    });
    canvas.addEventListener('pointerup', (e) => this.move(e));
    canvas.addEventListener('mousedown', (e) => this.button(e, true));
    canvas.addEventListener('mouseup', (e) => this.button(e, false));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('auxclick', (e) => e.preventDefault());
    canvas.addEventListener('wheel', (e) => this.wheel(e), { passive: false });
    window.addEventListener('blur', (e) => this.releaseAll(e.timeStamp));
    window.addEventListener('keydown', (e) => {
      if (running()) this.key(e, exports);
    });
  }
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else $('screen-box').requestFullscreen().catch(() => {});
}

// ---- What the program prints ------------------------------------------

class Report {
  constructor() {
    this.decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
    this.text = { 1: '', 2: '' };
    this.audio = null;
  }

  // Standard output and error go under the canvas as a terminal shows
  // them; the bell (on either) is heard, not shown.
  write(fd, bytes) {
    const text = this.decoders[fd].decode(bytes, { stream: true });
    this.text[fd] += text;
    if (text.includes('\x07')) this.beep();
    const element = $(fd === 1 ? 'report' : 'errors');
    element.textContent += text.replaceAll('\x07', '');
    element.hidden = element.textContent === '';
  }

  beep() {
    try {
      this.audio = this.audio || new AudioContext();
      const tone = this.audio.createOscillator();
      tone.frequency.value = 880;
      tone.connect(this.audio.destination);
      tone.start();
      tone.stop(this.audio.currentTime + 0.1);
    } catch (error) {
      console.warn('cuprex: no sound', error);
    }
  }
}

// ---- Files in and out -------------------------------------------------

function say(text) {
  $('status').textContent = text;
}

// The names the chooser lists: at most 12 characters, ending in .cup.
function chooserLists(name) {
  return name.length <= 12 && /\.cup$/i.test(name);
}

// Copies a file of the computer into the board directory; true when it is there.
async function copyIn(storage, file) {
  const name = file.name;
  if (name === '' || name.startsWith('.') || /[/\\\0]/.test(name)) {
    say(`${name}: not a name for a file of the board directory`);
    return false;
  }
  if (TEMPORARY.test(name)) {
    say(`${name}: a name the editor gives its temporary files, which the page removes`);
    return false;
  }
  const existing = storage.get(name);
  if (existing && existing.kind === 'dir') {
    say(`${name}: a directory of that name is in the way`);
    return false;
  }
  if (existing && !window.confirm(`${name} is already in the board directory. Replace it?`)) return false;
  try {
    await storage.add(name, new FileNode('file', new Uint8Array(await file.arrayBuffer())));
  } catch (error) {
    say(`${name} could not be stored: ${storageFailure(error)}`);
    return false;
  }
  say(chooserLists(name)
    ? `${name} is in the board directory: open it with Esc, N.`
    : `${name} is stored, but the chooser lists only names of up to 12 characters ending in .CUP.`);
  return true;
}

// Whether a file of the board directory is one the program wrote for the
// user to take (an export, a screenshot): not a board, a hidden file or a temporary.
function isDownload(name, node) {
  return node.kind === 'file' && !name.includes('/') && !name.startsWith('.') &&
    !/\.cup$/i.test(name) && !TEMPORARY.test(name);
}

function boardFileName(exports) {
  const bytes = new Uint8Array(exports.memory.buffer, exports.web_board_file(), 13);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

// Hands bytes to the browser as a download under the name.
function offer(name, bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The fab order of the current board, as Esc, E last wrote it beside its file.
function downloadOrder(storage, exports) {
  const board = boardFileName(exports);
  const dot = board.lastIndexOf('.');
  const name = `${dot > 0 ? board.slice(0, dot) : board}.zip`;
  const node = board === '' ? undefined : storage.get(name);
  if (!node || node.kind !== 'file') {
    say(board === '' ? 'No board is open.' : `${name} has not been made yet: export the board with Esc, E.`);
    return;
  }
  offer(name, node.bytes());
  say(`${name}: the fab order as Esc, E last wrote it.`);
}

// The current board's file as last saved.
function download(storage, exports) {
  const name = boardFileName(exports);
  const node = name === '' ? undefined : storage.get(name);
  if (!node || node.kind !== 'file') {
    say(name === '' ? 'No board is open.' : `${name} has not been saved yet: save it with Esc, U.`);
    return;
  }
  offer(name, node.bytes());
  say(`${name} as last saved.`);
}

// The list beside the canvas of what the program wrote for the user
// (exports, screenshots), newest first, each a download; drawn again at the
// next frame after the directory changes.
class Downloads {
  constructor(storage, canvas) {
    this.storage = storage;
    this.canvas = canvas;
    this.pending = false;
    storage.onChange(() => this.changed());
  }

  changed() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => this.show());
  }

  show() {
    this.pending = false;
    const names = this.storage.children('').filter((name) => isDownload(name, this.storage.get(name)));
    names.sort((a, b) => this.storage.get(b).mtime - this.storage.get(a).mtime || a.localeCompare(b));
    const items = names.map((name) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.title = `Download ${name} (${this.storage.get(name).size} bytes)`;
      button.addEventListener('mousedown', (e) => e.preventDefault());
      button.addEventListener('click', () => {
        const node = this.storage.get(name);
        if (node) offer(name, node.bytes());
        this.canvas.focus();
      });
      const item = document.createElement('li');
      item.append(button);
      return item;
    });
    $('files').replaceChildren(...items);
    $('written').hidden = items.length === 0;
  }
}

// A .CUP file dropped on the page is copied into the board directory and,
// when it is the only one, opened by the program at the start of its next
// main-loop pass (once no edit is in progress).
function wireDrop(storage, exports, wakeProgram) {
  const hasFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', async (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    document.body.classList.remove('dropping');
    const files = Array.from(event.dataTransfer.files);
    const stored = [];
    for (const file of files) if (await copyIn(storage, file)) stored.push(file.name);
    if (files.length !== 1 || stored.length !== 1 || !/\.cup$/i.test(stored[0])) return;
    const name = new TextEncoder().encode(`${stored[0]}\0`);
    if (name.length > 256) return;
    new Uint8Array(exports.memory.buffer, exports.web_file_to_open(), name.length).set(name);
    wakeProgram();
    say(`${stored[0]} is in the board directory and opens in the editor.`);
  });
}

function wireFiles(storage, exports, canvas) {
  const picker = $('upload');
  // A click leaves the keyboard with the canvas, so that Space or Enter
  // afterwards go to the program and do not press the button again.
  for (const button of document.querySelectorAll('#toolbar button')) {
    button.addEventListener('mousedown', (e) => e.preventDefault());
  }
  $('open').addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    for (const file of picker.files) await copyIn(storage, file);
    picker.value = '';
    canvas.focus();
  });
  $('download').addEventListener('click', () => {
    download(storage, exports);
    canvas.focus();
  });
  $('download-order').addEventListener('click', () => {
    downloadOrder(storage, exports);
    canvas.focus();
  });
}

// ---- Running ----------------------------------------------------------

function wasmBytes() {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(WASM_BASE64);
  const text = atob(WASM_BASE64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The fab order's zip (platform/web/zip_archive_web.cpp): the members that
// the program describes in its memory, deflated by fflate, each dated as the
// program says; null when fflate fails.
function makeZip(memory, tablePtr, count, modified) {
  const table = new Uint32Array(memory.buffer, tablePtr, count * 4);
  const files = {};
  const names = new TextDecoder();
  for (let i = 0; i < count; i++) {
    const name = names.decode(new Uint8Array(memory.buffer, table[4 * i], table[4 * i + 1]));
    // A copy: the program's memory may grow (and move) before fflate is done.
    files[name] = new Uint8Array(memory.buffer, table[4 * i + 2], table[4 * i + 3]).slice();
  }
  try {
    return zipSync(files, { level: 6, mtime: new Date(modified * 1000) });
  } catch (error) {
    console.error(error);
    return null;
  }
}

function instantiate(wasi, runner, page) {
  const imports = {
    wasi_snapshot_preview1: wasi.imports(),
    cuprex: {
      // No input before the board directory is read: a key could open the chooser.
      next_event: (fieldsPtr) => (page.storage.loaded ? page.input.take(page.exports.memory, fieldsPtr) : 0),
      show: () => {
        page.pacing.programShowed();
        page.screen.changed();
      },
      wait_input: (timeoutMs) => page.waitForInput(timeoutMs),
      yield: () => new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
      }),
      now: () => performance.now(),
      cursor: (visible) => {
        page.canvas.style.cursor = visible ? 'default' : 'none';
      },
      title: (textPtr) => {
        const bytes = new Uint8Array(page.exports.memory.buffer, textPtr);
        document.title = new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
      },
      zip_make: (tablePtr, count, modified) => {
        page.zipped = makeZip(page.exports.memory, tablePtr, count, modified);
        return page.zipped ? page.zipped.length : -1;
      },
      zip_take: (toPtr) => {
        new Uint8Array(page.exports.memory.buffer, toPtr, page.zipped.length).set(page.zipped);
        page.zipped = null;
      },
    },
  };
  // Only these may return a Promise: the program's stack is put aside there.
  for (const entry of SUSPENDING) {
    const [module, name] = entry.split('.');
    imports[module][name] = runner.suspending(imports[module][name]);
  }
  // At once, not in the background: the module is small enough for every
  // browser to compile it on the page's thread (Chromium's limit is 8 MB).
  return new WebAssembly.Instance(new WebAssembly.Module(wasmBytes()), imports).exports;
}

// Closing the tab or leaving the page while a board has unsaved changes
// asks first (the recovery copies hold them too, but a user expects the question).
function warnBeforeLeaving(state, exports) {
  window.addEventListener('beforeunload', (event) => {
    if (state.status !== 'running' || exports.web_unsaved_boards() === 0) return;
    event.preventDefault();
    event.returnValue = '';
  });
}

// The page works without a network once it has been loaded (sw.js).
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('cuprex: no offline copy', error));
}

function start() {
  const canvas = $('screen');
  const state = { status: 'loading', exitCode: null, waiting: false };
  const pacing = new Pacing();
  const storage = new Storage();
  const page = { canvas, pacing, storage, input: new Input(canvas, pacing), exports: null, screen: null };
  const storageOpened = storage.open();
  // The program waits for its first input until the board directory is read.
  page.waitForInput = (timeoutMs) => {
    if (!storage.loaded) return storageOpened.then(() => page.waitForInput(timeoutMs));
    const wait = page.input.waitForInput(timeoutMs);
    if (!wait) return undefined;
    state.waiting = true;
    return wait.then(() => {
      state.waiting = false;
    });
  };
  const report = new Report();
  wireLanguage();
  const env = { ...ENV, CUPREX_LANG: pageLanguage() };
  const wasi = new Wasi(storage, env, (fd, bytes) => report.write(fd, bytes));
  const runner = new AsyncifyRunner();
  const exports = instantiate(wasi, runner, page);
  runner.exports = exports;
  wasi.memory = exports.memory;
  page.exports = exports;
  page.screen = new Screen(canvas, exports, pacing);
  page.input.listen(exports, () => state.status === 'running');
  wireFiles(storage, exports, canvas);
  wireDrop(storage, exports, () => page.input.wakeUp());
  new Downloads(storage, canvas);
  warnBeforeLeaving(state, exports);
  fitCanvas(canvas);
  window.addEventListener('resize', () => fitCanvas(canvas));
  canvas.focus();

  // What the tests and the measurements read.
  window.cuprex = {
    state,
    report: report.text,
    storage,
    pacing,
    // Nothing more will happen until new input: the program waits, every
    // event was taken, and the screen shown is the program's.
    settled: () => state.waiting && page.input.queue.length === 0 && !page.screen.dirty,
    // [count, total ms, max ms, ...the last passes' times]
    passStats: () => {
      const figures = new Float64Array(exports.memory.buffer, exports.web_pass_stats(), 3 + 8192);
      return Array.from(figures.subarray(0, 3 + Math.min(figures[0], 8192)));
    },
    resetPassStats: () => exports.web_pass_stats_reset(),
    boardFile: () => boardFileName(exports),
  };

  storageOpened.catch((error) => {
    state.status = 'failed';
    say(`The board directory cannot be read from the browser's storage: ${storageFailure(error)}`);
  });
  state.status = 'running';
  exports._initialize();
  // Runs the program up to its first wait, the start-up screen drawn, before it returns.
  const running = runner.run(() => exports.web_main());
  keepForOffline();
  return running.then(() => 0, (error) => {
    if (error instanceof ProcExit) return error.code;
    state.status = 'failed';
    say(`The program stopped: ${error}`);
    throw error;
  }).then((code) => {
    state.exitCode = code;
    state.status = 'ended';
    say(`The program has ended (status ${code}). Reload the page to start it again.`);
  });
}

try {
  start().catch((error) => console.error(error));
} catch (error) {
  say(`cuprex could not start: ${error}`);
  console.error(error);
}
