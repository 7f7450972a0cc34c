#pragma once
// The window's title. The program sets it; the SDL backend shows it through
// the hook; without a window it is only kept (tests read it back).

#include <string>
#include <string_view>

// Calls the hook only when the title changes.
void SetWindowTitle(std::string_view title);
const std::string& WindowTitle();
// nullptr removes it.
void SetWindowTitleHook(void (*hook)(const char* title));
