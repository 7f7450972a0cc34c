/*
 * Worker threads claim job numbers in order and run them side by side, while the calling thread
 * waits for each result in turn and takes it. Both sides meet in one JobQueue, where a claim waits
 * for a free slot and a refused take stops further claims. Every thread is joined before the
 * return, since they hold references to the queue on this stack.
 */
#include "platform/ordered_jobs.h"

#include <algorithm>
#include <vector>

#ifndef __wasi__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace {

#ifndef __wasi__

// What the threads share, under `lock`.
struct JobQueue {
  std::mutex lock;
  std::condition_variable changed;
  int next = 0;   // the next job to prepare
  int taken = 0;  // jobs whose results were taken
  bool stop = false;
  std::vector<char> done;  // per job
};

void Work(const OrderedJobs& jobs, JobQueue& queue) {
  for (;;) {
    std::unique_lock<std::mutex> hold(queue.lock);
    queue.changed.wait(hold, [&] {
      // Job n reuses the slot of job n - slots: with 3 slots and 2 jobs taken, job 4 may start,
      // but job 5 needs slot 2, still held by job 2.
      return queue.stop || queue.next >= jobs.count || queue.next < queue.taken + jobs.slots;
    });
    if (queue.stop || queue.next >= jobs.count) return;
    const int job = queue.next++;
    // Still under the lock, which keeps these calls single and in job order.
    jobs.prepare(job, job % jobs.slots);
    hold.unlock();
    jobs.run(job, job % jobs.slots);
    hold.lock();
    queue.done[job] = 1;
    queue.changed.notify_all();
  }
}

#endif

}  // namespace

int JobThreads() {
#ifdef __wasi__
  return 1;
#else
  // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostJobThreads);
#endif
}

bool RunOrderedJobs(const OrderedJobs& jobs) {
#ifdef __wasi__
  for (int job = 0; job < jobs.count; ++job) {
    jobs.prepare(job, job % jobs.slots);
    jobs.run(job, job % jobs.slots);
    if (!jobs.take(job, job % jobs.slots)) return false;
  }
  return true;
#else
  JobQueue queue;
  queue.done.assign(static_cast<std::size_t>(jobs.count), 0);
  std::vector<std::thread> threads;
  const int count = std::min({JobThreads(), jobs.slots, jobs.count});
  for (int i = 0; i < count; ++i) threads.emplace_back(Work, std::cref(jobs), std::ref(queue));
  bool all = true;
  for (int job = 0; job < jobs.count && all; ++job) {
    std::unique_lock<std::mutex> hold(queue.lock);
    queue.changed.wait(hold, [&] { return queue.done[job] != 0; });
    hold.unlock();
    all = jobs.take(job, job % jobs.slots);
    hold.lock();
    queue.taken = job + 1;
    queue.stop = !all;
    queue.changed.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
  return all;
#endif
}
