#include "BookWorkers.h"

#include <memory>

namespace {

struct Job {
  GTask* task;
  GTaskThreadFunc work;
};

void Run(gpointer data, gpointer) {
  std::unique_ptr<Job> job(static_cast<Job*>(data));
  job->work(job->task, g_task_get_source_object(job->task), g_task_get_task_data(job->task),
            g_task_get_cancellable(job->task));
  g_object_unref(job->task);
}

// No bound on the workers: one is held for each look the medium holds, and the looks a page
// can start are as many as its own references. The workers left idle end.
GThreadPool* Workers() {
  static GThreadPool* const workers = g_thread_pool_new(Run, nullptr, -1, FALSE, nullptr);
  return workers;
}

}  // namespace

void RunOnBookWorker(GTask* task, GTaskThreadFunc work) {
  // A worker that cannot be started now leaves the job queued for the next one free.
  g_thread_pool_push(Workers(), new Job{G_TASK(g_object_ref(task)), work}, nullptr);
}
