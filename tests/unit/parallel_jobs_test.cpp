// Jobs on the kept threads: every job runs once, on a worker of its own
// while it runs, and the call returns only when all are done; calls
// following each other reuse the threads.
#include "platform/parallel_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ordered_jobs.h"

namespace {

struct Tally {
  std::vector<std::atomic<int>> runs;    // per job
  std::vector<std::atomic<int>> inside;  // per worker: jobs running now
  std::atomic<int> shared{0};            // a worker found in use
  std::atomic<int> outOfRange{0};        // a worker beyond the count
  explicit Tally(int jobs) : runs(jobs), inside(kMostJobThreads) {}
};

void Count(int job, int worker, void* context) {
  Tally& t = *static_cast<Tally*>(context);
  if (worker < 0 || worker >= ParallelWorkers()) {
    ++t.outOfRange;
    return;
  }
  if (t.inside[worker].fetch_add(1) != 0) ++t.shared;
  // Long enough for the other threads to come for jobs.
  std::this_thread::yield();
  ++t.runs[job];
  t.inside[worker].fetch_sub(1);
}

TEST(ParallelJobsTest, EveryJobRunsOnceOnAWorkerOfItsOwn) {
  ASSERT_GE(ParallelWorkers(), 1);
  ASSERT_LE(ParallelWorkers(), kMostJobThreads);
  for (int round = 0; round < 50; ++round) {
    for (int jobs : {0, 1, 2, 7, 8, 9, 64, 400}) {
      Tally tally(jobs);
      RunParallelJobs(jobs, Count, &tally);
      for (int job = 0; job < jobs; ++job) {
        ASSERT_EQ(tally.runs[job].load(), 1) << jobs << " jobs, job " << job << ", round " << round;
      }
      EXPECT_EQ(tally.shared.load(), 0) << jobs << " jobs";
      EXPECT_EQ(tally.outOfRange.load(), 0) << jobs << " jobs";
    }
  }
}

}  // namespace
