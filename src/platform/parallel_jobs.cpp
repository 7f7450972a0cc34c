#include "platform/parallel_jobs.h"

#include "platform/ordered_jobs.h"

#ifndef __wasi__
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace {

#ifndef __wasi__

// The kept threads and the call they serve, under `lock`.
struct Pool {
  std::mutex calls;  // one call at a time
  std::mutex lock;
  std::condition_variable started;
  std::condition_variable finished;
  std::vector<std::thread> threads;
  pid_t owner = 0;  // the process whose threads they are
  std::uint64_t call = 0;
  ParallelJob job = nullptr;
  void* context = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  int busy = 0;  // threads within a call
  bool stop = false;

  ~Pool() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stop = true;
    }
    started.notify_all();
    // A forked child has none of these threads.
    for (std::thread& t : threads) getpid() == owner ? t.join() : t.detach();
  }
};
Pool pool;

void RunJobs(ParallelJob job, void* context, int count, int worker) {
  for (int i = pool.next.fetch_add(1, std::memory_order_relaxed); i < count;
       i = pool.next.fetch_add(1, std::memory_order_relaxed)) {
    job(i, worker, context);
  }
}

void Serve(int worker) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(pool.lock);
  for (;;) {
    pool.started.wait(hold, [&] { return pool.stop || pool.call != seen; });
    if (pool.stop) return;
    seen = pool.call;
    ++pool.busy;
    const ParallelJob job = pool.job;
    void* const context = pool.context;
    const int count = pool.count;
    hold.unlock();
    RunJobs(job, context, count, worker);
    hold.lock();
    if (--pool.busy == 0) pool.finished.notify_all();
  }
}

#endif

}  // namespace

int ParallelWorkers() {
  // Asked for on every making of the record: the system is asked once.
  static const int workers = JobThreads();
  return workers;
}

void RunParallelJobs(int count, ParallelJob job, void* context) {
#ifndef __wasi__
  std::lock_guard<std::mutex> one(pool.calls);
  if (pool.threads.empty() && count > 1 && ParallelWorkers() > 1) {
    pool.owner = getpid();
    for (int worker = 1; worker < ParallelWorkers(); ++worker)
      pool.threads.emplace_back(Serve, worker);
  }
  if (count > 1 && !pool.threads.empty() && getpid() == pool.owner) {
    {
      // A thread that woke late for the last call may still be looking for
      // its jobs.
      std::unique_lock<std::mutex> hold(pool.lock);
      pool.finished.wait(hold, [] { return pool.busy == 0; });
      pool.job = job;
      pool.context = context;
      pool.count = count;
      pool.next.store(0, std::memory_order_relaxed);
      ++pool.call;
    }
    pool.started.notify_all();
    RunJobs(job, context, count, 0);
    std::unique_lock<std::mutex> hold(pool.lock);
    pool.finished.wait(hold, [] { return pool.busy == 0; });
    return;
  }
#endif
  for (int i = 0; i < count; ++i) job(i, 0, context);
}
