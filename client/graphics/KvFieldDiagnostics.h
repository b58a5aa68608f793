#pragma once
// The field diagnostic text: one process-wide text to which the zone's field code (areas,
// portals, field objects) appends its report lines while a field is attached.

#include <string>

// printf-style; each call appends to the text.
void AppendFieldDiagnosticText(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
const std::string& GetFieldDiagnosticText();
void ClearFieldDiagnosticText();
