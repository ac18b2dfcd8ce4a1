#include "ControlView.h"

#include "GtkCanvas.h"

#include <optional>
#include <string>

struct _VclControlView {
  GtkWidget parent_instance;
  vcl::TControl* control;  // paints the view
  vcl::TForm* form;        // told the view's size; null but for a form's client area
};

G_DEFINE_FINAL_TYPE(VclControlView, vcl_control_view, GTK_TYPE_WIDGET)

namespace {

const char* const kBoundsKey = "vcl-bounds";

// A canvas whose cairo node is made on its first use: a control that draws nothing, like a
// form its children cover, then leaves nothing for the renderer to replay in every frame.
class NodeOnFirstUse : public vcl::TCanvas {
 public:
  NodeOnFirstUse(GtkSnapshot* snapshot, const graphene_rect_t& area) : snapshot_(snapshot), area_(area) {}
  ~NodeOnFirstUse() override {
    if (cr_) cairo_destroy(cr_);
  }
  void FillRect(const vcl::TRect& rect, vcl::TColor color) override { Canvas().FillRect(rect, color); }
  void Frame3D(const vcl::TRect& rect, vcl::TColor topLeft, vcl::TColor bottomRight) override {
    Canvas().Frame3D(rect, topLeft, bottomRight);
  }
  void DrawFocusRect(const vcl::TRect& rect, vcl::TColor color) override { Canvas().DrawFocusRect(rect, color); }
  void TextOut(int x, int y, const std::string& utf8, const vcl::TFont& font) override {
    Canvas().TextOut(x, y, utf8, font);
  }
  int TextWidth(const std::string& utf8, const vcl::TFont& font) override { return Canvas().TextWidth(utf8, font); }
  int TextHeight(const std::string& utf8, const vcl::TFont& font) override { return Canvas().TextHeight(utf8, font); }

 private:
  vcl::gtk::CairoCanvas& Canvas() {
    if (!cr_) {
      cr_ = gtk_snapshot_append_cairo(snapshot_, &area_);
      canvas_.emplace(cr_);
    }
    return *canvas_;
  }

  GtkSnapshot* snapshot_;
  graphene_rect_t area_;
  cairo_t* cr_ = nullptr;
  std::optional<vcl::gtk::CairoCanvas> canvas_;
};

void vcl_control_view_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  auto* self = VCL_CONTROL_VIEW(widget);
  const int width = gtk_widget_get_width(widget), height = gtk_widget_get_height(widget);
  if (self->control && width > 0 && height > 0) {
    NodeOnFirstUse canvas(snapshot, GRAPHENE_RECT_INIT(0, 0, float(width), float(height)));
    self->control->Paint(canvas);
  }
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    gtk_widget_snapshot_child(widget, child, snapshot);
}

void vcl_control_view_size_allocate(GtkWidget* widget, int width, int height, int) {
  auto* self = VCL_CONTROL_VIEW(widget);
  // The class library lays the children out first, then they are placed where it put them.
  if (self->form) self->form->ClientResized(width, height);
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (!gtk_widget_should_layout(child)) continue;
    auto* bounds = static_cast<vcl::TRect*>(g_object_get_data(G_OBJECT(child), kBoundsKey));
    if (!bounds) continue;
    int minWidth = 0, minHeight = 0;
    gtk_widget_measure(child, GTK_ORIENTATION_HORIZONTAL, -1, &minWidth, nullptr, nullptr, nullptr);
    gtk_widget_measure(child, GTK_ORIENTATION_VERTICAL, -1, &minHeight, nullptr, nullptr, nullptr);
    const GtkAllocation allocation{bounds->Left, bounds->Top, std::max(bounds->Width(), minWidth),
                                   std::max(bounds->Height(), minHeight)};
    gtk_widget_size_allocate(child, &allocation, -1);
  }
}

void vcl_control_view_measure(GtkWidget*, GtkOrientation, int, int* minimum, int* natural, int*, int*) {
  *minimum = 0;
  *natural = 0;
}

// The form's tab order is the class library's (TForm::FocusNext): the toolkit's would go by the
// widgets' places, into the unseen edit field and the web view's own unseen text view, and
// from the last control to nothing.
gboolean vcl_control_view_focus(GtkWidget* widget, GtkDirectionType direction) {
  auto* self = VCL_CONTROL_VIEW(widget);
  if (!self->form) return GTK_WIDGET_CLASS(vcl_control_view_parent_class)->focus(widget, direction);
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD) return FALSE;
  bool moved = false;
  vcl::Application->Dispatch([&] { moved = self->form->FocusNext(direction == GTK_DIR_TAB_FORWARD); });
  return moved;
}

