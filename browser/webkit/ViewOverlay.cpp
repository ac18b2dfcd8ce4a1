#include "ViewOverlay.h"

#include <algorithm>

namespace {

// A widget of two children: the view, given all the room, and what lies over it, at its
// bottom right at its own size. (GtkOverlay cannot be told where the keyboard goes.)
struct ViewOverlay {
  GtkWidget parent;
  GtkWidget* view;
  GtkWidget* over;
};
struct ViewOverlayClass {
  GtkWidgetClass parent;
};

G_DEFINE_TYPE(ViewOverlay, view_overlay, GTK_TYPE_WIDGET)

ViewOverlay* Of(GtkWidget* widget) { return reinterpret_cast<ViewOverlay*>(widget); }

void Measure(GtkWidget* widget, GtkOrientation orientation, int forSize, int* least, int* natural, int* leastBaseline,
             int* naturalBaseline) {
  gtk_widget_measure(Of(widget)->view, orientation, forSize, least, natural, leastBaseline, naturalBaseline);
}

void Allocate(GtkWidget* widget, int width, int height, int baseline) {
  ViewOverlay* self = Of(widget);
  gtk_widget_allocate(self->view, width, height, baseline, nullptr);
  if (!gtk_widget_get_visible(self->over)) return;
  // Measured and allocated with its margins, which keep it off the view's edges.
  int overWidth = 0, overHeight = 0;
  gtk_widget_measure(self->over, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &overWidth, nullptr, nullptr);
  gtk_widget_measure(self->over, GTK_ORIENTATION_VERTICAL, overWidth, nullptr, &overHeight, nullptr, nullptr);
  overWidth = std::min(overWidth, width);
  overHeight = std::min(overHeight, height);
  const graphene_point_t corner = GRAPHENE_POINT_INIT(float(width - overWidth), float(height - overHeight));
  gtk_widget_allocate(self->over, overWidth, overHeight, -1, gsk_transform_translate(nullptr, &corner));
}

// Asked for the keyboard (when the window's focus comes to the page), the view takes it.
gboolean GrabFocus(GtkWidget* widget) { return gtk_widget_grab_focus(Of(widget)->view); }

void Dispose(GObject* object) {
  ViewOverlay* self = Of(GTK_WIDGET(object));
  g_clear_pointer(&self->over, gtk_widget_unparent);
  g_clear_pointer(&self->view, gtk_widget_unparent);
  G_OBJECT_CLASS(view_overlay_parent_class)->dispose(object);
}

void view_overlay_class_init(ViewOverlayClass* type) {
  G_OBJECT_CLASS(type)->dispose = Dispose;
  GTK_WIDGET_CLASS(type)->measure = Measure;
  GTK_WIDGET_CLASS(type)->size_allocate = Allocate;
  GTK_WIDGET_CLASS(type)->grab_focus = GrabFocus;
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(type), GTK_ACCESSIBLE_ROLE_GENERIC);
}

void view_overlay_init(ViewOverlay*) {}

}  // namespace

GtkWidget* NewViewOverlay(GtkWidget* view, GtkWidget* over) {
  GtkWidget* widget = GTK_WIDGET(g_object_ref_sink(g_object_new(view_overlay_get_type(), nullptr)));
  ViewOverlay* self = Of(widget);
  self->view = view;
  self->over = over;
  gtk_widget_set_parent(view, widget);
  gtk_widget_insert_after(over, widget, view);
  return widget;
}
