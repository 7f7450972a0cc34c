// Runs a module transformed by `wasm-opt --asyncify`: an import that returns
// a Promise puts the program's stack aside (unwind), the page's event loop
// runs until the Promise settles, and the program is taken up where it was
// (rewind) with the Promise's value as the import's result.

export class AsyncifyRunner {
  constructor() {
    this.exports = null; // the instance's exports, set once instantiated
    this.state = 'normal'; // 'normal', 'unwinding' or 'rewinding'
    this.pending = null; // the Promise the program waits for
    this.result = undefined; // its value, handed to the import on rewind
    this.data = 0; // where the stack was put aside
  }

  // An import that may suspend the program (it must be one that wasm-opt
  // was told of with asyncify-imports).
  suspending(fn) {
    return (...args) => {
      if (this.state === 'rewinding') {
        this.exports.asyncify_stop_rewind();
        this.state = 'normal';
        const result = this.result;
        this.result = undefined;
        return result;
      }
      const value = fn(...args);
      if (!(value instanceof Promise)) return value;
      this.pending = value;
      this.state = 'unwinding';
      this.data = this.exports.web_asyncify_data();
      this.exports.asyncify_start_unwind(this.data);
      return 0;
    };
  }

  // Calls entry (the module's _start) until it returns without suspending;
  // rejects with whatever it throws (the process exit among them).
  async run(entry) {
    for (;;) {
      entry();
      if (this.state !== 'unwinding') return;
      this.exports.asyncify_stop_unwind();
      this.result = await this.pending;
      this.pending = null;
      this.state = 'rewinding';
      this.exports.asyncify_start_rewind(this.data);
    }
  }
}
