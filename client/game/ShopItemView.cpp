/*
 * Zeroes a shop item record, marks its slots and tests a player against an item's requirement
 * bytes.
 */
#include "client/game/ShopItemView.h"

#include <cstring>

namespace {

constexpr uint8_t SHOP_GENDER_ANY = 2;

} // namespace

ShopItemView::ShopItemView()
{
    // Works only while every member stays plain data.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

uint8_t ShopItemView::MeetsRequirements(uint8_t ucGender, uint8_t ucLevel, uint8_t ucAlignment, int iPlayerGender,
                                        int iPlayerLevel, int16_t sPlayerAlignment, LevelRule eRule)
{
    if (ucGender != SHOP_GENDER_ANY && ucGender != iPlayerGender)
        return 0;
    // Byte 30 needs level 31 under LEVEL_ABOVE, otherwise level 30; byte 130 then admits levels up
    // to 30.
    if (eRule == LEVEL_ABOVE) {
        if (iPlayerLevel <= ucLevel)
            return 0;
    } else if (ucLevel < LEVEL_MAXIMUM_FORM) {
        if (iPlayerLevel < ucLevel)
            return 0;
    } else if (iPlayerLevel > ucLevel - LEVEL_MAXIMUM_FORM) {
        return 0;
    }
    // Both limits are inclusive: -4999 passes cases 1 and 2, 4999 passes 2 and 3.
    switch (ucAlignment) {
    case 0:
        return 1;
    case 1:
        return sPlayerAlignment <= -ALIGNMENT_LIMIT ? 1 : 0;
    case 2:
        return sPlayerAlignment >= -ALIGNMENT_LIMIT && sPlayerAlignment <= ALIGNMENT_LIMIT ? 1 : 0;
    case 3:
        return sPlayerAlignment >= ALIGNMENT_LIMIT ? 1 : 0;
    default:
        return 1;
    }
}

void ShopItemView::SetSlotCount(int iSlotCount)
{
    // A zeroed slot is neither open nor absent, so all five are written.
    for (int i = 0; i < SLOTS; ++i)
        slotState[i] = i < iSlotCount ? SLOT_OPEN : SLOT_NONE;
}
