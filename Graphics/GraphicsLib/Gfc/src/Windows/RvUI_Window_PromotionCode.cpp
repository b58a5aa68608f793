/*
 * Takes a promotion code in a single edit field and offers it as UTF-8. Each text change comes
 * back to the window as a message, which filters the field and switches the send button.
 * Activation messages detach the input method context from the main window and put it back, and
 * Close does the same restoring if it is still detached. Sending is left to the caller, which
 * reads the text through GetCodeUtf8.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PromotionCode.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_PromotionCode, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PromotionCode);

using rvui_dialog::Place;

namespace {

constexpr int PROMOTION_BAR_Y = 51;

// Plain range tests, not a locale function, so digits, accented letters and full-width letters all
// fail.
bool PromotionIsLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

RvUI_Window_PromotionCode::RvUI_Window_PromotionCode() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("PromotionCode");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The saved input context and the code buffer are not copied and start empty in the copy. Two
// windows holding the same context would both try to put it back.
RvUI_Window_PromotionCode::RvUI_Window_PromotionCode(const RvUI_Window_PromotionCode& kOther)
    : KvUI_WindowCtrl(kOther), codeEdit(kOther.codeEdit)
{
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_PromotionCode::~RvUI_Window_PromotionCode()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Runs at the start of BuildContents, so a rebuild begins without references to the former
// controls. They are dropped in the reverse of the order in which they are made.
void RvUI_Window_PromotionCode::ReleaseControls()
{
    for (int i = 1; i >= 0; --i)
        buttons[i].Reset();
    codeEdit.Reset();
}

void RvUI_Window_PromotionCode::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    AddDividerRow(GetMainLayout());

    GImageCtrl* pkTitleBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16), "TitleBar", 0, 0, w, 18);
    // Takes the bar out of hit testing, so it does not catch the pointer itself.
    pkTitleBar->SetCtrlFlags((pkTitleBar->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                             pkTitleBar->GetFlagWord2());
    // The title lies over the bar and stops short of the close icon.
    Place(this, rvui_trade::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), GFC_CF_LABEL_LEFT), "Title", 6, 0,
          w - 20, 18);
    AddCloseButton(w - 14, 3, iHandle);

    rvui_dialog::Spacer(GetMainLayout(), 18);
    GImageCtrl* pkFrame = Place(this, rvui_dialog::MakeFilledBox(FIELD_COLOR, 768), "Field", 10, 25, w - 20, 20);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0, 0, GFC_Control_ClearEdit_Style);
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{10, 0, 10, 0});
    // Limits the length, not the kind of character; OnUserInput does the filtering.
    pkEdit->SetMaxCharCount(CODE_LENGTH);
    pkEdit->AddMessageLink(GFC_Control_Message_DoSetFocus, static_cast<GCtrl*>(this), MID_PROMOTION_EDITFOCUS,
                           kGLinkPassParameters);
    // This link is what makes HandleMessage call OnUserInput; without it the send button would
    // stay disabled.
    pkEdit->AddMessageLink(GFC_Control_Edit_Message_OnUITextChange, static_cast<GCtrl*>(this), MID_PROMOTION_USERINPUT,
                           0);
    codeEdit = Place(static_cast<GCtrl*>(pkFrame), pkEdit, "Code", 0, 0, w - 20, 20);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "ButtonBar", 0, PROMOTION_BAR_Y, w,
                              rvui_dialog::BAR_HEIGHT);
    // The stretch between the buttons takes up the free width, which pushes send to the left end
    // and cancel to the right, 3 pixels from the edges.
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0x31);
    rvui_dialog::Spacer(pkRow, 3);
    buttons[BUTTON_SEND] = rvui_dialog::AddBarTextButton(pkBar, pkRow, iHandle, TEXT_SEND, "Send", 0, BUTTON_SEND);
    rvui_dialog::Stretch(pkRow);
    buttons[BUTTON_CANCEL] =
        rvui_dialog::AddBarTextButton(pkBar, pkRow, iHandle, TEXT_CANCEL, "Cancel", 0, BUTTON_CANCEL);
    rvui_dialog::Spacer(pkRow, 3);
    pkBar->SetLayout(pkRow);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Messages handled here still go on to GCtrl, whose result is returned.
bool RvUI_Window_PromotionCode::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_PROMOTION_USERINPUT) {
        OnUserInput();
    } else if (kMessage.id == GFC_Control_Message_OnActivate) {
        const HWND hMain = KvUI_GFCManager::GetMainWindowHandle();
        if (kMessage.param[0] == 1) {
            // ImmAssociateContext returns the context that was attached before. A second
            // activation in a row gets null, because none is attached any more, and the test keeps
            // that null from overwriting the saved one.
            if (const HIMC hPrevious = ImmAssociateContext(hMain, nullptr))
                savedInputContext = hPrevious;
        } else if (savedInputContext) {
            ImmAssociateContext(hMain, savedInputContext);
            savedInputContext = nullptr;
        }
    }
    return GCtrl::HandleMessage(kMessage);
}

// Rebuilds the text from its letters: "AB1c" becomes "ABc", and as 3 differs from 4 the field is
// rewritten. Text that already consists of letters is not set again. The button state depends on
// the filtered length, so 15 letters keep send disabled and 16 enable it.
void RvUI_Window_PromotionCode::OnUserInput()
{
    if (!codeEdit)
        return;
    // Whatever reached the field (typed, pasted or composed), only the letters stay; send follows what stays.
    const GString kText = codeEdit->GetText();
    std::u16string kLetters;
    for (const char16_t* pc = kText.GetBuffer(); pc && *pc; ++pc)
        if (PromotionIsLetter(*pc))
            kLetters += *pc;
    if (kLetters.size() != static_cast<size_t>(codeEdit->GetTextLength()))
        codeEdit->SetText(kLetters.c_str());
    rvui_trade::SetDisabled(buttons[BUTTON_SEND], kLetters.size() != static_cast<size_t>(CODE_LENGTH));
}

// Each opening starts with an empty field. Send is disabled explicitly, so its state does not
// depend on a change message following from the cleared text.
bool RvUI_Window_PromotionCode::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    if (codeEdit)
        codeEdit->SetText(u"");
    rvui_trade::SetDisabled(buttons[BUTTON_SEND], true);
    SetInputDisabled(true);
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // A closed window's field takes no focus: it is given once the window is shown.
    if (codeEdit)
        codeEdit->SetFocus(0);
    return bRestored;
}

// Covers a close while the window is still active. Clearing the saved context makes a later
// deactivation message do nothing.
bool RvUI_Window_PromotionCode::Close(const WindowStateParam* pkParam)
{
    if (savedInputContext) {
        ImmAssociateContext(KvUI_GFCManager::GetMainWindowHandle(), savedInputContext);
        savedInputContext = nullptr;
    }
    return KvUI_WindowCtrl::Close(pkParam);
}

// Cuts the text to 95 bytes, which leaves room in the 96-byte buffer for the terminator that the
// copy includes. The pointer refers to the window's own buffer: it is overwritten by the next call
// and ends with the window. Without an edit field the result is an empty string.
const char* RvUI_Window_PromotionCode::GetCodeUtf8()
{
    std::string kText = codeEdit ? codeEdit->GetText().ToUtf8() : std::string();
    RvCoomon::CutUtf8ToBytes(kText, sizeof(codeBuffer) - 1);
    std::memcpy(codeBuffer, kText.c_str(), kText.size() + 1);
    return codeBuffer;
}
