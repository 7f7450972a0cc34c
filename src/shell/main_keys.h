#pragma once
// The keys of the main screen: one row each, in the order of the key help.

#include <vector>

#include "platform/key_table.h"
#include "render/key_help.h"

// The main screen's rows (the mouse's lines of the help among them), the
// keys the window keeps, and the keys of an outline being drawn.
std::vector<KeyRowInfo> MainScreenKeyRows();
std::vector<KeyRowInfo> WindowKeyRows();
std::vector<KeyRowInfo> OutlineKeyRows();

// Every key table of the help (F1) under its heading, in the help's order.
std::vector<HelpSection> KeyHelpSections();

// Runs the key read in this pass: while an outline is drawn its own keys
// and the view's; the main screen's other keys wait until it ends.
void DispatchMainKey(KeyRead key);
