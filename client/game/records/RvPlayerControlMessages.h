#pragma once
// The task messages of the player's field controls: movement requests for the game process
// manager (type 17), the keyboard's camera turn, the click marker and the interruption of the
// own unit's running action.

#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitUpdateMessages.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>

// Destination x, y, z of a player destination move.
typedef RvValuesMessage<55, float, float, float> RvTaskMessage55;
// Input vector x, y, z and the short-step flag of a player camera-relative move.
typedef RvValuesMessage<57, float, float, float, uint8_t> RvTaskMessage57;
// Turn mode (0 face once, 1 keep turning, 2 one last short turn) and vector x, y, z.
typedef RvValuesMessage<60, int32_t, float, float, float> RvTaskMessage60;
// Destination x, y, z of a partner destination move.
typedef RvValuesMessage<63, float, float, float> RvTaskMessage63;
// Direction x, y, z of a partner direction move.
typedef RvValuesMessage<64, float, float, float> RvTaskMessage64;
// Input vector x, y, z and the short-step flag of a partner camera-relative move.
typedef RvValuesMessage<65, float, float, float, uint8_t> RvTaskMessage65;
// The keyboard's turn factor (-1 to 1) and whether the keys stopped.
typedef RvValuesMessage<69, float, uint8_t> RvTaskMessage69;
// 94 (the unit whose running action is to be interrupted) is the skill requests' message; 98
// (the ground point of the click marker) the unit update task's.
// Select a target: unit id (-1 or 0 clears) and side (0 the controlled side, 1 player, 2 partner).
typedef RvValuesMessage<71, int32_t, int32_t> RvTaskMessage71;
// 101, an automatic run started (1) or ended (0), is the skill requests' RvTaskMessage101.
