#pragma once
// What every shop shows of one offered, sold or repaired item. A plain value record: the shop tasks fill it
// from zero bytes, the shop windows copy it whole and only read it. Text fields always end with a NUL inside
// their capacity.

#include <cstddef>
#include <cstdint>

struct ShopItemView
{
    static constexpr size_t NAME_UNITS = 192;
    static constexpr size_t DESCRIPTION_UNITS = 6144;
    static constexpr size_t TEXT_BYTES = 6144;
    static constexpr int SLOTS = 5;
    static constexpr int32_t SLOT_NONE = -2;
    static constexpr int32_t SLOT_OPEN = -1;
    // The level byte's maximum form (buying, COMP shop): values from here on are 100 + the highest level.
    static constexpr int LEVEL_MAXIMUM_FORM = 100;
    static constexpr int ALIGNMENT_LIMIT = 4999;

    // How a shop reads the item's level byte.
    enum LevelRule
    {
        LEVEL_MINIMUM_OR_MAXIMUM, // buying and the COMP shop
        LEVEL_ABOVE,              // selling, repair and cosmetics: strictly above the byte
    };

    int32_t productId;
    int32_t lineValue;
    int32_t iconId;
    int32_t itemId;
    int32_t displayValue1;
    char16_t name[NAME_UNITS];
    int32_t price;
    int32_t count;
    int32_t lineValue2;
    int32_t itemKind;
    int32_t displayValue2;
    int32_t maxStack;
    uint8_t usable;
    uint8_t cashItem;
    uint8_t productFlag;
    uint8_t affordable;
    char16_t description[DESCRIPTION_UNITS];
    int32_t extraValue;
    uint8_t hasText1;
    uint8_t hasText2;
    char text1[TEXT_BYTES];
    char text2[TEXT_BYTES];
    int32_t slotState[SLOTS];
    char slotText[SLOTS][TEXT_BYTES];

    // All zero, as every builder starts.
    ShopItemView();

    // 1 when a player of the gender, level and alignment may use an item of these requirement bytes.
    static uint8_t MeetsRequirements(uint8_t ucGender, uint8_t ucLevel, uint8_t ucAlignment, int iPlayerGender,
                                     int iPlayerLevel, int16_t sPlayerAlignment, LevelRule eRule);
    // Slots below the item's slot count are open, the rest absent; counts above 5 open all five.
    void SetSlotCount(int iSlotCount);
};
