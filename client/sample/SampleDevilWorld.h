#pragma once
// What the sample folder's devil records and the sample server's devil area agree on: the devils the analysis
// shows and those the compendium registers. The writer puts them into the folder's tables; the server sends the same
// ids.

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_devil {

// ---- the analysis

// The visitor's partner devil (below): its unit, devil, level and gauges, where it stands beside the visitor, and
// its skills as the server answers a request for its details (410): the devils' attack and a poison claw, in the
// skill positions 0 and 1.
constexpr int32_t VISITOR_DEVIL_UNIT = 3102;
constexpr int32_t VISITOR_DEVIL_ID = sample_battle::ANGEL_DEVIL_ID;
constexpr const char* VISITOR_DEVIL_NAME = sample_battle::ANGEL_DEVIL_NAME;
constexpr int8_t VISITOR_DEVIL_LEVEL = 6;
constexpr int16_t VISITOR_DEVIL_HP = 48;
constexpr int16_t VISITOR_DEVIL_HP_MAX = 64;
constexpr int16_t VISITOR_DEVIL_MP = 20;
constexpr int16_t VISITOR_DEVIL_MP_MAX = 36;
constexpr float VISITOR_DEVIL_OFFSET_Y = -90.0f;
constexpr int32_t POISON_CLAW_SKILL = 6201;
constexpr const char* POISON_CLAW_NAME = "ポイズンクロー";
constexpr const char* POISON_CLAW_DESCRIPTION = "毒の爪で敵一体を裂き、毒を与えることがある。";
constexpr uint16_t POISON_CLAW_ICON = 61051;
constexpr int32_t VISITOR_DEVIL_SKILLS[] = {sample_battle::DEVIL_ATTACK, POISON_CLAW_SKILL};
constexpr int DEVIL_SKILL_SLOTS = 8;

// Another player who comes by in the field (on the run's word), whom the player may analyse: its unit, name, level,
// gauges and alignment (a chaotic one), where it stands from the player's start, and what it wears: the short sword
// with two sockets, one filled, and the leather armour with none.
constexpr int32_t VISITOR_UNIT = 3101;
constexpr const char* VISITOR_NAME = "レン";
constexpr int8_t VISITOR_LEVEL = 18;
constexpr int16_t VISITOR_HP = 150;
constexpr int16_t VISITOR_HP_MAX = 180;
constexpr int16_t VISITOR_MP = 40;
constexpr int16_t VISITOR_MP_MAX = 75;
constexpr int16_t VISITOR_ALIGNMENT = 6000;
constexpr float VISITOR_OFFSET_X = 300.0f;
constexpr float VISITOR_OFFSET_Y = -320.0f;
struct WornItem
{
    int8_t cSlot;
    int32_t iItem;
    uint8_t aucSockets[5]; // 0 no socket, 255 an empty one, anything else a filled one
};
// The visitor's dungeon records as another player's quest view asks for them: its best time of the one dungeon's
// time attack, in seconds.
constexpr uint16_t VISITOR_DUNGEON_SECONDS = 95;
constexpr WornItem VISITOR_EQUIPMENT[] = {
    {SampleItemWorld::WEAPON_SLOT, SampleItemWorld::SHORT_SWORD, {1, 255, 0, 0, 0}},
    {SampleItemWorld::BODY_SLOT, SampleItemWorld::LEATHER_ARMOUR, {0, 0, 0, 0, 0}},
};

// ---- the compendium

// A second look of the angel (its variant: a DevilData record of its own, a compendium record under its own flag
// with the angel as its base devil), with a higher level and the poison claw beside the devils' attack. It is no
// fusion's result.
constexpr int32_t ANGEL_VARIANT_ID = 113;
constexpr const char* ANGEL_VARIANT_NAME = "エンジェル（戦装束）";
constexpr int8_t ANGEL_VARIANT_LEVEL = 9;
// The contract item binds the cait sith's record (its id is the devil's own), the devil the player summons.
static_assert(SampleItemWorld::CONTRACT_BOOK_RECORD == sample_battle::PARTNER_DEVIL_ID);
constexpr const char* CONTRACT_SKILL_NAME = "契約";

} // namespace sample_devil
