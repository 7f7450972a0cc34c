/*
 * Saves the screen under a numbered name and reports the result: success leaves a message, failure
 * goes through ReportFileOutcome, which waits for a key.
 */
#include "shell/screen_keys.h"

#include <string>

#include "platform/key_reader.h"
#include "platform/screenshot.h"
#include "platform/text_file.h"
#include "platform/translation.h"
#include "render/status_bar.h"
#include "shell/main_menu.h"

// The picture is taken before the message line says so.
void ScreenshotKey() {
  // Filled in by WriteNumberedScreenshot; both messages quote it.
  std::string name;
  const int error = WriteNumberedScreenshot(name);
  if (error == 0) {
    ShowMessage(TrFill(" Snimek obrazovky ulozen: %s", {name}));
    return;
  }
  ReportFileOutcome(
      {false, TrFill("Nelze ulozit snimek obrazovky %s: %s", {name, FileErrorReason(error)})});
}
