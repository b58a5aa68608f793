#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeMyEntry.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TradeMyEntry, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TradeMyEntry);

using rvui_dialog::Place;

namespace {

constexpr int32_t MY_ENTRY_IMAGE_ITEM_FRAME = 62030;
constexpr uint32_t MY_ENTRY_ALIGN_LEFT = 7;
constexpr size_t MY_ENTRY_NAME_UNITS = 384;

} // namespace

// Only the title bar drags the window (the fourth byte): with the whole window a drag area the rows take no click.
RvUI_Window_TradeMyEntry::RvUI_Window_TradeMyEntry(int32_t iBoardKind)
    : KvUI_WindowCtrl({.titleBar = 1}), boardKind(iBoardKind == TRADE_BOARD_BUY ? 1 : 0)
{
    SetName("TradeMyEntry");
}

RvUI_Window_TradeMyEntry::RvUI_Window_TradeMyEntry(const RvUI_Window_TradeMyEntry& kOther)
    : KvUI_WindowCtrl(kOther), closeButton(kOther.closeButton), boardKind(kOther.boardKind)
{
    for (int i = 0; i < ROWS; ++i) {
        rows[i].entry = kOther.rows[i].entry;
        rows[i].icon = kOther.rows[i].icon;
        rows[i].name = kOther.rows[i].name;
        rows[i].price = kOther.rows[i].price;
    }
}

RvUI_Window_TradeMyEntry::~RvUI_Window_TradeMyEntry()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TradeMyEntry::ReleaseControls()
{
    closeButton.Reset();
    for (Row& kRow : rows) {
        kRow.entry.Reset();
        kRow.icon.Reset();
        kRow.name.Reset();
        kRow.price.Reset();
    }
}

void RvUI_Window_TradeMyEntry::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const GString kClose = rvui_trade::Text(TEXT_CLOSE);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    rvui_trade::BuildFrame(this, boardKind == TRADE_BOARD_BUY ? TEXT_BUY_TITLE : TEXT_SELL_TITLE, false, 83);

    const GString kName = rvui_trade::Text(TEXT_NAME);
    const GString kPrice = rvui_trade::Text(TEXT_PRICE);
    for (int k = 0; k < ROWS; ++k) {
        Row& kRow = rows[k];
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Row%d", k);
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this);
        pkEntry->SetUserData(k, -1);
        kRow.entry = Place(this, pkEntry, acName, 0, 103 + 38 * k, w, 37);
        GImageCtrl* pkFrame =
            Place(pkEntry, rvui_dialog::MakePaletteImage(MY_ENTRY_IMAGE_ITEM_FRAME, 0), "Frame", 0, 0, 37, 37);
        kRow.icon = Place(pkFrame, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Icon", 0, 0, 32, 32);
        kRow.name =
            Place(pkEntry, rvui_trade::MakeLabel(kName.GetBuffer(), MY_ENTRY_ALIGN_LEFT), "Name", 40, 0, 200, 37);
        kRow.price =
            Place(pkEntry, rvui_trade::MakeLabel(kPrice.GetBuffer(), MY_ENTRY_ALIGN_LEFT), "Price", 270, 0, 100, 37);
        pkEntry->Show(false);
    }

    GHBoxLayout* pkRow = nullptr;
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    closeButton = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, kClose, 0, 0, "Close");
    rvui_dialog::Stretch(pkRow);
    rvui_trade::FinishBottomBar(pkBar, pkRow);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_TradeMyEntry::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::SelectClickedRow(rows, [](Row& kRow) { return kRow.entry; });
    }
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_TradeMyEntry::SetEntryList(std::vector<TradeOwnEntryRow> kRows)
{
    for (Row& kRow : rows)
        if (kRow.entry)
            kRow.entry->Show(false);
    int i = 0;
    for (const TradeOwnEntryRow& kEntry : kRows) {
        // The tasks refuse a sixth own offer; a longer list stops after the last row.
        if (i >= ROWS)
            break;
        Row& kRow = rows[i++];
        if (!kRow.entry)
            continue;
        kRow.entry->Show(true);
        rvui_dialog::SetPaletteImageOrNone(kRow.icon, kEntry.m_iconId);
        if (kRow.name)
            kRow.name->SetText(
                rvui_trade::FieldText(kEntry.m_itemName, sizeof(kEntry.m_itemName), MY_ENTRY_NAME_UNITS).GetBuffer());
        if (kRow.price)
            kRow.price->SetText(
                rvui_trade::Format(TEXT_PRICE, {rvui_trade::WithThousands(kEntry.m_price)}, MY_ENTRY_NAME_UNITS)
                    .GetBuffer());
    }
    kRows.clear();
}
