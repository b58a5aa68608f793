/*
 * Shows what a chosen bundle contains and asks for a yes or no. BuildContents makes the fixed
 * parts at the base height; SetContents then fills the cells, sets the height from their number,
 * moves the bottom parts and centres the window again. Cells are created on demand by CellAt and
 * kept for reuse, so a later, shorter bundle hides the surplus instead of destroying it. OnRestore
 * and Close form a pair that dims and releases the bundle list beneath.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng_Confirm.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Ticket_Excng_Confirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Ticket_Excng_Confirm);

using rvui_dialog::Place;

namespace {

constexpr int CONFIRM_ICON_SIZE = 32;
constexpr int CONFIRM_ANSWER_WIDTH = 70;
constexpr int CONFIRM_ANSWER_HEIGHT = 17;
constexpr int CONFIRM_LABEL_X = 6;

} // namespace

RvUI_Window_Ticket_Excng_Confirm::RvUI_Window_Ticket_Excng_Confirm() : KvUI_WindowCtrl()
{
    SetName("TicketExchangeConfirm");
}

RvUI_Window_Ticket_Excng_Confirm::RvUI_Window_Ticket_Excng_Confirm(const RvUI_Window_Ticket_Excng_Confirm& kOther)
    : KvUI_WindowCtrl(kOther), contents(kOther.contents), cells(kOther.cells), background(kOther.background),
      modeLabel(kOther.modeLabel), questionLabel(kOther.questionLabel), separator(kOther.separator),
      yesButton(kOther.yesButton), noButton(kOther.noButton)
{
}

RvUI_Window_Ticket_Excng_Confirm::~RvUI_Window_Ticket_Excng_Confirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    contents.clear();
    cells.clear();
}

// Up to 4 contents fit in the base height of 122; 5 to 8 give 159 and 9 to 12 give 196. Zero is
// handled apart because subtracting 1 from an unsigned 0 would wrap to a huge number.
int RvUI_Window_Ticket_Excng_Confirm::HeightFor(size_t stContents)
{
    return stContents == 0 ? BASE_HEIGHT
                           : BASE_HEIGHT + static_cast<int>((stContents - 1) / CELLS_PER_ROW) * CELL_PITCH;
}

void RvUI_Window_Ticket_Excng_Confirm::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, BASE_HEIGHT);
    SetFrameImages(0);
    background =
        Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Background", 0, 0, WIDTH, BASE_HEIGHT);
    modeLabel = Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_MODE), GFC_CF_LABEL_LEFT),
                      "Mode", CONFIRM_LABEL_X, 18, WIDTH - CONFIRM_LABEL_X, 12);
    questionLabel =
        Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_QUESTION), GFC_CF_LABEL_LEFT),
              "Question", CONFIRM_LABEL_X, 30, WIDTH - CONFIRM_LABEL_X, 12);
    separator = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SEPARATOR, 16), "ButtonBar", 0,
                      BASE_HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    for (int n = 0; n < 2; ++n) {
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, CONFIRM_ANSWER_WIDTH, CONFIRM_ANSWER_HEIGHT);
        pkButton->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(n == 0 ? TEXT_YES : TEXT_NO), 15);
        // The answer travels in param[0]. The conditional below picks the member that receives the
        // button, so both answers share one loop.
        pkButton->SetMessageParams(n == 0 ? ANSWER_YES : ANSWER_NO, 0);
        (n == 0 ? yesButton : noButton) =
            Place(this, pkButton, n == 0 ? "Yes" : "No", 0, 0, CONFIRM_ANSWER_WIDTH, CONFIRM_ANSWER_HEIGHT);
    }
    // The answers were placed at 0, 0 and get their real position only here.
    PlaceBottom(BASE_HEIGHT);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Everything that depends on the height is set here, so it must be called after each change of
// height with the same value.
void RvUI_Window_Ticket_Excng_Confirm::PlaceBottom(int iHeight)
{
    const int iBarY = iHeight - rvui_dialog::BAR_HEIGHT;
    if (background)
        background->SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, iHeight);
    if (separator)
        separator->SetPlacement(kGPlaceKeepZOrder, 0, iBarY, WIDTH, rvui_dialog::BAR_HEIGHT);
    // Three equal gaps: (270 - 140) / 3 = 43, which puts yes at x 43 and no at 2 * 43 + 70 = 156.
    // The division's remainder of 1 pixel falls to the right edge.
    const int iGap = (WIDTH - 2 * CONFIRM_ANSWER_WIDTH) / 3;
    if (yesButton)
        yesButton->SetPlacement(kGPlaceKeepZOrder, iGap, iBarY + 1, CONFIRM_ANSWER_WIDTH, CONFIRM_ANSWER_HEIGHT);
    if (noButton)
        noButton->SetPlacement(kGPlaceKeepZOrder, 2 * iGap + CONFIRM_ANSWER_WIDTH, iBarY + 1, CONFIRM_ANSWER_WIDTH,
                               CONFIRM_ANSWER_HEIGHT);
}

// Adds cells until index i exists. The returned reference holds only until the next cell is added,
// because the vector may then move its elements.
RvUI_Window_Ticket_Excng_Confirm::Cell& RvUI_Window_Ticket_Excng_Confirm::CellAt(size_t i)
{
    while (cells.size() <= i) {
        const size_t k = cells.size();
        // Cells run left to right, then down: cell 5 is in column 1 of row 1, at x 37 and y 42 +
        // 37 = 79.
        const int iX = static_cast<int>(k % CELLS_PER_ROW) * CELL_PITCH;
        const int iY = CELL_TOP + static_cast<int>(k / CELLS_PER_ROW) * CELL_PITCH;
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Cell%zu", k);
        Cell kCell;
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_CELL_FRAME, 0), acName, iX, iY, CELL_PITCH, CELL_PITCH);
        kCell.frame = pkFrame;
        // Picture, icon and count are children of the frame, with positions relative to it. The
        // 32-pixel icon starts 2 pixels inside the 37-pixel frame.
        kCell.picture = Place(static_cast<GCtrl*>(pkFrame), rvui_dialog::MakeFilledBox(0, 0), "Picture", 2, 2,
                              CONFIRM_ICON_SIZE, CONFIRM_ICON_SIZE);
        KvUI_ImgButtonCtrl* pkIcon =
            new KvUI_ImgButtonCtrl(this, CONFIRM_ICON_SIZE, CONFIRM_ICON_SIZE, false, false, 0, 0, 0);
        kCell.icon = Place(static_cast<GCtrl*>(pkFrame), pkIcon, "Icon", 2, 2, CONFIRM_ICON_SIZE, CONFIRM_ICON_SIZE);
        kCell.count = Place(static_cast<GCtrl*>(pkFrame), new KvUI_BitmapFontCtrl(0), "Count", 1, 20, 30, 11);
        cells.push_back(kCell);
    }
    return cells[i];
}

// The cell keeps its controls and its place in the vector. Image, texts and selection are cleared,
// so nothing of the former content is left when the cell is used again.
void RvUI_Window_Ticket_Excng_Confirm::EmptyCell(Cell& kCell)
{
    if (kCell.icon) {
        kCell.icon->SetImageWithOffset(nullptr, 0, 0);
        kCell.icon->SetText(u"");
        kCell.icon->SetSelected(false);
    }
    if (kCell.count)
        kCell.count->SetText(u"");
    if (kCell.frame)
        kCell.frame->Show(false);
}

void RvUI_Window_Ticket_Excng_Confirm::SetContents(const std::vector<ExchangeContentView>& kContents)
{
    contents = kContents;
    // All cells are emptied before any is filled. Going from 6 contents to 2 leaves six cells, of
    // which the last four stay hidden.
    for (Cell& kCell : cells)
        EmptyCell(kCell);
    for (size_t i = 0; i < contents.size(); ++i) {
        // Used only within this pass, before the next CellAt call can move the vector's elements.
        Cell& kCell = CellAt(i);
        const ExchangeContentView& kView = contents[i];
        if (kCell.frame)
            kCell.frame->Show(true);
        if (kCell.icon) {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.iconId);
            kCell.icon->SetImageWithOffset(pkImage, 0, 0);
            kCell.icon->SetText(KvUI_Utf8ToBoundedText(kView.description.c_str(), TEXT_UNITS).GetBuffer());
        }
        if (kCell.count) {
            char16_t acCount[16] = {};
            // A count below 2 shows no number. Others are padded to five places, so 12 becomes
            // three spaces and 12, which keeps the digits right-aligned in the text.
            if (kView.count >= 2) {
                char acDigits[16];
                std::snprintf(acDigits, sizeof(acDigits), "%5d", kView.count);
                // Digits and spaces widen to char16_t one to one. The array starts zeroed and the
                // loop leaves its last element alone, so the text is always terminated.
                for (size_t k = 0; acDigits[k] && k + 1 < sizeof(acCount) / sizeof(acCount[0]); ++k)
                    acCount[k] = static_cast<char16_t>(acDigits[k]);
            }
            kCell.count->SetText(acCount);
        }
    }
    const int iHeight = HeightFor(contents.size());
    // The window takes its new height first, then the bottom parts follow, and centring comes last
    // because the height may have changed.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, iHeight);
    PlaceBottom(iHeight);
    rvui_dialog::CenterOnScreen(this);
}

void RvUI_Window_Ticket_Excng_Confirm::SetMode(int32_t iMode)
{
    // Both bundle kinds ask the same question.
    if ((iMode != 0 && iMode != 1) || !modeLabel)
        return;
    modeLabel->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_MODE));
}

bool RvUI_Window_Ticket_Excng_Confirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    SetInputDisabled(true);
    // Reaches the list through its current window; if there is none, the question still opens.
    RvUI_Window_Ticket_Excng::SetDimmed(true);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Ticket_Excng_Confirm::Close(const WindowStateParam* pkParam)
{
    // Undoes the dimming from OnRestore. It runs before the base class closes the window and
    // whatever that call returns, so the list does not stay without input.
    RvUI_Window_Ticket_Excng::SetDimmed(false);
    return KvUI_WindowCtrl::Close(pkParam);
}