void vcl_control_view_dispose(GObject* object) {
  GtkWidget* widget = GTK_WIDGET(object);
  while (GtkWidget* child = gtk_widget_get_first_child(widget)) gtk_widget_unparent(child);
  G_OBJECT_CLASS(vcl_control_view_parent_class)->dispose(object);
}

}  // namespace

static void vcl_control_view_class_init(VclControlViewClass* klass) {
  GTK_WIDGET_CLASS(klass)->snapshot = vcl_control_view_snapshot;
  GTK_WIDGET_CLASS(klass)->size_allocate = vcl_control_view_size_allocate;
  GTK_WIDGET_CLASS(klass)->measure = vcl_control_view_measure;
  GTK_WIDGET_CLASS(klass)->focus = vcl_control_view_focus;
  G_OBJECT_CLASS(klass)->dispose = vcl_control_view_dispose;
}

static void vcl_control_view_init(VclControlView* self) {
  self->control = nullptr;
  self->form = nullptr;
  gtk_widget_set_overflow(GTK_WIDGET(self), GTK_OVERFLOW_HIDDEN);
}

namespace vcl::gtk {

namespace {

// What assistive technology calls the form's strip of buttons.
constexpr const char* kToolbarLabel = "Asboblar paneli";

GtkWidget* Painting(gpointer object, TControl& control) {
  auto* view = VCL_CONTROL_VIEW(object);
  view->control = &control;
  return GTK_WIDGET(view);
}

// A widget's role is fixed once it is made. Assistive technology reads a view without a
// label by its type's name, which means nothing to a reader, so every view has one.
GtkWidget* NewAccessibleView(TControl& control, GtkAccessibleRole role, const std::string& utf8Label) {
  GtkWidget* view = Painting(g_object_new(VCL_TYPE_CONTROL_VIEW, "accessible-role", role, nullptr), control);
  gtk_accessible_update_property(GTK_ACCESSIBLE(view), GTK_ACCESSIBLE_PROPERTY_LABEL, utf8Label.c_str(), -1);
  return view;
}

// Assistive technology presses the button through this action, as a click would.
void OnPress(GSimpleAction*, GVariant*, gpointer data) {
  auto* control = static_cast<TControl*>(data);
  Application->Dispatch([control] { control->Click(); });
}

void OfferPress(GtkWidget* view, TControl& control) {
  static const GActionEntry kPress[] = {{"press", OnPress, nullptr, nullptr, nullptr, {}}};
  GSimpleActionGroup* actions = g_simple_action_group_new();
  g_action_map_add_action_entries(G_ACTION_MAP(actions), kPress, G_N_ELEMENTS(kPress), &control);
  gtk_widget_insert_action_group(view, "button", G_ACTION_GROUP(actions));
  g_object_unref(actions);
}

}  // namespace

// A control that only paints has no name to give, so assistive technology is not shown it.
GtkWidget* NewView(TControl& control) {
  return Painting(g_object_new(VCL_TYPE_CONTROL_VIEW, "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr),
                  control);
}

GtkWidget* NewToolbarView(TControl& control) {
  return NewAccessibleView(control, GTK_ACCESSIBLE_ROLE_TOOLBAR, kToolbarLabel);
}

GtkWidget* NewButtonView(TControl& control, const std::string& utf8Caption) {
  GtkWidget* view = NewAccessibleView(control, GTK_ACCESSIBLE_ROLE_BUTTON, utf8Caption);
  OfferPress(view, control);
  gtk_widget_set_focusable(view, TRUE);
  return view;
}

GtkWidget* NewClientView(TForm& form, const std::string& utf8Title) {
  GtkWidget* view = NewAccessibleView(form, GTK_ACCESSIBLE_ROLE_GENERIC, utf8Title);
  VCL_CONTROL_VIEW(view)->form = &form;
  return view;
}

void SetChildBounds(GtkWidget* child, const TRect& bounds) {
  g_object_set_data_full(G_OBJECT(child), kBoundsKey, new TRect(bounds),
                         [](gpointer p) { delete static_cast<TRect*>(p); });
  if (GtkWidget* parent = gtk_widget_get_parent(child)) gtk_widget_queue_allocate(parent);
}

}  // namespace vcl::gtk
