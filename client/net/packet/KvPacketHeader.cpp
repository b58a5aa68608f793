/*
 * Holds one mode for the whole process; KvPacker::Init copies it, so a change applies only from
 * the next Init.
 */
#include "client/net/packet/KvPacketHeader.h"

namespace {

int g_iKvGlobalPacketMode = KvPacketHeader::MODE_PLAIN;

} // namespace

bool KvSetGlobalPacketMode(int iMode)
{
    if (iMode != KvPacketHeader::MODE_PLAIN && iMode != KvPacketHeader::MODE_TYPED &&
        iMode != KvPacketHeader::MODE_NAMED)
        return false;
    g_iKvGlobalPacketMode = iMode;
    return true;
}

int KvGetGlobalPacketMode()
{
    return g_iKvGlobalPacketMode;
}
