/*
 * Runs a counter whose bag cells can be chosen, previewed and confirmed, and whose accepted change
 * is sent to the server before it shows on the try-on figure. BuildView turns an item into a
 * display view; that view decides which cells are enabled, fills the preview message and supplies
 * the values kept for the answer. Accepted stores those values and posts the network request.
 * Result reads them again once the server has agreed, so the two methods share state across the
 * round trip.
 */
#include "client/tasks/RvInterfaceShopCosmetic.h"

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
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopItemViews.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <string>

RV_INTERFACE_TASK(RvInterfaceShopCosmetic);

namespace {

// The buttons of the cosmetics window: confirm the selected item, preview it, close the counter.
constexpr int32_t COSMETIC_COMMAND_CONFIRM = 0;
constexpr int32_t COSMETIC_COMMAND_PREVIEW = 1;
constexpr int32_t COSMETIC_COMMAND_CLOSE = 2;

} // namespace

ShopItemView RvInterfaceShopCosmetic::BuildView(int32_t iItemId, const RvUnitStatus* pkStatus)
{
    ShopItemView kView;
    if (!pkStatus)
        return kView;
    // FillItem writes the whole view, so the two assignments after it have to stay behind it; they
    // clear the price and the cash flag it may have set.
    RvShopItemViews::FillItem(kView, iItemId, pkStatus, ShopItemView::LEVEL_ABOVE, 1);
    kView.price = 0;
    kView.cashItem = 0;
    return kView;
}

RvInterfaceShopCosmetic::RvInterfaceShopCosmetic(RvShopEntry* pkEntry)
    : RvShopItemCounter({TASK_NAME, TYPE_ID, SHOP_KIND, WINDOW_ID, CONFIRM_KIND, MSG_RESULT, TALK_WELCOME}, pkEntry)
{
    // Opened here because the base is complete by now and virtual calls reach this class's
    // overrides; during the base constructor they would not.
    Open();
}

// Delegates to the entry constructor, so both ways of starting the task run the same set-up
// exactly once.
RvInterfaceShopCosmetic::RvInterfaceShopCosmetic(const RvTaskMessage* pkRequest)
    : RvInterfaceShopCosmetic(RvShopEntryMessage::EntryOf(pkRequest))
{
}

bool RvInterfaceShopCosmetic::CellEnabled(const RvItemRecord&, const ShopItemView& kView, const RvUnitStatus&) const
{
    // Both ends of the range count: with usable at 1, classes 15 and 23 are enabled, 14 and 24 are
    // not.
    return kView.displayValue2 >= FIRST_APPEARANCE_CLASS && kView.displayValue2 <= LAST_APPEARANCE_CLASS &&
           kView.usable == 1;
}

void RvInterfaceShopCosmetic::Command(int32_t iCommand)
{
    switch (iCommand) {
    case COSMETIC_COMMAND_CONFIRM:
        Confirm();
        break;
    case COSMETIC_COMMAND_PREVIEW:
        // Without a selection nothing is posted. The view comes from ConfirmView, as it does in
        // Accepted, so the figure previews the same value and slot that are applied later.
        if (const RvItemRecord* pkItem = SelectedItem()) {
            const ShopItemView kView = ConfirmView(*pkItem);
            rv_shop::PostToType(new RvTaskMessage(MSG_PREVIEW, kView.displayValue1, kView.displayValue2),
                                rv_shop::FITTING_TYPE);
        }
        break;
    case COSMETIC_COMMAND_CLOSE:
        CloseCounter();
        break;
    default:
        break;
    }
}

ShopItemView RvInterfaceShopCosmetic::ConfirmView(const RvItemRecord& kItem) const
{
    return BuildView(static_cast<int32_t>(kItem.m_itemId), Status());
}

void RvInterfaceShopCosmetic::Accepted(const RvItemRecord& kItem)
{
    const ShopItemView kView = ConfirmView(kItem);
    // Kept until the server answers, because Result receives no item and needs both values for the
    // fitting task.
    appliedValue = kView.displayValue1;
    appliedSlot = kView.displayValue2;
    // The 64-bit object id travels as two 32-bit halves, low half first: 0x0000000500000007 is
    // sent as 7 and then 5.
    const uint64_t ullSerial = static_cast<uint64_t>(kItem.m_objectId);
    rv_shop::PostToType(new RvTaskMessage325(ShopId(), ReadSecondMember(catalogue),
                                             static_cast<int32_t>(ullSerial & 0xFFFFFFFFu),
                                             static_cast<int32_t>(ullSerial >> 32)),
                        rv_shop::NETWORK_TYPE);
}

void RvInterfaceShopCosmetic::Result(const RvTaskMessage& kMessage)
{
    const RvNineBytesMessage* pkResult = dynamic_cast<const RvNineBytesMessage*>(&kMessage);
    if (!pkResult)
        return;
    // From here on the confirm window closes and the bag table is usable again with no selection,
    // whether the change succeeded or not. A message of another type has already returned and
    // leaves the counter as it was.
    CloseConfirm();
    table.Open();
    table.Select(-1);
    // Zero means success; any other value is reported as a failure and leaves the figure
    // untouched.
    if (pkResult->m_valueA != 0) {
        rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        return;
    }
    rv_shop::Talk(ShopId(), TALK_CHANGED);
    Fill();
    // If no item was accepted before, the defaults 0 and -1 go out, and the fitting task ignores
    // that pair because only -1 with -1 restores the looks.
    rv_shop::PostToType(new RvTaskMessage(MSG_APPLY, appliedValue, appliedSlot), rv_shop::FITTING_TYPE);
}
