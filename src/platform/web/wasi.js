// The WASI calls (wasi_snapshot_preview1) that the program makes, over the
// page's Storage. Descriptor 3 is the root directory, preopened as "/", which
// is the program's current directory. Standard output and standard error go
// to the page's callbacks. Calls that make a change durable return a Promise
// (the asyncify runner waits for it); all others answer at once.

import { FileNode, parentOf } from './storage.js';

export const errno = {
  SUCCESS: 0, ACCES: 2, BADF: 8, EXIST: 20, INVAL: 28, IO: 29, ISDIR: 31, NOENT: 44,
  NOSPC: 51, NOSYS: 52, NOTDIR: 54, NOTEMPTY: 55, SPIPE: 70,
};

const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };
const OFLAGS = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const FDFLAG_APPEND = 1;
const RIGHTS_ALL = 0xffffffffffffffffn;
const ROOT_FD = 3;

export class ProcExit extends Error {
  constructor(code) {
    super(`exit ${code}`);
    this.code = code;
  }
}

// A failure of the database as the program should see it.
function storageErrno(error) {
  return error && error.name === 'QuotaExceededError' ? errno.NOSPC : errno.IO;
}

export class Wasi {
  // env: { NAME: value }; output(fd, bytes) receives standard output (1) and error (2).
  constructor(storage, env, output) {
    this.storage = storage;
    this.env = Object.entries(env).map(([k, v]) => `${k}=${v}`);
    this.output = output;
    this.memory = null;
    this.fds = new Map([[ROOT_FD, { path: '', node: storage.get(''), dirty: false }]]);
    this.nextFd = ROOT_FD + 1;
  }

  view() {
    return new DataView(this.memory.buffer);
  }

  bytes(ptr, len) {
    return new Uint8Array(this.memory.buffer, ptr, len);
  }

  string(ptr, len) {
    return new TextDecoder().decode(this.bytes(ptr, len));
  }

  // A path below a directory descriptor, normalised ("a/./b/../c" is "a/c");
  // null when it leaves the root.
  resolve(fd, ptr, len) {
    this.storage.assertLoaded();
    const base = this.fds.get(fd);
    if (!base || base.node.kind !== 'dir') return null;
    const parts = base.path === '' ? [] : base.path.split('/');
    for (const part of this.string(ptr, len).split('/')) {
      if (part === '' || part === '.') continue;
      if (part === '..') {
        if (parts.length === 0) return null;
        parts.pop();
      } else {
        parts.push(part);
      }
    }
    return parts.join('/');
  }

  // Copies the scatter list of an fd_read or fd_write: calls take(chunk) for
  // each buffer until it returns false; the total moved.
  eachIovec(iovs, count, take) {
    const view = this.view();
    let total = 0;
    for (let i = 0; i < count; i++) {
      const chunk = this.bytes(view.getUint32(iovs + i * 8, true), view.getUint32(iovs + i * 8 + 4, true));
      const moved = take(chunk);
      total += moved;
      if (moved < chunk.length) break;
    }
    return total;
  }

  pathOf(node) {
    for (const [path, candidate] of this.storage.nodes) if (candidate === node) return path;
    return null;
  }

  // Writes a file that changed to the database; resolves to an errno.
  flush(entry) {
    if (!entry.dirty) return errno.SUCCESS;
    entry.dirty = false;
    const path = this.pathOf(entry.node);
    if (path === null) return errno.SUCCESS; // unlinked while open: nothing to keep
    return this.storage.persist(path).then(() => errno.SUCCESS, storageErrno);
  }

  imports() {
    const calls = {};
    for (const name of Object.getOwnPropertyNames(Wasi.prototype)) {
      if (name.startsWith('wasi_')) calls[name.slice(5)] = this[name].bind(this);
    }
    // A call that this table lacks fails as "not supported" instead of
    // keeping the module from loading.
    return new Proxy(calls, {
      get: (target, name) =>
        target[name] ||
        (() => {
          console.warn(`cuprex: WASI call ${String(name)} is not supported`);
          return errno.NOSYS;
        }),
    });
  }

  // ---- process ---------------------------------------------------------

  wasi_args_sizes_get(countPtr, sizePtr) {
    const view = this.view();
    view.setUint32(countPtr, 1, true);
    view.setUint32(sizePtr, 7, true);
    return errno.SUCCESS;
  }

