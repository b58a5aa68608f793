/*
 * Builds a form window and keeps a plain integer copy of what its six combo boxes have selected.
 * BuildContents makes the controls and gives each combo box its choice number; HandleMessage
 * stores the selected item under that number; GetForm turns the stored items into hours, minutes
 * and list positions and adds the comment text. SetForm and SetChoiceLists write into controls
 * that BuildContents has made, so they belong after it. Calling them earlier is tolerated, but the
 * texts are then dropped.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTEntry.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_PartyBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_PTEntry, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PTEntry);

using rvui_dialog::Place;

namespace {

// Leaves 40 of the window's 397 units for the bottom bar.
constexpr int PTENTRY_BAR_TOP = 357;
constexpr size_t PTENTRY_TEXT_UNITS = 1536;
constexpr uint32_t PTENTRY_ALIGN_LEFT = 7;
constexpr uint32_t PTENTRY_ALIGN_NONE = 15;
// Panel (x, y, width) of each choice, by choice number; all 28 high.
const int PTENTRY_CHOICE_AT[RvUI_Window_PTEntry::CHOICES][3] = {{56, 181, 262}, {56, 152, 262}, {56, 210, 38},
                                                                {119, 210, 38}, {193, 210, 38}, {256, 210, 38}};
// Indexed by choice number, like the position table above. Each name serves the combo box, and
// with "Panel" added, the panel behind it.
const char* const PTENTRY_CHOICE_NAMES[RvUI_Window_PTEntry::CHOICES] = {"Purpose",     "PlayStyle", "StartHour",
                                                                        "StartMinute", "EndHour",   "EndMinute"};

// A caption whose text is set once while building and then left alone. One text id may serve
// several labels, as 95103 does for both colons, so the control names tell them apart.
struct PtentryFixedLabel
{
    int32_t iTextId;
    const char* pcName;
    int iX, iY, iWidth, iHeight;
};
const PtentryFixedLabel PTENTRY_LABELS[] = {
    {95103, "StartColon", 94, 210, 25, 28},      {95104, "To", 157, 210, 36, 28},
    {95103, "EndColon", 231, 210, 25, 28},       {95106, "Until", 294, 210, 50, 28},
    {95107, "PlayStyleCaption", 0, 152, 56, 28}, {95108, "PurposeCaption", 0, 181, 56, 28},
    {95109, "TimeCaption", 0, 210, 56, 28},      {95110, "CommentCaption", 0, 271, 56, 18},
};

// The field's full size goes along with the pointer because the text is read from a fixed-size
// array. A missing label is skipped, which lets SetForm run before the contents exist.
void PtentrySetLabel(KvUI_LabelCtrl* pkLabel, const char* pcField, size_t stBytes)
{
    if (pkLabel)
        pkLabel->SetText(rvui_trade::FieldText(pcField, stBytes, PTENTRY_TEXT_UNITS).GetBuffer());
}

// Replaces the items with the texts in list order, so an item's number is its position in the
// list. GetForm hands that same position back as the purpose or play style index.
void PtentryFill(KvUI_ComboBoxCtrl* pkCombo, const std::list<PartyBoardText192>& kTexts)
{
    if (!pkCombo)
        return;
    pkCombo->RemoveAllItems();
    for (const PartyBoardText192& kText : kTexts)
        pkCombo->InsertItem(
            -1, rvui_trade::FieldText(kText.m_text, sizeof(kText.m_text), PTENTRY_TEXT_UNITS).GetBuffer(), -1, 0);
    // The first item is the one the form holds until the player chooses: it is shown as chosen.
    pkCombo->SelectItem(0, false);
}

} // namespace

// Dragged by its title row only (title-bar argument 1), so the choices and buttons get their presses.
RvUI_Window_PTEntry::RvUI_Window_PTEntry() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("PTEntry");
}

// The copy refers to the same control objects as its source; no new controls are made. Only the
// chosen numbers become independent values. The two arrays are copied element by element in the
// body.
RvUI_Window_PTEntry::RvUI_Window_PTEntry(const RvUI_Window_PTEntry& kOther)
    : KvUI_WindowCtrl(kOther), frameImage(kOther.frameImage), iconImage(kOther.iconImage), nameLabel(kOther.nameLabel),
      channelLabel(kOther.channelLabel), zoneLabel(kOther.zoneLabel), titleLabel(kOther.titleLabel),
      commentEdit(kOther.commentEdit)
{
    for (int i = 0; i < CHOICES; ++i) {
        choices[i] = kOther.choices[i];
        chosen[i] = kOther.chosen[i];
    }
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_PTEntry::~RvUI_Window_PTEntry()
{
    // Takes the window's handle out of the interface manager, so that it is not left registered
    // for a destroyed window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references in the reverse of their declaration order. The chosen numbers are not
// touched.
void RvUI_Window_PTEntry::ReleaseControls()
{
    for (int i = 1; i >= 0; --i)
        buttons[i].Reset();
    commentEdit.Reset();
    for (int i = CHOICES - 1; i >= 0; --i)
        choices[i].Reset();
    titleLabel.Reset();
    zoneLabel.Reset();
    channelLabel.Reset();
    nameLabel.Reset();
    iconImage.Reset();
    frameImage.Reset();
}

void RvUI_Window_PTEntry::BuildContents(int iArgument)
{
    // Lets go of the controls of an earlier build before the members are filled again.
    ReleaseControls();
    // The combo boxes and bar buttons below are all given this handle together with their own
    // number.
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the captions are copied first.
    const GString kPost = rvui_trade::Text(TEXT_POST);
    const GString kClose = rvui_trade::Text(TEXT_CLOSE);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    titleLabel = rvui_party::BuildFrame(this, TEXT_TITLE_INVITE, false);

    GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0);
    // The frame takes its picture's own size, or 32 x 32 when there is no bitmap to measure.
    const int iFrameWidth = pkFrame->GetBitmap() ? pkFrame->GetBitmap()->GetWidth() : 32;
    const int iFrameHeight = pkFrame->GetBitmap() ? pkFrame->GetBitmap()->GetHeight() : 32;
    frameImage = Place(this, pkFrame, "Frame", 48, 108, iFrameWidth, iFrameHeight);
    // A child of the frame, so 0, 0 is the frame's corner, which is 48, 108 in the window.
    iconImage = Place(pkFrame, rvui_dialog::MakePaletteImage(IMAGE_ICON, 0), "Icon", 0, 0, 32, 32);

    nameLabel = Place(this, rvui_trade::MakeLabel(u"", PTENTRY_ALIGN_LEFT), "Name", 87, 108, 200, 18);
    channelLabel = Place(this, rvui_trade::MakeLabel(u"", PTENTRY_ALIGN_LEFT), "Channel", 87, 126, 72, 18);
    zoneLabel = Place(this, rvui_trade::MakeLabel(u"", PTENTRY_ALIGN_LEFT), "Zone", 171, 126, 192, 18);

    for (int i = 0; i < CHOICES; ++i) {
        char acPanel[24];
        // The longest name, "StartMinutePanel", needs 17 bytes with its terminator and fits the
        // 24.
        std::snprintf(acPanel, sizeof(acPanel), "%sPanel", PTENTRY_CHOICE_NAMES[i]);
        const int* aiAt = PTENTRY_CHOICE_AT[i];
        GImageCtrl* pkPanel = rvui_party::AddPanel(this, acPanel, aiAt[0], aiAt[1], aiAt[2], 28);
        KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl(0, GFC_Control_StandardComboBox_Style);
        // The choice number i is what HandleMessage gets back as param[1] when an item is
        // selected.
        pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, i));
        choices[i] = Place(pkPanel, pkCombo, PTENTRY_CHOICE_NAMES[i], 0, 0, aiAt[2], 28);
        // Purpose and play style stay empty here. SetChoiceLists fills them and sets their chosen
        // numbers.
        if (i < CHOICE_START_HOUR)
            continue;
        const bool bHours = i == CHOICE_START_HOUR || i == CHOICE_END_HOUR;
        // Hours get 24 items, "00" to "23"; minutes get six in steps of ten, "00" to "50". GetForm
        // relies on this: minute item 3 shows "30" and is read back as 3 * 10.
        for (int n = 0; n < (bHours ? 24 : 6); ++n) {
            char acText[16];
            std::snprintf(acText, sizeof(acText), "%02d", bHours ? n : 10 * n);
            pkCombo->InsertItem(-1, GString::FromUtf8(acText).GetBuffer(), -1, 0);
        }
        pkCombo->SetSelection(0);
        chosen[i] = 0;
    }
    for (const PtentryFixedLabel& kLabel : PTENTRY_LABELS)
        Place(this, rvui_trade::MakeLabel(rvui_trade::Text(kLabel.iTextId).GetBuffer(), PTENTRY_ALIGN_NONE),
              kLabel.pcName, kLabel.iX, kLabel.iY, kLabel.iWidth, kLabel.iHeight);

    GImageCtrl* pkCommentPanel = rvui_party::AddPanel(this, "CommentPanel", 11, 289, 312, 64);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(kGEditMultiLine, 0x210000, GFC_Control_ClearEdit_Style);
    // These limits count characters and lines. The limit in bytes is applied separately in
    // GetForm.
    pkEdit->SetMaxCharCount(COMMENT_CHARACTERS);
    pkEdit->SetMaxStringWidth(COMMENT_CHARACTERS);
    pkEdit->SetMaxLineCount(COMMENT_LINES);
    commentEdit = Place(pkCommentPanel, pkEdit, "Comment", 0, 0, 312, 64);

    GHBoxLayout* pkRow = nullptr;
    // The call also sets pkRow, the layout that the spacers and buttons below are added to.
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    pkBar->SetPlacement(kGPlaceKeepZOrder, 0, PTENTRY_BAR_TOP, WIDTH, rvui_trade::BAR_HEIGHT);
    rvui_dialog::Spacer(pkRow, 3);
    buttons[0] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, kPost, 0, 0, "Post");
    // The stretch takes up the free width, which puts Post at the left end and Close at the right.
    rvui_dialog::Stretch(pkRow);
    buttons[1] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, kClose, 0, 1, "Close");
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);

    // The base's step comes last, when all the controls are already attached to the window.
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_PTEntry::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // A comment typed earlier does not survive a restore. The combo boxes and their chosen numbers
    // are not changed here.
    if (commentEdit)
        commentEdit->SetText(u"");
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_PTEntry::SetForm(const PartyBoardForm& kForm)
{
    // Any other mode leaves the title as it stands.
    if (titleLabel && (kForm.m_mode == PARTY_BOARD_INVITE || kForm.m_mode == PARTY_BOARD_ASPIRE))
        titleLabel->SetText(
            rvui_trade::Text(kForm.m_mode == PARTY_BOARD_INVITE ? TEXT_TITLE_INVITE : TEXT_TITLE_ASPIRE).GetBuffer());
    PtentrySetLabel(nameLabel, kForm.m_name, sizeof(kForm.m_name));
    PtentrySetLabel(channelLabel, kForm.m_channelName, sizeof(kForm.m_channelName));
    PtentrySetLabel(zoneLabel, kForm.m_zoneName, sizeof(kForm.m_zoneName));
}

// The lists come in by value, so clearing them at the end affects only this method's copies.
void RvUI_Window_PTEntry::SetChoiceLists(std::list<PartyBoardText192> kPurposes,
                                         std::list<PartyBoardText192> kPlayStyles)
{
    // All six choices go back to item 0, the times too, so the playing time reads 00:00 to 00:00
    // after new lists arrive.
    for (int i = 0; i < CHOICES; ++i) {
        chosen[i] = 0;
        if (choices[i])
            choices[i]->SelectItem(0, false);
    }
    PtentryFill(choices[CHOICE_PURPOSE], kPurposes);
    PtentryFill(choices[CHOICE_PLAY_STYLE], kPlayStyles);
    kPurposes.clear();
    kPlayStyles.clear();
}

// Reads the stored numbers, not the combo boxes. Purpose and play style go out as list positions;
// with start items 21 and 3 the start time is 21 hours and 30 minutes.
void RvUI_Window_PTEntry::GetForm(PartyBoardFormInput& kInput) const
{
    kInput.m_purposeIndex = chosen[CHOICE_PURPOSE];
    kInput.m_playStyleIndex = chosen[CHOICE_PLAY_STYLE];
    kInput.m_startHour = chosen[CHOICE_START_HOUR];
    kInput.m_startMinute = chosen[CHOICE_START_MINUTE] * 10;
    kInput.m_endHour = chosen[CHOICE_END_HOUR];
    kInput.m_endMinute = chosen[CHOICE_END_MINUTE] * 10;
    std::string kText = commentEdit ? commentEdit->GetText().ToUtf8() : std::string();
    // The cut is by bytes because one character may take several in UTF-8: 200 kana take 600
    // bytes. One byte of the field is kept back for the terminator.
    RvCoomon::CutUtf8ToBytes(kText, sizeof(kInput.m_comment) - 1);
    PartyBoardCopyText(kInput.m_comment, sizeof(kInput.m_comment), kText.c_str());
}

void RvUI_Window_PTEntry::SetButtonStates(int32_t iMask)
{
    // Both buttons are enabled first, so the result depends on the mask alone and not on an
    // earlier call.
    for (KvUI_ButtonCtrl* pkButton : buttons)
        rvui_trade::SetDisabled(pkButton, false);
    // Either of the two low bits disables Post: masks 1, 2 and 3 do, 4 does not. Close stays
    // enabled whatever the mask.
    if (iMask & 0x03)
        rvui_trade::SetDisabled(buttons[0], true);
}

// The choice that reports a selection is kept under its number; every message then goes to the kit's control
// handler, not to the window base's.
bool RvUI_Window_PTEntry::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        const intptr_t iChoice = kMessage.param[1];
        // A number outside the six choices is not stored, which keeps the write inside the array.
        // The message is still passed on below.
        if (iChoice >= 0 && iChoice < CHOICES)
            chosen[iChoice] = static_cast<int32_t>(kMessage.param[0]);
    }
    return GCtrl::HandleMessage(kMessage);
}
