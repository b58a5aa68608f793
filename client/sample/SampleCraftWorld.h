#pragma once
// What the sample server's craft area and the sample folder's crafting records agree on: the production skill the
// player casts, the recipe skill it lists recipes under, the recipes and their materials, and the material tank
// the player starts with (a made item lands in the bag as the item area places it), and the picking point the
// player gathers at.

#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_craft {

// The production skill (its cast opens the product window), and the recipe skill the player knows, whose recipes
// the window lists.
constexpr int32_t PRODUCTION_SKILL = 5789;
constexpr const char* PRODUCTION_SKILL_NAME = "アイテム製作";
constexpr int32_t RECIPE_SKILL = 5576;
constexpr const char* RECIPE_SKILL_NAME = "鍛冶";

struct Material
{
    int32_t iItem;
    uint16_t usCount;
};

struct Recipe
{
    int32_t iId;
    int32_t iProduct;
    uint8_t ucRank; // 1 is shown as "A"
    int32_t iGroupKey;
    uint8_t ucFirstNumber;
    uint8_t ucSecondNumber;
    Material akMaterials[2];
    uint16_t usRate;         // without a catalyst, hundredths of a percent
    uint16_t usCatalystRate; // with the catalyst in the first slot
};

// A sword from iron ore, which the tank holds enough for; an ether from potions, which it does not.
constexpr Recipe RECIPES[] = {
    {1, SampleItemWorld::SHORT_SWORD, 1, 1, 1, 3, {{SampleItemWorld::IRON_ORE, 3}, {0, 0}}, 7500, 9000},
    {2, SampleItemWorld::ETHER, 2, 2, 2, 3, {{SampleItemWorld::POTION, 2}, {SampleItemWorld::IRON_ORE, 1}}, 5000, 6000},
};

// The one catalyst of the first slot (the first the recipes' rates name: their second rate is with it).
constexpr int32_t CATALYST_ITEM = SampleItemWorld::CATALYST_STONE;

// Reconstruction: the stone that starts it (its kind is the modification tool's, it is used through the
// reconstruction skill), the shard that puts an effect into a modification slot, and that effect.
constexpr int32_t RECONSTRUCT_STONE = SampleItemWorld::RECONSTRUCT_STONE;
constexpr int32_t RECONSTRUCT_SKILL = SampleItemWorld::RECONSTRUCT_SKILL;
constexpr const char* RECONSTRUCT_SKILL_NAME = "アイテム再構成";
constexpr uint8_t MODIFICATION_TOOL_KIND = 66;
constexpr int32_t POWER_SHARD = SampleItemWorld::POWER_SHARD;
// The catalyst the confirmation may choose; the sample's reconstruction with it succeeds as without it.
constexpr int32_t RECONSTRUCT_CATALYST = SampleItemWorld::RECONSTRUCT_CATALYST;
struct Modification
{
    int32_t iMaterial;
    uint8_t ucEffect;
    uint8_t ucSlot;     // the base item's slot (0-4) it rewrites
    int16_t asRates[4]; // success, failure and the other two, hundredths of a percent
};
constexpr Modification MODIFICATIONS[] = {{POWER_SHARD, 1, 0, {8000, 2000, 0, 0}}};
struct ModifiedEffect
{
    uint8_t ucId;
    int8_t cItemFilter; // 1: any item
    uint8_t ucSeries;
    int8_t cLevel;
    uint8_t ucGrade; // the colour grade 0-10
    const char* pcName;
    const char* pcDescription;
    uint16_t usFirstToolPercent; // the reconstruction stone's factor
};
constexpr ModifiedEffect MODIFIED_EFFECTS[] = {{1, 1, 1, 1, 3, "攻撃力+5", "攻撃力が5上がる。", 100}};
// An item's five modification slots as the bag sends them (255 an open slot, 0 none): the sword has one open slot.
struct ItemModifications
{
    int32_t iItem;
    uint8_t aucSlots[5];
};
constexpr ItemModifications ITEM_MODIFICATIONS[] = {{SampleItemWorld::SHORT_SWORD, {255, 0, 0, 0, 0}}};
inline uint8_t ModificationSlot(int32_t iItem, int iSlot)
{
    for (const ItemModifications& kItem : ITEM_MODIFICATIONS)
        if (kItem.iItem == iItem && iSlot >= 0 && iSlot < 5)
            return kItem.aucSlots[iSlot];
    return 0;
}
// Resolution: the tool that starts it (its kind is the resolution tool's, it is used through the resolution skill),
// and what an item breaks down into: up to eight materials, each with its count and its factor (percent) on the
// material's rate for the tool. The sample's resolution always yields the first material, into the tank.
constexpr int32_t RESOLVE_TOOL = SampleItemWorld::RESOLVE_TOOL;
constexpr int32_t RESOLVE_SKILL = SampleItemWorld::RESOLVE_SKILL;
constexpr const char* RESOLVE_SKILL_NAME = "アイテム分解";
constexpr uint8_t RESOLUTION_TOOL_KIND = 65;
struct Resolution
{
    int32_t iItem;
    struct Output
    {
        int32_t iMaterial;
        uint16_t usCount;
        int16_t sFactor;
    } akOutputs[2];
};
constexpr Resolution RESOLUTIONS[] = {
    {SampleItemWorld::LEATHER_ARMOUR, {{SampleItemWorld::IRON_ORE, 2, 100}, {POWER_SHARD, 1, 50}}}};
