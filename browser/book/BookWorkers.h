#pragma once
// Every look at the book's medium runs on a worker, since a medium may hold whoever looks at
// it for as long as it likes (a scratched CD, a pulled network share). The book's workers are
// the viewer's own: while some are held, the next look gets a worker of its own at once,
// where GLib's shared pool of a few would keep it waiting behind those the medium holds, and
// with it a healthy page, the toolbar's click and our page saying the medium does not answer.

#include <gio/gio.h>

// Runs `work` for `task` on a book worker, as g_task_run_in_thread does on GLib's pool.
void RunOnBookWorker(GTask* task, GTaskThreadFunc work);
