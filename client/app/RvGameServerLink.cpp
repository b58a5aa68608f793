/*
 * Holds one process-wide flag, false until the setter is first called.
 */
#include "client/app/RvGameServerLink.h"

namespace {
bool g_bGameServerConnected = false;
} // namespace

void RvSetGameServerConnected(bool bConnected)
{
    g_bGameServerConnected = bConnected;
}

bool RvIsGameServerConnected()
{
    return g_bGameServerConnected;
}
