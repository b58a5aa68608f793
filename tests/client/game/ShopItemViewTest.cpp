/*
 * Checks the view's zeroed start, its rule for whether a player may use an item, and the slot
 * states it derives from a slot count. MeetsRequirements is called without a view and takes its
 * input as arguments, so its cases run through one table. The slot test uses a single view
 * throughout, so a new count has to overwrite the states left by the one before.
 */
#include "client/game/ShopItemView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rule = ShopItemView::LevelRule;

TEST(ShopItemView, StartsAllZero)
{
    const ShopItemView kView;
    // Looks at the raw bytes, so padding between fields has to be zero too, not only the fields
    // themselves.
    const unsigned char* pucBytes = reinterpret_cast<const unsigned char*>(&kView);
    for (size_t i = 0; i < sizeof(kView); ++i)
        ASSERT_EQ(pucBytes[i], 0) << i;
}

TEST(ShopItemView, RequirementTest)
{
    struct Case
    {
        // These three are the item's requirement bytes, the next three the player's own values; an
        // alignment byte of 0 asks for nothing.
        uint8_t ucGender, ucLevel, ucAlignment;
        int iGender, iLevel;
        int16_t sAlignment;
        Rule eRule;
        uint8_t ucUsable;
    } akCases[] = {
        // Gender 2 is anyone's; another gender is not.
        {2, 0, 0, 1, 1, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {0, 0, 0, 1, 1, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        {1, 0, 0, 1, 1, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        // Buying: below 100 a minimum, from 100 a maximum of value - 100.
        {2, 10, 0, 0, 9, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        {2, 10, 0, 0, 10, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {2, 100, 0, 0, 1, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        {2, 130, 0, 0, 30, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {2, 130, 0, 0, 31, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        // Selling, repair, cosmetics: strictly above the byte, even a byte of 0.
        {2, 0, 0, 0, 0, 0, Rule::LEVEL_ABOVE, 0},
        {2, 0, 0, 0, 1, 0, Rule::LEVEL_ABOVE, 1},
        {2, 10, 0, 0, 10, 0, Rule::LEVEL_ABOVE, 0},
        {2, 120, 0, 0, 99, 0, Rule::LEVEL_ABOVE, 0},
        // Alignment: -4999 belongs to conditions 1 and 2, 4999 to conditions 2 and 3.
        {2, 0, 1, 0, 1, -4999, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {2, 0, 2, 0, 1, -4999, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {2, 0, 3, 0, 1, -4999, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        {2, 0, 1, 0, 1, -4998, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        {2, 0, 2, 0, 1, 4999, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {2, 0, 3, 0, 1, 4999, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 1},
        {2, 0, 2, 0, 1, 5000, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
        {2, 0, 1, 0, 1, 0, Rule::LEVEL_MINIMUM_OR_MAXIMUM, 0},
    };
    // In the row with alignment 5000 the gender and the level pass, so the 0 comes from the
    // alignment alone: condition 2 ends at 4999.
    for (const Case& k : akCases)
        EXPECT_EQ(ShopItemView::MeetsRequirements(k.ucGender, k.ucLevel, k.ucAlignment, k.iGender, k.iLevel,
                                                  k.sAlignment, k.eRule),
                  k.ucUsable)
            << int(k.ucGender) << " " << int(k.ucLevel) << " " << int(k.ucAlignment) << " / " << k.iGender << " "
            << k.iLevel << " " << k.sAlignment;
}

TEST(ShopItemView, SlotStatesFromTheSlotCount)
{
    ShopItemView kView;
    kView.SetSlotCount(2);
    EXPECT_EQ(std::vector<int32_t>(kView.slotState, kView.slotState + 5), (std::vector<int32_t>{-1, -1, -2, -2, -2}));
    // Going from 2 to 0 has to turn the first two states from -1 back to -2.
    kView.SetSlotCount(0);
    EXPECT_EQ(std::vector<int32_t>(kView.slotState, kView.slotState + 5), (std::vector<int32_t>{-2, -2, -2, -2, -2}));
    // 9 is more than the five states there are; the five then simply read -1.
    kView.SetSlotCount(9);
    EXPECT_EQ(std::vector<int32_t>(kView.slotState, kView.slotState + 5), (std::vector<int32_t>{-1, -1, -1, -1, -1}));
}

} // namespace
