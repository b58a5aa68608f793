/*
 * Case-insensitive comparison, case conversion and number parsing that look at ASCII only, so the
 * process locale has no influence and bytes from 0x80 up are left as they are.
 */
#include "win32/crt.h"

#include <cerrno>
#include <climits>
#include <cstdint>

namespace {

unsigned char LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

unsigned char UpperAscii(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool IsBlankWide(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace

// Compares in lower case, which decides the order against the characters between 'Z' and 'a': "A"
// counts as 97 and sorts after "_" at 95. A null argument gives _NLSCMPERROR rather than an order.
int _strnicmp(const char* a, const char* b, size_t count)
{
    if (!a || !b) {
        errno = EINVAL;
        return _NLSCMPERROR;
    }
    for (size_t i = 0; i < count; ++i) {
        int ca = LowerAscii(static_cast<unsigned char>(a[i]));
        int cb = LowerAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            break;
    }
    return 0;
}

int _stricmp(const char* a, const char* b)
{
    // The terminator ends the comparison, so the count is never the limit for terminated strings.
    return _strnicmp(a, b, SIZE_MAX);
}

char* _strlwr(char* text)
{
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(LowerAscii(static_cast<unsigned char>(*p)));
    return text;
}

char* _strupr(char* text)
{
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(UpperAscii(static_cast<unsigned char>(*p)));
    return text;
}

int _wtoi(const char16_t* text)
{
    if (!text)
        return 0;
    while (IsBlankWide(*text))
        ++text;
    bool negative = false;
    if (*text == u'+' || *text == u'-') {
        negative = *text == u'-';
        ++text;
    }
    // Beyond INT_MAX + 1 the value only saturates, so the digits stop counting there.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        value = value * 10 + (*text - u'0');
        // Stopping here keeps value * 10 far from overflowing. The limit is one past INT_MAX so
        // that "-2147483648" comes out exactly, while the same digits without the sign give
        // INT_MAX.
        if (value > limit) {
            value = limit;
            break;
        }
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