// Each material's rate (hundredths of a percent) for the first resolution tool.
struct ResolutionRate
{
    int32_t iMaterial;
    uint16_t usFirstToolRate;
};
constexpr ResolutionRate RESOLUTION_RATES[] = {{SampleItemWorld::IRON_ORE, 8000}, {POWER_SHARD, 4000}};

// The maximum-durability repair: the powder used through its skill, whose end opens the repair (its function code:
// one cost), the cost shown, and the maximum the worn sword drops to.
constexpr int32_t REPAIR_POWDER = SampleItemWorld::REPAIR_POWDER;
constexpr int32_t MAX_DURABILITY_SKILL = SampleItemWorld::MAX_DURABILITY_SKILL;
constexpr const char* MAX_DURABILITY_SKILL_NAME = "最大耐久度修復";
constexpr uint16_t MAX_DURABILITY_FUNCTION = 313;
constexpr uint16_t MAX_DURABILITY_COST = 10;
constexpr int64_t WORN_SWORD_OBJECT = 50002;
constexpr int8_t WORN_SWORD_MAXIMUM = 40;

// Enchanting: the skill that enchants a weapon's first enchant slot (its first kind), taught as a skill of an
// expert of its own (the skill list's page), its icon; the stone that enchants (the enchant record's item, usable
// for that kind), the enchantment it puts in (its id, the name put before the item's, its effect and value), the
// equipment it goes on (the mask's weapon bit) and the rate the server gives. The bronze sword is a one-handed
// sword (the kind byte of the first weapon type), so that the enchanting takes it as a weapon.
constexpr int32_t ENCHANT_SKILL = 5722;
constexpr const char* ENCHANT_SKILL_NAME = "武器エンチャント";
constexpr uint16_t ENCHANT_SKILL_ICON = 1120; // a record of the skill icon table
constexpr int32_t ENCHANT_EXPERT = 12;
constexpr const char* ENCHANT_EXPERT_NAME = "付与術";
constexpr int32_t ENCHANT_STONE = SampleItemWorld::FIRE_STONE;
constexpr int32_t ENCHANT_SWORD = SampleItemWorld::BRONZE_SWORD;
constexpr int16_t ENCHANT_ID = 1;
constexpr uint8_t ENCHANT_USABLE_KIND = 1; // the first half only
constexpr const char* ENCHANT_NAME = "炎の";
constexpr const char* ENCHANT_EFFECT = "火属性攻撃";
constexpr uint8_t ENCHANT_VALUE = 12;
constexpr uint16_t ENCHANT_WEAPON_MASK = 0x2000;
constexpr int32_t ENCHANT_RATE = 70;
constexpr uint8_t ONE_HANDED_SWORD_KIND = 23;
// The armour's enchanting (the second kind): its skill on the same expert's page and its icon, the stone and the
// enchantment it puts into an armour's second enchant slot (a second-half name begins with a mark the client drops:
// "@" puts the rest before the item's name), the armour (the kind byte of body armour, the mask's bit of that kind)
// and the rate.
constexpr int32_t ARMOUR_ENCHANT_SKILL = 5723;
constexpr const char* ARMOUR_ENCHANT_SKILL_NAME = "防具エンチャント";
constexpr uint16_t ARMOUR_ENCHANT_SKILL_ICON = 1121;
constexpr int32_t ARMOUR_ENCHANT_STONE = SampleItemWorld::WARD_STONE;
constexpr int32_t ARMOUR_ENCHANT_MAIL = SampleItemWorld::BRONZE_MAIL;
constexpr int16_t ARMOUR_ENCHANT_ID = 2;
constexpr uint8_t ARMOUR_ENCHANT_USABLE_KIND = 2; // the second half only
constexpr const char* ARMOUR_ENCHANT_NAME = "@守りの";
constexpr const char* ARMOUR_ENCHANT_EFFECT = "物理防御";
constexpr uint8_t ARMOUR_ENCHANT_VALUE = 8;
constexpr uint16_t ARMOUR_ENCHANT_BODY_MASK = 0x8;
constexpr int32_t ARMOUR_ENCHANT_RATE = 60;
constexpr uint8_t BODY_ARMOUR_KIND = 41;

