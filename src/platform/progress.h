#pragma once
// How far long work (a load of a large file, an export) got, as the message
// line shows it. The work reports through progressShower (platform/state.h),
// which the shell installs; the work itself draws nothing.

#include <string_view>

// What the message line shows now; -1 before it shows anything.
struct ProgressShown {
  int percent = -1;
  int fill = -1;  // filled pixels of the bar
};

// Shows `what` (" Nacitam NAME") with the share `done` (0..1) of the work,
// drawing only what changed since `shown`.
using ProgressShower = void (*)(std::string_view what, double done, ProgressShown& shown);
