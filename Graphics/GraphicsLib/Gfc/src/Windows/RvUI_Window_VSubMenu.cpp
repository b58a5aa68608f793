/*
 * Two fixed menus share one window class, and the mode given at construction selects the title,
 * the row table and the height. BuildContents lays out the title block and a one-column table,
 * whose cells come from the table access, then gives each cell its image and text from the static
 * rows. The row index is the common key: it selects the static row and the table cell, and it is
 * the main index by which GetControlByGCD finds a row or one of its parts. Rows can be reached
 * only after BuildContents has created the table.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_VSubMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>

#include <iterator>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_VSubMenuCellCtrl, KvUI_TableCellCtrl)
KVUI_IMPLEMENT_CLASS(RvUI_VSubMenuTableAccess, KvUI_TableAccess)
KVUI_IMPLEMENT_CLASS(RvUI_Window_VSubMenu, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_VSubMenu);

using rvui_dialog::Spacer;

namespace {

constexpr int VSUB_ICON_X = 17;
constexpr int VSUB_LABEL_X = 65;
constexpr int VSUB_LABEL_Y = 9;
constexpr int VSUB_LABEL_WIDTH = 132;
constexpr int VSUB_LABEL_HEIGHT = 12;
// The height of everything except the rows; HeightOf adds the rows to it.
constexpr int VSUB_FIXED_HEIGHT = 74;

// The order is part of the behaviour: DISABLED_ROW (3) and SetRow1Enabled address rows by
// position, so inserting or moving a line changes which row they affect. The height follows the
// number of lines by itself.
const RvUI_Window_VSubMenu::Row g_akCommunicationRows[] = {
    {61031, u"パーティ"},       {61044, u"クラン"},         {61032, u"フレンドリスト"}, {61033, u"ブラックリスト"},
    {61050, u"パーティリスト"}, {61049, u"トレードリスト"}, {61048, u"発着信リスト"},   {61045, u"バザーポスト"}};
const RvUI_Window_VSubMenu::Row g_akSystemRows[] = {{61014, u"チャンネル移動"},
                                                    {61034, u"キャラクター選択"},
                                                    {61035, u"ゲーム終了"},
                                                    {61036, u"オプション"},
                                                    {61053, u"キーコンフィグ"}};

struct VSubMenuTitle
{
    int32_t iIcon;
    const char16_t* pcText;
};

// Any mode other than the system one gets the communication title, whereas RowsOf gives an unknown
// mode no rows.
VSubMenuTitle VSubMenuTitleOf(int32_t iMode)
{
    if (iMode == RvUI_Window_VSubMenu::MODE_SYSTEM)
        return {61013, u"システム"};
    return {61012, u"コミュニケーション"};
}

// When the image cannot be found, layer 1 is left as it was and the row still shows its text.
void VSubMenuShowImage(KvUI_IconCtrl* pkIcon, int32_t iImage)
{
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage)) {
        pkIcon->SetLayerBitmap(1, pkImage);
    }
}

} // namespace

// ---- the row --------------------------------------------------------------------------------------------------

RvUI_VSubMenuCellCtrl::RvUI_VSubMenuCellCtrl()
{
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, true, -1);
    pkIcon->GetLayerSet().SetEmptySlotLook();
    // The icon is placed at the size it reports itself, while the label has a fixed box from x =
    // 65 to 197, inside the 214 wide row.
    const GSize kIcon = *pkIcon->GetIconSize();
    icon = rvui_dialog::Place(this, pkIcon, "Icon", VSUB_ICON_X, 0, kIcon.width, kIcon.height);
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", 0);
    label = rvui_dialog::Place(this, pkLabel, "Label", VSUB_LABEL_X, VSUB_LABEL_Y, VSUB_LABEL_WIDTH, VSUB_LABEL_HEIGHT);
}

// Copies the references, so both cells point to the same icon and label; no new controls are made
// for the copy.
RvUI_VSubMenuCellCtrl::RvUI_VSubMenuCellCtrl(const RvUI_VSubMenuCellCtrl& kOther) : KvUI_TableCellCtrl(kOther)
{
    icon = kOther.icon;
    label = kOther.label;
}

RvUI_VSubMenuCellCtrl::~RvUI_VSubMenuCellCtrl()
{
}

// These numbers are the part index of a control address, so they must stay in step with what
// GetControlByGCD is asked for.
GCtrl* RvUI_VSubMenuCellCtrl::GetPart(int iIndex) const
{
    switch (iIndex) {
    case 0:
        return icon;
    case 1:
        return label;
    default:
        return nullptr;
    }
}

// The size does not depend on the text. HeightOf counts on that when it multiplies HEIGHT by the
// number of rows.
bool RvUI_VSubMenuCellCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    return FixedPreferredSize(kOut, iSizeKind, {WIDTH, HEIGHT});
}

// ---- the table access -------------------------------------------------------------------------------------------

GCtrl* RvUI_VSubMenuTableAccess::CreateCellControl(KvUI_TableCtrl* pkTable, int32_t)
{
    // Cells have this one type whatever the column, which is why the window can cast what the
    // table returns to it.
    RvUI_VSubMenuCellCtrl* pkCell = new RvUI_VSubMenuCellCtrl();
    return ReadyCell(pkTable, pkCell);
}

// ---- the window -------------------------------------------------------------------------------------------------

RvUI_Window_VSubMenu::RvUI_Window_VSubMenu(int32_t iMode) : KvUI_WindowCtrl({.titleBar = 1}), mode(iMode)
{
    SetName(iMode == MODE_SYSTEM ? "SystemMenu" : "CommunicationMenu");
    // The final size is set at construction, before any row exists: 74 + 8 * 37 = 370 for the
    // communication menu and 74 + 5 * 37 = 259 for the system menu.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HeightOf(iMode));
}

// The copy refers to the same table as the original; BuildContents on the copy would replace that
// reference with a new table.
RvUI_Window_VSubMenu::RvUI_Window_VSubMenu(const RvUI_Window_VSubMenu& kOther)
    : KvUI_WindowCtrl(kOther), mode(kOther.mode), table(kOther.table)
{
}

RvUI_Window_VSubMenu::~RvUI_Window_VSubMenu()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Writes iCount in each case, with 0 beside the null result, so a loop over the rows needs no
// separate null test. The rows are static data and must not be freed.
const RvUI_Window_VSubMenu::Row* RvUI_Window_VSubMenu::RowsOf(int32_t iMode, int& iCount)
{
    if (iMode == MODE_COMMUNICATION) {
        iCount = static_cast<int>(std::size(g_akCommunicationRows));
        return g_akCommunicationRows;
    }
    if (iMode == MODE_SYSTEM) {
        iCount = static_cast<int>(std::size(g_akSystemRows));
        return g_akSystemRows;
    }
    iCount = 0;
    return nullptr;
}

int RvUI_Window_VSubMenu::HeightOf(int32_t iMode)
{
    int iCount = 0;
    RowsOf(iMode, iCount);
    return VSUB_FIXED_HEIGHT + RvUI_VSubMenuCellCtrl::HEIGHT * iCount;
}

void RvUI_Window_VSubMenu::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const VSubMenuTitle kTitle = VSubMenuTitleOf(mode);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(kTitle.iIcon)) {
        SetMinimizeIcon(pkMinimize);
    }
    // Without a main layout there is nothing to add to. The early return also skips the base
    // class's BuildContents and leaves table null, so GetRow then returns null.
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain) {
        WriteInterfaceErrorLog("BuildContents Error!", SOURCE_FILE, __LINE__);
        return;
    }
    BuildTitleRow(pkMain, iHandle, true, true, false);

    KvUI_Held<GImageCtrl> pkBlock = rvui_dialog::MakePaletteImage(IMAGE_TITLE_BLOCK, 16);
    pkBlock->SetName("TitleBlock");
    AddCtrlToLayout(pkMain, pkBlock, 0, TITLE_HEIGHT, 0, -1);
    // The title block has nested layouts: a vertical panel holds a 10 pixel gap and a row, and the
    // row holds an 11 pixel gap, the icon, a 5 pixel gap and a column. The column's own 6 pixel
    // gap lowers the text beside the icon.
    KvUI_Held<GVBoxLayout> pkPanel = new GVBoxLayout(1, 0);
    Spacer(pkPanel, 10);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    Spacer(pkTitleRow, 11);
    AddTitleIconToLayout(pkTitleRow, iHandle, true);
    Spacer(pkTitleRow, 5);
    KvUI_Held<GVBoxLayout> pkTextColumn = new GVBoxLayout(1, 0);
    Spacer(pkTextColumn, 6);
    KvUI_Held<GLabelCtrl> pkText = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkText->Init(kTitle.pcText, 0);
    pkText->SetName("Title");
    rvui_dialog::SetThemeFont(pkText, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    AddCtrlToLayout(pkTextColumn, pkText, 0, 0, 0, -1);
    pkTitleRow->AddLayout(pkTextColumn, kGLayoutItemStretch);
    pkPanel->AddLayout(pkTitleRow);
    pkBlock->SetLayout(pkPanel);

    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    Spacer(pkMain, 1);

    // The table takes its own reference to the access.
    KvUI_Held<RvUI_VSubMenuTableAccess> pkAccess = new RvUI_VSubMenuTableAccess();
    KvUI_Held<KvUI_TableCtrl> pkTable = new KvUI_TableCtrl(5, 1, 0, 0, pkAccess);
    pkTable->SetName("Rows");
    pkTable->m_ucHoverRow = 1;
    // Gives the table an address made of this window's handle and the table kind.
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    // The member must be set before the loop and before SetRowEnabled, since both work through it.
    table = pkTable;
    AddCtrlToLayout(pkMain, pkTable, 0, 0, kGLayoutItemStretch, -1);
    AddOwnedObject(pkTable);

    int iCount = 0;
    const Row* pkRows = RowsOf(mode, iCount);
    for (int i = 0; i < iCount; ++i) {
        // Inserting at -1 has to append, because the next line fetches the new row's cell as index
        // i.
        table->InsertItem(-1, 1, true, true);
        RvUI_VSubMenuCellCtrl* pkRow = KvUI_Cast<RvUI_VSubMenuCellCtrl>(table->GetCellByIndex(i));
        // A cell of the wrong type is logged and skipped, so the remaining rows are still filled.
        if (!pkRow) {
            WriteInterfaceErrorLog("BuildContents Error!", SOURCE_FILE, __LINE__);
            continue;
        }
        pkRow->SetName(("Row" + std::to_string(i)).c_str());
        KvUI_IconCtrl* pkIcon = pkRow->GetIcon();
        pkIcon->Mouse().SetClickEnable(true);
        ::SetFrameType(pkIcon->GetLayerSet(), 4, true);
        VSubMenuShowImage(pkIcon, pkRows[i].iImage);
        pkRow->GetLabel()->SetText(pkRows[i].pcText);
    }
    // Has to follow the loop, because SetRowEnabled looks the row up in the table and does nothing
    // if it is not there.
    if (mode == MODE_COMMUNICATION)
        SetRowEnabled(DISABLED_ROW, false);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The limit is the mode's row count, not the table's item count. The result can still be null
// inside that limit if the cell has another type.
RvUI_VSubMenuCellCtrl* RvUI_Window_VSubMenu::GetRow(int iRow) const
{
    int iCount = 0;
    RowsOf(mode, iCount);
    if (!table || iRow < 0 || iRow >= iCount)
        return nullptr;
    return KvUI_Cast<RvUI_VSubMenuCellCtrl>(table->GetCellByIndex(iRow));
}

void RvUI_Window_VSubMenu::SetRowEnabled(int iRow, bool bOn)
{
    RvUI_VSubMenuCellCtrl* pkRow = GetRow(iRow);
    if (!pkRow)
        return;
    KvUI_IconCtrl* pkIcon = pkRow->GetIcon();
    // The icon accepts clicks itself, so switching off the row alone would leave the icon active;
    // both get the same state.
    for (KvUI_Base* pkPart : {static_cast<KvUI_Base*>(pkRow), static_cast<KvUI_Base*>(pkIcon)}) {
        pkPart->Mouse().SetMouseEnable(bOn);
        pkPart->Selectable().SetActive(bOn);
        pkPart->Selectable().SetSelectable(bOn ? 1 : 0);
    }
    // The overlay and the text colour show the state; the mouse and selection settings above are
    // what enforce it.
    pkIcon->SetOverlay(bOn ? 0 : 1, true);
    pkRow->GetLabel()->SetTextColor(bOn ? TEXT_COLOR : DISABLED_TEXT_COLOR);
}

// The index applies to whichever mode the window has: the clan row in the communication menu, the
// character selection row in the system menu.
void RvUI_Window_VSubMenu::SetRow1Enabled(bool bOn)
{
    SetRowEnabled(1, bOn);
}

GCtrl* RvUI_Window_VSubMenu::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind != KvUI_TableCellCtrl::GCD_KIND)
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    // The main index is checked against the table here, so a negative or too large one never
    // reaches GetCellByIndex.
    GCtrl* pkCell = table && kGCD.m_iMainIndex >= 0 && kGCD.m_iMainIndex < table->GetItemCount(1)
                        ? table->GetCellByIndex(kGCD.m_iMainIndex)
                        : nullptr;
    RvUI_VSubMenuCellCtrl* pkRow = KvUI_Cast<RvUI_VSubMenuCellCtrl>(pkCell);
    if (!pkRow) {
        WriteInterfaceErrorLog("FindGroupedCtrl Error!", SOURCE_FILE, FIND_ERROR_LINE);
        return nullptr;
    }
    // Part -1 is the row itself, 0 its icon and 1 its label. Any other part gives null without a
    // log entry.
    return kGCD.m_iPartIndex == -1 ? pkRow : pkRow->GetPart(kGCD.m_iPartIndex);
}
