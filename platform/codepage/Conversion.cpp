/*
 * Implements the Win32 conversions between bytes and UTF-16 for UTF-8 and code page 932. Both
 * directions check the arguments, map the code page number to a kind with KindOf, check the flags
 * for that kind, and then run the matching converter into a ConversionOutput. Finish turns the
 * outcome into the return value: a count, or 0 with the last error set.
 */
#include "win32/codepage.h"

#include "platform/codepage/CodePage932.h"
#include "platform/codepage/ConversionOutput.h"
#include "platform/codepage/Utf8.h"

#include <cstring>

namespace {

enum class CodePageKind
{
    Unknown,
    Utf8,
    ShiftJis,
};

constexpr UINT kAnsiCodePage = 932;

// The ANSI, OEM and thread code pages all mean 932 here. ShiftJis is returned only when the tables
// exist, so callers may use CodePage932::Instance() after this check without testing for null.
CodePageKind KindOf(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case kAnsiCodePage:
        return plat::CodePage932::Instance() ? CodePageKind::ShiftJis : CodePageKind::Unknown;
    case CP_UTF8:
        return CodePageKind::Utf8;
    default:
        return CodePageKind::Unknown;
    }
}

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

int Finish(plat::ConversionResult result, int count)
{
    switch (result) {
    case plat::ConversionResult::Done:
        return count;
    case plat::ConversionResult::Invalid:
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    case plat::ConversionResult::Full:
        break;
    }
    // Reached for Full, when the output took no more. The count so far is dropped, and the caller
    // gets 0.
    return Fail(ERROR_INSUFFICIENT_BUFFER);
}

size_t WideLength(const WCHAR* text)
{
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

} // namespace

UINT GetACP()
{
    return kAnsiCodePage;
}

UINT GetOEMCP()
{
    return kAnsiCodePage;
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar)
{
    // The source must be non-null and its length positive or exactly -1. A null destination passes
    // only with size 0. The last test rejects a source and destination that start at the same
    // address.
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr) ||
        static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr))
        return Fail(ERROR_INVALID_PARAMETER);
    CodePageKind kind = KindOf(CodePage);
    if (kind == CodePageKind::Unknown)
        return Fail(ERROR_INVALID_PARAMETER);
    // The permitted flags depend on the kind: MB_PRECOMPOSED is accepted for code page 932 but
    // gives ERROR_INVALID_FLAGS for UTF-8.
    DWORD allowed = kind == CodePageKind::Utf8 ? MB_ERR_INVALID_CHARS : MB_ERR_INVALID_CHARS | MB_PRECOMPOSED;
    if (dwFlags & ~allowed)
        return Fail(ERROR_INVALID_FLAGS);

    // With -1 the terminator is converted and counted too, so "ab" has length 3. With an explicit
    // length, exactly that many bytes are converted, and a zero among them does not end the input.
    size_t length = cbMultiByte == -1 ? strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    const auto* bytes = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    bool stopOnInvalid = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    plat::ConversionOutput<char16_t> output(lpWideCharStr, cchWideChar);
    plat::ConversionResult result = kind == CodePageKind::Utf8
                                        ? plat::Utf8ToUtf16(bytes, length, stopOnInvalid, output)
                                        : plat::CodePage932::Instance()->ToUtf16(bytes, length, stopOnInvalid, output);
    return Finish(result, output.Count());
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr) ||
        static_cast<const void*>(lpWideCharStr) == static_cast<const void*>(lpMultiByteStr))
        return Fail(ERROR_INVALID_PARAMETER);
    CodePageKind kind = KindOf(CodePage);
    if (kind == CodePageKind::Unknown)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD allowed = kind == CodePageKind::Utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    if (dwFlags & ~allowed)
        return Fail(ERROR_INVALID_FLAGS);
    // Replacement characters belong to the code page 932 path; for UTF-8, passing either pointer
    // is an error, even if the text would not need a replacement.
    if (kind == CodePageKind::Utf8 && (lpDefaultChar || lpUsedDefaultChar))
        return Fail(ERROR_INVALID_PARAMETER);

    size_t length = cchWideChar == -1 ? WideLength(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
    plat::ConversionOutput<char> output(lpMultiByteStr, cbMultiByte);
    if (kind == CodePageKind::Utf8) {
        plat::ConversionResult result =
            plat::Utf16ToUtf8(lpWideCharStr, length, (dwFlags & WC_ERR_INVALID_CHARS) != 0, output);
        return Finish(result, output.Count());
    }

    uint16_t defaultChar = '?';
    if (lpDefaultChar) {
        auto lead = static_cast<unsigned char>(lpDefaultChar[0]);
        unsigned char trail = lead != 0 ? static_cast<unsigned char>(lpDefaultChar[1]) : 0; // not past the end
        // Packs the default the way Encode does: 0x81 0x45 becomes 0x8145. If the two bytes do not
        // form a pair, only the first is used, so a longer default string is cut to one character.
        defaultChar = plat::CodePage932::IsLeadByte(lead) && plat::CodePage932::IsTrailByte(trail)
                          ? static_cast<uint16_t>(lead << 8 | trail)
                          : lead;
    }
    bool usedDefault = false;
    plat::ConversionResult result = plat::CodePage932::Instance()->FromUtf16(
        lpWideCharStr, length, defaultChar, (dwFlags & WC_NO_BEST_FIT_CHARS) != 0, usedDefault, output);
    // Written before the result is examined, so the caller's flag is set even when the buffer
    // turns out too small. It then covers only the units handled up to that point.
    if (lpUsedDefaultChar)
        *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
    return Finish(result, output.Count());
}
