/*
 * Prices the wear of bag items and has the server mend the one the player confirms. CostPerPoint
 * gives the price of a single durability point and BuildView multiplies it by the points missing,
 * for the confirm view. CellEnabled limits the choice to items this shop may mend and the player
 * can pay for. Accepted remembers the full durability before posting the request, and Result
 * compares the server's figure with it to choose the reply.
 */
#include "client/tasks/RvInterfaceShopRepair.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopItemViews.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <algorithm>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceShopRepair);

namespace {

// Marks from L to P stand for discounts of 10 to 50 percent in steps of ten; bytes outside that
// range give none.
constexpr uint8_t REPAIR_FIRST_SLOT_MARK = 'L';
constexpr uint8_t REPAIR_LAST_SLOT_MARK = 'P';
// The buttons of the repair window: confirm the selected item, close the counter.
constexpr int32_t REPAIR_COMMAND_CONFIRM = 0;
constexpr int32_t REPAIR_COMMAND_CLOSE = 1;

} // namespace

// Multiplies factor and base, raises the result for enchants, then takes off the discount. With
// factor 1.0, base 10 and only the first enchant set, the base is 15; one L mark takes off a
// tenth, leaving about 13.5, which is cut to 13.
int32_t RvInterfaceShopRepair::CostPerPoint(float fFactor, int32_t iRepairBase, int16_t sFirst, int16_t sSecond,
                                            const uint8_t (&aucSlots)[5])
{
    float fBase = fFactor * static_cast<float>(iRepairBase);
    // Both enchants have to be tested first, or an item with two would stop at a single surcharge.
    // The 4.5 equals 1.5 times 3.
    if (sFirst != 0 && sSecond != 0)
        fBase *= 4.5f;
    else if (sFirst != 0)
        fBase *= 1.5f;
    else if (sSecond != 0)
        fBase *= 3.0f;
    float fDiscount = 0.0f;
    for (uint8_t ucSlot : aucSlots)
        if (ucSlot >= REPAIR_FIRST_SLOT_MARK && ucSlot <= REPAIR_LAST_SLOT_MARK)
            fDiscount += 0.1f * static_cast<float>(ucSlot - REPAIR_FIRST_SLOT_MARK + 1);
    // Five P marks would add up to 2.5; the cap keeps the cost from turning negative.
    fDiscount = std::min(fDiscount, 1.0f);
    const float fCost = (1.0f - fDiscount) * fBase;
    // A cost beyond the int range (or not a number) is refused as the highest price rather than converted.
    if (!(fCost < 2147483520.0f))
        return INT32_MAX;
    // A full discount, or a factor of 0 when there is no shop entry, still costs 1 per point.
    return std::max(1, static_cast<int32_t>(fCost));
}

// Class 1 mends equipment classes 13 and 14, classes 2 and 3 mend 0 to 12. Any other repair class
// takes everything, including the 0 that CellEnabled uses when there is no catalogue.
bool RvInterfaceShopRepair::ClassAccepted(int32_t iRepairClass, int32_t iEquipClass)
{
    if (iRepairClass == 1)
        return iEquipClass == 13 || iEquipClass == 14;
    if (iRepairClass == 2 || iRepairClass == 3)
        return iEquipClass >= 0 && iEquipClass <= 12;
    return true;
}

ShopItemView RvInterfaceShopRepair::BuildView(const RvItemRecord& kItem, const RvShopEntry* pkShop,
                                              const RvUnitStatus* pkStatus)
{
    ShopItemView kView;
    const int32_t iItemId = static_cast<int32_t>(kItem.m_itemId);
    // Without a filled view or item data there is nothing to price, so the view is returned as it
    // stands.
    if (!RvShopItemViews::FillItem(kView, iItemId, pkStatus, ShopItemView::LEVEL_ABOVE, 1) || !kItem.m_itemData)
        return kView;
    const RvItemDataRecord* pkData = kItem.m_itemData;
    // The repair view carries neither the appearance values nor the cash flag.
    kView.displayValue1 = 0;
    kView.displayValue2 = 0;
    kView.cashItem = 0;
    // Held at 0 so that durability above the full value cannot give a negative price.
    const int32_t iPoints =
        std::max(0, static_cast<int32_t>(kItem.m_valueA) - static_cast<int32_t>(kItem.m_durability));
    const int32_t iPerPoint =
        CostPerPoint(pkShop ? pkShop->GetFactorC() : 0.0f, RvRecordValue<int32_t>(*pkData, RvItemField::REPAIR_BASE),
                     kItem.m_enchantIds[0], kItem.m_enchantIds[1], kItem.m_modifiers);
    // Multiplied in 64 bits and capped afterwards, as the cost per point can itself be INT32_MAX.
    // In the ordinary case 30 missing points at 13 each come to 390.
    const int64_t llPrice = static_cast<int64_t>(iPoints) * iPerPoint;
    kView.price = static_cast<int32_t>(std::min<int64_t>(llPrice, INT32_MAX));
    kView.extraValue = pkShop ? static_cast<int32_t>(pkShop->GetFactorD()) : 0;
    return kView;
}

