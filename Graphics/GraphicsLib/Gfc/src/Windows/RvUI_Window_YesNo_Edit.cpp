/*
 * Asks for a short text and holds it in an input field until a caller fetches it with
 * GetInputText. BuildContents stacks the message, the field and the answer bar, then runs
 * OnRestore, which puts the window into its opening state. Message text comes from SetMessage,
 * SetMessageW or a game event passed to ApplyEvent, and these paths meet in SetMessageW. A chosen
 * answer goes through HandleMessage to the shared dialog helper; closing is left to the caller.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_YesNo_Edit, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_YesNo_Edit);

using rvui_dialog::Place;

namespace {

// Initialising this constant registers ApplyEvent for the window id, so no explicit call is
// needed. The constructor names the constant to keep it in use.
const bool g_bYesNoEditOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_YesNo_Edit::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_YesNo_Edit::WINDOW_ID, kOperations);
}();

} // namespace

RvUI_Window_YesNo_Edit::RvUI_Window_YesNo_Edit() : KvUI_WindowCtrl({.movable = 0, .titleBar = 1})
{
    (void)g_bYesNoEditOperations;
    SetName("YesNoEdit");
    SetBackgroundType(5, true);
}

RvUI_Window_YesNo_Edit::RvUI_Window_YesNo_Edit(const RvUI_Window_YesNo_Edit& kOther)
    : KvUI_WindowCtrl(kOther), messageEdit(kOther.messageEdit), m_pkUnusedEdit(kOther.m_pkUnusedEdit),
      inputEdit(kOther.inputEdit), messageText(kOther.messageText)
{
    for (int i = 0; i < 2; ++i)
        answers[i] = kOther.answers[i];
    // The whole fixed buffer is copied, terminator included.
    memcpy(inputTextUtf8, kOther.inputTextUtf8, sizeof(inputTextUtf8));
}

RvUI_Window_YesNo_Edit::~RvUI_Window_YesNo_Edit()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_YesNo_Edit::HandleMessage(const GMessage& kMessage)
{
    // The selection is not consumed: after the helper has handled it, the message still goes on to
    // GCtrl, whose result is returned.
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::HandleAnswerSelect(this, answers);
    }
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_YesNo_Edit::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    if (pkLayout)
        pkLayout->AddSpacer(17, 17);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // The rows below the strips: the message row (192 x 33) and the input block (192 x 106).
    constexpr int MESSAGE_TOP = 19;
    // This gives 52: a line at 52, the input box from 53 to 86, a second line at 87 and the
    // picture from 88.
    constexpr int INPUT_TOP = MESSAGE_TOP + 33;
    KvUI_EditCtrl* pkMessage = new KvUI_EditCtrl(0x2010801, 0x218030, GFC_Control_ClearEdit_Style);
    pkMessage->SetEditFlags(pkMessage->GetEditFlags() | kGEditReadOnly, pkMessage->GetEditFlags2());
    rvui_dialog::SetMessageFont(pkMessage);
    messageEdit = Place(this, pkMessage, "Message", 11, MESSAGE_TOP, 181, 33);
    KvUI_Held<GFormattedString> pkEmpty = GFormattedString::Create(u"");
    messageText = pkEmpty;

    Place(this, rvui_dialog::MakeFilledBox(0xFF000000u, 768), nullptr, 0, INPUT_TOP, WIDTH, 1);
    GImageCtrl* pkBox =
        Place(this, rvui_dialog::MakeFilledBox(0x80000000u, 784), "InputBox", 0, INPUT_TOP + 1, WIDTH, 34);
    KvUI_EditCtrl* pkInput = new KvUI_EditCtrl(0, 0x10030, GFC_Control_ClearEdit_Style);
    rvui_dialog::SetThemeFont(pkInput, GFC_Control_Edit_Font_Text, GFC_Control_Font_Normal);
    pkInput->SetMaxCharCount(DEFAULT_INPUT_LIMIT);
    // Forwards the field's text-change message to the window as MID_YESNOEDIT_USERINPUT.
    // HandleMessage takes no action of its own on it and passes it to GCtrl.
    GMessageLink kLink;
    kLink.message = GFC_Control_Edit_Message_OnTextChange;
    kLink.targetMessage = MID_YESNOEDIT_USERINPUT;
    kLink.toWindow = true;
    pkInput->AddMessageLink(kLink);
    // The field is a child of the box, so its position is relative to it: 9 pixels above and below
    // a 16-pixel field fill the 34.
    inputEdit = Place(pkBox, pkInput, "Input", 0, 9, WIDTH, 16);
    Place(this, rvui_dialog::MakeFilledBox(0xFF000000u, 768), nullptr, 0, INPUT_TOP + 35, WIDTH, 1);
    Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_PICTURE, 0), "Picture", WIDTH - 64, INPUT_TOP + 36, 64,
          64);

    rvui_dialog::BuildAnswerBar(this, TEXT_FIRST_ANSWER, TEXT_SECOND_ANSWER, answers);
    // Must follow the creation of the field and the answers, because it empties the one and
    // unselects the others.
    OnRestore(nullptr, nullptr);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_YesNo_Edit::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    rvui_dialog::UnselectAnswers(answers);
    if (inputEdit)
        inputEdit->SetText(u"");
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // A closed window's field takes no focus: it is given once the window is shown.
    if (inputEdit)
        inputEdit->SetFocus(0);
    return bRestored;
}

void RvUI_Window_YesNo_Edit::SetMessage(const char* pcText, int32_t iColorKind)
{
    // Cuts the text to the bound while converting it. The local string stays alive through the
    // call that reads its buffer.
    const GString kText = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS);
    SetMessageW(kText.GetBuffer(), iColorKind);
}

void RvUI_Window_YesNo_Edit::SetMessageW(const char16_t* pcText, int32_t iColorKind)
{
    // Null is treated as empty text. The result is wrapped at 28 columns, kept in messageText and
    // then shown, with the colour applied to the window last.
    KvUI_Held<GFormattedString> pkText =
        rvui_dialog::MakeWrappedPlainText(GString(pcText ? pcText : u""), MESSAGE_COLUMNS, 2);
    messageText = pkText;
    rvui_dialog::ShowInReadOnlyEdit(messageEdit, messageText);
    rvui_dialog::ApplyColorKind(this, iColorKind);
}

void RvUI_Window_YesNo_Edit::SetMessageText(const char* pcText)
{
    if (!inputEdit)
        return;
    const GString kText = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS);
    inputEdit->SetText(kText.GetBuffer());
}

bool RvUI_Window_YesNo_Edit::SetInputLimit(int32_t iCount, bool bSwitch)
{
    // Tested before anything is changed, so a limit of 768 or more leaves both the old limit and
    // the edit flags alone.
    if (!inputEdit || iCount >= static_cast<int32_t>(INPUT_UTF8_SIZE))
        return false;
    // A limit below the present length is refused too, but the flags are still written: with 10
    // characters in the field, a limit of 5 returns false, keeps the old limit and applies
    // bSwitch.
    bool bTaken = true;
    if (iCount < 1)
        inputEdit->SetMaxCharCount(0);
    else if (iCount < inputEdit->GetTextLength())
        bTaken = false;
    else
        inputEdit->SetMaxCharCount(iCount);
    // Keeps the top byte and replaces the lower 24 bits. True gives 0x10030, the value the field
    // was built with; false gives 0x30.
    inputEdit->SetEditFlags(inputEdit->GetEditFlags(),
                            (inputEdit->GetEditFlags2() & 0xFF000000u) | (bSwitch ? 0x10030u : 0x30u));
    return bTaken;
}

const char* RvUI_Window_YesNo_Edit::GetInputText()
{
    // Clearing the whole buffer supplies the terminator, since at most 767 of the 768 bytes are
    // filled.
    memset(inputTextUtf8, 0, sizeof(inputTextUtf8));
    if (!inputEdit)
        return inputTextUtf8;
    const std::string kUtf8 = inputEdit->GetText().ToUtf8();
    // Cut between characters so that the buffer never ends inside a sequence.
    size_t stLength = kUtf8.size() < INPUT_UTF8_SIZE - 1 ? kUtf8.size() : INPUT_UTF8_SIZE - 1;
    // Steps back while the first byte left out is a continuation byte. If a three-byte character
    // starts at offset 766, the length drops from 767 to 766 and that character is left out whole.
    // A text that fits skips the loop.
    while (stLength > 0 && stLength < kUtf8.size() && (static_cast<unsigned char>(kUtf8[stLength]) & 0xC0) == 0x80)
        --stLength;
    memcpy(inputTextUtf8, kUtf8.data(), stLength);
    return inputTextUtf8;
}

void RvUI_Window_YesNo_Edit::EnableFirstAnswer(bool bEnable)
{
    // The cover is the inverse of the argument: enabling the answer removes it.
    if (answers[0])
        answers[0]->SetCover(!bEnable);
}

bool RvUI_Window_YesNo_Edit::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_YesNo_Edit* pkDialog = KvUI_Cast<RvUI_Window_YesNo_Edit>(pkWindow);
    const KvUI_GameEvent* pkGame = dynamic_cast<const KvUI_GameEvent*>(pkEvent);
    // Returns false for another window class, another event class or another type, and changes
    // nothing then. The type is read last, when the successful cast has shown that pkEvent is not
    // null.
    if (!pkDialog || !pkGame || pkEvent->m_iType != 42)
        return false;
    // The event's text becomes the message and its first value the colour kind.
    pkDialog->SetMessageW(pkGame->m_kText.GetBuffer(), pkGame->m_aiValues[0]);
    return true;
}
