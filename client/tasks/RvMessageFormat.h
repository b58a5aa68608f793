#pragma once
// Reading the client's message formats and fixed text fields before they are filled in.

#include <cstddef>
#include <string>

// Whether a client message format asks for at most one %s, before any %d, and at most three %d (flags, widths
// and "%%" allowed). With bNameAllowed false a %s is refused. On true, bTakesName tells whether it has the %s.
bool RvFormatTakesNameAndNumbers(const std::string& kFormat, bool bNameAllowed, bool& bTakesName);

// The bytes of a record's fixed text field up to its terminator or the field's end.
std::string RvFixedFieldText(const void* pvRecord, size_t stOffset, size_t stSize);
