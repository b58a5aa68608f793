/*
 * Builds a window around a table of icon cells, with its title, frame buttons and button rows
 * chosen by a mode number fixed at construction. IconTableModeOf turns the mode into a
 * description, and BuildContents creates the controls from it from top to bottom. Controls get a
 * GCD made of the window's handle, a kind and indices, and GetControlByGCD finds them again from
 * the kind and indices. The cells start out empty and are written from outside.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <string>
#include <vector>

KVUI_IMPLEMENT_CLASS(RvUI_Window_IconTable, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_IconTable);

using rvui_dialog::Place;

namespace {

struct IconTableButton
{
    int32_t iText;
    int32_t iGap;
    int32_t iSound;
};

// What differs between modes. An image or text id of 0 means none, and an empty row creates no
// button group.
struct IconTableMode
{
    int32_t iTitleImage;
    int32_t iTitleText;
    bool bClose;
    bool bMinimize;
    bool bMovable;
    std::vector<IconTableButton> akRows[2];
};

// Modes without a case, such as 5 or 7 to 11, get no title and no buttons but can still be closed,
// minimized and moved.
IconTableMode IconTableModeOf(int32_t iMode)
{
    const std::vector<IconTableButton> kStorageRow = {{106017, 3, 1}, {106018, -1, 2}};
    switch (iMode) {
    case 1:
        return {61011,
                106100,
                true,
                true,
                true,
                {{{106000, 3, 2}, {106001, 1, 2}, {106002, 1, 2}, {106003, 1, 2}},
                 {{106004, 3, 1}, {106005, 1, 1}, {106006, 1, 2}, {106007, 1, 2}, {106008, 1, 2}, {106009, -1, 2}}}};
    case 2:
        return {61011, 106101, true, false, false, {{{106010, 3, 2}, {106011, -1, 2}}, {}}};
    case 3:
        return {61011, 106102, true, false, false, {{{106012, 3, 2}, {106013, -1, 2}}, {}}};
    case 4:
        return {61011, 106103, true, false, false, {{{106014, 3, 2}, {106015, 1, 2}, {106016, -1, 2}}, {}}};
    case 6:
        return {61011, 106100, false, true, true, {{{106005, 3, 1}, {106006, 1, 2}, {106007, 1, 2}}, {}}};
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        // The five modes share one button row and take consecutive ids: mode 14 gives image 61040
        // and text 106106.
        return {61038 + iMode - 12, 106104 + iMode - 12, true, true, true, {kStorageRow, {}}};
    default:
        return {0, 0, true, true, true, {{}, {}}};
    }
}

// At most 63 UTF-16 units of the caption.
std::u16string ButtonCaption(int32_t iText)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iText);
    // An id without a text gives an empty caption, so the button is still added and the others
    // keep their indices.
    std::u16string kCaption = pcText ? pcText : u"";
    if (kCaption.size() > 63)
        kCaption.resize(63);
    return kCaption;
}

} // namespace

RvUI_Window_IconTable::RvUI_Window_IconTable(int32_t iMode) : KvUI_WindowCtrl(), mode(iMode)
{
    SetName("IconTable");
    // The size has to be set here because BuildContents reads the width and height back to place
    // its controls.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_IconTable::RvUI_Window_IconTable(const RvUI_Window_IconTable& kOther)
    : KvUI_WindowCtrl(kOther), table(kOther.table), mode(kOther.mode), countText(kOther.countText),
      tableTop(kOther.tableTop), rowCombiner(kOther.rowCombiner), titleLabel(kOther.titleLabel)
{
    for (int i = 0; i < 2; ++i) {
        valueLines[i] = kOther.valueLines[i];
        buttonRows[i] = kOther.buttonRows[i];
    }
}

RvUI_Window_IconTable::~RvUI_Window_IconTable()
{
    // The rows and the combiner hold each other.
    if (rowCombiner)
        rowCombiner->Clear();
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Lists the same modes that have a case in IconTableModeOf, so a new mode has to be added in both
// places.
bool RvUI_Window_IconTable::HasCells(int32_t iMode)
{
    return (iMode >= 1 && iMode <= 4) || iMode == 6 || (iMode >= 12 && iMode <= 16);
}

// Null for an index other than 0 or 1, and for modes without cells, whose lines are not created.
KvUI_PropertyCtrl* RvUI_Window_IconTable::GetValueLine(int iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? valueLines[iIndex].Get() : nullptr;
}

KvUI_ButtonGroupCtrl* RvUI_Window_IconTable::GetButtonRow(int iRow) const
{
    return iRow == 0 || iRow == 1 ? buttonRows[iRow].Get() : nullptr;
}

void RvUI_Window_IconTable::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const IconTableMode kMode = IconTableModeOf(mode);
    // With no title image, or one that cannot be loaded, no minimize icon is set.
    if (KvUI_Held<GBitmap> pkMinimize =
            kMode.iTitleImage ? KvUI_GFCManager::GetImageFromPaletteById(kMode.iTitleImage) : nullptr) {
        SetMinimizeIcon(pkMinimize);
    }
    SetFrameImages(1);
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();

    if (kMode.bClose)
        AddCloseButton(iWidth - 14, 2, iHandle);
    // The minimize button stands to the left of the close button, or takes its place at the right
    // edge when there is none, as in mode 6.
    if (kMode.bMinimize)
        AddMinimizeButton(kMode.bClose ? iWidth - 28 : iWidth - 14, 2, iHandle);
    if (!kMode.bMovable)
        SetMovable(false);
    AddTitleIcon(2, 3, iHandle, mode == 1);

    KvUI_LabelCtrl* pkTitle =
        new KvUI_LabelCtrl(kMode.iTitleText ? KvUI_GFCManager::GetGFCMessageText(kMode.iTitleText) : u"");
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Up to the window's right edge (a label as wide as the window from x 47 would reach past it).
    titleLabel = Place(this, pkTitle, "Title", 47, 3, iWidth - 47, 32);

    if (mode == 1) {
        KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_DECORATION);
        // A missing image leaves the decoration at 0 by 0 instead of failing.
        const int iImageWidth = pkBitmap ? pkBitmap->GetWidth() : 0;
        const int iImageHeight = pkBitmap ? pkBitmap->GetHeight() : 0;
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_DECORATION, 0), "Decoration", 39, 24, iImageWidth,
              iImageHeight);
    }

    KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(BITMAP_FONT_COUNT, -1, -1);
    pkCount->SetText(u"00/00");
    // Sub id 0 is the count; GetControlByGCD uses 1 and 2 under the same kind for the two value
    // lines.
    pkCount->SetGCD(GCD(iHandle, GCD_VALUE_TEXT, 0));
    countText = Place(this, pkCount, "Count", 5, 72, 45, 10);

    const bool bCells = HasCells(mode);
    if (bCells) {
        const char* apcNames[2] = {"Value1", "Value2"};
        for (int i = 0; i < 2; ++i) {
            KvUI_PropertyCtrl* pkLine = new KvUI_PropertyCtrl(i + 1);
            // The second line goes to y 61, or moves up to 45 if the first one does not exist.
            valueLines[i] =
                Place(this, pkLine, apcNames[i], 261, i == 0 || !valueLines[0] ? 45 : 61, KvUI_PropertyCtrl::WIDTH, 14);
        }
    }

    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, COLUMNS, 0, 0);
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    table = Place(this, pkTable, "Cells", 0, 86, iWidth, TABLE_HEIGHT);
    AddOwnedObject(table);
    // In a mode without cells the table is still created but stays empty.
    if (bCells)
        for (int i = 0; i < CELL_COUNT; ++i)
            if (table->InsertItem(-1, 0, true, true))
                if (KvUI_IconCtrl* pkCell = KvUI_Cast<KvUI_IconCtrl>(table->GetCellByIndex(i))) {
                    pkCell->SetName(("Slot" + std::to_string(i)).c_str());
                    // The look of an empty slot until the owning task writes the cell.
                    pkCell->SetBaseColor(EMPTY_CELL_COLOR);
                }

    KvUI_ButtonGroupCombiner* pkCombiner = new KvUI_ButtonGroupCombiner();
    rowCombiner.Adopt(pkCombiner);

    // Distance of the next row from the bottom edge. One row lies at height - 19 and touches the
    // edge; with two, the first lies at height - 39 and the second at height - 19, which leaves
    // one pixel between them.
    int iOffset = kMode.akRows[1].empty() ? 19 : 39;
    const char* apcRows[2] = {"Row0", "Row1"};
    for (int iRow = 0; iRow < 2; ++iRow) {
        if (kMode.akRows[iRow].empty())
            continue;
        KvUI_ButtonGroupCtrl* pkGroup = new KvUI_ButtonGroupCtrl(iWidth, 19, 2);
        pkGroup->SetGCD(GCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND, iRow));
        buttonRows[iRow] = Place(this, pkGroup, apcRows[iRow], 0, iHeight - iOffset, iWidth, 19);
        // The combiner and the group now refer to each other, which is why the destructor has to
        // clear the combiner.
        rowCombiner->AddGroup(pkGroup);
        pkGroup->SetCombiner(rowCombiner);
        for (const IconTableButton& kButton : kMode.akRows[iRow]) {
            const std::u16string kCaption = ButtonCaption(kButton.iText);
            if (KvUI_ButtonCtrl* pkButton = pkGroup->AddButton(kCaption.c_str(), kButton.iGap))
                pkButton->SetSoundType(kButton.iSound);
        }
        if (GHBoxLayout* pkRowLayout = pkGroup->GetRowLayout())
            pkRowLayout->AddSpacer(3, 3);
        iOffset -= 20;
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Before BuildContents there is no table to measure, so the base class answers. Afterwards the
// width follows the number of columns and the height the table's, plus its top offset and 60
// pixels.
void RvUI_Window_IconTable::GetDimOverlaySize(GSize& kOut) const
{
    if (!table) {
        KvUI_WindowCtrl::GetDimOverlaySize(kOut);
        return;
    }
    kOut = {table->GetAccess()->GetColumnCount() * CELL_SIZE, table->GetHeight() + tableTop + 60};
}

// The kind selects the sort of control, the main index a cell or a button, and the sub id a button
// row or a text. An index that matches nothing gives null.
GCtrl* RvUI_Window_IconTable::GetControlByGCD(const GCD& kGCD)
{
    const int32_t iSub = kGCD.m_iSubId;
    const bool bRow = iSub == 0 || iSub == 1;
    switch (kGCD.m_iKind) {
    case KvUI_TableCtrl::GCD_KIND:
        return table;
    case KvUI_TableCellCtrl::GCD_KIND: {
        // The upper bound is the present number of items, so an empty table gives null for any
        // index.
        if (!table || kGCD.m_iMainIndex < 0 || kGCD.m_iMainIndex >= table->GetItemCount(0))
            return nullptr;
        GCtrl* pkCell = table->GetCellByIndex(kGCD.m_iMainIndex);
        // A cell that is not an icon control counts as not found.
        return KvUI_Cast<KvUI_IconCtrl>(pkCell) ? pkCell : nullptr;
    }
    case KvUI_ButtonGroupCtrl::GCD_KIND:
        return bRow ? buttonRows[iSub].Get() : nullptr;
    case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
        // The row has to be checked first, because modes with a single row leave the second one
        // empty.
        return bRow && buttonRows[iSub] ? buttonRows[iSub]->GetButton(kGCD.m_iMainIndex) : nullptr;
    case GCD_VALUE_TEXT:
        if (iSub == 0)
            return countText;
        if ((iSub == 1 || iSub == 2) && valueLines[iSub - 1])
            return valueLines[iSub - 1]->GetValueText();
        return nullptr;
    default:
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    }
}
