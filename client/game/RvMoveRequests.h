#pragma once
// The movement reports of the own player and the partner devil to the game server: each
// function posts the request message to every task (the game-server network task sends it).
// While the own player's status holds effect 801 the partner moves with the player: the
// player's moves are repeated for the partner and the partner's own moves are not sent.
//
// Messages 169 and 172 carry the destination before the origin, as the movement processes
// fill them and the network task sends them.

#include <cstdint>

// 169 (and 172 for the partner under effect 801): destination x, y, origin x, y, speed, start
// and arrival time. False when the player information task or the own status is missing.
bool PostPlayerMoveRequest(int32_t iUnitId, const float (&afValues)[7]);
// 175 (176): x, y, time, value.
bool PostPlayerStiffRequest(int32_t iUnitId, const float (&afValues)[4]);
// 177 (177 with the partner's id): angle, start time, end time.
bool PostPlayerTurnRequest(int32_t iUnitId, float fAngle, float fStartTime, float fEndTime);
// 173 (174): x, y, time.
bool PostPlayerStopRequest(int32_t iUnitId, float fX, float fY, float fTime);
// 172 unless the own status holds effect 801.
bool PostPartnerMoveRequest(int32_t iUnitId, const float (&afValues)[7]);
// 176 unless the own status holds effect 801.
bool PostPartnerStiffRequest(int32_t iUnitId, const float (&afValues)[4]);

// The names the movement processes know them by.
inline bool SendUnitMoveRequest(int32_t iUnitId, const float (&afValues)[7])
{
    return PostPlayerMoveRequest(iUnitId, afValues);
}
inline bool SendUnitStiffRequest(int32_t iUnitId, const float (&afValues)[4])
{
    return PostPlayerStiffRequest(iUnitId, afValues);
}
inline bool SendUnitTurnRequest(int32_t iUnitId, float fAngle, float fStart, float fEnd)
{
    return PostPlayerTurnRequest(iUnitId, fAngle, fStart, fEnd);
}
inline bool SendUnitStopRequest(int32_t iUnitId, float fX, float fY, float fTime)
{
    return PostPlayerStopRequest(iUnitId, fX, fY, fTime);
}
inline bool SendPartnerMoveRequest(int32_t iUnitId, const float (&afValues)[7])
{
    return PostPartnerMoveRequest(iUnitId, afValues);
}
inline bool SendPartnerStiffRequest(int32_t iUnitId, const float (&afValues)[4])
{
    return PostPartnerStiffRequest(iUnitId, afValues);
}
