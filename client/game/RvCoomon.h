#pragma once
// The client's shared helpers: free functions as static members, no instance state. Windows,
// interface tasks and unit code use them to turn table texts into what the player reads, to
// dress avatars and to read unit data.
//
// Each group's bodies live in a source of its own (RvCoomon<Group>.cpp).

#include "engine/system/NiColor.h"

#include <cstdint>
#include <map>

class KvAvatar;

class RvCoomon
{
public:
    RvCoomon() = delete;

    // --- Avatar parts and the colour palette ---

    // Dresses the avatar for a body type (100-102 male, 200-202 female), hair, eye and face
    // choice and equipment (slot -> item id): every part slot gets its file, is hidden by the
    // equipment or is cleared. False, with the avatar untouched, for a null avatar, without the
    // game information task, for another body type or without a hair, eye or face name.
    static bool SetupAvatarParts(KvAvatar* pkAvatar, uint8_t ucBodyType, uint8_t ucHairId, uint8_t ucEyeId,
                                 uint8_t ucFaceId, const std::map<int32_t, uint32_t>& kEquipment,
                                 bool bWeaponPartsVisible);
    // Tints eyes (slot 9) and hair (slot 8) with palette colours; false for a null avatar.
    static bool SetAvatarEyeAndHairColor(KvAvatar* pkAvatar, uint8_t ucEyeColor, uint8_t ucHairColor);
    // Palette colours 1-120; opaque black for any other index.
    static NiColorA GetPaletteColor(int iIndex);
    // The equipment slot of an ItemData equipment type.
    static int GetEquipSlotFromItemType(int iItemType);
    // The display number (the resting motion) of a weapon class.
    static int GetEquipModelPart(int iSlot);
    // The folder of an avatar part slot's files ("Avatar/Hair/" for slot 8), or null for a
    // slot without one.
    static const char* GetAvatarSlotFolder(int iSlot);

    // --- Message tags, system messages and text helpers ---

    // --- Tooltips, commands, requests and unit data helpers ---
};
