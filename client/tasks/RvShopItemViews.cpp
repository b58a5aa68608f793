/*
 * Turns item, product and shop records into the view that shop windows display. FillItem supplies
 * what buying and selling have in common, and BuildBuying and BuildSelling then overwrite some of
 * its fields and work out the price. A buying price passes through fixed stages: the product's
 * price or the item's own, the alignment factor, then the line's factor. The records come from the
 * game info task, which is looked up on each call, so a missing task is handled like a missing
 * record.
 */
#include "client/tasks/RvShopItemViews.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvItemTables.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvUnitData.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

const RvGameInfoTask* ShopViewGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// Writes at most stUnits - 1 units and then the terminator, so a field of 32 units takes 31 of
// text and longer text is cut. stUnits must be at least 1, as the subtraction is unsigned.
void ShopViewCopy(char16_t* pcOut, size_t stUnits, const std::string& kUtf8)
{
    const GString kWide = KvUI_Utf8ToBoundedText(kUtf8.c_str(), stUnits - 1);
    const std::u16string& kUnits = kWide.Units();
    const size_t n = kUnits.size() < stUnits - 1 ? kUnits.size() : stUnits - 1;
    std::memcpy(pcOut, kUnits.data(), n * sizeof(char16_t));
    pcOut[n] = u'\0';
}

