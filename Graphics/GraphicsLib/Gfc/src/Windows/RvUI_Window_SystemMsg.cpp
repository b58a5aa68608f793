/*
 * Lays out the notice box once and lets SetMessage replace its text and colour as often as needed.
 * The variant matters only while the contents are built, where it picks the kind of edit.
 * OnRestore recentres the box and resets the OK button, and BuildContents calls it as well, once
 * the size and the button exist. A press of OK only plays a sound here before it is passed on.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_SystemMsg, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_SystemMsg);

using rvui_dialog::Place;

RvUI_Window_SystemMsg::RvUI_Window_SystemMsg(int32_t iVariant)
    : KvUI_WindowCtrl({.movable = 0, .openSoundKind = KVUI_OPEN_SOUND_ACCEPTANCE}), variant(iVariant)
{
    SetName("SystemMsg");
    SetBackgroundType(5, true);
    SetModal(true);
}

RvUI_Window_SystemMsg::RvUI_Window_SystemMsg(const RvUI_Window_SystemMsg& kOther)
    : KvUI_WindowCtrl(kOther), messageEdit(kOther.messageEdit), messageText(kOther.messageText),
      okButton(kOther.okButton), variant(kOther.variant)
{
}

RvUI_Window_SystemMsg::~RvUI_Window_SystemMsg()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// The sound is an addition, not a replacement: the message still travels on, through GCtrl's
// handler rather than the one of KvUI_WindowCtrl.
bool RvUI_Window_SystemMsg::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC)
        KvUI_GFCManager::RequestSound(rvui_dialog::SOUND_DECISION, this);
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_SystemMsg::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    // The message box's row: 92 pixels under the divider, the message 11 pixels in.
    if (pkLayout)
        pkLayout->AddSpacer(0, 92);
    KvUI_EditCtrl* pkEdit = nullptr;
    // Any variant other than 0 gets the multi-line edit. Only the clear edit is taken out of hit
    // testing, so the mouse does not act on it.
    if (variant == 0) {
        pkEdit = new KvUI_EditCtrl(0x2010801, 0x218030, GFC_Control_ClearEdit_Style);
        rvui_dialog::ChangeCtrlFlags(pkEdit, GFC_CF_HITTEST_DESKTOP, GFC_CF_HITTEST_NOHIT);
    } else {
        pkEdit = new KvUI_EditCtrl(0x2010001, 0x208020, GFC_Control_MultilineEdit_Style);
    }
    // Read-only is added to the flags the edit already has, so its other settings survive.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
    rvui_dialog::SetMessageFont(pkEdit);
    // The edit covers y 1 to 92 and so ends exactly where the OK button begins.
    messageEdit = Place(this, pkEdit, "Message", 11, 1, WIDTH - 11, 91);
    // An empty text stands in until the first SetMessage, so GetMessageText has an object to
    // return from the start.
    KvUI_Held<GFormattedString> pkEmpty = GFormattedString::Create(u"");
    messageText = pkEmpty;

    const int iWidth = GetWidth();
    GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_PICTURE, 0);
    rvui_dialog::ChangeCtrlFlags(pkPicture, GFC_CF_HITTEST_DESKTOP, GFC_CF_HITTEST_NOHIT);
    // The picture fills the lower right corner, x 192 to 256 and y 64 to 128. It overlaps the
    // message there, which is why it is excluded from hit testing.
    Place(this, pkPicture, "Picture", iWidth - 64, 64, 64, 64);

    KvUI_ButtonCtrl* pkOk = new KvUI_ButtonCtrl(55, 16, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    pkOk->SetGCD(GCD(KvUI_GFCManager::GetControlHandle(this), KvUI_ButtonCtrl::GCD_KIND, 0, 0));
    pkOk->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_OK));
    okButton = Place(this, pkOk, "Ok", (iWidth - 55) / 2, 92, 55, 16);

    if (pkLayout)
        pkLayout->AddSpacer(34, 34);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // Centring needs the final size and the reset needs the OK button, so this call has to stay
    // below both.
    OnRestore(nullptr, nullptr);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The OK button's check is cleared because the box may be reopened after a press. The test covers
// a call made before the button exists.
bool RvUI_Window_SystemMsg::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    if (okButton)
        okButton->SetCheck(false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// The text is cut to TEXT_UNITS, wrapped at 40 columns and kept in messageText before the edit
// shows it. A new message replaces the old one completely.
void RvUI_Window_SystemMsg::SetMessage(const char* pcText, int32_t iColorKind)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS);
    KvUI_Held<GFormattedString> pkText = rvui_dialog::MakeWrappedPlainText(kText, MESSAGE_COLUMNS, 5);
    messageText = pkText;
    rvui_dialog::ShowInReadOnlyEdit(messageEdit, messageText);
    // The box is restacked only if ApplyColorKind returns true. Kind 0 uses the normal flags,
    // every other kind the warning flags.
    if (rvui_dialog::ApplyColorKind(this, iColorKind))
        SetPlacement(iColorKind == 0 ? RESTACK_NORMAL : RESTACK_WARNING, 0, 0, 0, 0);
}
