#include "client/game/records/RvTradeBoardRecords.h"

#include <cstring>

void TradeText(char* pcField, size_t stFieldSize, const char* pcText)
{
    if (!pcField || stFieldSize == 0)
        return;
    memset(pcField, 0, stFieldSize);
    if (pcText)
        memcpy(pcField, pcText, strnlen(pcText, stFieldSize - 1));
}
