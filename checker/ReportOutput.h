#pragma once
// The report as a publisher reads it, and as a build pipeline reads it.

#include <string>

#include "Finding.h"

// One finding a line, "File/Index.html:12: xato: …", the detail indented beneath; then the
// summary. Uzbek first, as the book is.
std::string ReportText(const Report& report);
// {"findings": [{"severity", "code", "file", "part", "line", "message", "detail"}…],
//  "errors": N, "warnings": M, "notes": K}
std::string ReportJson(const Report& report);
// 0 with no errors, 1 with errors, 2 when the folder is no book.
int ExitStatus(const Report& report);
