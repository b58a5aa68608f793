#pragma once
// 68: run to a point picked on the zone map: a value the map passes along, then the point.

#include "client/game/records/RvValuesMessage.h"

#include <cstdint>

typedef RvValuesMessage<68, int32_t, float, float, float> RvTaskMessage68;
