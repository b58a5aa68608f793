/*
 * Builds a fixed-size question window around a read-only edit and keeps the formatted message it
 * shows. BuildContents makes the parts and then opens the window through OpenCentered, which
 * places it, clears the answers and sets the modal state. Text comes in through SetMessage,
 * SetMessageW or an event record given to ApplyEvent, and all three ways end in SetMessageW, which
 * writes into the edit that BuildContents made.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_WideVer.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_YesNo_WideVer, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_YesNo_WideVer);

using rvui_dialog::Place;

namespace {

// The lambda runs during static initialisation, so the handler is registered before a dialog is
// built. It is entered for WINDOW_ID only, not for SHELL_WINDOW_ID.
const bool g_bWideOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_YesNo_WideVer::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_YesNo_WideVer::WINDOW_ID, kOperations);
}();

} // namespace

RvUI_Window_YesNo_WideVer::RvUI_Window_YesNo_WideVer(int32_t iVariant)
    : KvUI_WindowCtrl({.movable = 0, .openSoundKind = KVUI_OPEN_SOUND_ACCEPTANCE}), variant(iVariant)
{
    (void)g_bWideOperations;
    SetName("YesNoWide");
    SetBackgroundType(5, true);
}

RvUI_Window_YesNo_WideVer::RvUI_Window_YesNo_WideVer(const RvUI_Window_YesNo_WideVer& kOther)
    : KvUI_WindowCtrl(kOther), variant(kOther.variant), messageEdit(kOther.messageEdit), messageText(kOther.messageText)
{
    for (int i = 0; i < 2; ++i)
        answers[i] = kOther.answers[i];
}

RvUI_Window_YesNo_WideVer::~RvUI_Window_YesNo_WideVer()
{
    // Done while the base part still exists, so GetHandle can still be asked.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_YesNo_WideVer::HandleMessage(const GMessage& kMessage)
{
    // The selection is not consumed: the message still goes on to GCtrl, whose result the caller
    // gets.
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::HandleAnswerSelect(this, answers);
    }
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_YesNo_WideVer::BuildContents(int iArgument)
{
    // The keep flags make the two zeros meaningless; only the size counts. It is set first because
    // the edit's width comes from it: 256 - 11 = 245.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    if (pkLayout)
        pkLayout->AddSpacer(0, 92);

    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0x2010801, 0x218030, GFC_Control_ClearEdit_Style);
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
    pkEdit->SetCtrlFlags((pkEdit->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                         pkEdit->GetFlagWord2());
    rvui_dialog::SetMessageFont(pkEdit);
    // The first line keeps off the frame line along the view's top.
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{0, 4, 0, 0});
    // The message starts 11 pixels in and keeps inside the dialog.
    messageEdit = Place(this, pkEdit, "Message", 11, 0, GetWidth() - 11, 94);
    // GetMessageText has an empty text to return until the first message is set.
    KvUI_Held<GFormattedString> pkEmpty = GFormattedString::Create(u"");
    messageText = pkEmpty;

    Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_PICTURE, 0), "Picture", 191, 28, 64, 64);
    rvui_dialog::BuildAnswerBar(this, TEXT_FIRST_ANSWER, TEXT_SECOND_ANSWER, answers);
    OpenCentered(0, nullptr, nullptr);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_YesNo_WideVer::OpenCentered(int32_t iModal, const void* pvOpenParam,
                                             const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    rvui_dialog::UnselectAnswers(answers);
    // Any value other than 1, such as the 0 from BuildContents, opens the dialog non-modal.
    SetModal(iModal == 1);
    if (variant == 1) {
        SetPlacement(kGPlaceKeepPosition | kGPlaceKeepSize | (6u << kGPlaceLevelShift), 0, 0, 0, 0);
        modalExempt = 1;
    }
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_YesNo_WideVer::SetMessage(const char* pcText, int32_t iColorKind)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS);
    SetMessageW(kText.GetBuffer(), iColorKind);
}

void RvUI_Window_YesNo_WideVer::SetMessageW(const char16_t* pcText, int32_t iColorKind)
{
    // A null text is shown as an empty message.
    KvUI_Held<GFormattedString> pkMarked = CreateGTMLText(pcText ? pcText : u"");
    KvUI_Held<GFormattedString> pkWrapped = rvui_dialog::WrapFormattedText(pkMarked, MESSAGE_COLUMNS, 5);
    // The member takes the wrapped text before the edit is given it, so both hold the same
    // message.
    messageText = pkWrapped;
    rvui_dialog::ShowInReadOnlyEdit(messageEdit, messageText);
    rvui_dialog::ApplyColorKind(this, iColorKind);
}

bool RvUI_Window_YesNo_WideVer::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_YesNo_WideVer* pkDialog = KvUI_Cast<RvUI_Window_YesNo_WideVer>(pkWindow);
    const KvUI_GameEvent* pkGame = dynamic_cast<const KvUI_GameEvent*>(pkEvent);
    // A null event gives a null pkGame, so the test stops before pkEvent is read. False means that
    // the record was not applied.
    if (!pkDialog || !pkGame || pkEvent->m_iType != 43)
        return false;
    pkDialog->SetMessageW(pkGame->m_kText.GetBuffer(), pkGame->m_aiValues[0]);
    return true;
}
