/*
 * Builds a status page in two variants: window kind 2 gets a slot bar and cancel and use buttons,
 * any other kind an equipment table and a cancel button. The constructor fills a left column with
 * rows of values and a right one with the preview, and stores the controls that change later in
 * controls under fixed numbers. Code that writes values reaches them by number through GetControl,
 * so renumbering breaks it. Only one of the slots 42 and 43 is filled, and GetTable uses that to
 * find the right table.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_PreviewStatusCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"

#include <algorithm>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_PreviewStatusCtrl, KvUI_TabContentsCtrl)

namespace {

// The position of a name fixes the control numbers beside it: the first stat goes with labels 5,
// 11 and 17, the first combat value with 23, 29 and 35.
const char16_t* const PREVIEW_STAT_NAMES[6] = {u"力", u"魔力", u"体力", u"知力", u"速さ", u"運"};
const char16_t* const PREVIEW_COMBAT_NAMES[6] = {u"近接", u"射撃", u"魔法", u"補助", u"物防", u"魔防"};
constexpr int PREVIEW_WIDTH = 180;

} // namespace

RvUI_PreviewStatusCtrl::RvUI_PreviewStatusCtrl(int32_t iOwnerHandle, int32_t iPage, int32_t iWindowKind)
{
    namespace rd = rvui_detail;
    SetName("Preview");
    const bool bPartner = iWindowKind == 2;
    // The number n is both the slot in controls and part of the name, so it must be used once
    // only: a second label with the same n would replace the first in the array.
    auto label = [&](int n, const char16_t* pcText, GBoxLayout* pkRow, int iWidth, uint32_t uiItemFlags) {
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, 0);
        pkLabel->SetName(("Label" + std::to_string(n)).c_str());
        rd::SetLabelFont(pkLabel, GFC_Control_Theme_KvUI_Theme_Font_12pt);
        rd::AddFixed(pkRow, pkLabel, iWidth, -1, uiItemFlags);
        controls[n].Adopt(pkLabel);
    };

    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    GHBoxLayout* pkBody = rd::AddRow(pkLayout);
    GHBoxLayout* pkLeft = rd::AddRow(pkBody);
    rd::AddGap(pkLeft, 11, 11);
    GVBoxLayout* pkColumn = rd::AddColumn(pkLeft);
    rd::AddGap(pkColumn, 10, 10);
    // Seventeen rows, the table or the slot bar and the preview's height share the body: rows of 14 pixels in the
    // 12-point font.
    auto row = [&]() {
        GHBoxLayout* pkRow = rd::AddRow(pkColumn);
        // AddRow returns the row's layout, while the height belongs to its item in the column;
        // that item was just appended and is therefore the last.
        pkColumn->GetItem(pkColumn->GetItemCount() - 1)->SetFixedHeight(14);
        return pkRow;
    };
    auto caption = [&](GBoxLayout* pkRow, const char16_t* pcText, int iWidth) {
        rd::SetLabelFont(rd::AddCaption(pkRow, pcText, iWidth), GFC_Control_Theme_KvUI_Theme_Font_12pt);
    };
    // The second caption depends on the window kind and is chosen in the loop, so its null is
    // never used as text.
    static const char16_t* const IDENTITY[5] = {u"Lv", nullptr, u"属性", u"ＨＰ", u"ＭＰ"};
    for (int i = 0; i < 5; ++i) {
        GHBoxLayout* pkRow = row();
        caption(pkRow, i == 1 ? (bPartner ? u"種族" : u"性別") : IDENTITY[i], 40);
        label(i, u"", pkRow, -1, kGLayoutItemStretch);
        // Small gaps after the third and fifth rows set HP and MP apart from the identity rows
        // above and the stats below.
        if (i == 2 || i == 4)
            rd::AddGap(pkColumn, 2, 2);
    }
    // Each block has six rows of three labels, 18 numbers: the first takes 5 to 22, the second 23
    // to 40. Within a block the number rises down the rows before it moves to the next label, so
    // the third row of the second block holds 25, 31 and 37.
    for (int block = 0; block < 2; ++block) {
        const int iFirst = block == 0 ? 5 : 23;
        static const int WIDTHS[2][3] = {{21, 13, 27}, {30, 26, 40}};
        for (int i = 0; i < 6; ++i) {
            GHBoxLayout* pkRow = row();
            caption(pkRow, block == 0 ? PREVIEW_STAT_NAMES[i] : PREVIEW_COMBAT_NAMES[i], 40);
            label(iFirst + i, block == 0 ? u"999" : u" 0", pkRow, WIDTHS[block][0], 0);
            caption(pkRow, u"(", -1);
            rd::AddGap(pkRow, 2, 1);
            label(iFirst + 6 + i, u"", pkRow, WIDTHS[block][1], 0);
            label(iFirst + 12 + i, u"", pkRow, WIDTHS[block][2], 0);
            caption(pkRow, u")", -1);
        }
        rd::AddGap(pkColumn, 2, 2);
    }
    if (!bPartner) {
        KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 5, 0, 0, pkAccess);
        pkTable->SetName("Equipment");
        pkTable->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iPage));
        rd::AddFixed(pkColumn, pkTable, -1, -1, 1);
        AddTable(pkTable);
        for (int i = 0; i < 3; ++i)
            pkTable->InsertItem(-1, 1, true, true);
        controls[EQUIPMENT_TABLE].Adopt(pkTable);
    } else {
        RvUI_ShortcutCtrl* pkSlots = new RvUI_ShortcutCtrl(iOwnerHandle, 0, 1, iPage, 0);
        pkSlots->SetName("Slots");
        rd::AddFixed(pkColumn, pkSlots, -1, -1, 51);
        // The page's list takes the table inside the bar, not the bar itself, matching what
        // GetTable returns for this variant.
        if (KvUI_TableCtrl* pkSlotTable = pkSlots->GetSlotCtrl(-1))
            AddTable(pkSlotTable);
        controls[SLOT_BAR].Adopt(pkSlots);
    }

    GVBoxLayout* pkRight = rd::AddColumn(pkBody);
    rd::AddGap(pkRight, 4, 4);
    KvUI_ImageCtrl* pkPreview = new KvUI_ImageCtrl(nullptr, 16);
    pkPreview->SetName("PreviewArea");
    pkPreview->SetMouseEnable(true);
    pkPreview->SetDragEnable(true);
    pkPreview->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_ImageCtrl::GCD_KIND, iPage));
    // Beside the equipment table the 180-wide area would pass the page's right edge: it keeps its place and is
    // cut at the edge (the preview draws its character within it).
    int iPreviewWidth = PREVIEW_WIDTH;
    GSize kTable{0, 0};
    // This needs the table already stored in controls. With a slot bar the slot is empty and the
    // preview keeps its full 180; otherwise it gets what the page width leaves after the column's
    // gap of 11 and the table, but never more than 180.
    if (GCtrl* pkTable = GetControl(EQUIPMENT_TABLE); pkTable && pkTable->GetPreferredSize(kTable, 1))
        iPreviewWidth = std::min(PREVIEW_WIDTH, rd::PAGE_WIDTH - 11 - kTable.width);
    rd::AddFixed(pkRight, pkPreview, iPreviewWidth, 361);
    controls[PREVIEW].Adopt(pkPreview);
    // Control numbers, sub ids and screen order differ: from top to bottom the buttons are
    // controls 45, 46 and 41 with sub ids 1, 2 and 0. They stand 19 apart, and the last starts 22
    // above the preview's lower edge.
    static const struct
    {
        int iControl;
        int32_t iStyle;
        int32_t iIndex;
        int32_t iSubId;
        int iY;
        int32_t iHelp;
    } akButtons[3] = {{45, 6, -1, 1, 301, 502}, {46, 6, 1, 2, 320, 503}, {41, 7, -1, 0, 339, 504}};
    for (const auto& b : akButtons) {
        KvUI_IconCtrl* pkButton = new KvUI_IconCtrl(b.iStyle, false, b.iIndex);
        pkButton->SetName(("PreviewButton" + std::to_string(b.iSubId)).c_str());
        pkButton->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_IconCtrl::GCD_KIND, iPage, b.iSubId));
        const GSize kSize = *pkButton->GetIconSize();
        // The buttons are children of the preview and placed by hand, so these coordinates count
        // from its corner and no layout moves them.
        pkButton->SetPlacement(kGPlaceKeepZOrder, 6, b.iY, kSize.width, kSize.height);
        // If no formatted text can be made, the button simply goes without a balloon.
        if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(b.iHelp, 0))) {
            pkButton->SetBalloonHelp(pkHelp);
        }
        pkPreview->AddChild(pkButton);
        controls[b.iControl].Adopt(pkButton);
    }

    rd::AddGap(pkLayout, 2, 2);
    KvUI_ButtonGroupCtrl* pkButtons =
        bPartner ? rd::AddCancelUseButtons(pkLayout, iOwnerHandle, iPage)
                 : rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル"}, true, false);
    // The equipment table takes the page a few rows past its end: the bottom line keeps to the page's last row.
    if (!bPartner)
        rd::PlaceBottomLine(this);
    controls[BUTTON_GROUP].Adopt(pkButtons);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

// The copy refers to the same control objects as the other page and builds none of its own.
RvUI_PreviewStatusCtrl::RvUI_PreviewStatusCtrl(const RvUI_PreviewStatusCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    controls = kOther.controls;
}

RvUI_PreviewStatusCtrl::~RvUI_PreviewStatusCtrl()
{
}

// Besides numbers outside 0 to 49, those the constructor leaves empty also give null: 47, 48 and
// either 42 or 43. Callers have to test the result.
GCtrl* RvUI_PreviewStatusCtrl::GetControl(int iIndex) const
{
    return iIndex >= 0 && iIndex < CONTROL_COUNT ? static_cast<GCtrl*>(controls[iIndex].Get()) : nullptr;
}

// Tries the equipment table first and falls back on the slot bar; the result is null if the bar
// has no table either.
KvUI_TableCtrl* RvUI_PreviewStatusCtrl::GetTable() const
{
    if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(GetControl(EQUIPMENT_TABLE)))
        return pkTable;
    RvUI_ShortcutCtrl* pkSlots = KvUI_Cast<RvUI_ShortcutCtrl>(GetControl(SLOT_BAR));
    return pkSlots ? pkSlots->GetSlotCtrl(-1) : nullptr;
}

// Both variants report the same fixed page size, whatever their content would need.
bool RvUI_PreviewStatusCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