  wasi_args_get(argvPtr, bufPtr) {
    this.view().setUint32(argvPtr, bufPtr, true);
    this.bytes(bufPtr, 7).set(new TextEncoder().encode('cuprex\0'));
    return errno.SUCCESS;
  }

  wasi_environ_sizes_get(countPtr, sizePtr) {
    const view = this.view();
    view.setUint32(countPtr, this.env.length, true);
    const size = this.env.reduce((sum, entry) => sum + new TextEncoder().encode(entry).length + 1, 0);
    view.setUint32(sizePtr, size, true);
    return errno.SUCCESS;
  }

  wasi_environ_get(environPtr, bufPtr) {
    const view = this.view();
    let at = bufPtr;
    this.env.forEach((entry, i) => {
      const encoded = new TextEncoder().encode(entry + '\0');
      view.setUint32(environPtr + i * 4, at, true);
      this.bytes(at, encoded.length).set(encoded);
      at += encoded.length;
    });
    return errno.SUCCESS;
  }

  wasi_clock_time_get(id, precision, timePtr) {
    const ms = id === 0 ? Date.now() : performance.now();
    this.view().setBigUint64(timePtr, BigInt(Math.round(ms * 1e6)), true);
    return errno.SUCCESS;
  }

  wasi_random_get(ptr, len) {
    crypto.getRandomValues(this.bytes(ptr, len));
    return errno.SUCCESS;
  }

  wasi_sched_yield() {
    return errno.SUCCESS;
  }

  wasi_proc_exit(code) {
    throw new ProcExit(code);
  }

  // ---- descriptors -----------------------------------------------------

  wasi_fd_prestat_get(fd, ptr) {
    if (fd !== ROOT_FD) return errno.BADF;
    const view = this.view();
    view.setUint8(ptr, 0);
    view.setUint32(ptr + 4, 1, true);
    return errno.SUCCESS;
  }

  wasi_fd_prestat_dir_name(fd, ptr, len) {
    if (fd !== ROOT_FD) return errno.BADF;
    if (len >= 1) this.bytes(ptr, 1)[0] = 0x2f;
    return errno.SUCCESS;
  }

  wasi_fd_fdstat_get(fd, ptr) {
    const entry = this.fds.get(fd);
    let type = FILETYPE.CHAR;
    if (entry) type = entry.node.kind === 'dir' ? FILETYPE.DIR : FILETYPE.FILE;
    else if (fd > 2) return errno.BADF;
    const view = this.view();
    view.setUint8(ptr, type);
    view.setUint16(ptr + 2, entry && entry.append ? FDFLAG_APPEND : 0, true);
    view.setBigUint64(ptr + 8, RIGHTS_ALL, true);
    view.setBigUint64(ptr + 16, RIGHTS_ALL, true);
    return errno.SUCCESS;
  }

  wasi_fd_fdstat_set_flags(fd) {
    return this.fds.has(fd) || fd <= 2 ? errno.SUCCESS : errno.BADF;
  }

  wasi_fd_write(fd, iovs, count, writtenPtr) {
    let written;
    if (fd === 1 || fd === 2) {
      written = this.eachIovec(iovs, count, (chunk) => {
        this.output(fd, chunk.slice());
        return chunk.length;
      });
    } else {
      const entry = this.fds.get(fd);
      if (!entry || entry.node.kind !== 'file' || !entry.write) return errno.BADF;
      const node = entry.node;
      if (entry.append) entry.offset = node.size;
      written = this.eachIovec(iovs, count, (chunk) => {
        node.reserve(entry.offset + chunk.length);
        node.data.set(chunk, entry.offset);
        entry.offset += chunk.length;
        if (entry.offset > node.size) node.size = entry.offset;
        return chunk.length;
      });
      node.mtime = Date.now();
      entry.dirty = true;
    }
    this.view().setUint32(writtenPtr, written, true);
    return errno.SUCCESS;
  }

  wasi_fd_read(fd, iovs, count, readPtr) {
    let read = 0;
    if (fd !== 0) {
      const entry = this.fds.get(fd);
      if (!entry || !entry.read) return errno.BADF;
      if (entry.node.kind !== 'file') return errno.ISDIR;
      const node = entry.node;
      read = this.eachIovec(iovs, count, (chunk) => {
        const take = Math.max(0, Math.min(chunk.length, node.size - entry.offset));
        chunk.set(node.data.subarray(entry.offset, entry.offset + take));
        entry.offset += take;
        return take;
      });
    }
    this.view().setUint32(readPtr, read, true);
    return errno.SUCCESS;
  }

