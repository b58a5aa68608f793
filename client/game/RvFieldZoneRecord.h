#pragma once
// The fields of a ZoneData record (1384 plain bytes) and of a spot record (48 bytes) that the
// field information task reads, by their offsets in the record.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvWorldTables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace RvZoneField {

constexpr size_t NAME = 4;             // char[64], the zone's name
constexpr size_t TYPE = 104;           // uint8; 4 = the last-login file is written
constexpr size_t FLAGS = 106;          // uint16; bit 0 = interface lock
constexpr size_t MODEL_FILE = 108;     // char[64]
constexpr size_t NAME_IMAGE = 172;     // char[64]
constexpr size_t COLLISION_FILE = 236; // char[64]
constexpr size_t SPOT_FILE = 300;      // char[64]
constexpr size_t FOG = 364;            // two settings of FOG_SIZE: day, then night
constexpr size_t FOG_SIZE = 12;        // uint8 flag, uint8 r, g, b, float start, float end
constexpr size_t SKY_FLAG = 388;       // uint8
constexpr size_t SKY_NAMES = 389;      // eight char[36]
constexpr size_t SKY_NAME_SIZE = 36;
constexpr size_t CAMERA_FAR = 680; // float
constexpr size_t GLOW_FLAG = 684;  // uint8
constexpr size_t GLOW_TAPS = 688;  // float
constexpr size_t GLOW_DEVIATION = 692;
constexpr size_t GLOW_COEFFICIENT = 696; // three floats
constexpr size_t GLOW_UNDER = 708;
constexpr size_t GLOW_OVER = 712;
constexpr size_t GLOW_BLEND = 716;
constexpr size_t FLARE_FLAG = 720; // uint8
constexpr size_t FLARE_INTENSITY = 724;
constexpr size_t FLARE_LAYERS = 728;    // seven records of FLARE_LAYER_SIZE
constexpr size_t FLARE_LAYER_SIZE = 20; // uint8 enabled, three bytes, four floats
constexpr int FLARE_LAYER_COUNT = 7;
constexpr size_t MAIN_MUSIC = 868;       // int32, 0 = none
constexpr size_t SECOND_MUSIC = 872;     // int32, 0 = none
constexpr size_t CHARACTER_COLOUR = 876; // three floats

// Sky names in record order.
enum SkyName
{
    SKY_DOME,
    SKY_STARS,
    SKY_SUN,
    SKY_ALWAYS,
    SKY_MIST,
    SKY_CLOUDS,
    SKY_ALWAYS2,
    SKY_LIGHT,
};

static_assert(CHARACTER_COLOUR + 12 <= sizeof(RvZoneDataRecord));
static_assert(SKY_NAMES + 8 * SKY_NAME_SIZE <= CAMERA_FAR);

inline std::string_view SkyNameOf(const RvZoneDataRecord& kZone, SkyName eName)
{
    return kZone.TextAt(SKY_NAMES + static_cast<size_t>(eName) * SKY_NAME_SIZE).substr(0, SKY_NAME_SIZE - 1);
}

} // namespace RvZoneField

namespace RvSpotField {

constexpr size_t ID = 0;     // int32
constexpr size_t SHAPE = 4;  // uint8; 0 = circle
constexpr size_t KIND = 5;   // uint8
constexpr size_t X = 8;      // float x, y, z
constexpr size_t ANGLE = 20; // float, radians
constexpr size_t RADIUS = 24;
constexpr size_t HALF_HEIGHT = 28;
constexpr size_t VALUE = 32; // int32

static_assert(VALUE + 4 + 12 == sizeof(RvSpotDataRecord));

} // namespace RvSpotField