RvInterfaceShopRepair::RvInterfaceShopRepair(RvShopEntry* pkEntry)
    : RvShopItemCounter({TASK_NAME, TYPE_ID, SHOP_KIND, WINDOW_ID, CONFIRM_KIND, MSG_RESULT, TALK_WELCOME}, pkEntry)
{
    // Opened in this constructor, once the base is complete, so that virtual calls reach the
    // overrides below.
    Open();
}

RvInterfaceShopRepair::RvInterfaceShopRepair(const RvTaskMessage* pkRequest)
    : RvInterfaceShopRepair(RvShopEntryMessage::EntryOf(pkRequest))
{
}

bool RvInterfaceShopRepair::CellEnabled(const RvItemRecord& kItem, const ShopItemView& kView,
                                        const RvUnitStatus& kStatus) const
{
    if (!kItem.m_itemData)
        return false;
    const int32_t iRepairClass = catalogue ? catalogue->GetValueA() : 0;
    const uint8_t ucFlags = RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::FLAG_BYTE);
    const int32_t iClass = RvRecordValue<int8_t>(*kItem.m_itemData, RvItemField::EQUIP_CLASS);
    // All four conditions must hold: the repairable flag, a class this shop takes, enough of the
    // status count to cover the price, and durability below the full value. An undamaged item
    // therefore stays disabled.
    return (ucFlags & RvItemField::FLAG_REPAIRABLE) == RvItemField::FLAG_REPAIRABLE &&
           ClassAccepted(iRepairClass, iClass) && kStatus.m_itemCount799 >= kView.price &&
           kItem.m_durability < static_cast<uint8_t>(kItem.m_valueA);
}

void RvInterfaceShopRepair::Command(int32_t iCommand)
{
    if (iCommand == REPAIR_COMMAND_CONFIRM)
        Confirm();
    else if (iCommand == REPAIR_COMMAND_CLOSE)
        CloseCounter();
}

ShopItemView RvInterfaceShopRepair::ConfirmView(const RvItemRecord& kItem) const
{
    return BuildView(kItem, catalogue, Status());
}

void RvInterfaceShopRepair::Accepted(const RvItemRecord& kItem)
{
    // Result has no item at hand, so the full value is stored here as its yardstick.
    maxDurability = kItem.m_valueA;
    // The same clamped difference that BuildView prices, so the request names the points the
    // player was quoted for.
    const uint32_t uiPoints = static_cast<uint32_t>(
        std::max(0, static_cast<int32_t>(kItem.m_valueA) - static_cast<int32_t>(kItem.m_durability)));
    rv_shop::PostToType(new RvTaskMessage324(ShopId(), ReadSecondMember(catalogue), kItem.m_objectId, uiPoints),
                        rv_shop::NETWORK_TYPE);
}

void RvInterfaceShopRepair::Result(const RvTaskMessage& kMessage)
{
    const RvTaskMessage332* pkResult = dynamic_cast<const RvTaskMessage332*>(&kMessage);
    if (!pkResult)
        return;
    CloseConfirm();
    table.Open();
    table.Select(-1);
    const int32_t iResult = pkResult->Get<4>();
    const int32_t iDurability = pkResult->Get<3>();
    switch (iResult) {
    case 0:
        // With a full value of 50, an answer of 50 counts as repaired, 0 as broken, and 42 as
        // partly repaired with 8 points missing. A figure outside 0 to 50 brings no reply.
        if (iDurability == maxDurability)
            rv_shop::Talk(ShopId(), TALK_REPAIRED);
        else if (iDurability == 0)
            rv_shop::Talk(ShopId(), TALK_BROKEN);
        else if (iDurability > 0 && iDurability < maxDurability)
            rv_shop::Talk(ShopId(), TALK_PARTLY, maxDurability - iDurability);
        // The bag is filled again only for result 0; refusals keep the present cells.
        Fill();
        break;
    case -1:
        rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        break;
    default:
        rv_shop::TalkCounterRefusal(ShopId(), iResult);
        break;
    }
}
