#include "GtkBackend.h"

#include <gtk/gtk.h>

#include "Buttons.h"
#include "ControlView.h"
#include "ErrorBox.h"
#include "Forms.h"
#include "GtkCanvas.h"
#include "GtkViews.h"
#include "Strings.h"

namespace vcl {
namespace gtk {

namespace {

class GtkBackend : public Backend {
 public:
  std::unique_ptr<NativeWindow> CreateWindow(TForm& form) override { return std::make_unique<WindowControl>(form); }

  std::unique_ptr<NativeControl> CreatePanel(TWinControl& control, NativeControl& parent) override {
    // The class library's only panel is the group box that holds the form's speed buttons.
    auto panel = std::make_unique<WidgetControl>(control, NewToolbarView(control), parent);
    panel->RouteMouse(control);
    return panel;
  }

  std::unique_ptr<NativeControl> CreatePainted(TControl& control, NativeControl& parent) override {
    return WindowLess(control, NewView(control), parent);
  }

  std::unique_ptr<NativeControl> CreateButton(TSpeedButton& control, NativeControl& parent) override {
    return WindowLess(control, NewButtonView(control, LocaleToUtf8(control.Caption)), parent);
  }

  std::unique_ptr<NativeControl> CreateEdit(TEdit& control, NativeControl& parent) override {
    return std::make_unique<EditControl>(control, parent);
  }

  std::unique_ptr<NativeControl> Embed(TWinControl& control, NativeWidget* widget, NativeControl& parent) override {
    MarkEmbedded(GTK_WIDGET(widget));
    return std::make_unique<WidgetControl>(control, GTK_WIDGET(widget), parent);
  }

  int ScreenPixelsPerInch() override {
    int xftDpi = -1;
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &xftDpi, nullptr);
    return xftDpi > 0 ? (xftDpi + 512) / 1024 : 96;
  }

  int TextHeight(const std::string& utf8, const TFont& font) override { return MeasureTextHeight(utf8, font); }

  void RunLoop() override {
    while (!quit_) g_main_context_iteration(nullptr, TRUE);
  }

  void QuitLoop() override {
    quit_ = true;
    g_main_context_wakeup(nullptr);
  }

  void ShowErrorBox(const std::string& caption, const std::string& text, TForm* owner) override {
    auto* window = owner ? dynamic_cast<WindowControl*>(owner->Native()) : nullptr;
    RunErrorBox(caption, text, window ? window->Window() : nullptr);
  }

 private:
  static std::unique_ptr<NativeControl> WindowLess(TControl& control, GtkWidget* view, NativeControl& parent) {
    // Its parent takes its mouse input and routes it, as for any window-less control.
    gtk_widget_set_can_target(view, FALSE);
    return std::make_unique<WidgetControl>(control, view, parent);
  }

  bool quit_ = false;
};

// The controls are painted with cairo and the web view draws without the GPU, so GL in GTK
// would only cost: on a machine without a GPU it sets up a software GL and compiles shaders
// for it at every start, on one with a GPU it loads the driver into the process; either
// way the window comes later and takes more memory. For the same reason the web view hands
// its pictures over in shared memory rather than in GPU buffers, whose set-up held up the
// making of the web view, and so the first page, by some 60 ms. A GDK_DEBUG, GSK_RENDERER or
// WEBKIT_DISABLE_DMABUF_RENDERER the person running the program has set is kept. GTK 4.16
// moved the switch from GDK_DEBUG to GDK_DISABLE and warns of the old one; the GTK that runs
// decides which, as it may be newer than the one the program was built with.
void DrawWithoutGl() {
  if (gtk_get_minor_version() >= 16)
    g_setenv("GDK_DISABLE", "gl", FALSE);
  else
    g_setenv("GDK_DEBUG", "gl-disable", FALSE);
  g_setenv("GSK_RENDERER", "cairo", FALSE);
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

// The web view warns at every start that it found no GL, which is the choice made above and
// no fault; every other message goes out as usual.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
  for (gsize i = 0; i < count; ++i)
    if (g_str_equal(fields[i].key, "MESSAGE") && fields[i].length < 0 &&
        g_str_has_prefix(static_cast<const char*>(fields[i].value), "Disabled hardware acceleration because GTK failed"))
      return G_LOG_WRITER_HANDLED;
  return g_log_writer_default(level, fields, count, nullptr);
}

// The desktop knows a program by its name: X11's WM_CLASS and the Wayland app_id, which
// pick its desktop file, take the program name, and the accessibility tree the application
// name. GTK reads both as it starts.
void NameProgram() {
  const std::string exe = Application->ExeName();
  g_autofree char* name = g_filename_display_basename(exe.c_str());
  g_set_prgname(name);
  g_set_application_name(Utf16ToUtf8(TitleFromExeName(exe)).c_str());
}

// The program carries its icon, MAINICON, as a resource laid out like an icon theme, so that
// a build that was never installed and a book folder copied anywhere show it as well.
constexpr const char* kIconResourcePath = "/vcl/icons";
constexpr const char* kIconName = "MAINICON";

void UseProgramIcon() {
  gtk_icon_theme_add_resource_path(gtk_icon_theme_get_for_display(gdk_display_get_default()), kIconResourcePath);
  gtk_window_set_default_icon_name(kIconName);
}

}  // namespace

std::unique_ptr<Backend> CreateBackend() {
  DrawWithoutGl();  // read by GTK as it starts, and before any thread could read the environment
  g_log_set_writer_func(WriteLog, nullptr, nullptr);
  NameProgram();
  if (!gtk_init_check())
    throw ENoDisplay(
        "Cannot open a display: no graphical session was found (DISPLAY or WAYLAND_DISPLAY is not set, or its "
        "server does not answer)");
  UseProgramIcon();
  return std::make_unique<GtkBackend>();
}

}  // namespace gtk
}  // namespace vcl
