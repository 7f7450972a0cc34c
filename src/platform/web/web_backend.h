#pragma once
// The page backend: the program as WebAssembly in a browser page. The screen
// goes to a 640 x 480 canvas, the page's key and mouse events come in
// through the same keyboard buffer and mouse queue as the window's, and the
// key test yields to the page (wasm-opt --asyncify turns the page's imports
// below into points where the program's stack is put aside and taken up
// again), so that the modal dialogs poll as they do on the desktop.

// Installs the backend; the page's glue script must be running the module.
void InstallWebBackend();

// Called at the start of every main-loop pass, where the program stands
// between two passes as after its start-up (the page asks there for a file
// dropped on it to be opened); nullptr removes it.
void SetWebPassHook(void (*hook)());
