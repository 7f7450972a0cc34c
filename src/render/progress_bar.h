#pragma once
// The progress of long work on the message line: the text, how many per
// cent are done, and a bar right of the text.

#include <string_view>

#include "platform/progress.h"

// What the shell installs as progressShower: " Nacitam NAME: 25 %  (Esc
// zrusi)" and the bar, drawn again only when the per cent or the bar's
// filled pixels changed.
void ShowProgressBar(std::string_view what, double done, ProgressShown& shown);
