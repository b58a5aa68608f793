/*
 * Builds the post box window and refreshes its twenty cells, counter, buttons and cover.
 * BuildContents creates the controls and keeps references to them in the members; SetList,
 * SetButtonState and SetCovered later write through those members, so they have a visible effect
 * only after a build. The identifiers stamped on cells and buttons during the build are the ones
 * GetControlByGCD resolves again. A static pointer to the current window lets code without a
 * reference, such as the present confirmation, reach it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Post.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Post, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Post);

using rvui_dialog::Place;

// A plain pointer without ownership. The default constructor sets it and the destructor clears it;
// a copied window does not register itself here.
RvUI_Window_Post* RvUI_Window_Post::s_pkCurrent = nullptr;

namespace {

constexpr int POST_TITLE_BAR_HEIGHT = 18;
constexpr int POST_HEADER_Y = 19;
constexpr int POST_HEADER_HEIGHT = 52;
// The vertical places fit together: the cells start at 73 and four rows of 37 end at 221, where
// this bar begins. A change to CELL_SIZE or CELLS_TOP has to move both bars too.
constexpr int POST_UPPER_BAR_Y = 221;
// The upper bar is 19 high and ends at 240, which leaves a gap of one pixel; this bar ends at 241
// + 19 = 260, the window's height.
constexpr int POST_LOWER_BAR_Y = 241;
constexpr int POST_PROMOTION_WIDTH = 179;
// The counter sits in the header's lower right corner, inside the window.
constexpr int POST_COUNTER_WIDTH = 40;
constexpr int POST_COUNTER_HEIGHT = 12;

// The promotion code button keeps its fixed width whatever its caption.
KvUI_ButtonCtrl* PostWideButton(GCtrl* pkBar, GLayout* pkRow, int32_t iHandle, int32_t iTextId, int32_t iIndex)
{
    KvUI_Held<KvUI_ButtonCtrl> pkButton =
        new KvUI_ButtonCtrl(POST_PROMOTION_WIDTH, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(iTextId));
    pkButton->SetName("Promotion");
    // Sub id 0 and the button's index as main index are what GetControlByGCD checks to find this
    // button again.
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, iIndex));
    pkButton->SetPlacement(kGPlaceKeepZOrder, 0, 0, POST_PROMOTION_WIDTH, 17);
    pkBar->AddChild(pkButton);
    AddCtrlToLayout(pkRow, pkButton, POST_PROMOTION_WIDTH, 17, 0, -1);
    return pkButton;
}

} // namespace

RvUI_Window_Post::RvUI_Window_Post() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Post");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    s_pkCurrent = this;
}

// The copy refers to the same controls as the original, but gets update records of its own. Both
// destructors delete their records, so a shared pointer would be deleted twice. The new records
// start out blank; the contents of the old ones are not carried over.
RvUI_Window_Post::RvUI_Window_Post(const RvUI_Window_Post& kOther)
    : KvUI_WindowCtrl(kOther), cover(kOther.cover), counter(kOther.counter)
{
    for (int i = 0; i < CELLS; ++i) {
        cellIcons[i] = kOther.cellIcons[i];
        if (kOther.cellUpdates[i])
            cellUpdates[i] = new KvUI_IconEventData();
    }
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_Post::~RvUI_Window_Post()
{
    // A window constructed later may have taken the pointer over; in that case it must keep
    // pointing there.
    if (s_pkCurrent == this)
        s_pkCurrent = nullptr;
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    ReleaseControls();
}

// Runs at the start of a build and in the destructor, so it has to cope with members that were
// never filled: deleting null does nothing. The records are raw memory owned by this window, and
// setting them to null keeps a second call from deleting them again.
void RvUI_Window_Post::ReleaseControls()
{
    for (int i = BUTTONS - 1; i >= 0; --i)
        buttons[i].Reset();
    for (int i = CELLS - 1; i >= 0; --i) {
        delete cellUpdates[i];
        cellUpdates[i] = nullptr;
        cellIcons[i].Reset();
    }
    counter.Reset();
    cover.Reset();
}

// The toolkit's own handler: the window base's filter of the close message does not apply.
bool RvUI_Window_Post::HandleMessage(const GMessage& kMessage)
{
    return GWindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Post::BuildContents(int iArgument)
{
    // A second build would otherwise overwrite the record pointers in the cell loop and leak the
    // old records.
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    // A picture that cannot be found leaves the minimize icon as it was; the build goes on.
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_ICON)) {
        SetMinimizeIcon(pkIcon);
    }
    const int w = GetWidth();
    AddDividerRow(GetMainLayout());
    rvui_expert::NoHits(
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16), "TitleBar", 0, 1, w, POST_TITLE_BAR_HEIGHT));
    AddMinimizeButton(w - 29, 3, iHandle);
    AddCloseButton(w - 14, 3, iHandle);

    GImageCtrl* pkHeader =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, POST_HEADER_Y, w, POST_HEADER_HEIGHT);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    rvui_dialog::Spacer(pkTitleRow, 4);
    AddTitleIconToLayout(pkTitleRow, iHandle, true);
    rvui_dialog::Spacer(pkTitleRow, 5);
    KvUI_Held<KvUI_LabelCtrl> pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 0);
    rvui_dialog::SetThemeStyle(pkTitle, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    pkTitle->SetName("Title");
    pkHeader->AddChild(pkTitle);
    AddCtrlToLayout(pkTitleRow, pkTitle, 0, 37, kGLayoutItemStretch, -1);
    pkHeader->SetLayout(pkTitleRow);

    // A child of the window, not of the header, so the place is in window coordinates: with a
    // width of 185 it is x = 185 - 40 - 4 = 141 and y = 19 + 52 - 12 - 3 = 56.
    counter =
        Place(this, new KvUI_BitmapFontCtrl(COUNTER_FONT, -1, -1), "Counter", w - POST_COUNTER_WIDTH - 4,
              POST_HEADER_Y + POST_HEADER_HEIGHT - POST_COUNTER_HEIGHT - 3, POST_COUNTER_WIDTH, POST_COUNTER_HEIGHT);

    for (int n = 0; n < CELLS; ++n) {
        // Cells run left to right, then down. Cell 7 is column 2 of row 1 and lies at x = 74, y =
        // 110; cell 19 lies at 148, 184 and ends exactly at the window's right edge and at the
        // upper bar.
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_CELL_FRAME, 0), ("Frame" + std::to_string(n)).c_str(),
                  CELL_SIZE * (n % COLUMNS), CELLS_TOP + CELL_SIZE * (n / COLUMNS), CELL_SIZE, CELL_SIZE);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        // The cell number becomes the main index, so an event that carries this identifier names
        // the row of the list it belongs to.
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, n));
        cellIcons[n] = Place(static_cast<GCtrl*>(pkFrame), pkIcon, "Cell", 0, 0, 32, 32);
        cellUpdates[n] = new KvUI_IconEventData();
    }

    GImageCtrl* pkUpper =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "UpperBar", 0, POST_UPPER_BAR_Y, w, 19);
    KvUI_Held<GHBoxLayout> pkUpperRow = new GHBoxLayout(0, 0x31);
    rvui_dialog::Spacer(pkUpperRow, 3);
    buttons[BUTTON_PROMOTION] = PostWideButton(pkUpper, pkUpperRow, iHandle, TEXT_PROMOTION, BUTTON_PROMOTION);
    pkUpper->SetLayout(pkUpperRow);

    GImageCtrl* pkLower =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "LowerBar", 0, POST_LOWER_BAR_Y, w, 19);
    KvUI_Held<GHBoxLayout> pkLowerRow = new GHBoxLayout(0, 0x31);
    rvui_dialog::Spacer(pkLowerRow, 3);
    buttons[BUTTON_RECEIVE] =
        rvui_dialog::AddBarTextButton(pkLower, pkLowerRow, iHandle, TEXT_RECEIVE, "Receive", 0, BUTTON_RECEIVE);
    // The stretch takes up the free width, which keeps Receive at the left end and pushes Close to
    // the right one.
    rvui_dialog::Stretch(pkLowerRow);
    buttons[BUTTON_CLOSE] =
        rvui_dialog::AddBarTextButton(pkLower, pkLowerRow, iHandle, TEXT_CLOSE, "Close", 0, BUTTON_CLOSE);
    rvui_dialog::Spacer(pkLowerRow, 3);
    pkLower->SetLayout(pkLowerRow);

    // Spans the whole window and starts hidden; SetCovered shows it.
    GImageCtrl* pkCover = Place(this, rvui_dialog::MakeFilledBox(COVER_COLOR, 784), "Cover", 0, 0, w, GetHeight());
    pkCover->Show(false);
    cover = pkCover;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Resolves sub id 0 of the cell and button kinds through the bounds-checked getters. An index out
// of range, such as button 3, or a control not built yet gives null there and falls through to the
// window base. The handle inside the identifier is not compared here.
GCtrl* RvUI_Window_Post::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        if (KvUI_IconCtrl* pkCell = GetCell(kGCD.m_iMainIndex))
            return pkCell;
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        if (KvUI_ButtonCtrl* pkButton = GetButton(kGCD.m_iMainIndex))
            return pkButton;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

void RvUI_Window_Post::SetList(const PostRowView (&akRows)[CELLS])
{
    int iFilled = 0;
    for (int n = 0; n < CELLS; ++n) {
        // A cell that was not built is passed over and does not count as filled.
        if (!cellIcons[n] || !cellUpdates[n])
            continue;
        const PostRowView& kRow = akRows[n];
        // A fresh record instead of the old one, so that nothing set for the previous list stays
        // behind.
        delete cellUpdates[n];
        cellUpdates[n] = new KvUI_IconEventData();
        KvUI_IconEventData& kData = *cellUpdates[n];
        kData.SetOverlayType(0);
        kData.SetDragEnable(1);
        kData.SetSelectGroupFlag(1);
        kData.SetClickEnable(1);
        kData.SetSelected(0);
        // Only the value 1 enables a cell; other values count as disabled. The settings above are
        // those of an enabled cell and are taken back here.
        if (kRow.enabled != 1) {
            kData.SetOverlayType(1);
            kData.SetDragEnable(0);
            kData.SetSelectGroupFlag(0);
            kData.SetClickEnable(0);
        }
        // Must come after the enabled check, because it takes the overlay off again: an empty cell
        // shows the plain colour even when disabled. Clicking and selecting stay as the check left
        // them, so a row with icon 0 and enabled 1 takes clicks but no drags.
        if (kRow.icon < 1) {
            kData.SetBaseColor(EMPTY_CELL_COLOR);
            kData.SetOverlayType(0);
            kData.SetDragEnable(0);
        } else {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kRow.icon);
            kData.SetImage(pkImage);
            // Counts by the icon id, whether or not the palette returned a picture.
            ++iFilled;
        }
        // Negative numbers of whatever size become -1, the value for no badge; 0 is passed on as a
        // number.
        kData.SetNumber(kRow.number < 0 ? -1 : kRow.number);
        // The row's text is bounded by its record whatever it holds.
        rvui_dialog::SetBalloonMarkupField(kData, kRow.description);
        cellIcons[n]->ApplyIconEventData(kData);
        cellIcons[n]->Mouse().ReleaseBalloon();
    }
    if (counter) {
        char acText[16];
        // At most 20 cells are counted, so the text is five characters long, such as " 7/30", and
        // fits the buffer.
        std::snprintf(acText, sizeof(acText), "%2d/30", iFilled);
        std::u16string kText;
        // Widening char by char is enough because the text is pure ASCII.
        for (const char* pc = acText; *pc; ++pc)
            kText += static_cast<char16_t>(*pc);
        counter->SetText(kText.c_str());
    }
}

// Only the bit of value 2 is tested: 0 and 1 enable both buttons, 2 and 3 disable Receive. The
// promotion button keeps its state.
void RvUI_Window_Post::SetButtonState(uint32_t uiFlags)
{
    rvui_trade::SetDisabled(buttons[BUTTON_CLOSE], false);
    rvui_trade::SetDisabled(buttons[BUTTON_RECEIVE], (uiFlags & STATE_RECEIVE_DISABLED) != 0);
}

// The cover is just the picture; disabling the window is a separate step that also happens when no
// cover has been built. Both follow the same flag, so a call with false undoes a call with true.
void RvUI_Window_Post::SetCovered(bool bCovered)
{
    if (cover)
        cover->Show(bCovered);
    rvui_trade::SetDisabled(this, bCovered);
}
