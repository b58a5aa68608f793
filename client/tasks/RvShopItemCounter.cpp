/*
 * Runs a shop counter that works on one item of the player's bag. Clicks reach ControlEvent: the
 * first picks a cell, the second on the same cell sends its view to the confirm window, and a yes
 * comes back through ValueEvent to the derived counter's Accepted. Fill rebuilds the cells from
 * the player's status and is the one place that applies the counter's rule, so Confirm relies on
 * the enabled marks it left. The catalogue may be null until CatalogueArrived, and until then the
 * shop id is 0 and the table stays closed.
 */
#include "client/tasks/RvShopItemCounter.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <string>

// Leaves out Open on purpose: Open calls Fill, which calls the pure virtual ConfirmView and
// CellEnabled, and those can't be reached before the derived constructor runs.
RvShopItemCounter::RvShopItemCounter(const Counter& kCounter, RvShopEntry* pkEntry)
    : RvShopWindowTask(false), catalogue(pkEntry), table(kCounter.iWindowId), counter(kCounter)
{
    SetName(counter.pcName);
    SetTypeId(counter.iTypeId);
    table.Create();
    table.Close();
    confirmHandle = RvUI_InterfaceManager::CreateWindow(rv_shop::CONFIRM_WINDOW_ID, nullptr, nullptr, true);
    CloseConfirm();
}

void RvShopItemCounter::Open()
{
    rv_shop::CreateKeeper(ShopId(), catalogue ? counter.iWelcomeTalk : 0);
    // The cells are filled even without a catalogue; CatalogueArrived fills them again before it
    // shows the table.
    Fill();
    if (catalogue) {
        table.Open();
        rv_shop::Talk(ShopId(), counter.iWelcomeTalk);
    }
    table.Select(-1);
}

RvShopItemCounter::~RvShopItemCounter()
{
    CloseConfirm();
    table.Close();
    rv_shop::EndKeeper();
}

int32_t RvShopItemCounter::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

const RvUnitStatus* RvShopItemCounter::Status() const
{
    return rv_shop::PlayerStatus();
}

// Looks the slot up on each call and returns a pointer into the status's own items, so use it at
// once and don't keep it. Null without a status, without a selection or when the slot has been
// emptied.
const RvItemRecord* RvShopItemCounter::SelectedItem() const
{
    const RvUnitStatus* pkStatus = Status();
    const int iSlot = table.GetSelected();
    if (!pkStatus || iSlot < 0)
        return nullptr;
    const auto it = pkStatus->m_items.find(iSlot);
    return it == pkStatus->m_items.end() ? nullptr : &it->second;
}

void RvShopItemCounter::CloseConfirm()
{
    if (KvUI_WindowCtrl* pkWindow = confirmHandle ? KvUI_GFCManager::GetWindowCtrl(confirmHandle) : nullptr)
        pkWindow->Close(nullptr);
}

void RvShopItemCounter::CloseCounter()
{
    table.Close();
    rv_shop::RequestClose(counter.iShopKind);
}

bool RvShopItemCounter::ServerReply(const RvTaskMessage& kMessage)
{
    if (kMessage.GetCode() != counter.uiResultCode)
        return false;
    Result(kMessage);
    return true;
}

void RvShopItemCounter::CommandEvent(const RvTaskMessage& kMessage)
{
    // Commands that carry the confirm window's handle are not the counter's buttons. The test for
    // 0 matters when that window was not created: command 0 would then equal the handle and be
    // lost.
    if (kMessage.GetParam1() != confirmHandle || confirmHandle == 0)
        Command(kMessage.GetParam1());
}

void RvShopItemCounter::CatalogueArrived(const RvTaskMessage& kMessage)
{
    catalogue = RvShopEntryMessage::EntryOf(&kMessage);
    Fill();
    table.Open();
    rv_shop::Talk(ShopId(), counter.iWelcomeTalk);
}

