/*
 * Builds the layout pieces the character detail pages are put together from and resolves control
 * addresses back to those controls. The adding functions append to a box layout in call order, so
 * a page comes out top to bottom as its calls are written. AddSectionArea makes the scrolled
 * content control, whose vertical layout AddSection then fills. Addresses made by PageGCD carry
 * the page, and the Resolve functions pick the control by kind first and by item index after that.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>

#include <string>

namespace rvui_detail {

// The constructor takes the handle, kind and sub-id; the page goes into m_iReserved1 afterwards,
// because PageOf reads it from there. It is a different field from m_iMainIndex, which ItemOf
// reads as the button or cell index.
GCD PageGCD(int32_t iHandle, int32_t iKind, int32_t iPage, int32_t iSubId)
{
    GCD kGCD(iHandle, iKind, iSubId);
    kGCD.m_iReserved1 = iPage;
    return kGCD;
}

void AddBlackLine(GBoxLayout* pkLayout)
{
    if (!pkLayout)
        return;
    KvUI_Held<GImageCtrl> pkLine = rvui_dialog::MakeFilledBox(BLACK_LINE, 0);
    AddCtrlToLayout(pkLayout, pkLine, 0, 1, 0, -1);
}

void AddGap(GBoxLayout* pkLayout, int iWidth, int iHeight)
{
    if (pkLayout)
        pkLayout->AddSpacer(iWidth, iHeight);
}

void AddStretch(GBoxLayout* pkLayout)
{
    if (pkLayout)
        rvui_dialog::Stretch(pkLayout);
}

GHBoxLayout* AddRow(GBoxLayout* pkLayout)
{
    // The local holder gives up its hold on return, so the pointer handed back lives through the
    // layout and callers must not release it.
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    if (pkLayout)
        pkLayout->AddLayout(pkRow);
    return pkRow;
}

GVBoxLayout* AddColumn(GBoxLayout* pkLayout)
{
    KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 0);
    if (pkLayout)
        pkLayout->AddLayout(pkColumn);
    return pkColumn;
}

// A null layout or control makes this a no-op, so optional parts can be passed without a check.
void AddFixed(GBoxLayout* pkLayout, GCtrl* pkControl, int iWidth, int iHeight, uint32_t uiItemFlags)
{
    if (pkLayout && pkControl)
        AddCtrlToLayout(pkLayout, pkControl, iWidth, iHeight, uiItemFlags, -1);
}

GLabelCtrl* MakeCaption(const char16_t* pcText, uint32_t uiLabelFlags)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiLabelFlags);
    return pkLabel;
}

// The label is held only while it is being added; afterwards the layout keeps it, unlike a label
// from MakeCaption, which the caller has to hold.
GLabelCtrl* AddCaption(GBoxLayout* pkLayout, const char16_t* pcText, int iWidth, uint32_t uiLabelFlags)
{
    KvUI_Held<GLabelCtrl> pkLabel = MakeCaption(pcText, uiLabelFlags);
    AddFixed(pkLayout, pkLabel, iWidth, -1);
    return pkLabel;
}

void SetLabelFont(GCtrl* pkLabel, uint16_t usThemeFont)
{
    if (pkLabel)
        rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usThemeFont);
}

KvUI_ButtonGroupCtrl* AddBottomButtons(GBoxLayout* pkLayout, int32_t iHandle, int32_t iPage,
                                       std::initializer_list<const char16_t*> kCaptions, bool bStretch, bool bLine)
{
    // The stretch goes in before the group, so it takes up the spare height above and pushes the
    // buttons down. Group, gap and line then need 19 + 19 + 1 = 39 pixels.
    if (bStretch)
        AddStretch(pkLayout);
    KvUI_ButtonGroupCtrl* pkGroup = new KvUI_ButtonGroupCtrl(PAGE_WIDTH, 19, 2);
    pkGroup->SetGCD(PageGCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND, iPage));
    pkGroup->SetName("Buttons");
    for (const char16_t* pcCaption : kCaptions)
        pkGroup->AddTextButton(GString(pcCaption), 59, 17, -1, false);
    AddCtrlToLayout(pkLayout, pkGroup, -1, 19, 32, -1);
    AddGap(pkLayout, 19, 19);
    if (bLine)
        AddBlackLine(pkLayout);
    return pkGroup;
}

KvUI_ButtonGroupCtrl* AddCancelUseButtons(GBoxLayout* pkLayout, int32_t iHandle, int32_t iPage)
{
    KvUI_ButtonGroupCtrl* pkButtons = AddBottomButtons(pkLayout, iHandle, iPage, {u"キャンセル", u"使用"});
    // Button indexes follow the caption order, so 1 is 使用 and 0 is キャンセル; reordering the captions
    // would move the option to the other button.
    if (KvUI_ButtonCtrl* pkUse = pkButtons->GetButton(1))
        pkUse->SetOption(1);
    return pkButtons;
}

void PlaceBottomLine(GCtrl* pkPage)
{
    if (!pkPage)
        return;
    KvUI_Held<GImageCtrl> pkLine = rvui_dialog::MakeFilledBox(BLACK_LINE, 0);
    // The line is placed as a child of the page and not as a layout item, so content of any height
    // cannot shift it. With a page height of 411 it sits at y = 410.
    pkLine->SetPlacement(kGPlaceKeepZOrder, 0, PAGE_HEIGHT - 1, PAGE_WIDTH, 1);
    pkPage->AddChild(pkLine);
}

GCtrl* ResolveButtonGroup(KvUI_ButtonGroupCtrl* pkGroup, const GCD& kGCD)
{
    if (!pkGroup)
        return nullptr;
    if (kGCD.m_iKind == KvUI_ButtonGroupCtrl::GCD_KIND)
        return pkGroup;
    if (kGCD.m_iKind == KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND)
        return pkGroup->GetButton(ItemOf(kGCD));
    return nullptr;
}

GCtrl* IconCellOf(KvUI_TableCtrl* pkTable, int32_t iIndex)
{
    return pkTable ? KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(iIndex)) : nullptr;
}

// A null table gives null for either kind, since IconCellOf checks it before the lookup.
GCtrl* ResolveIconTable(KvUI_TableCtrl* pkTable, const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_TableCtrl::GCD_KIND)
        return pkTable;
    if (kGCD.m_iKind == KvUI_TableCellCtrl::GCD_KIND)
        return IconCellOf(pkTable, ItemOf(kGCD));
    return nullptr;
}

// The kind is not looked at here, so the caller must already know that the address names a cell. A
// null table returns quietly, without the log entry.
GCtrl* ResolveGroupedCell(KvUI_TableCtrl* pkTable, const GCD& kGCD, int iLine)
{
    if (!pkTable)
        return nullptr;
    GCtrl* pkCell = pkTable->GetCellByIndex(ItemOf(kGCD));
    // The icon test comes first and ignores the part index: an icon is returned whole even when
    // the address names a part.
    if (KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkCell))
        return pkIcon;
    if (KvUI_TableCellCtrl* pkGrouped = KvUI_Cast<KvUI_TableCellCtrl>(pkCell))
        return kGCD.m_iPartIndex == -1 ? pkGrouped : pkGrouped->GetCellPart(kGCD.m_iPartIndex);
    // SOURCE_FILE is the same for each caller, so the line passed in is what tells the log entries
    // of different callers apart.
    WriteInterfaceErrorLog("FindGroupedCtrl Error", SOURCE_FILE, iLine);
    return nullptr;
}

GCtrl* AddSectionArea(GBoxLayout* pkLayout, KvUI_ScrollPanelCtrl*& rpkPanel)
{
    GHBoxLayout* pkArea = AddRow(pkLayout);
    // AddRow returns the row's layout and not its item in the parent, so the item is fetched as
    // the last one, which is the row just appended.
    if (GLayoutItem* pkItem = pkLayout ? pkLayout->GetItem(pkLayout->GetItemCount() - 1) : nullptr) {
        pkItem->SetFixedWidth(PAGE_WIDTH);
        pkItem->SetFixedHeight(370);
    }
    KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 0);
    if (GLayoutItem* pkItem = pkArea->AddLayout(pkColumn)) {
        // The column's 359 pixels and the scroll bar's 11 make up the 370 of PAGE_WIDTH; changing
        // one means changing the other.
        pkItem->SetFixedWidth(359);
        pkItem->SetFixedHeight(370);
    }
    // The panel is not put in a local holder, because its creation reference goes out to the
    // caller through rpkPanel.
    KvUI_ScrollPanelCtrl* pkPanel = new KvUI_ScrollPanelCtrl();
    pkPanel->SetName("Scroll");
    AddFixed(pkColumn, pkPanel, 359, 370);
    KvUI_Held<GScrollCtrl> pkBar =
        new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkBar->SetName("ScrollBar");
    AddFixed(pkArea, pkBar, 11, 370);
    KvUI_Held<GCtrl> pkContent = new GCtrl(0x1100, GRect(), 0, 0, 0);
    pkContent->SetName("Sections");
    KvUI_Held<GVBoxLayout> pkSections = new GVBoxLayout(1, 0);
    pkContent->SetLayout(pkSections);
    pkPanel->AddChild(pkContent);
    pkPanel->SetScrollBar(pkBar);
    pkPanel->SetContent(pkContent);
    // One step equals the height of a section's caption row, which AddSection also sets to 37.
    pkPanel->lineStep = 37;
    rpkPanel = pkPanel;
    return pkContent;
}

KvUI_TableCtrl* AddSection(GCtrl* pkContent, const char16_t* pcTitle, int32_t iHandle, int32_t iPage, int32_t iSection,
                           int iTableWidth, GFormCtrl** ppkForm, GHBoxLayout** ppkTableRow)
{
    // New sections go into the content's own box layout, so the content should be the control
    // AddSectionArea returned, which has a vertical one.
    GBoxLayout* pkSections = pkContent ? dynamic_cast<GBoxLayout*>(pkContent->GetLayout()) : nullptr;
    KvUI_Held<GFormCtrl> pkForm = new GFormCtrl(0x1100, GRect(), 0, 0, 0);
    pkForm->SetName(("Section" + std::to_string(iSection)).c_str());
    KvUI_Held<GVBoxLayout> pkFormLayout = new GVBoxLayout(1, 0);
    pkForm->SetLayout(pkFormLayout);
    GHBoxLayout* pkCaptionRow = AddRow(pkFormLayout);
    // The caption row is the first thing added to the form, so its item is at index 0; adding
    // anything before it would give the fixed height to the wrong item.
    if (GLayoutItem* pkItem = pkFormLayout->GetItem(0))
        pkItem->SetFixedHeight(37);
    AddGap(pkCaptionRow, 11, 11);
    AddCaption(pkCaptionRow, pcTitle, -1);
    GHBoxLayout* pkTableRow = AddRow(pkFormLayout);
    // The same 11-pixel gap starts the caption row and the table row, which keeps the title and
    // the table aligned on the left.
    AddGap(pkTableRow, 11, 11);
    KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 9, 0, 0, pkAccess);
    pkTable->SetName(("Table" + std::to_string(iSection)).c_str());
    // The tables of one page share handle, kind and page, so the section number as sub-id is what
    // tells their addresses apart.
    pkTable->SetGCD(PageGCD(iHandle, KvUI_TableCtrl::GCD_KIND, iPage, iSection));
    AddFixed(pkTableRow, pkTable, iTableWidth, -1);
    if (pkSections)
        pkSections->AddControl(pkForm);
    if (ppkForm)
        *ppkForm = pkForm;
    if (ppkTableRow)
        *ppkTableRow = pkTableRow;
    return pkTable;
}

void SetLabelUtf8(GLabelCtrl* pkLabel, const char* pcText, size_t uiUnits)
{
    // A null text clears the label instead of leaving the old one. The converted text is a
    // temporary that lasts until the end of this statement, so its buffer is valid for the SetText
    // call only.
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits).GetBuffer());
}

} // namespace rvui_detail
