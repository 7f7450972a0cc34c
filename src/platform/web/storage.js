// The program's file system in the page: a tree of files and directories in
// memory, mirrored into the origin's IndexedDB so that it survives a reload.
// Paths are relative to the root ("NOVY.CUP", ".state/cuprex"); the root is
// "". Reads come from memory; every change is written to the database, and
// the calls that make a file durable (sync, rename, unlink) wait for the
// database to have it. The storage is made at once and loaded later
// (open); nothing may look into it before that has finished.

const DB_NAME = 'cuprex';
const STORE = 'files';

export class FileNode {
  constructor(kind, data = new Uint8Array(0), mtime = Date.now()) {
    this.kind = kind; // 'file' or 'dir'
    this.data = data; // file contents; data.length may exceed size
    this.size = kind === 'file' ? data.length : 0;
    this.mtime = mtime;
    this.ino = FileNode.nextIno++;
  }

  bytes() {
    return this.data.subarray(0, this.size);
  }

  // Makes room for at least `size` bytes, keeping what is there.
  reserve(size) {
    if (size <= this.data.length) return;
    const grown = new Uint8Array(Math.max(size, this.data.length * 2, 4096));
    grown.set(this.bytes());
    this.data = grown;
  }

  resize(size) {
    this.reserve(size);
    if (size < this.size) this.data.fill(0, size, this.size);
    this.size = size;
    this.mtime = Date.now();
  }
}
FileNode.nextIno = 1;

function requestDone(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transactionDone(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new DOMException('aborted', 'AbortError'));
  });
}

// What an atomic write leaves behind when the page goes away between the
// write of the temporary file and its rename: "NAME.tmpXXXXXX", as
// platform/text_file.cpp names them.
export const TEMPORARY = /\.tmp[A-Za-z0-9]{6}$/;

// Why the database refused a change, in words for the status line.
export function storageFailure(error) {
  if (error && error.name === 'QuotaExceededError') {
    return 'the browser\'s storage for this page is full (QuotaExceededError)';
  }
  if (!error) return 'the browser gave no reason';
  return error.message ? `${error.message} (${error.name})` : error.name || String(error);
}

export function parentOf(path) {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? '' : path.slice(0, slash);
}

export class Storage {
  constructor() {
    this.db = null;
    this.loaded = false; // open() has read the database
    this.nodes = new Map([['', new FileNode('dir')]]);
    this.listeners = []; // called with the path of every change
  }

  // Opens the database and reads it; the temporaries an interrupted save
  // left are removed (the file it was saving is whole: the old one or the new).
  async open() {
    const request = indexedDB.open(DB_NAME, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    this.db = await requestDone(request);
    const leftovers = await this.loadAll();
    if (leftovers.length > 0) await this.write((store) => leftovers.forEach((path) => store.delete(path)));
    this.loaded = true;
    this.changed('');
  }

  // Reads every record but the temporaries, whose paths it returns.
  async loadAll() {
    const tx = this.db.transaction(STORE, 'readonly');
    const store = tx.objectStore(STORE);
    const [keys, values] = await Promise.all([
      requestDone(store.getAllKeys()),
      requestDone(store.getAll()),
    ]);
    const leftovers = [];
    keys.forEach((path, i) => {
      const value = values[i];
      if (value.kind === 'file' && TEMPORARY.test(path)) {
        leftovers.push(path);
        return;
      }
      const data = value.kind === 'file' ? new Uint8Array(value.data) : undefined;
      this.nodes.set(path, new FileNode(value.kind, data, value.mtime));
    });
    return leftovers;
  }

  // A look before open() has finished would see an empty directory.
  assertLoaded() {
    if (!this.loaded) throw new Error('the board directory is not loaded yet');
  }

  onChange(listener) {
    this.listeners.push(listener);
  }

  changed(path) {
    for (const listener of this.listeners) listener(path);
  }

  get(path) {
    return this.nodes.get(path);
  }

  // The names directly inside a directory, in the order they were made.
  children(dir) {
    const prefix = dir === '' ? '' : dir + '/';
    const names = [];
    for (const path of this.nodes.keys()) {
      if (path !== '' && path.startsWith(prefix) && !path.slice(prefix.length).includes('/')) {
        names.push(path.slice(prefix.length));
      }
    }
    return names;
  }

  record(node) {
    return node.kind === 'file'
      ? { kind: 'file', data: node.bytes().slice().buffer, mtime: node.mtime }
      : { kind: 'dir', mtime: node.mtime };
  }

  // Runs `change` on the store in one transaction; resolves once the
  // database holds it (strict durability: on disk, not only in a cache).
  write(change) {
    const tx = this.db.transaction(STORE, 'readwrite', { durability: 'strict' });
    change(tx.objectStore(STORE));
    return transactionDone(tx);
  }

  // The node is in the directory only once the database holds it: a
  // refused write leaves the directory as it was.
  async add(path, node) {
    await this.write((store) => store.put(this.record(node), path));
    this.nodes.set(path, node);
    this.changed(path);
  }

  persist(path) {
    const node = this.nodes.get(path);
    this.changed(path);
    return this.write((store) => store.put(this.record(node), path));
  }

  remove(path) {
    this.nodes.delete(path);
    this.changed(path);
    return this.write((store) => store.delete(path));
  }

  rename(from, to) {
    const node = this.nodes.get(from);
    this.nodes.delete(from);
    this.nodes.set(to, node);
    this.changed(to);
    return this.write((store) => {
      store.put(this.record(node), to);
      store.delete(from);
    });
  }
}
