#pragma once
// The main menu on the message line (Esc).

#include <string_view>
#include <vector>

#include "files/file_outcome.h"
#include "files/recovery.h"
#include "platform/key_table.h"

void MainMenu();
// The menu's keys, in the order of the key help.
std::vector<KeyRowInfo> MainMenuKeyRows();
// Loads the file as the menu's load entry loads the chosen one.
void LoadStartFile(std::string_view fileName);
// Opens a recovery copy after start-up, as a board of its original file.
void OpenStartCopy(const RecoveryEntry& entry);
// Shows a failed save or load on the message line and waits for a key.
void ReportFileOutcome(const FileOutcome& outcome);