  wasi_fd_seek(fd, offset, whence, resultPtr) {
    const entry = this.fds.get(fd);
    if (!entry) return fd <= 2 ? errno.SPIPE : errno.BADF;
    const base = [0, entry.offset, entry.node.size][whence];
    if (base === undefined) return errno.INVAL;
    const target = base + Number(offset);
    if (target < 0) return errno.INVAL;
    entry.offset = target;
    this.view().setBigUint64(resultPtr, BigInt(target), true);
    return errno.SUCCESS;
  }

  wasi_fd_tell(fd, resultPtr) {
    const entry = this.fds.get(fd);
    if (!entry) return errno.BADF;
    this.view().setBigUint64(resultPtr, BigInt(entry.offset), true);
    return errno.SUCCESS;
  }

  wasi_fd_filestat_get(fd, ptr) {
    const entry = this.fds.get(fd);
    if (!entry) return errno.BADF;
    this.writeFilestat(ptr, entry.node);
    return errno.SUCCESS;
  }

  wasi_fd_filestat_set_size(fd, size) {
    const entry = this.fds.get(fd);
    if (!entry || entry.node.kind !== 'file') return errno.BADF;
    entry.node.resize(Number(size));
    entry.dirty = true;
    return errno.SUCCESS;
  }

  wasi_fd_sync(fd) {
    const entry = this.fds.get(fd);
    if (!entry) return errno.BADF;
    return this.flush(entry);
  }

  wasi_fd_datasync(fd) {
    return this.wasi_fd_sync(fd);
  }

  wasi_fd_close(fd) {
    const entry = this.fds.get(fd);
    if (!entry || fd === ROOT_FD) return errno.BADF;
    this.fds.delete(fd);
    return this.flush(entry);
  }

  // Directory entries from `cookie` on: "." and ".." first, then the names.
  wasi_fd_readdir(fd, buf, bufLen, cookie, usedPtr) {
    const entry = this.fds.get(fd);
    if (!entry || entry.node.kind !== 'dir') return errno.BADF;
    this.storage.assertLoaded();
    const names = ['.', '..', ...this.storage.children(entry.path)];
    const out = new Uint8Array(bufLen);
    let used = 0;
    for (let i = Number(cookie); i < names.length && used < bufLen; i++) {
      const name = new TextEncoder().encode(names[i]);
      const child = i < 2 ? entry.node : this.storage.get(this.join(entry.path, names[i]));
      const record = new Uint8Array(24 + name.length);
      const rv = new DataView(record.buffer);
      rv.setBigUint64(0, BigInt(i + 1), true);
      rv.setBigUint64(8, BigInt(child.ino), true);
      rv.setUint32(16, name.length, true);
      rv.setUint8(20, child.kind === 'dir' ? FILETYPE.DIR : FILETYPE.FILE);
      record.set(name, 24);
      const take = Math.min(record.length, bufLen - used);
      out.set(record.subarray(0, take), used);
      used += take;
    }
    this.bytes(buf, bufLen).set(out.subarray(0, used));
    this.view().setUint32(usedPtr, used, true);
    return errno.SUCCESS;
  }

  // ---- paths -----------------------------------------------------------

  join(dir, name) {
    return dir === '' ? name : `${dir}/${name}`;
  }

  writeFilestat(ptr, node) {
    const view = this.view();
    const ns = BigInt(Math.round(node.mtime * 1e6));
    view.setBigUint64(ptr, 1n, true);
    view.setBigUint64(ptr + 8, BigInt(node.ino), true);
    view.setUint8(ptr + 16, node.kind === 'dir' ? FILETYPE.DIR : FILETYPE.FILE);
    view.setBigUint64(ptr + 24, 1n, true);
    view.setBigUint64(ptr + 32, BigInt(node.size), true);
    for (const at of [40, 48, 56]) view.setBigUint64(ptr + at, ns, true);
  }

