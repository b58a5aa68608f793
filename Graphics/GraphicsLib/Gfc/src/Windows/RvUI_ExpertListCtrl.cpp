/*
 * Lays out the expert page from top to bottom and finds its controls again by address. The
 * constructor stacks a heading band with the count, the table and the bottom buttons, and gives
 * them addresses built from the owner's handle and the page. GetControlByGCD goes the other way,
 * from the address's kind to the member, and for table cells further down to a single part.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCellCtrl.h"

KVUI_IMPLEMENT_CLASS(RvUI_ExpertListCtrl, KvUI_TabContentsCtrl)

RvUI_ExpertListCtrl::RvUI_ExpertListCtrl(int32_t iOwnerHandle, int32_t iPage, bool bLearnButton)
{
    SetName("ExpertList");
    // The holder drops its reference when the constructor ends; the layout then lives on through
    // the control it was set on.
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);

    KvUI_Held<GImageCtrl> pkBand = rvui_dialog::MakePaletteImage(IMAGE_HEADING, 16);
    pkBand->SetName("Heading");
    rvui_detail::AddFixed(pkLayout, pkBand, -1, 38);
    KvUI_Held<GVBoxLayout> pkBandLayout = new GVBoxLayout(1, 0);
    pkBand->SetLayout(pkBandLayout);
    rvui_detail::AddGap(pkBandLayout, 13, 13);
    GHBoxLayout* pkRow = rvui_detail::AddRow(pkBandLayout);
    // The stretch takes the free width, so the count sits at the band's right end, 12 pixels from
    // the edge.
    rvui_detail::AddStretch(pkRow);
    KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(0);
    pkCount->SetName("Count");
    pkCount->SetText(u"0");
    pkCount->SetGCD(rvui_detail::PageGCD(iOwnerHandle, KvUI_BitmapFontCtrl::GCD_KIND, iPage));
    rvui_detail::AddFixed(pkRow, pkCount, -1, -1, 2);
    // Adopt takes over the reference made by new, which is why no KvUI_Held guards the count or
    // the table.
    count.Adopt(pkCount);
    rvui_detail::AddGap(pkRow, 12, 12);

    rvui_detail::AddGap(pkLayout, 1, 1);
    KvUI_Held<RvUI_ExpertListTableAccess> pkAccess = new RvUI_ExpertListTableAccess();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(5, 1, 0, 0, pkAccess);
    pkTable->SetName("Experts");
    pkTable->m_ucHoverRow = 1;
    pkTable->SetRowSelectable(true);
    pkTable->SetGCD(rvui_detail::PageGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iPage));
    // As the stretching item, the table gets the height left between the heading and the buttons.
    rvui_detail::AddFixed(pkLayout, pkTable, -1, -1, kGLayoutItemStretch);
    AddTable(pkTable);
    table.Adopt(pkTable);

    // The cancel button comes first in both lists, so its position in the group does not depend on
    // bLearnButton.
    KvUI_ButtonGroupCtrl* pkButtons =
        bLearnButton
            ? rvui_detail::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル", u"スキル習得"}, false)
            : rvui_detail::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル"}, false);
    buttons.Adopt(pkButtons);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT);
}

RvUI_ExpertListCtrl::RvUI_ExpertListCtrl(const RvUI_ExpertListCtrl& kOther) = default;

RvUI_ExpertListCtrl::~RvUI_ExpertListCtrl() = default;

GCtrl* RvUI_ExpertListCtrl::GetControlByGCD(const GCD& kGCD)
{
    switch (kGCD.m_iKind) {
    case KvUI_TableCtrl::GCD_KIND:
        return table;
    case KvUI_TableCellCtrl::GCD_KIND: {
        // Without a table the cell is null, and it ends in the error log like a cell of another
        // class. Part index -1 means the cell itself, 3 its text label, and 9 gives null without a
        // log entry.
        GCtrl* pkCell = table ? table->GetCellByIndex(rvui_detail::ItemOf(kGCD)) : nullptr;
        if (RvUI_ExpertListCellCtrl* pkExpert = KvUI_Cast<RvUI_ExpertListCellCtrl>(pkCell))
            return kGCD.m_iPartIndex == -1 ? pkExpert : pkExpert->GetCellPart(kGCD.m_iPartIndex);
        WriteInterfaceErrorLog("FindGroupedCtrl Error", rvui_detail::SOURCE_FILE, FIND_ERROR_LINE);
        return nullptr;
    }
    // The group and its buttons share one resolver, which gets the whole address to tell them
    // apart.
    case KvUI_ButtonGroupCtrl::GCD_KIND:
    case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
        return rvui_detail::ResolveButtonGroup(buttons, kGCD);
    case KvUI_BitmapFontCtrl::GCD_KIND:
        return count;
    default:
        return nullptr;
    }
}

bool RvUI_ExpertListCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
