/*
 * Shows a fusion table: source devils head both the rows and the columns, and each crossing shows
 * the result of that pair. SetSourceDevils supplies the headers and SetResultTable the results,
 * while RefreshHeaders and RefreshResultGrid draw them from the stored data. Both axes use the
 * same devil list but scroll separately through firstRow and firstColumn. HandleMessage turns
 * presses on headers and cells, scrolling and the mode buttons into new state and a redraw.
 * RefreshResultGrid also clears the selection, so marking has to follow it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Union, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Union);

using rvui_dialog::Place;

// Points to the window constructed most recently, by either constructor. OnRestore works on that
// window and falls back to its own object when this is null.
RvUI_Window_Union* RvUI_Window_Union::ms_pkLast = nullptr;

namespace union_window {

constexpr int32_t NUMBER_FONT = 6;
// The amounts are written with thousands separators.
constexpr int32_t AMOUNT_FONT = 0;
constexpr int CELL = 37;
// The grid starts where the row headers end: 149 for the name, 37 for the number and 37 for the
// icon make 223.
constexpr int GRID_X = 223;
// The corner picture starts at y = 103 and is 74 high, so the first grid row begins at 177.
constexpr int GRID_Y = 177;

// Creates a pressable entry over a background picture of the same rectangle. The picture is placed
// first and taken out of hit testing, so presses go to the entry. The two values come back as
// param[0] and param[1] of KVUI_MID_LISTBASE_SELECT, which is how HandleMessage knows what was
// pressed.
KvUI_ListBase* MakeEntry(KvUI_WindowCtrl* pkWindow, GCtrl* pkParent, int32_t iImageId, const std::string& kName, int iX,
                         int iY, int iWidth, int iHeight, int32_t iValue1, int32_t iValue2)
{
    GImageCtrl* pkBack =
        Place(pkParent, rvui_dialog::MakePaletteImage(iImageId, 0), (kName + "Back").c_str(), iX, iY, iWidth, iHeight);
    rvui_expert::NoHits(pkBack);
    KvUI_ListBase* pkEntry = new KvUI_ListBase(pkWindow, nullptr, true, 0x33000000u, 0x4CFF6600u, 0x33FF6600u);
    pkEntry->SetUserData(iValue1, iValue2);
    Place(pkParent, pkEntry, kName.c_str(), iX, iY, iWidth, iHeight);
    pkEntry->Resize(iX, iY, iWidth, iHeight, kGPlaceKeepZOrder);
    return pkEntry;
}

// Image id 0 removes the picture; RefreshHeaders uses this to blank unused headers.
void SetImage(GImageCtrl* pkImage, int32_t iImageId)
{
    if (!pkImage)
        return;
    KvUI_Held<GBitmap> pkBitmap = iImageId ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    pkImage->SetBitmap(pkBitmap);
}

void SetNumber(KvUI_BitmapFontCtrl* pkText, int iValue)
{
    rvui_expert::SetFontTextInt(pkText, "%d", iValue);
}

// Reads a fixed-size text field that may lack a terminator. In a field of 4 bytes, "AB" followed
// by a zero gives "AB", and four letters without a zero give all four; nothing past the field is
// read.
std::string Bounded(const char* pcText, size_t stSize)
{
    return std::string(pcText, std::find(pcText, pcText + stSize, '\0'));
}

// Bit 0x2 of the first flag word carries the disabled state. The other bits and the second word
// are written back unchanged.
void SetDisabled(GCtrl* pkControl, bool bDisabled)
{
    if (pkControl)
        pkControl->SetCtrlFlags(bDisabled ? (pkControl->GetFlagWord1() | 0x2u) : (pkControl->GetFlagWord1() & ~0x2u),
                                pkControl->GetFlagWord2());
}

// The level text sits in the name entry's box layout, against its bottom right (margins 19 right, 4 below), as
// wide as its characters.
void PlaceLevel(KvUI_BitmapFontCtrl* pkLevel)
{
    if (!pkLevel)
        return;
    // The width comes from the current text, so the text must be set before this call. An empty
    // text still gets a width of 1.
    const int iWidth = std::max(1, pkLevel->GetTextWidth());
    // A text 30 pixels wide lands at x = 149 - 19 - 30 = 100 and y = 37 - 4 - 10 = 23. The right
    // edge stays at 130 whatever the width.
    pkLevel->SetPlacement(kGPlaceKeepZOrder, 149 - 19 - iWidth, CELL - 4 - 10, iWidth, 10);
}

} // namespace union_window

RvUI_Window_Union::RvUI_Window_Union() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Union");
    ms_pkLast = this;
}

// The copy takes the data, scroll position and selection but none of this class's control
// references, so it needs its own BuildContents before it can show anything. It also becomes the
// window that OnRestore works on.
RvUI_Window_Union::RvUI_Window_Union(const RvUI_Window_Union& kOther)
    : KvUI_WindowCtrl(kOther), firstRow(kOther.firstRow), firstColumn(kOther.firstColumn),
      selectedRow(kOther.selectedRow), selectedColumn(kOther.selectedColumn), header(kOther.header),
      devils(kOther.devils)
{
    // The table is one contiguous block of ROWS * ROWS cells, so it is copied as a flat range.
    std::copy(&kOther.results[0][0], &kOther.results[0][0] + ROWS * ROWS, &results[0][0]);
    ms_pkLast = this;
}

RvUI_Window_Union::~RvUI_Window_Union()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // Destroying an older window must not clear the pointer to a newer one, hence the comparison.
    if (ms_pkLast == this)
        ms_pkLast = nullptr;
}

// Drops the references from an earlier build, going from the last row to the first. Texts and
// pictures are released before the entries that contain them. The stored devils, results and
// selection are kept.
void RvUI_Window_Union::ReleaseControls()
{
    for (int i = ROWS - 1; i >= 0; --i) {
        for (int j = ROWS - 1; j >= 0; --j) {
            cells[i][j].picture.Reset();
            cells[i][j].entry.Reset();
        }
        ColumnHeader& kColumn = columnHeaders[i];
        kColumn.icon.Reset();
        kColumn.number.Reset();
        for (GRef<KvUI_ListBase>& pkEntry : kColumn.entries)
            pkEntry.Reset();
        RowHeader& kRow = rowHeaders[i];
        kRow.level.Reset();
        kRow.secondLine.Reset();
        kRow.name.Reset();
        kRow.icon.Reset();
        kRow.number.Reset();
        for (GRef<KvUI_ListBase>& pkEntry : kRow.entries)
            pkEntry.Reset();
    }
    for (GRef<KvUI_BitmapFontCtrl>& pkText : amountTexts)
        pkText.Reset();
    columnBar.Reset();
    rowBar.Reset();
    for (GRef<KvUI_ButtonCtrl>& pkButton : modeButtons)
        pkButton.Reset();
    levelLabel.Reset();
}

void RvUI_Window_Union::BuildContents(int iArgument)
{
    namespace w = union_window;
    // Must come before new controls are made, so that a repeated build does not mix references
    // from two builds.
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkMinimized = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkMinimized);
    }
    AddDividerRow(GetMainLayout());
    const int32_t iHandle = GetHandle();

    GImageCtrl* pkTitleBar =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16), "TitleBar", 0, 1, WIDTH, 18);
    rvui_expert::NoHits(pkTitleBar);
    KvUI_IconCtrl* pkClose = new KvUI_IconCtrl(4, false, -1);
    if (KvUI_Held<GBitmap> pkCloseImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_CLOSE)) {
        pkClose->SetLayerBitmap(1, pkCloseImage);
    }
    pkClose->SetClickEnable(true);
    pkClose->SetGCD(GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    Place(this, pkClose, "Close", 590, 3, 12, 12);

    GImageCtrl* pkBand = Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_BAND, 16), "Header", 0, 20, WIDTH, 81);
    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(pkBand, pkTitle, "Title", 8, 8, 300, 22);
    levelLabel = Place(pkBand, rvui_expert::MakeLabel(u"", 7), "Level", 8, 34, 300, 16);

    for (int i = 0; i < 2; ++i) {
        const std::string kName = "Amount" + std::to_string(i);
        GImageCtrl* pkBack =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_AMOUNT_BACK, 0), kName.c_str(), 484, 28 + 16 * i, 97, 14);
        GImageCtrl* pkIcon = rvui_dialog::MakePaletteImage(IMAGE_AMOUNT_ICONS[i], 0);
        // The icon takes the size of its bitmap, with 8 x 8 as the fallback.
        const GSize kIcon = rvui_expert::BitmapSize(pkIcon, GSize{8, 8});
        Place(pkBack, pkIcon, "Icon", 5, 3, kIcon.width, kIcon.height);
        amountTexts[i] = Place(pkBack, rvui_expert::MakeFontText(w::AMOUNT_FONT, 0, nullptr), "Text", 18, 1, 76, 12);
    }
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_CORNER, 0), "Corner", 0, 103, 223, 74);

    for (int i = 0; i < ROWS; ++i) {
        RowHeader& kRow = rowHeaders[i];
        const std::string kName = "Row" + std::to_string(i);
        const int iY = w::GRID_Y + w::CELL * i;
        // The three entries of a row carry the same pair of values, so a press on the name, number
        // or icon selects the same row. The index i is a starting value; RefreshHeaders replaces
        // it with the position in the devil list.
        kRow.entries[0] = w::MakeEntry(this, this, IMAGE_NAME_ENTRY, kName + "Name", 0, iY, 149, 37, i, ROW_HEADER);
        kRow.entries[1] = w::MakeEntry(this, this, IMAGE_FRAME, kName + "Number", 149, iY, 37, 37, i, ROW_HEADER);
        kRow.entries[2] = w::MakeEntry(this, this, IMAGE_FRAME, kName + "Icon", 186, iY, 37, 37, i, ROW_HEADER);
        kRow.name = Place(kRow.entries[0], rvui_expert::MakeLabel(u"", 7), "Name", 6, 4, 107, 12);
        kRow.secondLine = Place(kRow.entries[0], rvui_expert::MakeLabel(u"", 7), "Second", 6, 16, 107, 12);
        kRow.level =
            Place(kRow.entries[0], rvui_expert::MakeFontText(w::NUMBER_FONT, 0, nullptr), "Level", 107, 23, 23, 10);
        kRow.number =
            Place(kRow.entries[1], rvui_expert::MakeFontText(w::NUMBER_FONT, 0, nullptr), "Number", 10, 13, 22, 10);
        kRow.icon = Place(kRow.entries[2], rvui_dialog::MakePaletteImage(0, 0), "Icon", 0, 0, 32, 32);
        // These controls lie on top of the entries. Without this, a press on the text or icon
        // would hit them instead of the entry below.
        for (GCtrl* pkChild :
             {static_cast<GCtrl*>(kRow.name), static_cast<GCtrl*>(kRow.secondLine), static_cast<GCtrl*>(kRow.level),
              static_cast<GCtrl*>(kRow.number), static_cast<GCtrl*>(kRow.icon)})
            rvui_expert::NoHits(pkChild);
    }
    for (int j = 0; j < ROWS; ++j) {
        ColumnHeader& kColumn = columnHeaders[j];
        const std::string kName = "Column" + std::to_string(j);
        const int iX = w::GRID_X + w::CELL * j;
        kColumn.entries[0] = w::MakeEntry(this, this, IMAGE_FRAME, kName + "Number", iX, 103, 37, 37, j, COLUMN_HEADER);
        kColumn.entries[1] = w::MakeEntry(this, this, IMAGE_FRAME, kName + "Icon", iX, 141, 37, 37, j, COLUMN_HEADER);
        kColumn.number =
            Place(kColumn.entries[0], rvui_expert::MakeFontText(w::NUMBER_FONT, 0, nullptr), "Number", 10, 13, 22, 10);
        kColumn.icon = Place(kColumn.entries[1], rvui_dialog::MakePaletteImage(0, 0), "Icon", 0, 0, 32, 32);
        rvui_expert::NoHits(kColumn.number);
        rvui_expert::NoHits(kColumn.icon);
    }
    for (int i = 0; i < ROWS; ++i) {
        for (int j = 0; j < ROWS; ++j) {
            Cell& kCell = cells[i][j];
            const std::string kName = "Cell" + std::to_string(i) + "_" + std::to_string(j);
            // Cell (1, 2) stands at x = 223 + 74 = 297 and y = 177 + 37 = 214. Its second value is
            // the column number, which must stay below ROW_HEADER, because HandleMessage tells
            // cells from headers by that comparison.
            kCell.entry = w::MakeEntry(this, this, IMAGE_FRAME, kName, w::GRID_X + w::CELL * j, w::GRID_Y + w::CELL * i,
                                       w::CELL, w::CELL, i, j);
            kCell.picture =
                Place(kCell.entry, rvui_dialog::MakePaletteImage(IMAGE_LOOKS[2], 0), "Result", 9, 9, 19, 19);
            rvui_expert::NoHits(kCell.picture);
        }
    }

    // Both bars start with an empty range, which SetSourceDevils sets once the number of devils is
    // known. Their grip messages are linked to this window under separate ids, so HandleMessage
    // can tell which axis moved. The bars lie along the right and bottom edges of the corner
    // picture.
    GScrollCtrl* pkRowBar = new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkRowBar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_UNION_SCROLL_1ST, 0);
    rowBar = Place(this, pkRowBar, "RowScroll", 199, 103, 24, 74);
    GScrollCtrl* pkColumnBar =
        new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, GFC_CF_SCROLL_HORIZONTAL);
    pkColumnBar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_UNION_SCROLL_2ND,
                                0);
    columnBar = Place(this, pkColumnBar, "ColumnScroll", 0, 153, 199, 24);
    for (int d = 0; d < 3; ++d)
        rvui_expert::NoHits(Place(this, rvui_dialog::MakePaletteImage(IMAGE_DECORATION, 0),
                                  ("Decoration" + std::to_string(d)).c_str(), 8 + 24 * d, 110, 16, 16));

    GImageCtrl* pkBottom =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "BottomBar", 0, HEIGHT - 19, WIDTH, 19);
    static const char* const MODE_NAMES[3] = {"Mode0", "Mode1", "Mode2"};
    int aiWidths[3];
    for (int k = 0; k < 3; ++k)
        aiWidths[k] = (CountDisplayColumns(KvUI_GFCManager::GetGFCMessageText(TEXT_MODES[k])) + 2) * 7;
    // The first two buttons stand at the left with one pixel between them, and the third ends at
    // the right edge. With a first width of 84, the second starts at x = 88.
    const int aiX[3] = {3, 3 + aiWidths[0] + 1, WIDTH - aiWidths[2]};
    for (int k = 0; k < 3; ++k) {
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(aiWidths[k], 17, false, 0, 0, 2, GFC_Control_StandardButton_Style);
        // The button number k goes into the GCD, matching the index into modeButtons.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, k));
        pkButton->SetCheckMode(true, false);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_MODES[k]));
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        modeButtons[k] = Place(pkBottom, pkButton, MODE_NAMES[k], aiX[k], 1, aiWidths[k], 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Call this after BuildContents: without the controls only the header is stored, and BuildContents
// does not write it into them.
void RvUI_Window_Union::SetHeaderInfo(const UnionHeaderInfo& kHeader)
{
    header = kHeader;
    const int32_t aiAmounts[2] = {kHeader.firstAmount, kHeader.secondAmount};
    for (int i = 0; i < 2; ++i) {
        char acText[64];
        std::snprintf(acText, sizeof(acText), "%s", FormatNumberWithCommas(aiAmounts[i]));
        if (amountTexts[i])
            amountTexts[i]->SetText(GString::FromUtf8(acText).GetBuffer());
    }
    char acLevel[64];
    // The level is padded to two places, so level 7 gives "Lv 7 Class -- Rank --".
    std::snprintf(acLevel, sizeof(acLevel), "Lv%2d Class -- Rank --", kHeader.level);
    if (levelLabel)
        levelLabel->SetText(GString::FromUtf8(acLevel).GetBuffer());
}

// A new list scrolls both axes back to the start and resets the selection to index 0. The result
// table is not touched, so SetResultTable has to supply the matching results, and its redraw also
// clears the old selection marks.
void RvUI_Window_Union::SetSourceDevils(const std::vector<UnionSourceDevil>& kDevils)
{
    if (&kDevils != &devils)
        devils = kDevils;
    firstRow = firstColumn = selectedRow = selectedColumn = 0;
    // The highest first index that still fills the table: with ROWS + 4 devils the bars run from 0
    // to 4.
    const int iLast = static_cast<int>(devils.size()) - ROWS;
    for (GScrollCtrl* pkBar : {rowBar, columnBar}) {
        if (!pkBar)
            continue;
        pkBar->SetValue(0);
        pkBar->SetRange(GRange{0, iLast}, pkBar->GetPageSize());
        pkBar->SetValue(0);
    }
    RefreshHeaders();
}

// Expects the cells row by row, so entry ROWS + 1 goes to row 1, column 1. Too few cells are
// logged and the previous table stays in place; cells beyond ROWS * ROWS are ignored.
void RvUI_Window_Union::SetResultTable(const std::vector<UnionResultCell>& kCells)
{
    if (kCells.size() < static_cast<size_t>(ROWS * ROWS)) {
        WriteInterfaceErrorLog("SetResultTable Error!", __FILE__, __LINE__);
        return;
    }
    for (int n = 0; n < ROWS * ROWS; ++n)
        results[n / ROWS][n % ROWS] = kCells[static_cast<size_t>(n)];
    RefreshResultGrid();
}

// Blanks every header first and then fills those that have a devil, so a shorter list leaves no
// old names or icons behind. The headers show a window onto the list: with firstRow = 3, the top
// row shows devils[3] and the number 4.
void RvUI_Window_Union::RefreshHeaders()
{
    namespace w = union_window;
    for (int i = 0; i < ROWS; ++i) {
        RowHeader& kRow = rowHeaders[i];
        w::SetNumber(kRow.number, i + 1);
        w::SetImage(kRow.icon, 0);
        if (kRow.name)
            kRow.name->SetText(u"");
        if (kRow.secondLine)
            kRow.secondLine->SetText(u"");
        if (kRow.level)
            kRow.level->SetText(u"");
        w::SetNumber(columnHeaders[i].number, i + 1);
        w::SetImage(columnHeaders[i].icon, 0);
    }
    const int n = std::min(static_cast<int>(devils.size()), ROWS);
    for (int k = 0; k < n; ++k) {
        const int d = firstRow + k;
        // Stops at the end of the list when the scroll position leaves fewer devils than header
        // places; the remaining headers stay blank.
        if (d < 0 || d >= static_cast<int>(devils.size()))
            break;
        const UnionSourceDevil& kDevil = devils[static_cast<size_t>(d)];
        RowHeader& kRow = rowHeaders[k];
        w::SetNumber(kRow.number, d + 1);
        // The entry now carries the position in the whole list, so a press after scrolling still
        // names the right devil.
        for (KvUI_ListBase* pkEntry : kRow.entries)
            if (pkEntry)
                pkEntry->SetUserData(d, ROW_HEADER);
        w::SetImage(kRow.icon, kDevil.iconImageId);
        if (kRow.name)
            kRow.name->SetText(GString::FromUtf8(w::Bounded(kDevil.name, sizeof(kDevil.name)).c_str()).GetBuffer());
        if (kRow.secondLine)
            kRow.secondLine->SetText(
                GString::FromUtf8(w::Bounded(kDevil.secondLine, sizeof(kDevil.secondLine)).c_str()).GetBuffer());
        // The text is set before PlaceLevel, which measures it.
        rvui_expert::SetFontTextInt(kRow.level, "LV%2d", kDevil.level);
        w::PlaceLevel(kRow.level);
    }
    for (int k = 0; k < n; ++k) {
        const int d = firstColumn + k;
        if (d < 0 || d >= static_cast<int>(devils.size()))
            break;
        ColumnHeader& kColumn = columnHeaders[k];
        w::SetNumber(kColumn.number, d + 1);
        for (KvUI_ListBase* pkEntry : kColumn.entries)
            if (pkEntry)
                pkEntry->SetUserData(d, COLUMN_HEADER);
        w::SetImage(kColumn.icon, devils[static_cast<size_t>(d)].iconImageId);
    }
}

// Clears the selection on headers and cells and redraws each cell from results. The table is
// indexed by grid position and not by firstRow or firstColumn, so its contents must already fit
// the visible part.
void RvUI_Window_Union::RefreshResultGrid()
{
    namespace w = union_window;
    for (int i = 0; i < ROWS; ++i) {
        for (KvUI_ListBase* pkEntry : rowHeaders[i].entries)
            if (pkEntry)
                pkEntry->SetSelect(false);
        for (KvUI_ListBase* pkEntry : columnHeaders[i].entries)
            if (pkEntry)
                pkEntry->SetSelect(false);
    }
    for (int i = 0; i < ROWS; ++i) {
        for (int j = 0; j < ROWS; ++j) {
            Cell& kCell = cells[i][j];
            UnionResultCell& r = results[i][j];
            if (!kCell.entry || !kCell.picture)
                continue;
            kCell.entry->SetSelect(false);
            const GString kText = KvUI_Utf8ToBoundedText(w::Bounded(r.text, sizeof(r.text)).c_str(), 1536);
            kCell.entry->SetText(kText.GetBuffer());
            kCell.picture->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFFFFFFFFu);
            // A look outside 0 to 2 keeps the picture the cell had; its text and selection have
            // been updated by then.
            if (r.look < 0 || r.look > 2)
                continue;
            w::SetImage(kCell.picture, IMAGE_LOOKS[r.look]);
            // Look 2 is stored as not selectable, not just drawn that way, so HandleMessage later
            // sends no execute message for such a cell.
            if (r.look == 2)
                r.selectable = 0;
            if (r.selectable != 1)
                kCell.picture->Properties().SetColor(GFC_Control_Image_Color_Inner, DIM_TINT);
            const GSize kSize = rvui_expert::BitmapSize(kCell.picture, GSize{19, 19});
            // Looks may have bitmaps of different sizes, so the picture is resized after each
            // change, with 19 x 19 as the fallback.
            kCell.picture->SetPlacement(kGPlaceKeepZOrder, 9, 9, kSize.width, kSize.height);
        }
    }
}

// Takes a grid row, not a position in the devil list. A row that InTable rejects, such as one
// scrolled out of view, is left unmarked.
void RvUI_Window_Union::MarkRow(int r)
{
    if (!InTable(r))
        return;
    for (KvUI_ListBase* pkEntry : rowHeaders[r].entries)
        if (pkEntry)
            pkEntry->SetSelect(true);
    for (int j = 0; j < ROWS; ++j)
        if (cells[r][j].entry)
            cells[r][j].entry->SetSelect(true);
}

void RvUI_Window_Union::MarkColumn(int c)
{
    if (!InTable(c))
        return;
    for (KvUI_ListBase* pkEntry : columnHeaders[c].entries)
        if (pkEntry)
            pkEntry->SetSelect(true);
    for (int i = 0; i < ROWS; ++i)
        if (cells[i][c].entry)
            cells[i][c].entry->SetSelect(true);
}

// Mode 0 marks row and column, 1 the row and 2 the column. The selection is turned into grid
// positions by subtracting the scroll offset: a row header chosen as devil 5 with firstRow = 3
// marks grid row 2.
void RvUI_Window_Union::HighlightSelection(int iMode)
{
    RefreshResultGrid();
    const int r = selectedRow - firstRow;
    const int c = selectedColumn - firstColumn;
    if (iMode == 0 || iMode == 1)
        MarkRow(r);
    if (iMode == 0 || iMode == 2)
        MarkColumn(c);
}

void RvUI_Window_Union::UncheckModeButtons()
{
    for (KvUI_ButtonCtrl* pkButton : modeButtons)
        if (pkButton)
            pkButton->SetCheck(false);
}

void RvUI_Window_Union::SetScrollDisabled(bool bDisabled)
{
    union_window::SetDisabled(columnBar, bDisabled);
}

// Updates this window's own state first and then passes the message on to the base, whose result
// is returned, whether or not it was handled here.
bool RvUI_Window_Union::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        const int iFirst = static_cast<int>(kMessage.param[0]);
        const int iSecond = static_cast<int>(kMessage.param[1]);
        // Header entries carry ROW_HEADER or COLUMN_HEADER as their second value, so this
        // separates them from cells. A header press enables mode button 1, and a cell press
        // disables it.
        if (iSecond >= ROW_HEADER) {
            union_window::SetDisabled(modeButtons[1], false);
            if (iSecond == ROW_HEADER) {
                selectedRow = iFirst;
                HighlightSelection(1);
            } else {
                selectedColumn = iFirst;
                // Does the same as HighlightSelection(2): the grid is cleared first and then the
                // column is marked.
                RefreshResultGrid();
                MarkColumn(selectedColumn - firstColumn);
            }
            // A selection never disables the column scroll bar: the player must still reach the other columns.
            SetScrollDisabled(false);
        } else if (InTable(iFirst) && InTable(iSecond)) {
            selectedRow = iFirst;
            selectedColumn = iSecond;
            union_window::SetDisabled(modeButtons[1], true);
            SetScrollDisabled(false);
            // A selectable cell also triggers an execute message, sent through the column scroll
            // bar; without that bar nothing is sent. The highlight is drawn afterwards.
            if (results[iFirst][iSecond].selectable == 1 && columnBar) {
                GMessage kExecute;
                kExecute.id = KVUI_MID_BUTTON_EXEC;
                columnBar->SendMessage(kExecute);
            }
            HighlightSelection(0);
        }
    } else if (kMessage.id == MID_UNION_SCROLL_1ST) {
        // The offset is kept at zero or above, because RefreshHeaders stops filling at a negative
        // index.
        firstRow = rowBar ? std::max(0, rowBar->GetValue()) : 0;
        RefreshHeaders();
        RefreshResultGrid();
    } else if (kMessage.id == MID_UNION_SCROLL_2ND) {
        firstColumn = columnBar ? std::max(0, columnBar->GetValue()) : 0;
        RefreshHeaders();
        RefreshResultGrid();
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The mode buttons behave like a radio group: all are unchecked and then the pressed one
        // is checked. An index outside 0 to 2 leaves them all unchecked.
        const int k = static_cast<int>(kMessage.param[0]);
        UncheckModeButtons();
        if (k >= 0 && k < 3 && modeButtons[k])
            modeButtons[k]->SetCheck(true);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Union::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    RvUI_Window_Union* pkWindow = ms_pkLast ? ms_pkLast : this;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Places the window against the right edge of the screen and centres it vertically.
    pkWindow->MoveToPoint(GPoint{iScreenWidth - pkWindow->GetWidth(), (iScreenHeight - pkWindow->GetHeight()) / 2});
    pkWindow->UncheckModeButtons();
    union_window::SetDisabled(pkWindow, false);
    // The qualified call goes straight to the base version. A plain virtual call on pkWindow would
    // enter this method again without end.
    return pkWindow->KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Union::Close(const WindowStateParam* pkParam)
{
    // Clears the checked mode so that it does not outlast the closed window.
    UncheckModeButtons();
    return KvUI_WindowCtrl::Close(pkParam);
}
