#include "BookLinks.h"

#include <glib.h>

#include "BookAddress.h"
#include "PageSchemes.h"
#include "UrlKey.h"

Destination WhereItLeads(std::string_view url) {
  if (std::string elsewhere = OtherMachinesAddress(url); !elsewhere.empty())
    return {Destination::Kind::MakersMachine, {}, elsewhere};
  const std::string scheme = SchemeOf(url);
  if (scheme == kBookScheme || book::ShownAsPage(scheme)) return {Destination::Kind::InTheBook};
  if (book::StaysInThePage(scheme)) return {Destination::Kind::InThePage};
  g_autofree char* file = scheme == "file" ? g_filename_from_uri(std::string(url).c_str(), nullptr, nullptr) : nullptr;
  if (file && *file) return {Destination::Kind::LocalFile, file};
  return {};
}

std::string FileUrlAsBookAddress(std::string_view url) {
  if (SchemeOf(url) != "file") return {};
  std::string canonical = CanonicalUrl(url);
  return canonical.empty() ? canonical : kBookScheme + canonical.substr(4);
}
