/*
 * Builds and runs the bundle list of a ticket exchange. BuildContents creates the rows, labels,
 * bar and overlay once; SetOptions, SetTicket and SetMode then fill those same controls, and do
 * nothing for a control that is not there yet. A row press comes back through HandleMessage, which
 * records the row and switches OK on. OnRestore and Close put OK back to disabled, so a choice
 * does not carry over to the next opening. The confirmation window reaches this one through the
 * static pointer, not through a handle.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Ticket_Excng, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Ticket_Excng);

using rvui_dialog::Place;

namespace {

constexpr uint32_t TICKET_ROW_SELECTED = 0x4CFF6600u;
constexpr uint32_t TICKET_ROW_OVER = 0x33FF6600u;
constexpr uint32_t TICKET_CAPTION_ALIGN = 7;
constexpr int TICKET_ICON_SIZE = 32;
// The icon starts at x 3 and is 32 wide, so it ends at 35 and the label begins 8 pixels after it.
constexpr int TICKET_MODE_X = 43;

} // namespace

// Set by the default constructor and cleared by the destructor; null means there is no list to
// dim. The window built last wins.
RvUI_Window_Ticket_Excng* RvUI_Window_Ticket_Excng::current = nullptr;

RvUI_Window_Ticket_Excng::RvUI_Window_Ticket_Excng() : KvUI_WindowCtrl()
{
    SetName("TicketExchange");
    current = this;
}

// Takes over the references to the source's controls and leaves the static pointer alone, so
// copying does not change which window is current.
RvUI_Window_Ticket_Excng::RvUI_Window_Ticket_Excng(const RvUI_Window_Ticket_Excng& kOther)
    : KvUI_WindowCtrl(kOther), options(kOther.options), highlighted(kOther.highlighted), overlay(kOther.overlay),
      modeLabel(kOther.modeLabel), ticketButton(kOther.ticketButton), okButton(kOther.okButton)
{
    for (int i = 0; i < ROWS; ++i)
        rows[i] = kOther.rows[i];
}

RvUI_Window_Ticket_Excng::~RvUI_Window_Ticket_Excng()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // A newer window may already have replaced this one as the current window, and its pointer
    // must survive this destructor.
    if (current == this)
        current = nullptr;
    options.clear();
}

void RvUI_Window_Ticket_Excng::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(1);
    AddCloseButton(248, 2, iHandle);

    GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0), "IconFrame", 3, 4,
                                TICKET_ICON_SIZE, TICKET_ICON_SIZE);
    // Box and button both fill the icon frame; their 0, 0 is relative to the frame, not to the
    // window.
    Place(static_cast<GCtrl*>(pkFrame), rvui_dialog::MakeFilledBox(0, 0), "Picture", 0, 0, TICKET_ICON_SIZE,
          TICKET_ICON_SIZE);
    KvUI_ImgButtonCtrl* pkTicket =
        new KvUI_ImgButtonCtrl(this, TICKET_ICON_SIZE, TICKET_ICON_SIZE, false, false, 0, 0, 0);
    ticketButton = Place(static_cast<GCtrl*>(pkFrame), pkTicket, "Ticket", 0, 0, TICKET_ICON_SIZE, TICKET_ICON_SIZE);
    // The label ends at the window's edge.
    KvUI_LabelCtrl* pkMode = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_CANCEL), GFC_CF_LABEL_LEFT);
    modeLabel = Place(this, pkMode, "Mode", TICKET_MODE_X, 4, WIDTH - TICKET_MODE_X, 32);

    for (int i = 0; i < ROWS; ++i) {
        KvUI_ImgButtonCtrl* pkRow =
            new KvUI_ImgButtonCtrl(this, WIDTH, ROW_HEIGHT, false, false, 0, TICKET_ROW_OVER, TICKET_ROW_SELECTED);
        pkRow->SetTextUtf8("", TICKET_CAPTION_ALIGN);
        // The row index goes into param[0] and the kind into param[1]. HandleMessage needs the
        // kind, since the bar buttons use the indexes 0 and 1 as well.
        pkRow->SetMessageParams(i, KIND_ROW);
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", i);
        // Row 0 lies at y 40 and row 9 at 40 + 16 * 9 = 184, so the list ends at 200.
        rows[i] = Place(this, pkRow, acName, 0, ROW_TOP + ROW_HEIGHT * i, WIDTH, ROW_HEIGHT);
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    KvUI_Held<GHBoxLayout> pkButtonRow = new GHBoxLayout(0, 0);
    static const char* const kButtonNames[2] = {"Ok", "Cancel"};
    for (int n = 0; n < 2; ++n) {
        // One stretch before each button and one after the last share out the free width around
        // the two buttons.
        rvui_dialog::Stretch(pkButtonRow);
        // The index n doubles as the command: 0 is COMMAND_OK and 1 is COMMAND_CANCEL, so the
        // order of the names matters.
        KvUI_ButtonCtrl* pkButton = rvui_dialog::AddBarTextButton(
            pkBar, pkButtonRow, iHandle, n == 0 ? TEXT_OK : TEXT_CANCEL, kButtonNames[n], KIND_BUTTON, n);
        if (n == 0)
            okButton = pkButton;
    }
    rvui_dialog::Stretch(pkButtonRow);
    pkBar->SetLayout(pkButtonRow);

    // Covers the whole window and stays hidden until SetDimmed shows it.
    overlay = Place(this, rvui_dialog::MakeFilledBox(0x33000000u, 0x310), "Overlay", 0, 0, WIDTH, HEIGHT);
    overlay->Show(false);
    EnableOk(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Empties every row first, then fills as many as there are options. With 3 options, rows 3 to 9
// stay blank and unreactive; with 12, all are stored but only the first ten are shown.
void RvUI_Window_Ticket_Excng::SetOptions(const std::vector<ExchangeOptionText>& kOptions)
{
    options = kOptions;
    for (KvUI_ImgButtonCtrl* pkRow : rows) {
        if (!pkRow)
            continue;
        // SetTextUtf8 sets the visible caption, SetText the balloon text; both must be cleared or
        // an old bundle would show through.
        pkRow->SetTextUtf8("", TICKET_CAPTION_ALIGN);
        pkRow->SetSelected(false);
        pkRow->SetReactive(false);
        pkRow->SetText(u"");
    }
    highlighted = -1;
    for (size_t i = 0; i < options.size() && i < static_cast<size_t>(ROWS); ++i) {
        KvUI_ImgButtonCtrl* pkRow = rows[i];
        if (!pkRow)
            continue;
        pkRow->SetTextUtf8(options[i].name.c_str(), TICKET_CAPTION_ALIGN);
        pkRow->SetReactive(true);
        pkRow->SetText(KvUI_Utf8ToBoundedText(options[i].description.c_str(), TEXT_UNITS).GetBuffer());
    }
}

void RvUI_Window_Ticket_Excng::SetTicket(int32_t iIconId, const char* pcUtf8)
{
    if (!ticketButton)
        return;
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iIconId);
    ticketButton->SetImageWithOffset(pkImage, 0, 0);
    ticketButton->SetText(KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", TEXT_UNITS).GetBuffer());
}

// Kind 0 shows text 12100 and kind 1 text 12101; any other value keeps the present label.
void RvUI_Window_Ticket_Excng::SetMode(int32_t iMode)
{
    if ((iMode != 0 && iMode != 1) || !modeLabel)
        return;
    modeLabel->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_MODE + iMode));
}

// Static so that the caller needs no window; overlay and input are switched together, and without
// a current window nothing happens.
void RvUI_Window_Ticket_Excng::SetDimmed(bool bDimmed)
{
    RvUI_Window_Ticket_Excng* pkWindow = current;
    if (!pkWindow)
        return;
    if (pkWindow->overlay)
        pkWindow->overlay->Show(bDimmed);
    rvui_dialog::EnableControl(pkWindow, !bDimmed);
}

// Selects one row and deselects the others. No row has index -1, so -1 clears the selection.
void RvUI_Window_Ticket_Excng::Highlight(int32_t iRow)
{
    for (int i = 0; i < ROWS; ++i)
        if (rows[i])
            rows[i]->SetSelected(i == iRow);
    highlighted = iRow;
}

void RvUI_Window_Ticket_Excng::EnableOk(bool bEnable)
{
    rvui_dialog::EnableControl(okButton, bEnable);
}

bool RvUI_Window_Ticket_Excng::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[1] == KIND_ROW) {
        const intptr_t iRow = kMessage.param[0];
        // Checked at full width before the cast, and against the options too: with 3 options a
        // press reporting row 5 changes nothing.
        if (iRow >= 0 && iRow < ROWS && static_cast<size_t>(iRow) < options.size()) {
            Highlight(static_cast<int32_t>(iRow));
            EnableOk(true);
        }
    }
    // Row presses are passed on to the base class as well, as are the OK and cancel presses, which
    // are not acted on here.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Ticket_Excng::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Each opening starts without a choice, so OK stays off until a row is pressed.
    Highlight(-1);
    EnableOk(false);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // On a 1024 x 768 screen this gives x 381 and y 275.
    MoveTo((iScreenWidth - WIDTH) / 2, (iScreenHeight - HEIGHT) / 2);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Ticket_Excng::Close(const WindowStateParam* pkParam)
{
    EnableOk(false);
    return KvUI_WindowCtrl::Close(pkParam);
}
