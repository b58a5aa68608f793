/*
 * Fills fixed-size text fields, zeroing them first so that the shorter copy always ends in a NUL.
 */
#include "client/game/records/RvPartyBoardRecords.h"

void PartyBoardCopyText(char* pcField, size_t stFieldSize, const char* pcText)
{
    if (!pcField || stFieldSize == 0)
        return;
    std::memset(pcField, 0, stFieldSize);
    if (!pcText)
        return;
    size_t stLength = strnlen(pcText, stFieldSize);
    if (stLength > stFieldSize - 1) {
        stLength = stFieldSize - 1;
        // Bytes 10xxxxxx continue a character: in a 192-byte field, a three-byte one starting at
        // 190 moves the cut from 191 to 190.
        while (stLength > 0 && (static_cast<unsigned char>(pcText[stLength]) & 0xC0) == 0x80)
            --stLength;
    }
    std::memcpy(pcField, pcText, stLength);
}
