#pragma once
// The main menu on the message line (Esc).

#include "files/file_outcome.h"

void MainMenu();
// Shows a failed save or load on the message line and waits for a key.
void ReportFileOutcome(const FileOutcome& outcome);
