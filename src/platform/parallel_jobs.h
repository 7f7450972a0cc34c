#pragma once
// Jobs done at once on threads kept for them between calls, for work that a
// pass of the main loop repeats (the record of the topmost connections made
// in bands of rows). The threads start on the first call and sleep between
// calls, so a call allocates nothing and costs only their waking; the
// calling thread takes jobs too. In the page, which has no threads, and in
// a process forked from one that started them, the jobs run one after
// another on the calling thread.

// A job: `worker` (0..ParallelWorkers()-1) names the thread that runs it,
// so that no two jobs running at once share it.
using ParallelJob = void (*)(int job, int worker, void* context);

// Runs job(0..count-1) and returns once every one is done.
void RunParallelJobs(int count, ParallelJob job, void* context);
// The threads that run the jobs, the caller included: JobThreads().
int ParallelWorkers();
