/*
 * Checks a message format before it is filled in and reads fixed text fields that may lack a
 * terminator.
 */
#include "client/tasks/RvMessageFormat.h"

#include <cstring>

bool RvFormatTakesNameAndNumbers(const std::string& kFormat, bool bNameAllowed, bool& bTakesName)
{
    // "%s has %d" passes with the name taken; "%d %s" is refused, since a %s counts only while no
    // %d has been met.
    int iStrings = 0;
    int iInts = 0;
    for (size_t i = 0; i + 1 < kFormat.size(); ++i) {
        if (kFormat[i] != '%')
            continue;
        size_t j = i + 1;
        while (j < kFormat.size() && strchr("-+ #0123456789", kFormat[j]))
            ++j;
        if (j >= kFormat.size())
            break;
        if (kFormat[j] == '%') {
            i = j;
            continue;
        }
        if (kFormat[j] == 's' && iInts == 0 && bNameAllowed)
            ++iStrings;
        else if (kFormat[j] == 'd')
            ++iInts;
        else
            return false;
        i = j;
    }
    bTakesName = iStrings == 1;
    return iStrings <= 1 && iInts <= 3;
}

std::string RvFixedFieldText(const void* pvRecord, size_t stOffset, size_t stSize)
{
    const char* pcText = static_cast<const char*>(pvRecord) + stOffset;
    size_t stLength = 0;
    // A field filled to its last byte yields stSize characters.
    while (stLength < stSize && pcText[stLength])
        ++stLength;
    return std::string(pcText, stLength);
}
