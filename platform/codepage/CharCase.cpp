/*
 * Upper-cases ASCII letters either in a single character passed in place of a pointer or in a code
 * page 932 string, which it changes in place.
 */
#include "win32/codepage.h"

#include "platform/codepage/CodePage932.h"

#include <cstdint>

namespace {

char UpperAsciiByte(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

LPSTR CharUpperA(LPSTR lpsz)
{
    auto value = reinterpret_cast<uintptr_t>(lpsz);
    if (value >> 16 == 0) {
        if (value > 0xFF)
            return lpsz; // a double-byte character: nothing to change
        return reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(static_cast<unsigned char>(UpperAsciiByte(static_cast<char>(value)))));
    }
    for (char* p = lpsz; *p; ++p) {
        // Trail bytes overlap the ASCII letters: in 0x83 0x61 the second byte must not become
        // 0x41. A lead byte just before the terminator is not skipped as a pair, since 0 is no
        // trail byte.
        if (plat::CodePage932::IsLeadByte(static_cast<unsigned char>(p[0])) &&
            plat::CodePage932::IsTrailByte(static_cast<unsigned char>(p[1]))) {
            ++p;
            continue;
        }
        *p = UpperAsciiByte(*p);
    }
    return lpsz;
}
