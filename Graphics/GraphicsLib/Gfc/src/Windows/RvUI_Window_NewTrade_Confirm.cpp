/*
 * Builds the dialog that asks for confirmation of a trade and keeps the trade window behind it out
 * of use meanwhile. BuildContents places the picture, texts and two choice rows at fixed
 * coordinates, and OnRestore centres the dialog. Both take hold of the trade window through
 * HoldTradeWindow, and Close gives it back. No pointer to that window is stored: each call looks
 * it up again through RvUI_Window_NewTrade::GetCurrent.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade_Confirm.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_NewTrade_Confirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_NewTrade_Confirm);

using rvui_dialog::Place;

namespace {

// A null text becomes an empty label, so a missing message text still yields a control that can be
// placed.
KvUI_LabelCtrl* NewTradeConfirmLabel(const char16_t* pcText)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", 0);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    pkLabel->SetTextColor(rvui_dialog::MESSAGE_COLOR);
    return pkLabel;
}

} // namespace

RvUI_Window_NewTrade_Confirm::RvUI_Window_NewTrade_Confirm() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("NewTradeConfirm");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_NewTrade_Confirm::RvUI_Window_NewTrade_Confirm(const RvUI_Window_NewTrade_Confirm& kOther)
    : KvUI_WindowCtrl(kOther)
{
    // The copied references name the same controls as the source window; no new labels or choices
    // are made here.
    for (int i = 0; i < LINE_COUNT; ++i)
        lines[i] = kOther.lines[i];
    for (int i = 0; i < 2; ++i)
        choices[i] = kOther.choices[i];
}

RvUI_Window_NewTrade_Confirm::~RvUI_Window_NewTrade_Confirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_NewTrade_Confirm::HandleMessage(const GMessage& kMessage)
{
    return GWindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_NewTrade_Confirm::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    AddDividerRow(GetMainLayout());
    const int iWidth = GetWidth();
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_PICTURE, 16), "Picture", 266, 115, 64, 64);
    Place(this, NewTradeConfirmLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_LINE)), "Text", 10, 41, iWidth - 10, 14);
    const int aiLineY[LINE_COUNT] = {55, 69, 123, 137};
    for (int i = 0; i < LINE_COUNT; ++i)
        lines[i] = Place(this, NewTradeConfirmLabel(u""), ("Line" + std::to_string(i)).c_str(), 10, aiLineY[i],
                         iWidth - 10, 14);
    // The box is exactly two rows of 24 high. The choices are placed in the box, so their y counts
    // from its top: 0 and 24, which is 181 and 205 in the window.
    GImageCtrl* pkBox = Place(this, rvui_dialog::MakeFilledBox(CHOICE_BOX_COLOR, 768), "Choices", 0, 181, iWidth, 48);
    const char* apcNames[2] = {"Choice0", "Choice1"};
    for (int i = 0; i < 2; ++i) {
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, false, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        pkEntry->SetUserData(i, -1);
        choices[i] = Place(pkBox, pkEntry, apcNames[i], 0, 24 * i, iWidth, 24);
        KvUI_LabelCtrl* pkLabel = NewTradeConfirmLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CHOICES[i]));
        Place(pkEntry, pkLabel, "Caption", 10, 0, iWidth - 10, 24);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
    SetInputDisabled(true);
    HoldTradeWindow(true);
}

bool RvUI_Window_NewTrade_Confirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    SetInputDisabled(true);
    // Close lifts the hold, so a window that is restored afterwards must take it again. Taking it
    // twice in a row changes nothing more.
    HoldTradeWindow(true);
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_NewTrade_Confirm::Close(const WindowStateParam* pkParam)
{
    HoldTradeWindow(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_NewTrade_Confirm::HoldTradeWindow(bool bHold)
{
    RvUI_Window_NewTrade* pkTrade = RvUI_Window_NewTrade::GetCurrent();
    if (!pkTrade)
        return;
    if (GImageCtrl* pkOverlay = pkTrade->GetDimmingOverlay())
        pkOverlay->Show(bHold);
    // Only the disabled bit changes; the other bits of the first flag word and the whole second
    // word are written back as read.
    const uint64_t uiFlags = pkTrade->GetFlagWord1();
    pkTrade->SetCtrlFlags(bHold ? uiFlags | GFC_CF_DISABLED : uiFlags & ~GFC_CF_DISABLED, pkTrade->GetFlagWord2());
}
