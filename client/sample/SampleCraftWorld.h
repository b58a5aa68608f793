#pragma once
// What the sample server's craft area and the sample folder's crafting records agree on: the production skill the
// player casts, the recipe skill it lists recipes under, the recipes and their materials, and the material tank
// the player starts with (a made item lands in the bag as the item area places it).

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

// The material tank the player starts with, and what the tank holds of each material at most.
constexpr Material START_TANK[] = {{SampleItemWorld::IRON_ORE, 5}};
constexpr int32_t TANK_CAPACITY = 99;

} // namespace sample_craft
