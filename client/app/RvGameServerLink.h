#pragma once
// Whether the game-server connection is up, as the game-server network task (a later
// library) last saw it; the game tasks that must know read it here.

void RvSetGameServerConnected(bool bConnected);
bool RvIsGameServerConnected();