  wasi_path_filestat_get(fd, flags, pathPtr, pathLen, ptr) {
    const path = this.resolve(fd, pathPtr, pathLen);
    if (path === null) return errno.NOENT;
    const node = this.storage.get(path);
    if (!node) return errno.NOENT;
    this.writeFilestat(ptr, node);
    return errno.SUCCESS;
  }

  wasi_path_filestat_set_times() {
    return errno.SUCCESS;
  }

  // The directory that would hold `path`, or the errno why there is none.
  checkParent(path) {
    const parent = this.storage.get(parentOf(path));
    if (!parent) return errno.NOENT;
    return parent.kind === 'dir' ? errno.SUCCESS : errno.NOTDIR;
  }

  // rightsBase: bit 1 is read, bit 6 is write.
  wasi_path_open(fd, dirflags, pathPtr, pathLen, oflags, rightsBase, rightsInh, fdflags, fdPtr) {
    const path = this.resolve(fd, pathPtr, pathLen);
    if (path === null) return errno.NOENT;
    let node = this.storage.get(path);
    let created = false;
    if (node && (oflags & OFLAGS.CREAT) && (oflags & OFLAGS.EXCL)) return errno.EXIST;
    if (!node) {
      if (!(oflags & OFLAGS.CREAT)) return errno.NOENT;
      const parent = this.checkParent(path);
      if (parent !== errno.SUCCESS) return parent;
      node = new FileNode('file');
      this.storage.nodes.set(path, node);
      created = true;
    }
    if ((oflags & OFLAGS.DIRECTORY) && node.kind !== 'dir') return errno.NOTDIR;
    const write = (BigInt(rightsBase) & (1n << 6n)) !== 0n;
    if (node.kind === 'dir' && write) return errno.ISDIR;
    if ((oflags & OFLAGS.TRUNC) && node.kind === 'file') node.resize(0);
    const entry = {
      path, node, offset: 0, read: (BigInt(rightsBase) & 2n) !== 0n, write,
      append: (fdflags & FDFLAG_APPEND) !== 0, dirty: created || (oflags & OFLAGS.TRUNC) !== 0,
    };
    const newFd = this.nextFd++;
    this.fds.set(newFd, entry);
    this.view().setUint32(fdPtr, newFd, true);
    return errno.SUCCESS;
  }

  wasi_path_create_directory(fd, pathPtr, pathLen) {
    const path = this.resolve(fd, pathPtr, pathLen);
    if (path === null || path === '') return errno.EXIST;
    if (this.storage.get(path)) return errno.EXIST;
    const parent = this.checkParent(path);
    if (parent !== errno.SUCCESS) return parent;
    return this.storage.add(path, new FileNode('dir')).then(() => errno.SUCCESS, storageErrno);
  }

  wasi_path_remove_directory(fd, pathPtr, pathLen) {
    const path = this.resolve(fd, pathPtr, pathLen);
    const node = path === null ? undefined : this.storage.get(path);
    if (!node || path === '') return errno.NOENT;
    if (node.kind !== 'dir') return errno.NOTDIR;
    if (this.storage.children(path).length > 0) return errno.NOTEMPTY;
    return this.storage.remove(path).then(() => errno.SUCCESS, storageErrno);
  }

  wasi_path_unlink_file(fd, pathPtr, pathLen) {
    const path = this.resolve(fd, pathPtr, pathLen);
    const node = path === null ? undefined : this.storage.get(path);
    if (!node) return errno.NOENT;
    if (node.kind === 'dir') return errno.ISDIR;
    return this.storage.remove(path).then(() => errno.SUCCESS, storageErrno);
  }

  // Replaces the target in one database transaction, as rename(2) does.
  wasi_path_rename(fd, fromPtr, fromLen, newFd, toPtr, toLen) {
    const from = this.resolve(fd, fromPtr, fromLen);
    const to = this.resolve(newFd, toPtr, toLen);
    const node = from === null ? undefined : this.storage.get(from);
    if (!node || to === null || from === '') return errno.NOENT;
    if (node.kind === 'dir') return errno.NOSYS;
    const target = this.storage.get(to);
    if (target && target.kind === 'dir') return errno.ISDIR;
    const parent = this.checkParent(to);
    if (parent !== errno.SUCCESS) return parent;
    if (from === to) return errno.SUCCESS;
    return this.storage.rename(from, to).then(() => errno.SUCCESS, storageErrno);
  }

  wasi_path_readlink() {
    return errno.INVAL;
  }
}
