#pragma once
// The one loop of every dialog: it reads keys without waiting (each poll of
// an empty keyboard lets the platform take its events and collapses the
// queued mouse events) and runs the row each key chooses, until a row ends
// the dialog. Keys that no row takes are read and dropped.

#include <span>

#include "platform/key_reader.h"
#include "platform/key_table.h"
#include "platform/text_screen.h"

// beforeEachKey, when given, runs before every read (a list that draws what
// changed). Returns the row that ended the dialog.
template <class Context>
const KeyRow<Context>& RunModal(std::span<const KeyRow<Context>> rows, Context& context,
                                void (*beforeEachKey)(Context&) = nullptr) {
  for (;;) {
    if (beforeEachKey != nullptr) beforeEachKey(context);
    KeyRead key;
    ReadKeyNoWait(key.ascii, key.scan);
    const KeyRow<Context>* row = FindKeyRow(rows, key);
    if (row == nullptr) continue;
    const KeyResult result = RunKeyRow(*row, context, key);
    if (result == KeyResult::Refused) TextBeep();
    if (result == KeyResult::Ends) return *row;
  }
}

// Waits for one key and consumes it (after a failure message, under the key
// help).
void WaitForKey();
