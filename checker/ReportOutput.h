#pragma once
// The report as a publisher reads it, and as a build pipeline reads it.

#include <string>

#include "Finding.h"

// One finding a line, "File/Index.html:12: xato: …", the detail indented beneath, the same
// finding made in many places once with their count; then the summary. Uzbek first, as the
// book is.
std::string ReportText(const Report& report);
// {"schema_version": 3, "findings": [{"severity", "code", "file", "part", "line", "reference",
//  "target", "outcome", "message", "detail", "count", "places": [{"file", "part", "line"}…]}…],
//  "errors": N, "warnings": M, "notes": K}
std::string ReportJson(const Report& report);
// The level a `--min-level=` names: "xato", "ogohlantirish" or "eslatma"; false for another.
bool LevelNamed(const std::string& word, Severity& level);
// 0 with no errors, 1 with errors, 2 when the folder is no book.
int ExitStatus(const Report& report);
