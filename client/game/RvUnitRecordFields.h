#pragma once
// The fields of the model, client item and equipment-model records that the unit classes and
// the avatar helpers read, by their offsets in the record. The layouts beyond the record sizes
// are not known; each offset is chosen here once.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvItemTables.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkillRecordFields.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace RvCModelField {

// The scale and the model name are RvMotionInfo's (RvBaseUnit.h).
constexpr size_t TRAIL_TEXTURE = 72; // char[32], the weapon-trail texture in "effect/tex/"
constexpr size_t TRAIL_TEXTURE_SIZE = 32;
constexpr size_t TRAIL_COLOUR = 124; // three uint8: red, green, blue
constexpr size_t RADIUS_SCALE = 128; // float, the scale of the model's pick radius
// The devil screens' portrait image id: the record's key.
constexpr size_t PORTRAIT = 0;
// The model viewer's camera: pitch and yaw (two int32), distance, its minimum and maximum,
// height, its minimum and maximum (six int16), then the pan and its limits (three float).
constexpr size_t CAMERA_ANGLES = 104;
constexpr size_t CAMERA_LIMITS = 112;
constexpr size_t CAMERA_PAN = 140;
// The compendium's names of the same fields.
constexpr size_t CAMERA_INTS = CAMERA_ANGLES;
constexpr size_t CAMERA_SHORTS = CAMERA_LIMITS;
constexpr size_t CAMERA_FLOATS = CAMERA_PAN;

static_assert(TRAIL_TEXTURE >= RvMotionInfo::MODEL_NAME_OFFSET + RvMotionInfo::MODEL_NAME_SIZE);
static_assert(RADIUS_SCALE + 4 <= offsetof(RvCModelDataRecord, m_kMotions));
static_assert(CAMERA_ANGLES >= TRAIL_TEXTURE + TRAIL_TEXTURE_SIZE && CAMERA_LIMITS + 12 <= TRAIL_COLOUR);
static_assert(CAMERA_PAN >= RvShortcutDevilField::ICON + 4 &&
              CAMERA_PAN + 12 <= offsetof(RvCModelDataRecord, m_kMotions));

// The eleven camera values of a model record in the order KvModelViewer::SetCameraSettings takes them.
struct Camera
{
    int32_t angles[2];
    float limits[6];
    float pan[3];
};
inline Camera ReadCamera(const RvCModelDataRecord& kRecord)
{
    Camera kCamera{};
    for (size_t i = 0; i < 2; ++i)
        kCamera.angles[i] = RvRecordValue<int32_t>(kRecord, CAMERA_ANGLES + i * 4);
    for (size_t i = 0; i < 6; ++i)
        kCamera.limits[i] = static_cast<float>(RvRecordValue<int16_t>(kRecord, CAMERA_LIMITS + i * 2));
    for (size_t i = 0; i < 3; ++i)
        kCamera.pan[i] = RvRecordValue<float>(kRecord, CAMERA_PAN + i * 4);
    return kCamera;
}

} // namespace RvCModelField

namespace RvCItemField {

constexpr size_t TRAIL_TEXTURE = 104; // char[36], the weapon-trail texture in "effect/tex/"
constexpr size_t MUZZLE_EFFECT = 140; // char[36], the muzzle effect in "effect/eff/"
constexpr size_t TEXT_SIZE = 36;
constexpr size_t TRAIL_COLOUR = 176; // three uint8: red, green, blue
constexpr size_t EQUIP_MODEL = 1744; // uint16, the CEquipModelData id

static_assert(EQUIP_MODEL + 2 <= sizeof(RvCItemDataRecord));

} // namespace RvCItemField

namespace RvCEquipModelField {

constexpr size_t ENTRIES = 4;     // 26 entries of ENTRY_SIZE after the int32 id
constexpr size_t ENTRY_SIZE = 40; // uint8 mode, then the model file (char[39])
constexpr int ENTRY_COUNT = 26;

static_assert(ENTRIES + ENTRY_COUNT * ENTRY_SIZE == sizeof(RvCEquipModelDataRecord));

} // namespace RvCEquipModelField

// The text of a fixed field of stSize bytes at an offset of a record: up to its NUL, at most
// stSize - 1 characters.
template <class Record> std::string_view RvFieldText(const Record& kRecord, size_t stOffset, size_t stSize)
{
    const char* pcText = reinterpret_cast<const char*>(&kRecord) + stOffset;
    const void* pvNul = std::memchr(pcText, 0, stSize - 1);
    return std::string_view(pcText, pvNul ? static_cast<size_t>(static_cast<const char*>(pvNul) - pcText) : stSize - 1);
}
