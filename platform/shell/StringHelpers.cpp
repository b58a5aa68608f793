/*
 * Reads an optional minus and the digits after it, using unsigned arithmetic so that overflow
 * wraps instead of being undefined.
 */
#include <shlwapi.h>

int StrToIntA(LPCSTR lpSrc)
{
    if (!lpSrc)
        return 0;
    bool bNegative = false;
    if (*lpSrc == '-') {
        bNegative = true;
        ++lpSrc;
    }
    uint32_t uiValue = 0;
    for (; *lpSrc >= '0' && *lpSrc <= '9'; ++lpSrc)
        uiValue = uiValue * 10u + static_cast<uint32_t>(*lpSrc - '0');
    if (bNegative)
        uiValue = 0u - uiValue;
    return static_cast<int>(uiValue);
}
