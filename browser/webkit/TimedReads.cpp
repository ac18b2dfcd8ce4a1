#include "TimedReads.h"

#include <cstring>
#include <vector>

#include "BookWorkers.h"
#include "MediumWait.h"

namespace {

struct TimedReads {
  GFilterInputStream parent;
  bool givenUp;  // a read was not answered in time: the stream has failed
};
struct TimedReadsClass {
  GFilterInputStreamClass parent;
};

G_DEFINE_TYPE(TimedReads, timed_reads, G_TYPE_FILTER_INPUT_STREAM)

// One read in flight. It outlives the web view's wait, until the medium answers, if ever.
struct PendingRead {
  GTask* task;  // the web view's, until it is answered or given up on
  void* into;
  std::vector<char> read;
  GSource* timer;
};

void ReturnSilence(GTask* task) {
  g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_TIMED_OUT,
                          "The book's medium does not answer: a read was not answered within %d s.",
                          kMediumAnswersWithin);
}

gboolean GiveUp(gpointer data) {
  auto* pending = static_cast<PendingRead*>(data);
  reinterpret_cast<TimedReads*>(g_task_get_source_object(pending->task))->givenUp = true;
  ReturnSilence(pending->task);
  g_clear_object(&pending->task);
  return G_SOURCE_REMOVE;
}

// On a book worker: GLib reads a file's stream "asynchronously" on the calling thread, as a
// file is always ready to be read, and a medium that does not answer would hold the window's.
void ReadOnWorker(GTask* worker, gpointer file, gpointer data, GCancellable* cancellable) {
  auto* pending = static_cast<PendingRead*>(data);
  GError* error = nullptr;
  const gssize got =
      g_input_stream_read(G_INPUT_STREAM(file), pending->read.data(), pending->read.size(), cancellable, &error);
  if (got < 0)
    g_task_return_error(worker, error);
  else
    g_task_return_int(worker, got);
}

void Answered(GObject*, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingRead*>(data);
  GError* error = nullptr;
  const gssize got = g_task_propagate_int(G_TASK(result), &error);
  if (pending->task) {
    if (got >= 0) {
      memcpy(pending->into, pending->read.data(), gsize(got));
      g_task_return_int(pending->task, got);
    } else {
      g_task_return_error(pending->task, error);
      error = nullptr;
    }
    g_clear_object(&pending->task);
  }
  g_clear_error(&error);
  g_source_destroy(pending->timer);
  g_source_unref(pending->timer);
  delete pending;
}

void ReadAsync(GInputStream* stream, void* buffer, gsize count, int priority, GCancellable* cancellable,
               GAsyncReadyCallback callback, gpointer data) {
  GTask* task = g_task_new(stream, cancellable, callback, data);
  if (reinterpret_cast<TimedReads*>(stream)->givenUp) {
    ReturnSilence(task);
    g_object_unref(task);
    return;
  }
  auto* pending = new PendingRead{task, buffer, std::vector<char>(count),
                                  g_timeout_source_new_seconds(guint(kMediumAnswersWithin))};
  g_source_set_callback(pending->timer, GiveUp, pending, nullptr);
  g_source_attach(pending->timer, g_main_context_get_thread_default());
  g_autoptr(GTask) worker =
      g_task_new(g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream)), cancellable, Answered, pending);
  g_task_set_priority(worker, priority);
  g_task_set_task_data(worker, pending, nullptr);
  RunOnBookWorker(worker, ReadOnWorker);
}

gssize ReadFinish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

void timed_reads_class_init(TimedReadsClass* type) {
  G_INPUT_STREAM_CLASS(type)->read_async = ReadAsync;
  G_INPUT_STREAM_CLASS(type)->read_finish = ReadFinish;
}

void timed_reads_init(TimedReads* self) { self->givenUp = false; }

}  // namespace

GInputStream* WithTimedReads(GInputStream* file) {
  return G_INPUT_STREAM(g_object_new(timed_reads_get_type(), "base-stream", file, nullptr));
}
