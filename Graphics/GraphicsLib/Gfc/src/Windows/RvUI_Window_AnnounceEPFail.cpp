/*
 * Fades a strip and its single label in and out with one alpha value, driven by a state that
 * Animate steps from start through shown, close requested and closing to idle. OnRestore makes the
 * strip transparent and hides the label; SetText fills and shows it and sets up both values, so it
 * has to come after OnRestore. When the display time ends, Animate calls Close as an outside
 * caller would. Close only prepares the fade, and the base close follows when the alpha has run
 * out.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceEPFail.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_AnnounceEPFail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_AnnounceEPFail);

namespace ra = rvui_announce;

namespace {

enum EPFailValue
{
    // Only a timer, its value is not read. FAIL_ALPHA is used for the fade-in and set up again for
    // the fade-out.
    FAIL_DISPLAY = 0,
    FAIL_ALPHA = 1,
};

} // namespace

RvUI_Window_AnnounceEPFail::RvUI_Window_AnnounceEPFail() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0})
{
    SetName("AnnounceEPFail");
}

RvUI_Window_AnnounceEPFail::RvUI_Window_AnnounceEPFail(const RvUI_Window_AnnounceEPFail& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), label(kOther.label), state(kOther.state),
      closeArgument(kOther.closeArgument), closeHasArgument(kOther.closeHasArgument)
{
    values[0] = kOther.values[0];
    values[1] = kOther.values[1];
}

RvUI_Window_AnnounceEPFail::~RvUI_Window_AnnounceEPFail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        ra::StopAnimating(this);
}

void RvUI_Window_AnnounceEPFail::BuildContents(int iArgument)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, STRIP_HEIGHT);
    // SetPlacement is told to keep the position, so the centring is done here: a screen height of
    // 1080 gives y = 500.
    MoveTo(0, (iHeight - STRIP_HEIGHT) / 2);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_00);
    ra::PassPresses(this);
    if (!animating)
        animating = ra::StartAnimating(this);
    label =
        rvui_dialog::Place(this, ra::MakeLabel(15, GFC_Control_Theme_KvUI_Theme_Font_Negotiation, CYAN, 0x00FFFFFFu),
                           "Text", 0, 0, iWidth, STRIP_HEIGHT);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_AnnounceEPFail::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    ra::SetTextColor(label, CYAN);
    // Alpha 0, so the strip starts transparent and STATE_SHOWN raises it together with the text.
    SetDrawColor(0x00FFFFFFu);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_00);
    ra::ShowControl(label, false);
    state = STATE_START;
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_AnnounceEPFail::SetText(const char* pcText, float fSeconds)
{
    if (label)
        label->SetText(ra::ToText(pcText, ra::TEXT_UNITS).GetBuffer());
    ra::ShowControl(label, true);
    ra::SetupShownText(values[FAIL_DISPLAY], values[FAIL_ALPHA], fSeconds, 1.0f);
    // Starts the sequence over, also when a close was already requested or fading: the new setup
    // replaces the fade-out, and the window closes after the new display time.
    state = STATE_START;
}

bool RvUI_Window_AnnounceEPFail::Close(const WindowStateParam* pkParam)
{
    // Only prepared here, as Start needs the frame time that Animate receives. The window is still
    // open when this returns true.
    values[FAIL_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 255.0f, 0.0f, 1.0f);
    state = STATE_CLOSE_REQUESTED;
    ra::KeepCloseArgument(pkParam, closeArgument, closeHasArgument);
    return true;
}

void RvUI_Window_AnnounceEPFail::Animate(float fNow)
{
    for (AnimatedValue& kValue : values)
        kValue.Update(fNow);
    // Read once after the update, so the window and its label get the same alpha.
    const int iAlpha = static_cast<int>(values[FAIL_ALPHA].GetValue());
    switch (state) {
    case STATE_START:
        values[FAIL_ALPHA].Start(fNow, 0, 1);
        values[FAIL_DISPLAY].Start(fNow, 0, 1);
        state = STATE_SHOWN;
        break;
    case STATE_SHOWN:
        SetDrawColor(ra::WithAlpha(0xFFFFFFu, iAlpha));
        ra::SetTextColor(label, ra::WithAlpha(CYAN, iAlpha));
        // This only changes the state. The switch has already been entered, so the fade-out is
        // started in the next call.
        if (!values[FAIL_DISPLAY].IsActive())
            Close(nullptr);
        break;
    case STATE_CLOSE_REQUESTED:
        values[FAIL_ALPHA].Start(fNow, 0, 1);
        state = STATE_CLOSING;
        break;
    case STATE_CLOSING:
        SetDrawColor(ra::WithAlpha(0xFFFFFFu, iAlpha));
        ra::SetTextColor(label, ra::WithAlpha(CYAN, iAlpha));
        if (!values[FAIL_ALPHA].IsActive()) {
            state = STATE_IDLE;
            // Calls the base version, since the override would begin the fade again. The kept
            // argument is passed only if the request had one.
            KvUI_WindowCtrl::Close(closeHasArgument ? &closeArgument : nullptr);
        }
        break;
    default:
        break;
    }
}
