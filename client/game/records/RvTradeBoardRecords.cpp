/*
 * Both overloads zero the whole field, then copy at most stFieldSize - 1 bytes, so the last byte
 * stays as the closing NUL.
 */
#include "client/game/records/RvTradeBoardRecords.h"

#include <algorithm>
#include <cstring>

void TradeText(char* pcField, size_t stFieldSize, const char* pcText)
{
    if (!pcField || stFieldSize == 0)
        return;
    // The field is cleared before the copy, so pcText must not point into it.
    memset(pcField, 0, stFieldSize);
    if (pcText)
        memcpy(pcField, pcText, strnlen(pcText, stFieldSize - 1));
}

void TradeText(char* pcField, size_t stFieldSize, std::string_view kText)
{
    if (!pcField || stFieldSize == 0)
        return;
    memset(pcField, 0, stFieldSize);
    // A text with a NUL inside ends there.
    memcpy(pcField, kText.data(), strnlen(kText.data(), std::min(kText.size(), stFieldSize - 1)));
}
