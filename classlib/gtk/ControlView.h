#pragma once
// The widget behind every control the class library paints itself: its control paints it, it
// places its child widgets where the class library's layout put them, and clips them to its
// own area.
#include <gtk/gtk.h>

#include <string>

#include "Control.h"
#include "Forms.h"
#include "Types.h"

G_BEGIN_DECLS
#define VCL_TYPE_CONTROL_VIEW (vcl_control_view_get_type())
G_DECLARE_FINAL_TYPE(VclControlView, vcl_control_view, VCL, CONTROL_VIEW, GtkWidget)
G_END_DECLS

namespace vcl::gtk {

// A view that the control paints, out of assistive technology's sight.
GtkWidget* NewView(TControl& control);
// A view that assistive technology knows as a toolbar: the form's strip of buttons.
GtkWidget* NewToolbarView(TControl& control);
// A view that assistive technology knows as a push button with the caption as its name,
// which it can press.
GtkWidget* NewButtonView(TControl& control, const std::string& utf8Caption);
// The form's client area: the form paints it and lays its controls out at every new size;
// assistive technology knows it by the window's title.
GtkWidget* NewClientView(TForm& form, const std::string& utf8Title);
// Where a child of a view goes, in the view's coordinates.
void SetChildBounds(GtkWidget* child, const TRect& bounds);

}  // namespace vcl::gtk
