#include "BookWebView.h"

#include "BookServer.h"
#include "GPtr.h"

WebKitWebView* NewBookWebView(BookServer& server) {
  GObjectPtr<WebKitNetworkSession> session(webkit_network_session_new_ephemeral());
  GObjectPtr<WebKitWebContext> context(webkit_web_context_new());
  server.Install(context.get());
  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  // Book pages are static; drawing them without GL starts sooner and takes less memory
  // on every machine, with or without a GPU.
  webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  return WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session.get(),
                                                        "web-context", context.get(), "settings", settings.get(),
                                                        nullptr)));
}
