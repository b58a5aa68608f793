/*
 * Shows a confirmation in one of two forms that share the same area: a destination with its
 * details and a question, or a plain message with a note. BuildContents creates both panels and
 * the answer bar, and SetMessage later fills one form and hides the other. Answer selections pass
 * through HandleMessage to the shared dialog helper. OnRestore centres the window and clears the
 * earlier choice, both at the end of the build and when the window is restored.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Warp.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_YesNo_Warp, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_YesNo_Warp);

using rvui_dialog::Place;

namespace {

// The panels span 19 to 156, so the picture placed at 92 with a height of 64 ends level with them.
constexpr int WARP_PANEL_TOP = 19;
constexpr int WARP_PANEL_HEIGHT = 137;

KvUI_LabelCtrl* MakeWarpDialogLabel(const char16_t* pcText, uint32_t uiFlags)
{
    // A null text becomes an empty label, so a caller can pass a looked-up message without testing
    // it.
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

void ShowWarpPanel(GCtrl* pkPanel, bool bShow)
{
    // Calls Show only on a real change and tolerates a panel that has not been built.
    if (pkPanel && pkPanel->IsVisible() != bShow)
        pkPanel->Show(bShow);
}

} // namespace

RvUI_Window_YesNo_Warp::RvUI_Window_YesNo_Warp()
    : KvUI_WindowCtrl({.movable = 0, .openSoundKind = KVUI_OPEN_SOUND_ACCEPTANCE})
{
    SetName("YesNoWarp");
    SetBackgroundType(5, true);
}

RvUI_Window_YesNo_Warp::RvUI_Window_YesNo_Warp(const RvUI_Window_YesNo_Warp& kOther)
    : KvUI_WindowCtrl(kOther), destinationPanel(kOther.destinationPanel), messagePanel(kOther.messagePanel),
      destinationLabel(kOther.destinationLabel), detailLabel(kOther.detailLabel), messageLabel(kOther.messageLabel)
{
    // The answer array is copied element by element, as it cannot be set from another array in the
    // initializer list.
    for (int i = 0; i < 2; ++i)
        answers[i] = kOther.answers[i];
}

RvUI_Window_YesNo_Warp::~RvUI_Window_YesNo_Warp()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_YesNo_Warp::HandleMessage(const GMessage& kMessage)
{
    // The selection is handled here and still passed on to GCtrl, which supplies the return value.
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::HandleAnswerSelect(this, answers);
    }
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_YesNo_Warp::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, 1, GetWidth(), 17);
    if (pkLayout)
        pkLayout->AddSpacer(17, 17);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // Both panels get the same rectangle, so showing one means hiding the other. Their labels are
    // children and use positions relative to the panel: the caption at 5 lies at 24 in the dialog.
    GImageCtrl* pkDestination = Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Destination", 0,
                                      WARP_PANEL_TOP, WIDTH, WARP_PANEL_HEIGHT);
    destinationPanel = pkDestination;
    Place(pkDestination, MakeWarpDialogLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_DESTINATION_CAPTION), 15),
          "Caption", 10, 5, 180, 14);
    KvUI_LabelCtrl* pkName = MakeWarpDialogLabel(u"", 15);
    pkName->SetTextColor(NAME_COLOR);
    // The name and detail labels start empty and are kept as members for SetMessage; the caption
    // and question are fixed texts and need no reference.
    destinationLabel = Place(pkDestination, pkName, "Name", 10, 23, 180, 14);
    detailLabel = Place(pkDestination, MakeWarpDialogLabel(u"", 15), "Detail", 10, 41, 180, 14);
    Place(pkDestination, MakeWarpDialogLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_QUESTION), 15), "Question", 10, 66,
          180, 14);

    GImageCtrl* pkMessage = Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "MessagePanel", 0,
                                  WARP_PANEL_TOP, WIDTH, WARP_PANEL_HEIGHT);
    messagePanel = pkMessage;
    KvUI_LabelCtrl* pkText = MakeWarpDialogLabel(u"", 15);
    pkText->SetTextColor(NAME_COLOR);
    messageLabel = Place(pkMessage, pkText, "Message", 10, 20, 180, 15);
    Place(pkMessage, MakeWarpDialogLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_NOTE), 21), "Note", 10, 35, 180,
          WARP_PANEL_HEIGHT);

    Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_PICTURE, 0), "Picture", 128, 92, 64, 64);
    rvui_dialog::BuildAnswerBar(this, TEXT_FIRST_ANSWER, TEXT_SECOND_ANSWER, answers);

    // Has to come after BuildAnswerBar, which fills the answers that OnRestore unselects.
    OnRestore(nullptr, nullptr);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_YesNo_Warp::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    rvui_dialog::UnselectAnswers(answers);
    // The open parameter is not read here, only handed to the base class; the content comes
    // through SetMessage.
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_YesNo_Warp::SetMessage(const char* pcText, int32_t a, int32_t b)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS);
    // A -1 in either number selects the plain message form: 5 and -1 show the message panel, while
    // 0 and 0 still count as a destination.
    const bool bDestination = a != -1 && b != -1;
    ShowWarpPanel(destinationPanel, bDestination);
    ShowWarpPanel(messagePanel, !bDestination);
    if (bDestination) {
        // In this form the text is the destination name, and the two numbers go only into the
        // detail line.
        if (destinationLabel)
            destinationLabel->SetText(kText.GetBuffer());
        if (detailLabel) {
            // The format comes from the message file: only its integer conversions take the two numbers.
            const std::string kDetail = RvCoomon::FormatDataText(
                KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_DETAIL_FORMAT), {a, b}, 3 * (TEXT_UNITS - 1));
            // A UTF-16 unit takes at most three UTF-8 bytes, hence the threefold byte bound above;
            // the conversion here then applies the bound in units. The temporary string lives only
            // to the end of this statement, so its buffer must not be used after it.
            detailLabel->SetText(KvUI_Utf8ToBoundedText(kDetail.c_str(), TEXT_UNITS).GetBuffer());
        }
    } else if (messageLabel) {
        // Without a destination the numbers are ignored and only this label changes; the note
        // below it keeps its fixed text.
        messageLabel->SetText(kText.GetBuffer());
    }
}