// The enchantings the server carries out: the skill, the stone and the equipment it takes, the enchantment, its
// rate and the equipment's enchant slot it goes into (0 the first, 1 the second).
struct Enchanting
{
    int32_t iSkill;
    int32_t iStone;
    int32_t iEquipment;
    int16_t sId;
    int32_t iRate;
    int iSlot;
};
constexpr Enchanting ENCHANTINGS[] = {
    {ENCHANT_SKILL, ENCHANT_STONE, ENCHANT_SWORD, ENCHANT_ID, ENCHANT_RATE, 0},
    {ARMOUR_ENCHANT_SKILL, ARMOUR_ENCHANT_STONE, ARMOUR_ENCHANT_MAIL, ARMOUR_ENCHANT_ID, ARMOUR_ENCHANT_RATE, 1},
};
inline const Enchanting* EnchantingOf(int32_t iSkill)
{
    for (const Enchanting& kEnchanting : ENCHANTINGS)
        if (kEnchanting.iSkill == iSkill)
            return &kEnchanting;
    return nullptr;
}

// The kind byte of an item's record: the reconstruction stone is a modification tool, the hammer a resolution tool,
// the shop area's exchange ticket an item-bundle ticket, the bronze sword a one-handed sword, the bronze mail body
// armour; the others have none.
inline uint8_t SubKindOf(int32_t iItem)
{
    if (iItem == SampleItemWorld::EXCHANGE_TICKET)
        return SampleItemWorld::EXCHANGE_TICKET_KIND;
    if (iItem == ENCHANT_SWORD)
        return ONE_HANDED_SWORD_KIND;
    if (iItem == ARMOUR_ENCHANT_MAIL)
        return BODY_ARMOUR_KIND;
    return iItem == RECONSTRUCT_STONE ? MODIFICATION_TOOL_KIND : iItem == RESOLVE_TOOL ? RESOLUTION_TOOL_KIND : 0;
}

// The material tank the player starts with, and what the tank holds of each material at most.
constexpr Material START_TANK[] = {{SampleItemWorld::IRON_ORE, 5}};
constexpr int32_t TANK_CAPACITY = 99;

// The picking point the server puts ahead of the player, on its left: one spot (its key), drawn by the first of
// the gathering models (number 1, "NPC/Bone/GP01_001": a crystal on a rock; the same byte is the gathering game's
// colour kind), the game's time limit and sweep (tenths of a second) and a target zone as wide as the whole track,
// so that a stop in time always hits; a gathering there gives one iron ore.
constexpr int32_t PICKING_UNIT = 5001;
constexpr int8_t PICKING_KEY = 7;
constexpr int8_t PICKING_MODEL_NUMBER = 1;
constexpr uint8_t PICKING_TIME_LIMIT = 150;
// A game short enough to run out of time in a test (two seconds).
constexpr uint8_t SHORT_PICKING_TIME_LIMIT = 20;
constexpr uint8_t PICKING_SWEEP = 20;
constexpr uint16_t PICKING_ZONE_WIDTH = 500;
constexpr float PICKING_AHEAD = 200.0f;
constexpr float PICKING_LEFT = 115.0f;
// A spot beyond the distance the player interacts from (500), on a free path, to which a click walks first.
constexpr float FAR_PICKING_AHEAD = 300.0f;
constexpr float FAR_PICKING_LEFT = 410.0f;
constexpr int32_t PICKING_ITEM = SampleItemWorld::IRON_ORE;
// The value a stop in the zone answers with: the point's id modulo the spot's key.
constexpr int8_t PICKING_HIT_VALUE = static_cast<int8_t>(PICKING_UNIT % PICKING_KEY);
constexpr SampleItemWorld::WornModel PICKING_MODEL = {
    0, 0, "NPC/Bone/", "GP01_001", {60, 190, 180}, {{0, 0, 0, 50, 50, 30}, {0, 0, 30, 24, 24, 60}, {0, 0, 0, 0, 0, 0}}};

} // namespace sample_craft
