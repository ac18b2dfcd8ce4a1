#include "BookWebView.h"

#include <algorithm>
#include <iterator>

#include "BookFonts.h"
#include "BookScheme.h"
#include "MediaListener.h"
#include "PagePolicy.h"
#include "PageScripts.h"

namespace {

// What assistive technology calls the view the book's pages are shown in.
constexpr const char* kPageLabel = "Kitob sahifasi";

void KeepPagesToTheBook(WebKitSettings* settings) {
  for (const browser::ViewSetting& setting : browser::kPageSettings)
    g_object_set(settings, setting.property, gboolean(setting.value), nullptr);
  g_autoptr(WebKitFeatureList) features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::ranges::find(browser::kFeaturesTurnedOff, webkit_feature_get_identifier(feature)) !=
        std::end(browser::kFeaturesTurnedOff))
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
  }
}

// WebKit keeps an unseen text view of its own inside the web view, which reads the editing
// commands of the keys pressed; assistive technology would find it as a nameless, empty text
// field. WebKit marks it hidden, but GTK 4.18 takes that mark away whenever the view is shown, so
// it is given the role that presents nothing, while the window is not yet on the screen.
void HideKeyBindingTextView(WebKitWebView* view) {
  for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(view)); child;
       child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_TEXT_VIEW(child)) g_object_set(child, "accessible-role", GTK_ACCESSIBLE_ROLE_NONE, nullptr);
}

}  // namespace

WebKitWebView* NewBookWebView(BookServer& server, const MediaListener& media) {
  g_autoptr(WebKitNetworkSession) session = webkit_network_session_new_ephemeral();
  // The book reaches no server, and the player reads the book's sounds and films from the
  // loopback listener directly: a proxy the desktop or the environment names would answer for
  // the listener, so the film would not play, and would learn the listener's secret. Set on the
  // session before any view is made, so the network process starts with it.
  webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
  g_autoptr(WebKitWebContext) context = webkit_web_context_new();
  InstallBookScheme(context, server, media.Origin());
  ShowBookFontsToTheSandbox(context);
  g_autoptr(WebKitSettings) settings = webkit_settings_new();
  // Book pages are static; drawing them without GL starts sooner and takes less memory
  // on every machine, with or without a GPU.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  KeepPagesToTheBook(settings);
  // The old web control played a page's sound as the page opened (autoplay, a script's
  // play()), with no press of the reader's first.
  g_autoptr(WebKitWebsitePolicies) policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  g_autoptr(WebKitUserContentManager) scripts = webkit_user_content_manager_new();
  AddPageScripts(scripts, media.Base());
  auto* view = WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, "web-context", context, "settings", settings,
                   "website-policies", policies, "user-content-manager", scripts, nullptr)));
  // Assistive technology would read the view by its type's name; where the toolkit joins the
  // page's own tree to the window's, the page lies within it.
  gtk_accessible_update_property(GTK_ACCESSIBLE(view), GTK_ACCESSIBLE_PROPERTY_LABEL, kPageLabel, -1);
  HideKeyBindingTextView(view);
  return view;
}
