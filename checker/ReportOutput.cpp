/*
 * Turns a finished report into indented text for people or JSON for programs, and into the
 * command's exit status. Both forms walk the findings in the order they stand and total them by
 * severity at the end, so sorting and filtering must come before. The text form flattens control
 * characters and groups large counts, while JSON leaves escaping to json-glib and gives numbers
 * plain.
 */
#include "ReportOutput.h"

#include <json-glib/json-glib.h>

#include "CheckMessages.h"

namespace {

// Raised whenever a member changes its meaning or goes; a new member does not raise it.
constexpr int kSchemaVersion = 3;

// LevelNamed matches against these words, so changing one also changes what --min-level accepts.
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
  // Works byte by byte: the cast keeps UTF-8 bytes of 0x80 and up, negative where char is signed,
  // from passing for control characters.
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

// An archive's line is of the archive's own text, so it stands by the file, before the part.
std::string PlaceOf(const FindingPlace& at) {
  std::string place = at.file.empty() ? "kitob" : at.file;
  if (at.line > 0) place += ":" + std::to_string(at.line);
  if (at.line > 0 && at.column > 0) place += ":" + std::to_string(at.column);
  if (!at.part.empty()) place += " [" + at.part + "]";
  return place;
}

// 970902 as "970 902" (Uzbek) or "970,902" (English).
std::string Grouped(size_t count, char separator) {
  std::string digits = std::to_string(count), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Separates where a multiple of three digits remains: for 970902 at i = 3, 6 - 3 = 3 are left.
    // i > 0 keeps 123456 from starting with a separator.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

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
    // The place printed is the first one, so a finding made at 3 places adds "2 more". count
    // starts at 1, which keeps the unsigned subtraction from wrapping.
    const size_t more = finding.count - 1;
    text += OneLine(PlaceOf(finding.places.front())) + ": " + SeverityWord(finding.severity) + ": " +
            OneLine(finding.said) + (more ? " (… va yana " + Grouped(more, ' ') + " ta shunday)" : "") + "\n";
    text += "    " + finding.code + ": " + OneLine(finding.detail) +
            (more ? " … and " + Grouped(more, ',') + " more like it" : "") + "\n";
  }
  // Without a book the totals would mean nothing, so the text ends with the finding that says why.
  if (!report.isBook) return text;
  // Findings are counted, not places: one error made at 50 places adds 1.
  const size_t errors = report.Count(Severity::Error), warnings = report.Count(Severity::Warning),
               notes = report.Count(Severity::Note);
  return text + says::Summary(errors, warnings, notes) + "\n    " + says::SummaryDetail(errors, warnings, notes) + "\n";
}

std::string ReportJson(const Report& report) {
  g_autoptr(JsonBuilder) builder = json_builder_new();
  json_builder_begin_object(builder);
  AddMember(builder, "schema_version", gint64(kSchemaVersion));
  json_builder_set_member_name(builder, "findings");
  json_builder_begin_array(builder);
  for (const Finding& finding : report.findings) {
    json_builder_begin_object(builder);
    AddMember(builder, "severity", SeverityName(finding.severity));
    AddMember(builder, "code", finding.code);
    AddMember(builder, "file", finding.file);
    // Empty texts and zero lines or columns are left out, so a consumer must take these members as
    // optional; file is written even when empty, for the whole book.
    if (!finding.part.empty()) AddMember(builder, "part", finding.part);
    if (finding.line > 0) AddMember(builder, "line", finding.line);
    if (finding.column > 0) AddMember(builder, "column", finding.column);
    if (!finding.reference.empty()) AddMember(builder, "reference", finding.reference);
    if (!finding.target.empty()) AddMember(builder, "target", finding.target);
    if (!finding.outcome.empty()) AddMember(builder, "outcome", finding.outcome);
    AddMember(builder, "message", finding.said);
    AddMember(builder, "detail", finding.detail);
    AddMember(builder, "count", gint64(finding.count));
    json_builder_set_member_name(builder, "places");
    json_builder_begin_array(builder);
    for (const FindingPlace& place : finding.places) {
      json_builder_begin_object(builder);
      AddMember(builder, "file", place.file);
      if (!place.part.empty()) AddMember(builder, "part", place.part);
      if (place.line > 0) AddMember(builder, "line", gint64(place.line));
      if (place.column > 0) AddMember(builder, "column", gint64(place.column));
      json_builder_end_object(builder);
    }
    json_builder_end_array(builder);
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
  // The generator allocates this text; the return copies it into a string before g_autofree
  // releases it.
  g_autofree char* text = json_generator_to_data(generator, nullptr);
  return std::string(text) + "\n";
}

// `level` is written only on a match, so a caller's default survives an unknown word. The match is
// exact, letter case included.
bool LevelNamed(const std::string& word, Severity& level) {
  for (Severity severity : {Severity::Error, Severity::Warning, Severity::Note})
    if (word == SeverityWord(severity)) {
      level = severity;
      return true;
    }
  return false;
}

int ExitStatus(const Report& report) {
  // Tested first: a folder that is no book gives 2 even if its finding is an error.
  if (!report.isBook) return 2;
  return report.Count(Severity::Error) > 0 ? 1 : 0;
}
