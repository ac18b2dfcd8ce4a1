/*
 * Turns a finished Report into text, JSON or an exit status without changing it. ReportText and
 * ReportJson go through the findings in their stored order, then ask Report::Count for the totals.
 * The text form escapes control characters itself through OneLine, while the JSON form leaves
 * escaping to json-glib. For a folder that is no book the text has no summary and the exit status
 * is 2, but the JSON still carries its counts.
 */
#include "ReportOutput.h"

#include <json-glib/json-glib.h>

#include "CheckMessages.h"

namespace {

// For the text report; the JSON uses the English words of SeverityName.
const char* SeverityWord(Severity severity) {
  switch (severity) {
    case Severity::Error: return "xato";
    case Severity::Warning: return "ogohlantirish";
    case Severity::Note: return "eslatma";
  }
  return "";
}

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
  }
  return "";
}

// A name or a reference may hold a line break of its own; each finding stays on its lines.
std::string OneLine(const std::string& text) {
  std::string out;
  // Bytes of 0x80 and above pass through unchanged, so UTF-8 letters stay whole.
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if ((unsigned char)c < 0x20 || c == 0x7f)
      out += '?';
    else
      out += c;
  }
  return out;
}

std::string PlaceOf(const Finding& finding) {
  std::string place = finding.file.empty() ? "kitob" : finding.file;
  if (!finding.part.empty()) place += " [" + finding.part + "]";
  if (finding.line > 0) place += ":" + std::to_string(finding.line);
  return place;
}

// json-glib wants the member name set before its value, inside an object that is already open.
void AddMember(JsonBuilder* builder, const char* name, const std::string& value) {
  json_builder_set_member_name(builder, name);
  json_builder_add_string_value(builder, value.c_str());
}

void AddMember(JsonBuilder* builder, const char* name, gint64 value) {
  json_builder_set_member_name(builder, name);
  json_builder_add_int_value(builder, value);
}

}  // namespace

std::string ReportText(const Report& report) {
  std::string text;
  for (const Finding& finding : report.findings) {
    text += OneLine(PlaceOf(finding)) + ": " + SeverityWord(finding.severity) + ": " + OneLine(finding.said) + "\n";
    // `code` is a fixed name, so it goes in unescaped.
    text += "    " + finding.code + ": " + OneLine(finding.detail) + "\n";
  }
  if (!report.isBook) return text;
  const size_t errors = report.Count(Severity::Error), warnings = report.Count(Severity::Warning),
               notes = report.Count(Severity::Note);
  return text + says::Summary(errors, warnings, notes) + "\n    " + says::SummaryDetail(errors, warnings, notes) + "\n";
}

std::string ReportJson(const Report& report) {
  g_autoptr(JsonBuilder) builder = json_builder_new();
  json_builder_begin_object(builder);
  json_builder_set_member_name(builder, "findings");
  json_builder_begin_array(builder);
  for (const Finding& finding : report.findings) {
    json_builder_begin_object(builder);
    AddMember(builder, "severity", SeverityName(finding.severity));
    AddMember(builder, "code", finding.code);
    AddMember(builder, "file", finding.file);
    // Left out rather than written empty, so whoever reads the JSON must not expect `part` or
    // `line` in each finding.
    if (!finding.part.empty()) AddMember(builder, "part", finding.part);
    if (finding.line > 0) AddMember(builder, "line", finding.line);
    AddMember(builder, "message", finding.said);
    AddMember(builder, "detail", finding.detail);
    json_builder_end_object(builder);
  }
  json_builder_end_array(builder);
  AddMember(builder, "errors", gint64(report.Count(Severity::Error)));
  AddMember(builder, "warnings", gint64(report.Count(Severity::Warning)));
  AddMember(builder, "notes", gint64(report.Count(Severity::Note)));
  json_builder_end_object(builder);
  g_autoptr(JsonGenerator) generator = json_generator_new();
  g_autoptr(JsonNode) root = json_builder_get_root(builder);
  json_generator_set_root(generator, root);
  json_generator_set_pretty(generator, TRUE);
  g_autofree char* text = json_generator_to_data(generator, nullptr);
  return std::string(text) + "\n";
}

int ExitStatus(const Report& report) {
  // Tested first, because the finding that says why the folder is no book may be an error and
  // would otherwise give 1.
  if (!report.isBook) return 2;
  return report.Count(Severity::Error) > 0 ? 1 : 0;
}
