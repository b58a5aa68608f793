/*
 * Builds the window in which the own friend profile is edited and moves that profile between a
 * record and the controls. SetProfile writes the record and whichever controls exist; GetProfile
 * reads the controls back into the record and returns a copy. BuildContents drops the old control
 * references, makes new controls and ends with SetProfile on the record, so a rebuild shows the
 * values last set or read. OnRestore lays the cover over the friend window and Close lifts it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend_Status.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend.h"

#include <gfc/GLayout.h>
#include <gfc/GString.h>

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Friend_Status, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Friend_Status);

using rvui_dialog::Place;

namespace friend_status_window {

// The comment as the toolkit takes it: up to 1536 characters.
constexpr size_t COMMENT_UNITS = 1536;
// The control rows lie between these labels: the options at 84 between 58 and 124, the statuses at
// 150 between 124 and 212, and the comment box at 235 under the last one.
constexpr int LABEL_Y[4] = {30, 58, 124, 212};
constexpr int OPTION_Y = 84;
constexpr int STATUS_Y = 150;
constexpr int COMMENT_Y = 235;

GLabelCtrl* MakeProfileLabel(int32_t iTextId)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(iTextId), 7);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

// One radio group: the buttons share the first one's toggle value, the checked button's value is its index.
void MakeChoices(GCtrl* pkWindow, GRef<KvUI_RadioButtonCtrl>* akButtons, int iCount, const int32_t* aiTexts,
                 const char* pcName, int iY, int iStep)
{
    for (int i = 0; i < iCount; ++i) {
        KvUI_RadioButtonCtrl* pkButton = new KvUI_RadioButtonCtrl();
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]));
        pkButton->SetToggleState(i);
        // The first button is stored at the end of the first pass, so from index 1 on its value is
        // there to be shared.
        if (i > 0 && akButtons[0])
            pkButton->SetInt32Access(akButtons[0]->GetToggleAccess());
        // Each button is 8 narrower than the step: three statuses with step 110 start at 24, 134
        // and 244 and are 102 wide, so the last ends at 346 of 370.
        akButtons[i] =
            Place(pkWindow, pkButton, (pcName + std::to_string(i)).c_str(), 24 + iStep * i, iY, iStep - 8, 16);
    }
}

} // namespace friend_status_window

RvUI_Window_Friend_Status::RvUI_Window_Friend_Status() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("FriendStatus");
}

// Of this class's members only the profile is copied; the control references start empty, so
// SetProfile and GetProfile work on the record alone until BuildContents has run for the copy.
RvUI_Window_Friend_Status::RvUI_Window_Friend_Status(const RvUI_Window_Friend_Status& kOther)
    : KvUI_WindowCtrl(kOther), profile(kOther.profile)
{
}

RvUI_Window_Friend_Status::~RvUI_Window_Friend_Status()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// The profile record is left alone, which lets BuildContents fill the new controls from it.
void RvUI_Window_Friend_Status::ReleaseControls()
{
    for (GRef<KvUI_ListBase>& kAnswer : answers)
        kAnswer.Reset();
    commentEdit.Reset();
    for (GRef<KvUI_RadioButtonCtrl>& kButton : statuses)
        kButton.Reset();
    for (GRef<KvUI_RadioButtonCtrl>& kButton : options)
        kButton.Reset();
}

void RvUI_Window_Friend_Status::BuildContents(int iArgument)
{
    namespace w = friend_status_window;
    ReleaseControls();
    // With the two keep flags only the size is applied; the zeros are not a position.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    // The header band spans the window's width, drawn stretched as every title band of the picture.
    rvui_expert::NoHits(
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, GFC_CF_IMAGE_SCALE), "Header", 0, 1, WIDTH, 17));
    if (GBoxLayout* pkMain = GetMainLayout()) {
        // The spacer of 19 puts the divider just below the header band, which ends at 1 + 17 = 18.
        rvui_dialog::Spacer(pkMain, 19);
        AddDividerRow(pkMain);
        rvui_dialog::Stretch(pkMain);
    }
    static const char* const LABEL_NAMES[4] = {"Caption", "OptionText", "StatusText", "CommentText"};
    for (int i = 0; i < 4; ++i)
        rvui_expert::NoHits(
            Place(this, w::MakeProfileLabel(TEXT_LABELS[i]), LABEL_NAMES[i], 12, w::LABEL_Y[i], WIDTH - 24, 16));
    w::MakeChoices(this, options, OPTIONS, TEXT_OPTIONS, "Option", w::OPTION_Y, 160);
    w::MakeChoices(this, statuses, STATUSES, TEXT_STATUSES, "Status", w::STATUS_Y, 110);

    GImageCtrl* pkBox =
        Place(this, rvui_dialog::MakeFilledBox(0x80000000u, 784), "CommentBox", 0, w::COMMENT_Y, WIDTH, 20);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0, 0x10030, GFC_Control_ClearEdit_Style);
    rvui_dialog::SetThemeFont(pkEdit, GFC_Control_Edit_Font_Text, GFC_Control_Font_Normal);
    // Even at four bytes each, 48 characters take 192 bytes and fit the record's 256 with their
    // terminator.
    pkEdit->SetMaxCharCount(COMMENT_CHARACTERS);
    pkEdit->SetMaxStringWidth(COMMENT_CHARACTERS);
    pkEdit->SetGCD(GCD(KvUI_GFCManager::GetControlHandle(this), KvUI_EditCtrl::GCD_KIND, 0, 0));
    commentEdit = Place(pkBox, pkEdit, "Comment", 4, 2, WIDTH - 8, 16);

    rvui_dialog::BuildAnswerBar(this, TEXT_APPLY, TEXT_CANCEL, answers);
    KvUI_WindowCtrl::BuildContents(iArgument);
    // Comes last because it needs the controls; it passes the record's own comment buffer, which
    // SetProfile recognizes.
    SetProfile(profile.optionChoice, profile.statusChoice, profile.comment);
}

void RvUI_Window_Friend_Status::SetProfile(int32_t iOptionChoice, int32_t iStatusChoice, const char* pcComment)
{
    profile.optionChoice = iOptionChoice;
    profile.statusChoice = iStatusChoice;
    // This compares addresses, not texts: BuildContents hands in this very buffer, which must not
    // be copied onto itself.
    if (pcComment != profile.comment)
        RvFriendRow::CopyText(profile.comment, sizeof(profile.comment), pcComment);
    // One call on the first button sets the whole group, since the buttons share its value: a
    // status choice of 2 checks the third button.
    if (options[0])
        options[0]->SetCheck(iOptionChoice);
    if (statuses[0])
        statuses[0]->SetCheck(iStatusChoice);
    if (commentEdit)
        commentEdit->SetText(
            KvUI_Utf8ToBoundedText(pcComment ? pcComment : "", friend_status_window::COMMENT_UNITS).GetBuffer());
}

// Not const, because it refreshes the record from the controls first. Before the controls are
// built it returns the record as it was last set.
RvFriendProfile RvUI_Window_Friend_Status::GetProfile()
{
    if (options[0])
        profile.optionChoice = options[0]->GetCheck();
    if (statuses[0])
        profile.statusChoice = statuses[0]->GetCheck();
    if (commentEdit) {
        // Read whole into the 768-byte form, then kept in the record's 256 bytes, cut between characters.
        const std::string kText = commentEdit->GetText().ToUtf8();
        char acRead[COMMENT_UTF8_SIZE];
        RvFriendRow::CopyText(acRead, sizeof(acRead), kText.c_str());
        RvFriendRow::CopyText(profile.comment, sizeof(profile.comment), acRead);
    }
    return profile;
}

bool RvUI_Window_Friend_Status::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // HandleMessage leaves a clicked answer selected, so it is cleared before the window shows
    // again; otherwise the task could read the old answer as a new one.
    rvui_dialog::UnselectAnswers(answers);
    rvui_dialog::CenterOnScreen(this);
    if (RvUI_Window_Friend* pkFriend = RvUI_Window_Friend::GetCurrent())
        pkFriend->SetCovered(true);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Friend_Status::Close(const WindowStateParam* pkParam)
{
    if (RvUI_Window_Friend* pkFriend = RvUI_Window_Friend::GetCurrent())
        pkFriend->SetCovered(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

bool RvUI_Window_Friend_Status::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // Both click states are read before UnselectAnswers clears them; afterwards the clicked
        // answer could no longer be told from the other.
        bool abClicked[2] = {};
        for (int i = 0; i < 2; ++i)
            abClicked[i] = answers[i] && answers[i]->IsClickSelected();
        rvui_dialog::UnselectAnswers(answers);
        // A true entry implies that the reference was set when it was read, so no second null test
        // is needed.
        for (int i = 0; i < 2; ++i)
            if (abClicked[i])
                answers[i]->SetSelect(true);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
