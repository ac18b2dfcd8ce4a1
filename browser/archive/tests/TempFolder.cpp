/*
 * Gives a test its own temporary folder, fills it on request and deletes the whole tree at the
 * end. GLib errors become non-fatal test failures, so a test runs on after one. If the folder
 * cannot be made, its path stays empty and the destructor removes nothing.
 */
#include "TempFolder.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

namespace {

void RemoveTree(const std::string& path) {
  // A symbolic link to a folder is not entered, so just the link goes and its target keeps its
  // contents.
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) && !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) {
    if (GDir* dir = g_dir_open(path.c_str(), 0, nullptr)) {
      while (const char* name = g_dir_read_name(dir)) RemoveTree(path + "/" + name);
      g_dir_close(dir);
    }
  }
  // Folders are emptied first, because g_remove can delete only an empty one.
  g_remove(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  GError* error = nullptr;
  char* made = g_dir_make_tmp("kitob-archive-XXXXXX", &error);
  if (!made) {
    ADD_FAILURE() << "cannot make a temporary folder: " << error->message;
    g_error_free(error);
    return;
  }
  path_ = made;
  g_free(made);
}

TempFolder::~TempFolder() {
  if (!path_.empty()) RemoveTree(path_);
}

std::string TempFolder::Write(const std::string& relativePath, std::string_view content) const {
  std::string full = path_ + "/" + relativePath;
  char* folder = g_path_get_dirname(full.c_str());
  g_mkdir_with_parents(folder, 0700);
  g_free(folder);
  GError* error = nullptr;
  if (!g_file_set_contents(full.c_str(), content.data(), gssize(content.size()), &error)) {
    ADD_FAILURE() << "cannot write " << full << ": " << error->message;
    g_error_free(error);
  }
  return full;
}
