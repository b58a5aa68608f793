/*
 * Builds a window of five fixed storage rows under a header with two totals, and finds its
 * controls by address. BuildContents lays the parts out from top to bottom and keeps the ones that
 * are needed later in reference members. The table gets its cells from the table access, and
 * BuildContents then gives each row its name, picture and caption. After that the members are only
 * read: GetControlByGCD turns an address into the table, a row, a part of a row, a button or a
 * part of a total. Until BuildContents has run the members are null, so the lookups test them
 * first.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemWarehouseList.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_ItemWarehouseListCellCtrl, KvUI_TableCellCtrl)
KVUI_IMPLEMENT_CLASS(RvUI_ItemWarehouseListTableAccess, KvUI_TableAccess)
KVUI_IMPLEMENT_CLASS(RvUI_Window_ItemWarehouseList, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ItemWarehouseList);

using rvui_dialog::Spacer;
using rvui_dialog::Stretch;

namespace {

constexpr int WAREHOUSE_HEADER_HEIGHT = 82;
constexpr uint32_t WAREHOUSE_TEXT_FLAGS_SET = GFC_CF_HITTEST_NOHIT;
constexpr uint32_t WAREHOUSE_TEXT_FLAGS_CLEAR = GFC_CF_HITTEST_DESKTOP;

// The row's text parts take the pointer through to the row.
void WarehouseTextFlags(GCtrl* pkText)
{
    // The set bits go in and the clear bits come out in one step, while the second flag word is
    // read and written back unchanged because SetCtrlFlags takes both words.
    pkText->SetCtrlFlags((pkText->GetFlagWord1() | WAREHOUSE_TEXT_FLAGS_SET) & ~WAREHOUSE_TEXT_FLAGS_CLEAR,
                         pkText->GetFlagWord2());
}

// A control into the layout, which holds it with the reference it was made with.
template <class T> T* WarehouseAdd(GLayout* pkLayout, T* pkControl, const char* pcName, uint32_t uiItemFlags = 0)
{
    // The holder keeps the control alive through the calls below. The returned pointer carries no
    // reference of its own, so a caller that keeps the control stores it in a GRef.
    KvUI_Held<T> pkMade = pkControl;
    pkControl->SetName(pcName);
    AddCtrlToLayout(pkLayout, pkControl, 0, 0, uiItemFlags, -1);
    return pkControl;
}

} // namespace

// ---- the row ------------------------------------------------------------------------------------------------

RvUI_ItemWarehouseListCellCtrl::RvUI_ItemWarehouseListCellCtrl()
{
    // The row is built from nested layouts. From left to right it holds an 11 pixel margin, the
    // icon, a gap of 5, the text block and a margin of 15.
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    Spacer(pkRow, 11);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, true, -1);
    SetEmptySlotLook(pkIcon->GetLayerSet(), true);
    icon = WarehouseAdd(pkRow, pkIcon, "Icon");
    Spacer(pkRow, 5);

    KvUI_Held<GHBoxLayout> pkTexts = new GHBoxLayout(0, 0);
    KvUI_LabelCtrl* pkName = new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT);
    nameLabel = WarehouseAdd(pkTexts, pkName, "Name");
    Stretch(pkTexts);
    // The right column puts the state above the count with a gap of 2 between them. The stretch
    // added before it keeps the column at the right end however short the name is.
    KvUI_Held<GVBoxLayout> pkRight = new GVBoxLayout(1, 0);
    KvUI_LabelCtrl* pkState = new KvUI_LabelCtrl(u"", GFC_CF_LABEL_RIGHT);
    pkState->SetPlacement(kGPlaceKeepZOrder, 0, 0, 120, 14);
    stateLabel = WarehouseAdd(pkRight, pkState, "State", 2);
    Spacer(pkRight, 2);
    KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(1, -1, -1);
    countText = WarehouseAdd(pkRight, pkCount, "Count", 2);
    pkTexts->AddLayout(pkRight);
    // The texts take the row's width between the icon and the right margin: the name at the left, the state and
    // the count at the right.
    if (GLayoutItem* pkItem = pkRow->AddLayout(pkTexts, kGLayoutItemStretch))
        pkItem->SetFixedHeight(32);
    Spacer(pkRow, 15);
    SetLayout(pkRow);

    // The icon is left out of this list, since BuildContents makes it selectable and it has to
    // keep taking the pointer. The casts give the three different control types the one element
    // type a braced list needs.
    for (GCtrl* pkText :
         {static_cast<GCtrl*>(nameLabel), static_cast<GCtrl*>(stateLabel), static_cast<GCtrl*>(countText)})
        WarehouseTextFlags(pkText);
}

// The copy refers to the same icon and text controls as the source; no new parts are built.
RvUI_ItemWarehouseListCellCtrl::RvUI_ItemWarehouseListCellCtrl(const RvUI_ItemWarehouseListCellCtrl& kOther)
    : KvUI_TableCellCtrl(kOther), icon(kOther.icon), nameLabel(kOther.nameLabel), stateLabel(kOther.stateLabel),
      countText(kOther.countText)
{
}

RvUI_ItemWarehouseListCellCtrl::~RvUI_ItemWarehouseListCellCtrl() = default;

// GetControlByGCD passes an address's part index straight to this switch, so changing the order
// here changes which control an existing address reaches.
GCtrl* RvUI_ItemWarehouseListCellCtrl::GetCellPart(int iIndex)
{
    switch (iIndex) {
    case 0:
        return icon;
    case 1:
        return nameLabel;
    case 2:
        return stateLabel;
    case 3:
        return countText;
    default:
        return nullptr;
    }
}

// The size is fixed at 370 x 37 whatever the texts hold, so a long name does not make its row
// larger than the others.
bool RvUI_ItemWarehouseListCellCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    return FixedPreferredSize(kOut, iSizeKind, {WIDTH, HEIGHT});
}

// ---- the table access -----------------------------------------------------------------------------------------

GCtrl* RvUI_ItemWarehouseListTableAccess::CreateCellControl(KvUI_TableCtrl* pkTable, int32_t)
{
    // The column is ignored, because a cell is a whole row here. BuildContents and GetRow cast the
    // table's cells to this type, so another type made here would make them fail.
    RvUI_ItemWarehouseListCellCtrl* pkCell = new RvUI_ItemWarehouseListCellCtrl();
    return ReadyCell(pkTable, pkCell);
}

// ---- the window ---------------------------------------------------------------------------------------------

RvUI_Window_ItemWarehouseList::RvUI_Window_ItemWarehouseList() : KvUI_WindowCtrl({.titleBar = 1})
{
    // Only the name and the fixed size are set here; the controls come with BuildContents.
    SetName("ItemWarehouseList");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_ItemWarehouseList::RvUI_Window_ItemWarehouseList(const RvUI_Window_ItemWarehouseList& kOther)
    : KvUI_WindowCtrl(kOther), table(kOther.table), firstPropertyLine(kOther.firstPropertyLine),
      secondPropertyLine(kOther.secondPropertyLine), buttonGroup(kOther.buttonGroup)
{
}

RvUI_Window_ItemWarehouseList::~RvUI_Window_ItemWarehouseList()
{
    // The handle leaves the manager first, while the window and its members are still whole, so
    // that it no longer leads to a window being destroyed.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_ItemWarehouseList::BuildContents(int iArgument)
{
    // The handle goes into the addresses of the table and the button group, which ties them to
    // this window.
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    // Without a main layout nothing is built, the base class's BuildContents is not reached and
    // the control members stay null.
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain)
        return;
    BuildTitleRow(pkMain, iHandle, true, true, false);

    // The header: the title icon, the title and the two totals.
    KvUI_Held<GImageCtrl> pkHeader = rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16);
    pkHeader->SetName("Header");
    AddCtrlToLayout(pkMain, pkHeader, 0, WAREHOUSE_HEADER_HEIGHT, 0, -1);
    // The header nests its layouts: pkPanel holds the title row, the row holds the icon and
    // pkBlock, and pkBlock holds the title at the left and the totals at the right. The stretch
    // between those two keeps the totals at the right edge, less the margin of 12.
    KvUI_Held<GVBoxLayout> pkPanel = new GVBoxLayout(1, 0);
    Spacer(pkPanel, 10);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    Spacer(pkTitleRow, 11);
    AddTitleIconToLayout(pkTitleRow, iHandle, true);
    Spacer(pkTitleRow, 5);
    KvUI_Held<GHBoxLayout> pkBlock = new GHBoxLayout(0, 0);
    KvUI_Held<GVBoxLayout> pkTitleColumn = new GVBoxLayout(1, 0);
    Spacer(pkTitleColumn, 6);
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    WarehouseAdd(pkTitleColumn, pkTitle, "Title");
    pkBlock->AddLayout(pkTitleColumn);
    Stretch(pkBlock);
    KvUI_Held<GVBoxLayout> pkTotals = new GVBoxLayout(1, 0);
    // The arguments 1 and 2 of the two lines are not the sub ids used to find them: PropertyLine
    // answers with this line for sub 0 and with the second for sub 1.
    KvUI_PropertyCtrl* pkFirst = new KvUI_PropertyCtrl(1);
    firstPropertyLine = pkFirst;
    WarehouseAdd(pkTotals, pkFirst, "Total1", 18);
    Spacer(pkTotals, 2);
    KvUI_PropertyCtrl* pkSecond = new KvUI_PropertyCtrl(2);
    secondPropertyLine = pkSecond;
    WarehouseAdd(pkTotals, pkSecond, "Total2", 18);
    Spacer(pkTotals, 2);
    pkBlock->AddLayout(pkTotals);
    pkTitleRow->AddLayout(pkBlock, kGLayoutItemStretch);
    Spacer(pkTitleRow, 12);
    pkPanel->AddLayout(pkTitleRow);
    Spacer(pkPanel, 2);
    pkHeader->SetLayout(pkPanel);

    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    Spacer(pkMain, 1);

    // The table takes its own reference to the access.
    KvUI_Held<RvUI_ItemWarehouseListTableAccess> pkAccess = new RvUI_ItemWarehouseListTableAccess();
    KvUI_Held<KvUI_TableCtrl> pkTable = new KvUI_TableCtrl(5, 1, 0, 0, pkAccess);
    pkTable->SetName("Boxes");
    pkTable->m_ucHoverRow = 1;
    pkTable->SetByteOption652(1);
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    table = pkTable;
    AddCtrlToLayout(pkMain, pkTable, 0, 0, kGLayoutItemStretch, -1);
    AddOwnedObject(pkTable);
    for (int i = 0; i < ROWS; ++i) {
        // Each row goes in at the end, so the row just added is the one at index i that the next
        // statement fetches.
        table->InsertItem(-1, 1, true, true);
        RvUI_ItemWarehouseListCellCtrl* pkRow = KvUI_Cast<RvUI_ItemWarehouseListCellCtrl>(table->GetCellByIndex(i));
        // A row that cannot be fetched is logged and left without name, picture and caption; the
        // remaining rows are still set up.
        if (!pkRow) {
            WriteInterfaceErrorLog("BuildContents Error!", SOURCE_FILE, __LINE__);
            continue;
        }
        pkRow->SetName(("Row" + std::to_string(i)).c_str());
        KvUI_IconCtrl* pkIcon = pkRow->GetIcon();
        pkIcon->Selectable().SetSelectable(1);
        ::SetFrameType(pkIcon->GetLayerSet(), 4, true);
        // Picture and name ids run in step with the row: row 3 takes image 61041 and text 81104. A
        // missing picture only leaves that layer of the icon unset.
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_FIRST_BOX + i)) {
            pkIcon->SetLayerBitmap(1, pkImage);
        }
        pkRow->GetNameLabel()->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_BOX + i));
    }

    KvUI_Held<KvUI_ButtonGroupCtrl> pkGroup = new KvUI_ButtonGroupCtrl(WIDTH, 19, 2);
    pkGroup->SetName("Buttons");
    pkGroup->SetGCD(GCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND));
    buttonGroup = pkGroup;
    AddCtrlToLayout(pkMain, pkGroup, WIDTH, 19, 0, -1);
    // The three captions have consecutive ids, 81000 to 81002. GetControlByGCD asks the group for
    // a button by index, so the order of adding matters.
    const int32_t aiSpacing[3] = {3, 1, -1};
    for (int i = 0; i < 3; ++i)
        pkGroup->AddButton(KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_BUTTON + i), aiSpacing[i]);
    if (GHBoxLayout* pkRow = pkGroup->GetRowLayout())
        Spacer(pkRow, 3);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

RvUI_ItemWarehouseListCellCtrl* RvUI_Window_ItemWarehouseList::GetRow(int iRow) const
{
    // The table test covers a call before BuildContents. Rows 0 to 4 are accepted; 5 and -1 give
    // null.
    if (!table || iRow < 0 || iRow >= ROWS)
        return nullptr;
    return KvUI_Cast<RvUI_ItemWarehouseListCellCtrl>(table->GetCellByIndex(iRow));
}

KvUI_PropertyCtrl* RvUI_Window_ItemWarehouseList::PropertyLine(int32_t iSub) const
{
    return iSub == 0 ? firstPropertyLine.Get() : iSub == 1 ? secondPropertyLine.Get() : nullptr;
}

KvUI_PropertyCtrl* RvUI_Window_ItemWarehouseList::GetFirstPropertyLine() const
{
    // The added reference belongs to the caller, who must release it. GetTable and GetButtonGroup
    // add none.
    if (firstPropertyLine)
        firstPropertyLine->AddRef();
    return firstPropertyLine;
}

KvUI_PropertyCtrl* RvUI_Window_ItemWarehouseList::GetSecondPropertyLine() const
{
    if (secondPropertyLine)
        secondPropertyLine->AddRef();
    return secondPropertyLine;
}

KvUI_BitmapFontCtrl* RvUI_Window_ItemWarehouseList::GetFirstTotalLabel() const
{
    // The reference is added to the value text, not to the line that holds it.
    KvUI_BitmapFontCtrl* pkText = firstPropertyLine ? firstPropertyLine->GetValueText() : nullptr;
    if (pkText)
        pkText->AddRef();
    return pkText;
}

KvUI_BitmapFontCtrl* RvUI_Window_ItemWarehouseList::GetSecondTotalLabel() const
{
    KvUI_BitmapFontCtrl* pkText = secondPropertyLine ? secondPropertyLine->GetValueText() : nullptr;
    if (pkText)
        pkText->AddRef();
    return pkText;
}

// The pointers returned here carry no added reference, unlike those of the total getters.
GCtrl* RvUI_Window_ItemWarehouseList::GetControlByGCD(const GCD& kGCD)
{
    switch (kGCD.m_iKind) {
    case KvUI_TableCtrl::GCD_KIND:
        return table;
    case KvUI_TableCellCtrl::GCD_KIND: {
        // The index is checked against the table's own count before a cell is asked for. A bad
        // index ends in the error log below and a null result.
        GCtrl* pkCell = table && kGCD.m_iMainIndex >= 0 && kGCD.m_iMainIndex < table->GetItemCount(1)
                            ? table->GetCellByIndex(kGCD.m_iMainIndex)
                            : nullptr;
        RvUI_ItemWarehouseListCellCtrl* pkRow = KvUI_Cast<RvUI_ItemWarehouseListCellCtrl>(pkCell);
        if (!pkRow) {
            WriteInterfaceErrorLog("FindGroupedCtrl Error!", SOURCE_FILE, FIND_ERROR_LINE);
            return nullptr;
        }
        // Part -1 means the row itself. Main index 2 with part 3 gives the count text of the third
        // row, while part 4 gives null without a log entry.
        return kGCD.m_iPartIndex == -1 ? pkRow : pkRow->GetCellPart(kGCD.m_iPartIndex);
    }
    case KvUI_ButtonGroupCtrl::GCD_KIND:
        return buttonGroup;
    case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
        return buttonGroup ? buttonGroup->GetButton(kGCD.m_iMainIndex) : nullptr;
    // Both kinds choose the line by sub id: kind 9 with sub 1 gives the value text of the second
    // total, kind 14 with sub 1 its icon. Another sub id, or a line not yet built, goes to the
    // base class.
    case GCD_VALUE_TEXT:
    case GCD_OTHER_TEXT:
        if (KvUI_PropertyCtrl* pkLine = PropertyLine(kGCD.m_iSubId)) {
            // The line's other part is its icon, the only part it holds beside the value.
            if (kGCD.m_iKind == GCD_VALUE_TEXT)
                return pkLine->GetValueText();
            return pkLine->GetIcon();
        }
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    default:
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    }
}
