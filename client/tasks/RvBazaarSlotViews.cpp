/*
 * Makes one view per bazaar window slot from the player's own stock. A slot without a stock entry
 * gets only its enabled flag; for the others the item's state, time and table records decide
 * picture, count, mark and text.
 */
#include "client/tasks/RvBazaarSlotViews.h"

#include "client/game/RvCoomon.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"

#include <cstring>
#include <string>

namespace {

constexpr int32_t SLOT_SOLD_ICON = 8005;
constexpr uint8_t SLOT_STATE_ON_SALE = 0;
constexpr uint8_t SLOT_STATE_SOLD = 2;

} // namespace

std::unique_ptr<BazaarSlotView[]> BuildBazaarSlotViews(const RvPlayerData& kData, float fNow, bool bLockOnSale)
{
    std::unique_ptr<BazaarSlotView[]> spViews(new BazaarSlotView[RvUI_Window_Bazaar::SLOTS]);
    for (int32_t i = 0; i < RvUI_Window_Bazaar::SLOTS; ++i) {
        BazaarSlotView& kView = spViews[i];
        const auto kAt = kData.m_bazaarStock.find(i);
        if (kAt == kData.m_bazaarStock.end()) {
            // With m_valueD at 5, empty slots 0 to 4 are enabled and the rest are not.
            kView.enabled = i < kData.m_bazaarSettings.m_valueD ? 1 : 0;
            continue;
        }
        const RvItemRecord& kItem = kAt->second;
        if (kItem.m_state == SLOT_STATE_SOLD) {
            kView.iconId = SLOT_SOLD_ICON;
            kView.count = -1;
        } else {
            // An item without table data counts as a stack limit of 1, and a limit below 2 gives
            // count -1 instead of a number.
            const uint16_t usStack =
                kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 1;
            kView.iconId = kItem.m_clientItemData ? kItem.m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON) : -1;
            kView.count = usStack < 2 ? -1 : kItem.m_count;
        }
        const bool bOnSale = kItem.m_state == SLOT_STATE_ON_SALE;
        kView.enabled = !(bLockOnSale && bOnSale) && kItem.m_time <= fNow ? 1 : 0;
        kView.mark = bOnSale ? 1 : 0;
        std::string kText;
        RvCoomon::BuildExhibitDescription(kItem, kText);
        // The cut must precede the copy: it leaves room for the closing zero that size() + 1
        // includes.
        RvCoomon::CutUtf8ToBytes(kText, BazaarSlotView::TEXT_SIZE - 1);
        std::memcpy(kView.text, kText.c_str(), kText.size() + 1);
    }
    return spViews;
}
