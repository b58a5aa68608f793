/*
 * Fetches expert class names from the message table, replacing kOut's old text.
 */
#include "client/game/RvExpertNames.h"

#include "client/data/RvClientMessageTable.h"

void GetExpertName(std::string& kOut, int32_t iClass)
{
    kOut = GetMessage(iClass >= 0 && iClass <= 58 ? 10070 + iClass : 10129);
}