// Converting a double outside the int32_t range is undefined in C++, so both ends are pinned
// first. The lower test is written as a negation so that NaN, which fails every comparison, also
// lands on the minimum.
int32_t ShopViewClamp(double dValue)
{
    if (!(dValue > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (dValue >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(dValue);
}

bool ShopViewAlignmentPricing(const RvShopEntry* pkShop)
{
    return pkShop && pkShop->GetFlagE();
}

} // namespace

bool RvShopItemViews::FillItem(ShopItemView& kView, int32_t iItemId, const RvUnitStatus* pkPlayer,
                               ShopItemView::LevelRule eRule, int32_t iExtraValue)
{
    // Set before the lookups, so a caller can still tell which item failed. Confirm windows
    // recognise such a view by its empty name.
    kView.itemId = iItemId;
    const RvGameInfoTask* pkInfo = ShopViewGameInfo();
    const RvItemDataRecord* pkItem = pkInfo ? pkInfo->GetItemData(iItemId) : nullptr;
    const RvCItemDataRecord* pkClient = pkInfo ? pkInfo->GetCItemData(iItemId) : nullptr;
    // Both records are required: one holds the rules and values, the other the icon and the name.
    if (!pkItem || !pkClient)
        return false;
    const RvItemDataRecord& kItem = *pkItem;
    kView.iconId = RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON);
    ShopViewCopy(kView.name, ShopItemView::NAME_UNITS, std::string(pkClient->TextAt(RvTextField::CITEM_NAME)));
    kView.itemKind = RvRecordValue<uint8_t>(kItem, RvItemField::TYPE);
    kView.displayValue1 = RvRecordValue<int16_t>(kItem, RvItemField::DISPLAY_VALUE);
    kView.displayValue2 = RvRecordValue<int8_t>(kItem, RvItemField::EQUIP_CLASS);
    kView.maxStack = RvRecordValue<uint16_t>(kItem, RvItemField::MAX_STACK);
    kView.count = 1;
    kView.cashItem = (RvRecordValue<uint8_t>(kItem, RvItemField::FLAG_BYTE) & RvItemField::FLAG_CASH_ITEM) ? 1 : 0;
    kView.usable =
        pkPlayer ? ShopItemView::MeetsRequirements(RvRecordValue<uint8_t>(kItem, RvItemField::GENDER),
                                                   RvRecordValue<uint8_t>(kItem, RvItemField::LEVEL),
                                                   RvRecordValue<uint8_t>(kItem, RvItemField::ALIGNMENT),
                                                   pkPlayer->m_gender, pkPlayer->m_level, pkPlayer->m_alignment, eRule)
                 : 0;
    std::string kDescription;
    RvCoomon::BuildItemDescription(kDescription, iItemId, iExtraValue, true);
    ShopViewCopy(kView.description, ShopItemView::DESCRIPTION_UNITS, kDescription);
    return true;
}

// The price grows with the distance between the two alignments and is rounded up. A shop at 0 and
// a player at 0 give the factor 0.9, so 1000 becomes 900; a shop at 10000 and a player at 0 give
// 0.2 + 0.8, so 1000 stays 1000. A price of 5 at 0.9 is 4.5 and costs 5.
int32_t RvShopItemViews::AlignedBuyingPrice(float fShopAlignment, int32_t iPlayerAlignment, int32_t iPrice)
{
    const float fBase = fShopAlignment == 0.0f ? 0.9f : 0.8f;
    const float fFactor = std::fabs(fShopAlignment - static_cast<float>(iPlayerAlignment)) * ALIGNMENT_RATE + fBase;
    return ShopViewClamp(std::ceil(static_cast<double>(fFactor * static_cast<float>(iPrice))));
}

// Mirrors the buying price: distance lowers what the shop pays, and the result is rounded down.
// With both alignments at 0 the factor is 1.1, so 1000 becomes 1100 and 5 becomes 5.5, paid as 5.
// A shop at 10000 pays a player at 0 the plain 1000.
int32_t RvShopItemViews::AlignedSellingPrice(float fShopAlignment, int32_t iPlayerAlignment, int32_t iPrice)
{
    const float fBase = fShopAlignment == 0.0f ? 1.1f : 1.2f;
    const float fFactor = fBase - std::fabs(fShopAlignment - static_cast<float>(iPlayerAlignment)) * ALIGNMENT_RATE;
    return ShopViewClamp(std::floor(static_cast<double>(fFactor * static_cast<float>(iPrice))));
}

bool RvShopItemViews::BuildBuying(ShopItemView& kView, const RvShopEntry* pkShop, const RvShopProduct& kLine,
                                  const RvUnitStatus* pkPlayer)
{
    // Cleared first, so a view that is reused for several lines carries nothing over when a lookup
    // below fails.
    kView = ShopItemView();
    kView.productId = kLine.GetProductId();
    kView.lineValue = kLine.GetValue();
    kView.lineValue2 = kLine.GetCount();
    const RvGameInfoTask* pkInfo = ShopViewGameInfo();
    const RvShopProductDataRecord* pkProduct = pkInfo ? pkInfo->GetShopProductData(kLine.GetProductId()) : nullptr;
    if (!pkProduct)
        return false;
    const int32_t iItemId = RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM);
    if (!FillItem(kView, iItemId, pkPlayer, ShopItemView::LEVEL_MINIMUM_OR_MAXIMUM, -1))
        return false;
    // Replaces the count of 1 that FillItem has just set, so it must come after that call.
    kView.count = RvRecordValue<int32_t>(*pkProduct, RvShopProductField::COUNT);
    kView.productFlag =
        (RvRecordValue<uint32_t>(*pkProduct, RvShopProductField::FLAG_WORD) & RvShopProductField::FLAG_LOCKED) ? 1 : 0;
    int32_t iPrice = RvRecordValue<int32_t>(*pkProduct, RvShopProductField::PRICE);
    // A product price of 0 means the item's own buying price. The record is dereferenced without a
    // test because FillItem has already found it.
    if (iPrice == 0)
        iPrice = RvRecordValue<int32_t>(*pkInfo->GetItemData(iItemId), RvItemField::BUYING_PRICE);
    // Cash items keep their price whatever the alignments are; a missing player counts as
    // alignment 0.
    if (ShopViewAlignmentPricing(pkShop) && kView.cashItem != 1)
        iPrice = AlignedBuyingPrice(pkShop->GetFactorF(), pkPlayer ? pkPlayer->m_alignment : 0, iPrice);
    // A factor of 0 means the line has none, not that it is free. It applies to the aligned price
    // and drops the fraction: 1000 aligned to 900 with a factor of 0.5 gives 450.
    if (kLine.GetFactor() != 0.0f)
        iPrice = ShopViewClamp(std::trunc(static_cast<double>(kLine.GetFactor()) * iPrice));
    kView.price = iPrice;
    const RvItemDataRecord* pkItem = pkInfo->GetItemData(iItemId);
    kView.SetSlotCount(RvRecordValue<uint8_t>(*pkItem, RvItemField::SLOT_COUNT));
    return true;
}

ShopItemView RvShopItemViews::BuildSelling(const RvShopEntry* pkShop, int32_t iItemId, const RvUnitStatus* pkPlayer)
{
    ShopItemView kView;
    // For an unknown item the caller gets a view with the id alone and the other fields at their
    // defaults.
    if (!FillItem(kView, iItemId, pkPlayer, ShopItemView::LEVEL_ABOVE, 1))
        return kView;
    // FillItem has just set these two, so they can only be cleared after it.
    kView.displayValue1 = 0;
    kView.displayValue2 = 0;
    const RvGameInfoTask* pkInfo = ShopViewGameInfo();
    int32_t iPrice = RvRecordValue<int32_t>(*pkInfo->GetItemData(iItemId), RvItemField::SELLING_PRICE);
    // Unlike buying, this makes no exception for cash items and has no line factor.
    if (ShopViewAlignmentPricing(pkShop))
        iPrice = AlignedSellingPrice(pkShop->GetFactorF(), pkPlayer ? pkPlayer->m_alignment : 0, iPrice);
    kView.price = iPrice;
    return kView;
}
