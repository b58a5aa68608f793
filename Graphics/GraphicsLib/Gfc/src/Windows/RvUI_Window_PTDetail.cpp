/*
 * Shows one recruitment notice: who posted it and where, its purpose, play style and time span, a
 * read-only comment and three buttons. BuildContents creates the controls with the invitation
 * wording and keeps them in a single structure; SetDetail then replaces the wording and fills the
 * fields from a record. SetButtonStates is independent of the record and only switches the
 * buttons, so it too belongs after the build.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RecieveRecords.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_PTDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PTDetail);

using rvui_dialog::Place;

namespace {

constexpr int32_t PTD_IMAGE_MINIMIZED = 61050;
constexpr int32_t PTD_IMAGE_HEADER = 62024;
constexpr int32_t PTD_IMAGE_FRAME = 62030;
constexpr int32_t PTD_IMAGE_ICON = 61066;
// Captions in button order. PTD_BUTTON_NAMES and the indices in SetButtonStates follow the same
// order, so the three have to be changed together.
constexpr int32_t PTD_TEXT_BUTTONS[RvUI_Window_PTDetail::BUTTONS] = {96000, 96001, 94004};
constexpr int32_t PTD_TEXT_PLAY_STYLE_LINE = 96105;
constexpr int32_t PTD_TEXT_PURPOSE_LINE = 96106;
constexpr int32_t PTD_TEXT_TIME_LINE = 96107;
constexpr int32_t PTD_TEXT_COMMENT_CAPTION = 96108;
constexpr uint32_t PTD_EDIT_FLAGS = 0x2010801;
constexpr uint32_t PTD_EDIT_FLAGS2 = 0x218000;
constexpr uint32_t PTD_COMMENT_PANEL = 0xF000253Cu;
constexpr uint32_t PTD_LABEL_LEFT = 7;
constexpr size_t PTD_TEXT_UNITS = 1536;
// One pixel below the comment panel, which ends at 296 + 60 = 356.
constexpr int PTD_BAR_Y = 357;

const char* const PTD_BUTTON_NAMES[RvUI_Window_PTDetail::BUTTONS] = {"Message", "Withdraw", "Close"};

KvUI_LabelCtrl* PtdLabel(GCtrl* pkParent, const GString& kText, const char* pcName, int iX, int iY, int iWidth,
                         int iHeight)
{
    return Place(pkParent, rvui_trade::MakeLabel(kText.GetBuffer(), PTD_LABEL_LEFT), pcName, iX, iY, iWidth, iHeight);
}

// A label that has not been built is skipped, so SetDetail needs no check of its own for each line
// of text.
void PtdSet(KvUI_LabelCtrl* pkLabel, const GString& kText)
{
    if (pkLabel)
        pkLabel->SetText(kText.GetBuffer());
}

// Stops at the end of the array when the field has no terminating zero, so a completely filled
// field is read in full and not beyond.
std::string PtdField(const char* pcField, size_t stBytes)
{
    return std::string(pcField, strnlen(pcField, stBytes));
}

} // namespace

RvUI_Window_PTDetail::RvUI_Window_PTDetail() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("PTDetail");
}

// The copy refers to the same controls and the same comment text as kOther; nothing is built here.
RvUI_Window_PTDetail::RvUI_Window_PTDetail(const RvUI_Window_PTDetail& kOther)
    : KvUI_WindowCtrl(kOther), controls(kOther.controls), commentText(kOther.commentText)
{
}

// Runs before the base destructor, while the window can still report the handle that is to be
// removed.
RvUI_Window_PTDetail::~RvUI_Window_PTDetail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Assigning a fresh structure drops the references together, so a control added to Controls later
// is released without a change here.
void RvUI_Window_PTDetail::ReleaseControls()
{
    controls = Controls();
    commentText.Reset();
}

// Names GCtrl directly, so the message does not pass through any handling in KvUI_WindowCtrl.
bool RvUI_Window_PTDetail::HandleMessage(const GMessage& kMessage)
{
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_PTDetail::BuildContents(int iArgument)
{
    // References from an earlier build are dropped first; the setters then see only the controls
    // made below.
    ReleaseControls();
    Controls& c = controls;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(PTD_IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    BuildTitleRow(GetMainLayout(), iHandle, true, false, false);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(PTD_IMAGE_HEADER, 0), "Header", 0, 19, WIDTH, 83);
    AddTitleIcon(8, 8, iHandle, true);
    // Moves the title icon from the window into the header picture. The parent test makes sure
    // that RemoveChild is called only for an icon that really is a direct child of this window.
    if (KvUI_IconCtrl* pkTitleIcon = GetTitleIcon(); pkTitleIcon && pkTitleIcon->GetParentCtrl() == this) {
        RemoveChild(pkTitleIcon);
        pkHeader->AddChild(pkTitleIcon);
    }
    KvUI_LabelCtrl* pkTitle = rvui_trade::MakeLabel(rvui_trade::Text(TEXT_TITLE_INVITE).GetBuffer(), PTD_LABEL_LEFT);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    c.title = Place(pkHeader, pkTitle, "Title", 48, 18, WIDTH - 60, 20);

    GImageCtrl* pkFrame = rvui_dialog::PlacePicture(this, PTD_IMAGE_FRAME, "IconFrame", 48, 108);
    c.icon = rvui_dialog::PlacePicture(pkFrame, PTD_IMAGE_ICON, "Icon", 0, 0);
    // The name, channel and zone stay empty until SetDetail; the three lines further down show
    // fixed texts until then.
    c.name = PtdLabel(this, GString(u""), "Name", 87, 108, 200, 18);
    c.channel = PtdLabel(this, GString(u""), "Channel", 87, 126, 72, 18);
    c.zone = PtdLabel(this, GString(u""), "Zone", 171, 126, 192, 18);

    c.badge = rvui_dialog::PlacePicture(this, IMAGE_BADGE, "Badge", 13, 147);
    c.subtitle = PtdLabel(this, rvui_trade::Text(TEXT_SUBTITLE_INVITE), "Subtitle", 27, 146, 50, 16);
    c.playStyle = PtdLabel(this, rvui_trade::Text(PTD_TEXT_PLAY_STYLE_LINE), "PlayStyle", 17, 163, 250, 18);
    c.purpose = PtdLabel(this, rvui_trade::Text(PTD_TEXT_PURPOSE_LINE), "Purpose", 17, 181, 250, 18);
    c.time = PtdLabel(this, rvui_trade::Text(PTD_TEXT_TIME_LINE), "Time", 17, 199, 250, 18);

    // Not kept in the structure, because this caption does not change with the record.
    PtdLabel(this, rvui_trade::Text(PTD_TEXT_COMMENT_CAPTION), "CommentCaption", 17, 271, 250, 18);
    GImageCtrl* pkPanel =
        Place(this, rvui_dialog::MakeFilledBox(PTD_COMMENT_PANEL, 0), "CommentPanel", 11, 296, 316, 60);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(PTD_EDIT_FLAGS, PTD_EDIT_FLAGS2, GFC_Control_ClearEdit_Style);
    rvui_dialog::SetMessageFont(pkEdit);
    c.comment = Place(pkPanel, pkEdit, "Comment", 0, 0, 316, 60);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_trade::IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0,
                              PTD_BAR_Y, WIDTH, rvui_trade::BAR_HEIGHT);
    GHBoxLayout* pkRow = new GHBoxLayout(0, 49);
    rvui_dialog::Spacer(pkRow, 3);
    // The loop index is the button's index as well as its place in the row. The first two stand
    // together at the left, and the stretch ahead of the last one moves it to the right end.
    for (int i = 0; i < BUTTONS; ++i) {
        if (i == 1)
            rvui_dialog::Spacer(pkRow, 1);
        else if (i == 2)
            rvui_dialog::Stretch(pkRow);
        // The manager's text buffer is reused by the next lookup: each caption is copied first.
        const GString kCaption = rvui_trade::Text(PTD_TEXT_BUTTONS[i]);
        c.buttons[i] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, kCaption, 0, i, PTD_BUTTON_NAMES[i]);
    }
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Puts a record into the controls. The texts go through bounded reads of their fixed-size fields,
// and PTD_TEXT_UNITS limits each result.
void RvUI_Window_PTDetail::SetDetail(PTDetailRecord kRecord)
{
    Controls& c = controls;
    const PTDetailPoster& kPoster = kRecord.m_poster;
    const PTDetailLines& kLines = kRecord.m_lines;
    // The invite and aspire modes differ only in title and subtitle and share the badge. The none
    // mode blanks the three of them. With any other mode value they stay as the previous call or
    // the build left them.
    if (kLines.m_mode == MODE_INVITE || kLines.m_mode == MODE_ASPIRE) {
        const bool bInvite = kLines.m_mode == MODE_INVITE;
        PtdSet(c.title, rvui_trade::Text(bInvite ? TEXT_TITLE_INVITE : TEXT_TITLE_ASPIRE));
        rvui_dialog::SetPaletteImageOrNone(c.badge, IMAGE_BADGE);
        PtdSet(c.subtitle, rvui_trade::Text(bInvite ? TEXT_SUBTITLE_INVITE : TEXT_SUBTITLE_ASPIRE));
    } else if (kLines.m_mode == MODE_NONE) {
        PtdSet(c.title, GString(u""));
        rvui_dialog::SetPaletteImageOrNone(c.badge, 0);
        PtdSet(c.subtitle, GString(u""));
    }

    const size_t n = PTD_TEXT_UNITS;
    PtdSet(c.name, rvui_trade::FieldText(kPoster.m_name, sizeof(kPoster.m_name), n));
    PtdSet(c.channel, rvui_trade::FieldText(kPoster.m_channelName, sizeof(kPoster.m_channelName), n));
    PtdSet(c.zone, rvui_trade::FieldText(kPoster.m_zoneName, sizeof(kPoster.m_zoneName), n));

    // Bounded copies are made first because the fields are passed on as format arguments, which
    // carry no array size. The time line takes two of them, start and end.
    const std::string kPurpose = PtdField(kLines.m_purpose, sizeof(kLines.m_purpose));
    const std::string kPlayStyle = PtdField(kLines.m_playStyle, sizeof(kLines.m_playStyle));
    const std::string kStart = PtdField(kLines.m_startTime, sizeof(kLines.m_startTime));
    const std::string kEnd = PtdField(kLines.m_endTime, sizeof(kLines.m_endTime));
    PtdSet(c.purpose, rvui_trade::Format(TEXT_PURPOSE, {kPurpose}, n));
    PtdSet(c.playStyle, rvui_trade::Format(TEXT_PLAY_STYLE, {kPlayStyle}, n));
    PtdSet(c.time, rvui_trade::Format(TEXT_TIME, {kStart, kEnd}, n));

    const GString kComment = rvui_trade::FieldText(kLines.m_comment, sizeof(kLines.m_comment), n);
    // The formatted comment is replaced even when there is no edit control; the control itself
    // receives only its plain text.
    commentText.Adopt(GFormattedString::Create(kComment.GetBuffer()));
    KvUI_EditCtrl* pkEdit = c.comment;
    if (!pkEdit)
        return;
    // The limits have to be in place before the text is inserted, since they are what cuts it.
    pkEdit->SetMaxCharCount(COMMENT_CHARACTERS);
    pkEdit->SetMaxStringWidth(COMMENT_CHARACTERS);
    pkEdit->SetMaxLineCount(COMMENT_LINES);
    // Inserted, not set: the insertion keeps to the edit's limits, so a longer comment is cut.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() & ~kGEditReadOnly, pkEdit->GetEditFlags2());
    // Emptied first: an insertion adds to what is there, so the comment of the previous record
    // would otherwise remain.
    pkEdit->SetText(u"");
    pkEdit->InsertText(commentText->GetPlainText().GetBuffer());
    // Read-only was lifted just for the insertion and is put back here, leaving the player a
    // comment that cannot be edited.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
}

// The mask describes the complete state, not a change: the buttons are enabled first, then the set
// bits disable theirs. A mask of 0 therefore enables all three, and bits left out of a later call
// undo an earlier one. The last button, close, has no bit and stays enabled.
void RvUI_Window_PTDetail::SetButtonStates(int32_t iMask)
{
    GRef<KvUI_ButtonCtrl>* akButtons = controls.buttons;
    for (int i = 0; i < BUTTONS; ++i)
        rvui_trade::SetDisabled(akButtons[i], false);
    // Same effect as the two single masks below together; the tests are not exclusive, so bits can
    // be combined freely.
    if (iMask & MASK_NO_MESSAGE_NO_WITHDRAW) {
        rvui_trade::SetDisabled(akButtons[0], true);
        rvui_trade::SetDisabled(akButtons[1], true);
    }
    if (iMask & MASK_NO_WITHDRAW)
        rvui_trade::SetDisabled(akButtons[1], true);
    if (iMask & MASK_NO_MESSAGE)
        rvui_trade::SetDisabled(akButtons[0], true);
}
