#pragma once
// Owning pointers for the GLib and GObject values this folder keeps around.

#include <glib-object.h>

#include <memory>
#include <string>

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using BytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

// Takes a string GLib allocated; an empty string stands for NULL.
inline std::string TakeString(char* text) {
  GCharPtr owned(text);
  return owned ? std::string(owned.get()) : std::string();
}
