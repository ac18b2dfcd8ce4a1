#pragma once
// The widget behind every control the class library paints itself: it draws through a
// callback, places its child widgets where the class library's layout put them, and
// clips them to its own area.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "Canvas.h"
#include "Types.h"

G_BEGIN_DECLS
#define KITOB_TYPE_VIEW (kitob_view_get_type())
G_DECLARE_FINAL_TYPE(KitobView, kitob_view, KITOB, VIEW, GtkWidget)
G_END_DECLS

namespace vcl::gtk {

using PaintFunction = std::function<void(TCanvas&)>;
using ResizeFunction = std::function<void(int width, int height)>;

GtkWidget* NewView(PaintFunction paint, ResizeFunction resized = {});
// A view that assistive technology knows as a push button with the caption as its name.
GtkWidget* NewButtonView(PaintFunction paint, const std::string& utf8Caption);
// Where a child of a view goes, in the view's coordinates.
void SetChildBounds(GtkWidget* child, const TRect& bounds);

}  // namespace vcl::gtk
