/*
 * Builds one offer panel of the trade sheet and answers lookups of its controls by address. The
 * constructor lays the children out at fixed pixel positions and stamps the window handle and
 * panel number into the GCDs of the table and the buttons. GetControlByGCD later turns such an
 * address back into a child control, so the sub ids set at construction and those tested in the
 * lookup have to stay in step. Texts, values and icons are not filled in here: the labels start
 * empty and the table starts with blank rows.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS_2(RvUI_TradeCtrl, GCtrl, KvUI_Base)

using rvui_dialog::Place;

namespace {

// The bar starts where the item table ends: the table is placed at y 55 with a height of 111, and
// 55 + 111 = 166. Moving or resizing either one means changing the other.
constexpr int TRADE_SHEET_PANEL_BAR_Y = 166;
constexpr int TRADE_SHEET_PANEL_BAR_HEIGHT = 19;
constexpr int TRADE_SHEET_PANEL_BUTTON_WIDTH = 59;
constexpr int TRADE_SHEET_PANEL_BUTTON_HEIGHT = 17;

// The address of a panel's control: the window, the kind, the panel as the second group word, the sub id.
GCD TradeSheetPanelGCD(int32_t iHandle, int32_t iKind, int32_t iPanel, int32_t iSubId)
{
    // The constructor call leaves the second group word alone, so the panel is written afterwards.
    // Without it the same control of two panels in one window would carry the same address.
    GCD kGCD(iHandle, iKind, iSubId);
    kGCD.m_iReserved2 = iPanel;
    return kGCD;
}

// Common to both bar buttons, so they share size and style. The button comes back without a parent
// or a name; the caller supplies the name and puts it into the bar's row.
KvUI_ButtonCtrl* TradeSheetPanelButton(const char16_t* pcText, const GCD& kGCD)
{
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(TRADE_SHEET_PANEL_BUTTON_WIDTH, TRADE_SHEET_PANEL_BUTTON_HEIGHT,
                                                    false, 0, 0, 1, GFC_Control_StandardButton_Style);
    pkButton->SetText(pcText);
    pkButton->SetGCD(kGCD);
    return pkButton;
}

} // namespace

// The order matters in places: the first value box must be measured before the second can be
// positioned, and the bar must exist before its label and row are attached. The default arguments
// give a panel 0 with window handle 0.
RvUI_TradeCtrl::RvUI_TradeCtrl(int32_t iWindowHandle, int32_t iPanel) : GCtrl(0x1100, GRect(), 0, 0, 0), panel(iPanel)
{
    Selectable().SetOwner(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);

    caption = Place(this, new KvUI_LabelCtrl(u"", 0), "Caption", 11, 10, 288, 12);
    KvUI_PropertyCtrl* pkFirst = new KvUI_PropertyCtrl(1);
    GSize kFirst{KvUI_PropertyCtrl::WIDTH, 14};
    // The size goes in as a wish and is read back afterwards, so the box is placed with whatever
    // size the control settled on.
    pkFirst->CalcPreferredSize(kFirst, 0);
    valueBoxes[0] = Place(this, pkFirst, "Value1", 11, 36, kFirst.width, kFirst.height);
    KvUI_PropertyCtrl* pkSecond = new KvUI_PropertyCtrl(2);
    GSize kSecond{KvUI_PropertyCtrl::WIDTH, 14};
    pkSecond->CalcPreferredSize(kSecond, 0);
    // The first box starts at x 11 and ends at 11 + its width, so starting the second at width +
    // 16 leaves a gap of 5 pixels. With a first width of 140, for example, it would run from 11 to
    // 151 and the second would begin at 156.
    valueBoxes[1] = Place(this, pkSecond, "Value2", kFirst.width + 16, 36, kSecond.width, kSecond.height);
    countText = Place(this, new KvUI_BitmapFontCtrl(0, -1, -1), "Count", 318, 38, 36, 12);

    KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 10, 0, 0, pkAccess);
    pkTable->SetGCD(TradeSheetPanelGCD(iWindowHandle, KvUI_TableCtrl::GCD_KIND, iPanel, 0));
    itemTable = Place(this, pkTable, "Items", 0, 55, 370, 111);
    // Three rows over the ten columns asked for above give the 30 cells that CELLS allows the
    // lookup to return. A change to either number has to be carried into CELLS.
    for (int i = 0; i < 3; ++i)
        itemTable->InsertItem(-1, 1, true, true);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "Bar", 0, TRADE_SHEET_PANEL_BAR_Y,
                              WIDTH, TRADE_SHEET_PANEL_BAR_HEIGHT);
    barLabel = Place(pkBar, new KvUI_LabelCtrl(u"", 0), "Label", 11, 4, 276, 12);
    KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 1);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    // The stretch comes before the buttons and takes up the free width, which pushes the dividers
    // and buttons to the right end of the bar.
    rvui_dialog::Stretch(pkRow);
    // On another panel returnButton stays null, so GetReturnButton and the lookup of button sub id
    // 0 yield null there. Callers have to allow for that.
    if (iPanel == 0) {
        KvUI_WindowCtrl::AddVerticalDividerToLayout(pkRow, DIVIDER_COLOR, 12, 3, -1);
        KvUI_ButtonCtrl* pkReturn =
            TradeSheetPanelButton(u"戻す", TradeSheetPanelGCD(iWindowHandle, KvUI_ButtonCtrl::GCD_KIND, 0, 0));
        pkReturn->SetName("Return");
        AddCtrlToLayout(pkRow, pkReturn, TRADE_SHEET_PANEL_BUTTON_WIDTH, TRADE_SHEET_PANEL_BUTTON_HEIGHT, 0, -1);
        returnButton.Adopt(pkReturn);
    }
    KvUI_WindowCtrl::AddVerticalDividerToLayout(pkRow, DIVIDER_COLOR, 12, 3, -1);
    // Sub id 1 on both panels, even where no return button exists, so the decide button is found
    // under the same sub id whatever the panel.
    KvUI_ButtonCtrl* pkDecide =
        TradeSheetPanelButton(u"決定", TradeSheetPanelGCD(iWindowHandle, KvUI_ButtonCtrl::GCD_KIND, iPanel, 1));
    pkDecide->SetName("Decide");
    pkDecide->SetCheckMode(true, true);
    AddCtrlToLayout(pkRow, pkDecide, TRADE_SHEET_PANEL_BUTTON_WIDTH, TRADE_SHEET_PANEL_BUTTON_HEIGHT, 0, -1);
    decideButton.Adopt(pkDecide);
    pkColumn->AddLayout(pkRow);
    pkBar->SetLayout(pkColumn);
    // Decide starts disabled on a panel other than 0. The flag is added to the existing first word
    // and the second word is passed back unchanged, so the other control flags survive.
    if (iPanel != 0)
        decideButton->SetCtrlFlags(decideButton->GetFlagWord1() | GFC_CF_DISABLED, decideButton->GetFlagWord2());
}

RvUI_TradeCtrl::RvUI_TradeCtrl(const RvUI_TradeCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), panel(kOther.panel), caption(kOther.caption), barLabel(kOther.barLabel),
      countText(kOther.countText), itemTable(kOther.itemTable), returnButton(kOther.returnButton),
      decideButton(kOther.decideButton)
{
    // The owner is set to the new object here too, as in the other constructor, so that it does
    // not refer to the source panel.
    Selectable().SetOwner(this);
    // An array member cannot be copied from another array in the initializer list, so its two
    // references are assigned here.
    for (int i = 0; i < 2; ++i)
        valueBoxes[i] = kOther.valueBoxes[i];
}

RvUI_TradeCtrl::~RvUI_TradeCtrl() = default;

bool RvUI_TradeCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {WIDTH, HEIGHT};
    return true;
}

// Neither the window handle nor the panel word is compared, so the caller must already have picked
// the right panel. Within a kind, an unknown sub id or index gives null.
GCtrl* RvUI_TradeCtrl::GetControlByGCD(const GCD& kGCD)
{
    switch (kGCD.m_iKind) {
    case KvUI_TableCtrl::GCD_KIND:
        return itemTable;
    case KvUI_TableCellCtrl::GCD_KIND: {
        if (!itemTable)
            return nullptr;
        const int32_t iCount = itemTable->GetItemCount(0);
        // The default main index (-1) counts from the end: the last cell.
        const int32_t iIndex = kGCD.m_iMainIndex == -1 ? iCount - 1 : kGCD.m_iMainIndex;
        // With 30 cells, index -1 becomes 29 and passes. With an empty table it becomes -1 and is
        // refused here, as is 30 or anything above it.
        if (iIndex < 0 || iIndex >= iCount || iIndex >= CELLS)
            return nullptr;
        GCtrl* pkCell = itemTable->GetCellByIndex(iIndex);
        // A cell whose control is not an icon control is reported as null, so a caller may treat a
        // non-null result for this kind as a KvUI_IconCtrl.
        return KvUI_Cast<KvUI_IconCtrl>(pkCell) ? pkCell : nullptr;
    }
    case KvUI_ButtonCtrl::GCD_KIND:
        return kGCD.m_iSubId == 0 ? returnButton : kGCD.m_iSubId == 1 ? decideButton.Get() : nullptr;
    case GCD_TEXT:
        // The sub id is checked before it is used as an array index. What is returned is the text
        // control inside the value box, not the box itself.
        if (kGCD.m_iSubId == 0 || kGCD.m_iSubId == 1)
            return valueBoxes[kGCD.m_iSubId] ? valueBoxes[kGCD.m_iSubId]->GetValueText() : nullptr;
        return kGCD.m_iSubId == 2 ? countText.Get() : nullptr;
    case GCD_LABEL:
        return kGCD.m_iSubId == 0 ? caption : kGCD.m_iSubId == 1 ? barLabel.Get() : nullptr;
    default:
        return nullptr;
    }
}
