#pragma once
// The one layout of a CMapData record (18836 bytes) that every reader uses: the zone id, the
// map's origin, whether the map may be shown and the flag it needs, the image id and 24 icon
// entries of 784 bytes (kind, x, y, name).

#include "client/data/RvWorldTables.h"

#include <cstddef>

namespace RvCMapField {

constexpr size_t ZONE_ID = 0;        // int32, the record's key
constexpr size_t ORIGIN_X = 4;       // float, map x of world x 0
constexpr size_t ORIGIN_Y = 8;       // float, map y of world y 0
constexpr size_t MAP_ENABLED = 13;   // uint8, 1 = the zone map may be shown
constexpr size_t REQUIRED_FLAG = 14; // uint16, the second-set flag the map needs; 0 none
constexpr size_t IMAGE_ID = 16;      // int32, 0 = the zone id
constexpr size_t ICONS = 20;         // the icon entries
constexpr size_t ICON_SIZE = 784;
constexpr size_t ICON_COUNT = 24;
// Within an icon entry: kind (uint8, 0 ends the list), x and y (int32), the NUL-terminated name.
constexpr size_t ICON_KIND = 0;
constexpr size_t ICON_X = 4;
constexpr size_t ICON_Y = 8;
constexpr size_t ICON_NAME = 12;

static_assert(ORIGIN_Y + 4 <= MAP_ENABLED && MAP_ENABLED < REQUIRED_FLAG && REQUIRED_FLAG + 2 <= IMAGE_ID);
static_assert(ICONS + ICON_SIZE * ICON_COUNT == sizeof(RvCMapDataRecord));

} // namespace RvCMapField
