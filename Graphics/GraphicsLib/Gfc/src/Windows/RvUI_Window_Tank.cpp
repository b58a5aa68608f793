/*
 * Shows a list of materials in pages of two-column cells, each with an icon, a name, a count and a
 * capacity. The window keeps its own copy of the list; SetItemList replaces it, and RefreshPage
 * fills the cells from the current page. A cell button reports the position in the whole list,
 * which HandleMessage turns back into a cell of the page. A selection marks one cell, moves the
 * pulsing cursor over it and decides whether eject can be pressed; turning the page or reopening
 * the window clears it. SetMode switches between the normal window and a fixed, centred one.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Tank.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TreasureParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GBitmap.h>
#include <gfc/GLayout.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Tank, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Tank);

using rvui_dialog::Place;

namespace {

constexpr int TANK_CELL_WIDTH = 230;
constexpr int TANK_CELL_HEIGHT = 36;
constexpr uint32_t TANK_CELL_COLORS[3] = {0x00000000u, 0x33FF6600u, 0x4CFF6600u};
constexpr size_t TANK_DESCRIPTION_UNITS = 12288;
// The byte size of the name field also serves as the limit in UTF-16 units, since UTF-8 text never
// converts to more units than it has bytes.
constexpr size_t TANK_NAME_UNITS = MaterialLineView::NAME_SIZE;

// The result is a temporary: callers pass its buffer straight to SetText, where it lives until the
// call ends, and must not keep the pointer.
GString TankText(const char* pcText)
{
    return GString::FromUtf8(pcText);
}

KvUI_LabelCtrl* MakeTankLabel(const char16_t* pcText, uint32_t uiFlags, uint16_t usFont)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    return pkLabel;
}

} // namespace

RvUI_Window_Tank::RvUI_Window_Tank() : KvUI_WindowCtrl()
{
    SetName("Tank");
    rvui_crafting::SetupPulse(pulse);
}

// The animating state is not copied, because the registration was made for the original object.
// The controls are shared with the original, while the list is copied.
RvUI_Window_Tank::RvUI_Window_Tank(const RvUI_Window_Tank& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), pageLabel(kOther.pageLabel), cursor(kOther.cursor),
      lines(kOther.lines), page(kOther.page), lastPage(kOther.lastPage), savedX(kOther.savedX), savedY(kOther.savedY),
      pulse(kOther.pulse)
{
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
    for (int i = 0; i < CELLS; ++i)
        cells[i] = kOther.cells[i];
}

// The window has to leave the animation before it is destroyed, or Animate could be called on a
// dead object.
RvUI_Window_Tank::~RvUI_Window_Tank()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        rvui_announce::StopAnimating(this);
}

void RvUI_Window_Tank::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    // The flag keeps a second build from registering the window twice; after a failed start the
    // next build tries again.
    if (!animating)
        animating = rvui_announce::StartAnimating(this);
    SetFrameImages(1);
    AddTitleIcon(2, 3, iHandle, false);
    AddCloseButton(WIDTH - 13, 3, iHandle);
    // The title ends at the close control (over it, it would take the control's clicks); the cells' texts end at
    // their cell's edge.
    Place(
        this,
        MakeTankLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7, GFC_Control_Theme_KvUI_Theme_Font_16ptShadow),
        "Title", 39, 3, WIDTH - 13 - 39, 32);

    // Cells run left to right, then down, with gaps of 2 and 8 pixels: cell 3 is row 1, column 1
    // and lies at x 237, y 93.
    for (int i = 0; i < CELLS; ++i) {
        const int r = i / 2;
        const int c = i % 2;
        Cell& kCell = cells[i];
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, TANK_CELL_WIDTH, TANK_CELL_HEIGHT, true, true, TANK_CELL_COLORS[0],
                                   TANK_CELL_COLORS[1], TANK_CELL_COLORS[2]);
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_CELL)) {
            pkButton->SetBitmap(pkImage);
        }
        // The index is only a starting value; RefreshPage replaces it with the position in the
        // list.
        pkButton->SetMessageParams(i, SUB_CELL);
        kCell.button.Set(Place(this, pkButton, ("Cell" + std::to_string(i)).c_str(), 5 + 232 * c, 49 + 44 * r,
                               TANK_CELL_WIDTH, TANK_CELL_HEIGHT));
        // The frame lies on top of the button as its child, so presses are passed through it to
        // keep the whole cell clickable.
        GImageCtrl* pkFrame = rvui_crafting::PlaceImage(pkButton, IMAGE_ICON_FRAME, "Frame", 1, 2);
        rvui_announce::PassPresses(pkFrame);
        kCell.icon.Set(Place(pkFrame, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Icon", 0, 0, 32, 32));
        kCell.name.Set(Place(pkButton, MakeTankLabel(u"", 7, GFC_Control_Theme_KvUI_Theme_Font_16ptShadow), "Name", 37,
                             2, TANK_CELL_WIDTH - 37, 14));
        // Count and capacity are two controls because only the count changes colour with the fill
        // level; the capacity keeps one colour.
        KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(6, -1, -1);
        pkCount->SetColor(COLOR_FILL_LOW);
        kCell.count.Set(Place(pkButton, pkCount, "Count", 123, 23, 88, 10));
        KvUI_BitmapFontCtrl* pkCapacity = new KvUI_BitmapFontCtrl(6, -1, -1);
        pkCapacity->SetColor(COLOR_CAPACITY);
        kCell.capacity.Set(Place(pkButton, pkCapacity, "Capacity", 163, 23, TANK_CELL_WIDTH - 163, 10));
    }
    cursor.Set(rvui_crafting::MakeHighlightCursor(this, "Cursor"));

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0x10), "ButtonBar", 0, HEIGHT - 19, WIDTH,
                              rvui_dialog::BAR_HEIGHT);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 48);
    pkBar->SetLayout(pkRow);
    pageLabel.Set(Place(pkBar, MakeTankLabel(u"", 15, GFC_Control_Theme_KvUI_Theme_Font_14pt), "Page", 201, 0, 70, 19));
    // The place in these arrays becomes the button's index in its event and in buttons, so the
    // order has to agree with the BUTTON_ constants.
    const int32_t aiTexts[BUTTONS] = {TEXT_EJECT, TEXT_PREVIOUS, TEXT_NEXT, TEXT_CLOSE};
    const char* apcNames[BUTTONS] = {"Eject", "Previous", "Next", "Close"};
    int aiWidths[BUTTONS] = {};
    for (int i = 0; i < BUTTONS; ++i)
        aiWidths[i] = rvui_treasure::CaptionWidth(aiTexts[i]);
    const char16_t* pcPrevious = KvUI_GFCManager::GetGFCMessageText(TEXT_PREVIOUS);
    // Previous is placed by its caption: one of 4 columns takes (4 + 7) * 14 = 154 pixels as the
    // width to centre. Next follows 70 pixels after its right edge, and Close keeps 3 pixels from
    // the window's edge.
    const int iPreviousX = (WIDTH - (CountDisplayColumns(pcPrevious ? pcPrevious : u"") + 7) * 14) / 2;
    const int aiX[BUTTONS] = {3, iPreviousX, iPreviousX + aiWidths[1] + 70, WIDTH - aiWidths[3] - 3};
    for (int i = 0; i < BUTTONS; ++i) {
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(aiWidths[i], 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]));
        // HandleMessage finds SUB_BAR in the second message parameter and the index i in the
        // first, the same order the cell buttons use.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, SUB_BAR, i));
        buttons[i].Set(Place(pkBar, pkButton, apcNames[i], aiX[i], 1, aiWidths[i], 17));
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The percentage is computed in floating point so that small counts are not rounded to 0. Each
// limit belongs to the higher colour: 30 of 40 is 75 percent and gives COLOR_FILL_HIGH, 20 of 40
// gives COLOR_FILL_HALF. A negative percentage gets the full colour too.
uint32_t RvUI_Window_Tank::FillColor(int32_t iCount, int32_t iCapacity)
{
    const double dFill = static_cast<double>(iCount) / static_cast<double>(iCapacity) * 100.0;
    // A capacity of 0 gives no number (or an infinite one): the full colour.
    if (!(dFill >= 0.0) || dFill >= 100.0)
        return COLOR_FILL_FULL;
    if (dFill >= 75.0)
        return COLOR_FILL_HIGH;
    if (dFill >= 50.0)
        return COLOR_FILL_HALF;
    return COLOR_FILL_LOW;
}

// Pages count from 0 inside and from 1 on screen: page 0 with a last page of 2 reads 01/03.
void RvUI_Window_Tank::ShowPageNumber()
{
    if (!pageLabel)
        return;
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%02d/%02d", page + 1, lastPage + 1);
    pageLabel->SetText(TankText(acText).GetBuffer());
}

// Fills the cells from lines for the current page. It changes neither the page nor the selection,
// so callers set the page first and clear the selection themselves.
void RvUI_Window_Tank::RefreshPage()
{
    for (int i = 0; i < CELLS; ++i) {
        Cell& kCell = cells[i];
        if (!kCell.button)
            continue;
        // Every cell is hidden first and shown again only if a line exists for it, so the cells
        // after the end of the list stay hidden on the last page.
        rvui_announce::ShowControl(kCell.button, false);
        // The product is taken in 64 bits so that a large page number cannot overflow before the
        // range check.
        const int64_t llPosition = static_cast<int64_t>(page) * CELLS + i;
        if (llPosition < 0 || llPosition >= static_cast<int64_t>(lines.size()))
            continue;
        const int32_t iPosition = static_cast<int32_t>(llPosition);
        const MaterialLineView& kLine = lines[static_cast<size_t>(iPosition)];
        rvui_announce::ShowControl(kCell.button, true);
        // The button carries the list position, not the cell index, so whoever receives the event
        // can find the line without knowing the page.
        kCell.button->SetMessageParams(iPosition, SUB_CELL);
        // Copying by the measured length yields a terminated string even if the text fills its
        // whole field; the name below is treated the same way.
        const std::string kDescription(kLine.description, kLine.DescriptionLength());
        const GString kWide = KvUI_Utf8ToBoundedText(kDescription.c_str(), TANK_DESCRIPTION_UNITS);
        if (KvUI_Held<GFormattedString> pkText = CreateGTMLText(kWide.GetBuffer())) {
            kCell.button->SetFormattedText(pkText);
        }
        if (kCell.icon) {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kLine.iconImageId);
            kCell.icon->SetBitmap(pkImage);
        }
        if (kCell.name) {
            const std::string kName(kLine.name, kLine.NameLength());
            kCell.name->SetText(KvUI_Utf8ToBoundedText(kName.c_str(), TANK_NAME_UNITS).GetBuffer());
        }
        // 32 characters are enough for both texts: the longest int has 11 characters, 14 with the
        // separator before the capacity.
        char acText[32];
        if (kCell.count) {
            std::snprintf(acText, sizeof(acText), "%5d", kLine.firstValue);
            kCell.count->SetText(TankText(acText).GetBuffer());
            kCell.count->SetColor(FillColor(kLine.firstValue, kLine.SecondAsInt()));
        }
        if (kCell.capacity) {
            std::snprintf(acText, sizeof(acText), " / %5d", kLine.SecondAsInt());
            kCell.capacity->SetText(TankText(acText).GetBuffer());
        }
    }
}

// Only the disabled bit is changed, so the other control flags, visibility among them, stay as
// they were.
void RvUI_Window_Tank::SetEjectEnabled(bool bEnabled)
{
    KvUI_ButtonCtrl* pkEject = buttons[BUTTON_EJECT];
    if (!pkEject)
        return;
    const uint32_t uiFlags = pkEject->GetFlagWord1();
    pkEject->SetCtrlFlags(bEnabled ? uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED) : uiFlags | GFC_CF_DISABLED,
                          pkEject->GetFlagWord2());
}

// The marks, the cursor and the eject button are reset together, so eject cannot stay enabled
// without a selected cell.
void RvUI_Window_Tank::ClearSelection()
{
    for (Cell& kCell : cells)
        if (kCell.button)
            kCell.button->SetSelected(false);
    rvui_announce::ShowControl(cursor, false);
    SetEjectEnabled(false);
}

// iCell is the cell on the page and must be below CELLS, as it indexes the array unchecked;
// HandleMessage tests it first. iPosition is the line in the whole list.
void RvUI_Window_Tank::SelectCell(int iCell, int32_t iPosition)
{
    for (int i = 0; i < CELLS; ++i)
        if (cells[i].button)
            cells[i].button->SetSelected(i == iCell);
    // The cursor is a child of the window like the cell buttons, so the button's corner can be
    // used for it directly.
    if (cursor && cells[iCell].button) {
        const GRect& kCell = cells[iCell].button->GetRect();
        rvui_announce::MoveKeepSize(cursor, kCell.left, kCell.top);
        rvui_announce::ShowControl(cursor, true);
    }
    // Eject needs an existing line whose count is not 0; the position is tested first because it
    // indexes the list.
    const bool bCount = iPosition >= 0 && iPosition < static_cast<int32_t>(lines.size()) &&
                        lines[static_cast<size_t>(iPosition)].firstValue != 0;
    SetEjectEnabled(bCount);
}

void RvUI_Window_Tank::SetItemList(const std::vector<MaterialLineView>& kLines)
{
    lines = kLines;
    // Subtracting one before dividing keeps a full page from opening an empty one: CELLS lines
    // give last page 0, CELLS + 1 lines give 1. An empty list is handled apart, since its size
    // minus one would wrap around.
    const int32_t iLastPage = lines.empty() ? 0 : static_cast<int32_t>((lines.size() - 1) / CELLS);
    // With an unchanged number of pages the player stays on the current page. Otherwise the view
    // returns to the first one, so page never lies beyond lastPage.
    if (iLastPage != lastPage)
        page = 0;
    lastPage = iLastPage;
    ShowPageNumber();
    RefreshPage();
}

// The resolution mode hides the close, eject and bottom close buttons, and the window can no
// longer be dragged; normal mode undoes this. Other values are ignored.
void RvUI_Window_Tank::SetMode(int32_t iMode)
{
    if (iMode != MODE_NORMAL && iMode != MODE_RESOLUTION)
        return;
    const bool bNormal = iMode == MODE_NORMAL;
    rvui_announce::ShowControl(GetCloseButton(), bNormal);
    rvui_announce::ShowControl(buttons[BUTTON_EJECT], bNormal);
    rvui_announce::ShowControl(buttons[BUTTON_CLOSE], bNormal);
    SetMovable(bNormal);
    if (bNormal) {
        // A saved position of (-1, -1) means that none is stored, so a call for normal mode
        // without a preceding resolution mode leaves the window where it is.
        if (savedX != -1 || savedY != -1) {
            MoveToPoint(GPoint{savedX, savedY});
            savedX = -1;
            savedY = -1;
        }
        return;
    }
    // The position has to be read before MoveTo below, since it is what normal mode returns to.
    const GPoint kAt = GetPosition(false);
    savedX = kAt.x;
    savedY = kAt.y;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The vertical centring uses RESOLUTION_HEIGHT instead of the window's own height and then
    // shifts the result by RESOLUTION_OFFSET.
    MoveTo((iScreenWidth - WIDTH) / 2, (iScreenHeight - RESOLUTION_HEIGHT) / 2 + RESOLUTION_OFFSET);
}

// The page is not reset, so the window reopens on the page last shown, but without a selection.
// The pulse starts afresh from the current frame time.
bool RvUI_Window_Tank::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    ClearSelection();
    ShowPageNumber();
    RefreshPage();
    rvui_crafting::RestartPulse(pulse, KvUI_GFCManager::GetFrameTime());
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Tank::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id != KVUI_MID_BUTTON_EXEC)
        return KvUI_WindowCtrl::HandleMessage(kMessage);
    const int32_t iMain = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iSub = static_cast<int32_t>(kMessage.param[1]);
    // Every bar button redraws the page and drops the selection, even when the page cannot turn
    // any further. Previous stops at page 0 and Next at lastPage.
    if (iSub == SUB_BAR) {
        if (iMain == BUTTON_PREVIOUS && page > 0)
            --page;
        else if (iMain == BUTTON_NEXT && page < lastPage)
            ++page;
        ShowPageNumber();
        RefreshPage();
        ClearSelection();
    } else if (iSub == SUB_CELL) {
        // Undoes the numbering of RefreshPage: on page 2 the position 2 * CELLS + 3 is cell 3.
        const int64_t llCell = static_cast<int64_t>(iMain) - static_cast<int64_t>(page) * CELLS;
        // A position that is not on the current page is swallowed here: nothing is selected and
        // the base class does not see the message.
        if (llCell < 0 || llCell >= CELLS)
            return true;
        SelectCell(static_cast<int>(llCell), iMain);
    }
    // Handled button events still go on to the base class, after the page and selection are up to
    // date.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Only the cursor's pulse depends on time; the cells are redrawn through RefreshPage alone.
void RvUI_Window_Tank::Animate(float fNow)
{
    rvui_crafting::PulseCursor(pulse, cursor, fNow);
}
