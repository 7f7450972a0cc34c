#pragma once
// Numbered jobs done on several threads, their results taken in order on
// the calling thread: a picture's bands drawn and compressed at once, and
// written one after another. A job runs in a slot (0..slots-1), which it
// holds until its result is taken, so at most `slots` jobs are under way and
// the memory they use stays bounded. In the page, which has no threads, the
// jobs run one after another.

#include <functional>

struct OrderedJobs {
  int count = 0;  // jobs 0..count-1
  int slots = 1;
  // In the order of the jobs, one at a time: what must be done in order
  // before a job can run.
  std::function<void(int job, int slot)> prepare;
  // The job itself, on any thread, beside other jobs in other slots.
  std::function<void(int job, int slot)> run;
  // On the calling thread, in the order of the jobs; false stops the rest.
  std::function<bool(int job, int slot)> take;
};

// The threads that the jobs run on: the processors, at most kMostJobThreads;
// 1 in the page.
inline constexpr int kMostJobThreads = 8;
int JobThreads();

// Runs every job, or stops once take says so; true when all were taken.
bool RunOrderedJobs(const OrderedJobs& jobs);