void RvShopItemCounter::Fill()
{
    const RvUnitStatus* pkStatus = Status();
    if (!pkStatus)
        return;
    // Read before Reset empties the cells, and put back at the end only if the refill left that
    // cell enabled, so an item the rule now darkens is not selected again.
    const int iSelected = table.GetSelected();
    table.Reset(*pkStatus);
    for (const auto& [iSlot, kItem] : pkStatus->m_items) {
        // The bag can hold slots the window has no cell for: 49 is the last one drawn, and 50 is
        // skipped.
        if (iSlot < 0 || iSlot >= RvShopIconTable::CELLS)
            continue;
        const ShopItemView kView = ConfirmView(kItem);
        std::string kTooltip;
        RvCoomon::BuildOwnedItemDescription(kTooltip, kItem, kView.price, 1, true);
        table.SetCell(iSlot, kItem, kTooltip, CellEnabled(kItem, kView, *pkStatus));
    }
    if (iSelected >= 0 && table.IsEnabled(iSelected))
        table.Select(iSelected);
}

void RvShopItemCounter::ControlEvent(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent || kMessage.GetParam1() != 0 ||
        pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) != table.GetHandle())
        return;
    // The table itself stays open here; the destructor closes it when the task ends.
    if (pkEvent->GetWord(RvGenericEventMessage::SUB_ID) == rv_shop::SUB_CLOSE) {
        CloseConfirm();
        rv_shop::RequestClose(counter.iShopKind);
        return;
    }
    const int32_t iCell = pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX);
    if (iCell == -1) {
        // Deselected before the refill, since Fill would otherwise restore the old selection.
        table.Select(-1);
        Fill();
        return;
    }
    if (kMessage.GetParam2() != 1 || iCell < 0 || iCell >= RvShopIconTable::CELLS)
        return;
    // With cell 7 selected, another click on 7 confirms it, a click on an enabled 8 moves the
    // selection, and a click on a darkened 8 changes nothing.
    if (iCell == table.GetSelected())
        Confirm();
    else if (table.IsEnabled(iCell))
        table.Select(iCell);
}

void RvShopItemCounter::Confirm()
{
    const RvItemRecord* pkItem = SelectedItem();
    if (!pkItem)
        return;
    const ShopItemView kView = ConfirmView(*pkItem);
    // Tested before the enabled mark, so an item the tables can't describe gets its chat line even
    // when its cell is darkened.
    if (kView.itemId == 0 || kView.name[0] == 0) {
        rv_shop::ReportMissingItem();
        return;
    }
    // A cell the shop's rules darkened is never worked on, whatever event names it.
    if (!table.IsEnabled(table.GetSelected()))
        return;
    RvUI_Window_Shop_Confirm* pkConfirm =
        confirmHandle ? KvUI_Cast<RvUI_Window_Shop_Confirm>(KvUI_GFCManager::GetCtrl(confirmHandle)) : nullptr;
    if (!pkConfirm)
        return;
    // The item goes in before the window is restored, so it never opens with the previous one.
    pkConfirm->SetItem(kView, counter.iConfirmKind);
    pkConfirm->OnRestore(nullptr, nullptr);
}

void RvShopItemCounter::ValueEvent(const RvTaskMessage& kMessage)
{
    if (kMessage.GetParam1() != confirmHandle || confirmHandle == 0)
        return;
    const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(&kMessage);
    // Word 0 is the answer: 0 means yes, while another number or another message type counts as no
    // and closes the window.
    if (!pkValue || pkValue->GetWord(0) != 0) {
        CloseConfirm();
        return;
    }
    // The bag may have changed while the window was open; if the slot is empty by now, nothing is
    // accepted.
    if (const RvItemRecord* pkItem = SelectedItem())
        Accepted(*pkItem);
}

bool RvShopItemCounter::Update()
{
    if (inventoryDirty) {
        inventoryDirty = false;
        Fill();
    }
    return true;
}
