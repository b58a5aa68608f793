/*
 * Collects formatted report text in one function-local static string, created on first use, which
 * appending, reading and clearing all share.
 */
#include "client/graphics/KvFieldDiagnostics.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string& FieldDiagnosticText()
{
    static std::string s_kText;
    return s_kText;
}

} // namespace

void AppendFieldDiagnosticText(const char* pcFormat, ...)
{
    if (!pcFormat)
        return;
    char acLine[1024];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    int iLength = vsnprintf(acLine, sizeof(acLine), pcFormat, kArgs);
    va_end(kArgs);
    if (iLength < 0)
        return;
    // The returned length leaves out the terminator: 1023 characters still fit the 1024-byte
    // buffer, while 1024 go the long way.
    if (static_cast<size_t>(iLength) < sizeof(acLine)) {
        FieldDiagnosticText().append(acLine, static_cast<size_t>(iLength));
        return;
    }
    // Long names: format again into a buffer of the full length.
    std::string kLong(static_cast<size_t>(iLength) + 1, '\0');
    // The first formatting used up the argument list, so it has to be started again.
    va_start(kArgs, pcFormat);
    vsnprintf(kLong.data(), kLong.size(), pcFormat, kArgs);
    va_end(kArgs);
    kLong.resize(static_cast<size_t>(iLength));
    FieldDiagnosticText() += kLong;
}

const std::string& GetFieldDiagnosticText()
{
    return FieldDiagnosticText();
}

void ClearFieldDiagnosticText()
{
    FieldDiagnosticText().clear();
}
