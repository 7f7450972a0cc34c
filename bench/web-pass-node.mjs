// The main-loop pass of cuprex.wasm on the largest board outside the
// browser: the module run by node with a stand-in for the page whose waits
// return at once, so that the plain module (before wasm-opt --asyncify) can
// run as well as the page's. The difference is what asyncify costs a pass;
// the plain module's figure is what a program blocking in a worker would
// get. The backend's clock here is the process's CPU time, so that a busy
// machine's preemptions stay out of the figures (the native benchmark
// reports CPU time too). Usage:
//   node bench/web-pass-node.mjs PLAIN.wasm|ASYNCIFIED.wasm BOARD.CUP

import fs from 'node:fs';
import { AsyncifyRunner } from '../src/platform/web/asyncify.js';
import { FileNode, Storage } from '../src/platform/web/storage.js';
import { ProcExit, Wasi } from '../src/platform/web/wasi.js';

const [wasmFile, boardFile] = process.argv.slice(2);
const moves = Number(process.env.CUPREX_MOVES || 300);

// Storage without a database: every change is there at once.
class MemoryStorage extends Storage {
  write() {
    return Promise.resolve();
  }
}

// Esc, N, Enter load the board; then the moves, one per wait of the
// program (it waits after two quiet polls); then Alt+X.
function events() {
  const list = [[1, 27, 0], [1, 'n'.charCodeAt(0), 0], [1, 13, 0]];
  for (let i = 0; i < moves; i++) list.push([2, 40 + (i % 560), 40 + ((i * 7) % 300)]);
  list.push([1, 0, 0, true], [1, 0x2d]); // Alt+X: both bytes in one go
  return list;
}

async function main() {
  const module = new WebAssembly.Module(fs.readFileSync(wasmFile));
  const asyncified = WebAssembly.Module.exports(module).some((e) => e.name === 'asyncify_start_unwind');
  const storage = new MemoryStorage(null);
  storage.nodes.set('BIG.CUP', new FileNode('file', new Uint8Array(fs.readFileSync(boardFile))));
  const wasi = new Wasi(storage, {}, () => {});
  const runner = new AsyncifyRunner();
  const queue = events();
  let exports = null;
  let given = false; // an event went to the program since it last waited
  const waited = () => {
    given = false;
  };
  // Nothing waits here: the storage has every change at once, so a call
  // that would wait for it succeeds at once.
  const wasiCalls = wasi.imports();
  const wasiImports = new Proxy({}, {
    get: (target, name) => (...args) => {
      const result = wasiCalls[name](...args);
      return result instanceof Promise ? 0 : result;
    },
  });
  const instance = new WebAssembly.Instance(module, {
    wasi_snapshot_preview1: wasiImports,
    cuprex: {
      // One event per wait, as a person gives them.
      next_event: (ptr) => {
        if (given) return 0;
        const event = queue.shift();
        if (!event) return 0;
        given = !event[3];
        // Figures from the first move on: the load is no pass of interest.
        if (queue.length === moves + 1) exports.web_pass_stats_reset();
        new Int32Array(exports.memory.buffer, ptr, 3).set([event[1], event[2], 0]);
        return event[0];
      },
      show: () => {},
      wait_input: asyncified ? runner.suspending(() => Promise.resolve(waited())) : waited,
      yield: asyncified ? runner.suspending(() => Promise.resolve()) : () => {},
      now: () => {
        const used = process.cpuUsage();
        return (used.user + used.system) / 1000;
      },
      cursor: () => {},
    },
  });
  exports = instance.exports;
  runner.exports = exports;
  wasi.memory = exports.memory;
  exports._initialize();
  try {
    await runner.run(() => exports.web_main());
  } catch (error) {
    if (!(error instanceof ProcExit)) throw error;
  }
  const figures = new Float64Array(exports.memory.buffer, exports.web_pass_stats(), 3 + 8192);
  const [count, total, max] = figures;
  const times = [...figures.subarray(3, 3 + Math.min(count, 8192))].sort((a, b) => a - b);
  console.log(`${wasmFile}${asyncified ? ' (asyncify)' : ''}: ${count} passes of CPU time, ` +
    `median ${times[Math.floor(times.length / 2)].toFixed(2)} ms, mean ${(total / count).toFixed(2)} ms, ` +
    `max ${max.toFixed(2)} ms`);
}

main();
