/*
 * Lays out one reply in BuildContents and then lets its setters fill in the texts and pictures.
 * The kind given to the constructor decides two things: whether the item panel is built and which
 * caption the first button gets. Contents have to be built first, after which SetHeader fills the
 * sender part and one of the three detail setters fills the rest, all of them ending in
 * ShowComment. Record fields are fixed-size byte arrays, so they pass through RdField before they
 * are converted and shown.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_RecieveDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_RecieveDetail);

namespace {

using rvui_dialog::Place;

constexpr int32_t RD_IMAGE_ICON = 61048;
constexpr int32_t RD_IMAGE_HEADER = 62024;
constexpr int32_t RD_IMAGE_FRAME = 62030;
constexpr int32_t RD_IMAGE_PORTRAIT = 61066;
constexpr int32_t RD_TEXT_TITLE = 87100;
// Indexed by kind: kinds 0 and 2 share one caption, 1 and 3 another, 4 and 5 a third.
constexpr int32_t RD_FIRST_BUTTON_TEXTS[rvui_recieve::KINDS] = {87107, 19102, 87107, 19102, 87000, 87000};
constexpr int32_t RD_TEXT_ACTION = 87001;
constexpr int32_t RD_TEXT_CLOSE = 19003;
constexpr int32_t RD_TEXT_COMMENT = 87106;
constexpr int RD_COMMENT_LINES = 64;

// Turns a missing message into an empty string, so callers can hand the result straight to a label
// or measure it for a button.
const char16_t* RdText(int32_t iId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iId);
    return pcText ? pcText : u"";
}

KvUI_LabelCtrl* RdLabel(GCtrl* pkParent, const char16_t* pcText, const char* pcName, int iX, int iY, int iWidth,
                        int iHeight)
{
    return Place(pkParent, new KvUI_LabelCtrl(pcText, GFC_CF_LABEL_LEFT), pcName, iX, iY, iWidth, iHeight);
}

// A text field of a record: up to its terminator or its end.
std::string RdField(const char* pcField, size_t stSize)
{
    // The length is bounded by the field, so a field filled to its last byte without a terminator
    // is not read past its end. A 4-byte field holding a, b, 0, x gives "ab"; one holding a, b, c,
    // d gives all four.
    return std::string(pcField, strnlen(pcField, stSize));
}

} // namespace

// Stores the kind unchecked; BuildContents copes with values outside the table. Size and controls
// come later, in BuildContents.
RvUI_Window_RecieveDetail::RvUI_Window_RecieveDetail(int32_t iKind) : KvUI_WindowCtrl({.titleBar = 1}), kind(iKind)
{
    SetName("RecieveDetail");
}

// The copy shares the controls and the formatted comment with its source, since only references
// are copied. The button array needs the loop in the body because an array member cannot be
// initialized from another array.
RvUI_Window_RecieveDetail::RvUI_Window_RecieveDetail(const RvUI_Window_RecieveDetail& kOther)
    : KvUI_WindowCtrl(kOther), portraitFrame(kOther.portraitFrame), portrait(kOther.portrait),
      stateImage(kOther.stateImage), nameLabel(kOther.nameLabel), statusLabel(kOther.statusLabel),
      firstDetail(kOther.firstDetail), secondDetail(kOther.secondDetail), kindImage(kOther.kindImage),
      kindLabel(kOther.kindLabel), comment(kOther.comment), commentText(kOther.commentText),
      itemPanel(kOther.itemPanel), itemFrame(kOther.itemFrame), itemImage(kOther.itemImage),
      categoryLabel(kOther.categoryLabel), itemNameLabel(kOther.itemNameLabel), kind(kOther.kind)
{
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_RecieveDetail::~RvUI_Window_RecieveDetail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references in the reverse of their declaration order, the order in which the language
// would destroy the members. A new control member needs a line here as well, or a rebuild would
// start with its old reference.
void RvUI_Window_RecieveDetail::ReleaseControls()
{
    itemNameLabel.Reset();
    categoryLabel.Reset();
    itemImage.Reset();
    itemFrame.Reset();
    itemPanel.Reset();
    for (int i = BUTTONS - 1; i >= 0; --i)
        buttons[i].Reset();
    commentText.Reset();
    comment.Reset();
    kindLabel.Reset();
    kindImage.Reset();
    secondDetail.Reset();
    firstDetail.Reset();
    statusLabel.Reset();
    nameLabel.Reset();
    stateImage.Reset();
    portrait.Reset();
    portraitFrame.Reset();
}

void RvUI_Window_RecieveDetail::BuildContents(int iArgument)
{
    // Comes first so that a second build starts with empty references. This matters most for the
    // item controls, which are not assigned again for kinds 0 to 3.
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(RD_IMAGE_ICON)) {
        SetMinimizeIcon(pkIcon);
    }
    BuildTitleRow(GetMainLayout(), iHandle, true, false, false);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(RD_IMAGE_HEADER, 0), "Header", 0, 19, WIDTH, 83);
    AddTitleIcon(8, 8, iHandle, true);
    // Moves the title icon from the window to the header picture, but only if it exists and still
    // hangs directly on the window. It is removed from the old parent before it is added to the
    // new one.
    if (KvUI_IconCtrl* pkTitleIcon = GetTitleIcon(); pkTitleIcon && pkTitleIcon->GetParentCtrl() == this) {
        RemoveChild(pkTitleIcon);
        pkHeader->AddChild(pkTitleIcon);
    }
    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(RdText(RD_TEXT_TITLE), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(pkHeader, pkTitle, "Title", 48, 18, WIDTH - 60, 20);

    // Kinds 4 and 5 show the item in a panel over the body.
    if (kind == 4 || kind == 5) {
        // The panel starts at y 102, where the header ends (19 + 83), and the item controls inside
        // it are placed relative to that corner: the frame's y of 60 is 162 in the window.
        GImageCtrl* pkPanel = Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 0), "ItemPanel", 0, 102, WIDTH, 256);
        itemPanel = pkPanel;
        itemFrame = rvui_dialog::PlacePicture(pkPanel, RD_IMAGE_FRAME, "ItemFrame", 11, 60);
        itemImage = Place(itemFrame, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Item", 0, 0, 32, 32);
        categoryLabel = RdLabel(pkPanel, u"", "Category", 50, 60, 72, 37);
        // Goes through ShowCategory to get the same line breaking as real text, and so has to
        // follow the assignment of categoryLabel. The text is a placeholder until SetTradeDetail
        // replaces it.
        ShowCategory(u"カテゴリ６字");
        itemNameLabel = RdLabel(pkPanel, u"アイテム名", "ItemName", 134, 60, 192, 37);
    }

    portraitFrame = rvui_dialog::PlacePicture(this, RD_IMAGE_FRAME, "PortraitFrame", 11, 108);
    portrait = Place(portraitFrame, rvui_dialog::MakePaletteImage(RD_IMAGE_PORTRAIT, 0), "Portrait", 0, 0, 32, 32);
    nameLabel = RdLabel(this, RdText(87101), "Name", 50, 109, 200, 14);
    // This picture and the kind picture below are starting values that SetHeader replaces.
    stateImage = rvui_dialog::PlacePicture(this, IMAGE_STATE_1, "State", 7, 146);
    statusLabel = RdLabel(this, RdText(87102), "Status", 268, 109, 60, 14);
    firstDetail = RdLabel(this, RdText(87103), "FirstDetail", 50, 123, 72, 14);
    secondDetail = RdLabel(this, RdText(87104), "SecondDetail", 134, 123, 192, 14);
    kindImage = rvui_dialog::PlacePicture(this, rvui_recieve::KIND_IMAGES[0], "Kind", 51, 147);
    // The kind's name takes up to eight characters: its box reaches on into the free band to its right.
    kindLabel = RdLabel(this, RdText(87105), "KindText", 64, 146, 120, 14);

    RdLabel(this, RdText(RD_TEXT_COMMENT), "CommentCaption", 11, 280, 100, 16);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0x2010801, 0x208000, GFC_Control_MultilineEdit_Style);
    // The box ends at y 356 (296 + 60), one pixel above the bottom bar.
    comment = Place(this, pkEdit, "Comment", 11, 296, 350, 60);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 0), "BottomBar", 0,
                              357, WIDTH, rvui_dialog::BAR_HEIGHT);
    // A kind outside the table falls back to entry 0, so the array is not read out of bounds. Kind
    // 4 gives text 87000, and kind 9 would give 87107.
    const int32_t aiTexts[BUTTONS] = {RD_FIRST_BUTTON_TEXTS[kind >= 0 && kind < rvui_recieve::KINDS ? kind : 0],
                                      RD_TEXT_ACTION, RD_TEXT_CLOSE};
    const char* const apcNames[BUTTONS] = {"First", "Action", "Close"};
    int x = 3;
    for (int i = 0; i < BUTTONS; ++i) {
        const char16_t* pcCaption = RdText(aiTexts[i]);
        const int iWidth = rvui_expert::CommonButtonWidth(pcCaption);
        // The last button is set from the right edge and the others run from the left with one
        // pixel between them. With widths of 60 the first sits at x 3, the second at 64 and Close
        // at 307 (370 - 3 - 60).
        const int iX = i == BUTTONS - 1 ? WIDTH - 3 - iWidth : x;
        buttons[i] =
            Place(pkBar, rvui_expert::MakeCommonButton(iHandle, i, pcCaption, 0), apcNames[i], iX, 1, iWidth, 17);
        x += iWidth + 1;
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_RecieveDetail::HandleMessage(const GMessage& kMessage)
{
    return GCtrl::HandleMessage(kMessage);
}

// Fills the sender part from one record. Values outside the known ranges are passed over instead
// of cleared, so the picture or status of an earlier header stays visible in that case.
void RvUI_Window_RecieveDetail::SetHeader(const RecieveDetailHeader& kHeader)
{
    rvui_recieve::ShowText(nameLabel, RdField(kHeader.senderName, sizeof(kHeader.senderName)).c_str());
    // Picture 0 asks for no image, 1 and 2 select the two state images, and any other number
    // leaves the current one.
    if (kHeader.picture == 0)
        rvui_dialog::SetPaletteImageOrNone(stateImage, 0);
    else if (kHeader.picture == 1 || kHeader.picture == 2)
        rvui_dialog::SetPaletteImageOrNone(stateImage, kHeader.picture == 1 ? IMAGE_STATE_1 : IMAGE_STATE_2);
    // State -1 empties the status, and 0 to 3 pick consecutive messages, so state 2 shows text
    // 87110. Other states change nothing.
    if (statusLabel && kHeader.state == -1)
        statusLabel->SetText(u"");
    else if (statusLabel && kHeader.state >= 0 && kHeader.state <= 3)
        statusLabel->SetText(RdText(TEXT_FIRST_STATUS + kHeader.state));
    rvui_recieve::ShowText(firstDetail, RdField(kHeader.firstLine, sizeof(kHeader.firstLine)).c_str());
    rvui_recieve::ShowText(secondDetail, RdField(kHeader.secondLine, sizeof(kHeader.secondLine)).c_str());
    rvui_recieve::ShowKind(kindImage, kindLabel, kHeader.kind, true);
}

// The column limit is an integer division: 72 / 7 is 10, which is five full-width characters at
// two columns each. Without an item panel there is no category label, and the call does nothing.
void RvUI_Window_RecieveDetail::ShowCategory(const GString& kText)
{
    // Two lines of at most five full-width characters in its 72 pixels, broken evenly.
    if (categoryLabel)
        categoryLabel->SetText(rvui_dialog::WrapEvenly(kText, 72 / 7, 2).GetBuffer());
}

// Meant for kinds 4 and 5, the only ones for which BuildContents creates the item controls; the
// comment part works for every kind.
void RvUI_Window_RecieveDetail::SetTradeDetail(const RecieveTradeDetailBody& kBody)
{
    rvui_dialog::SetPaletteImageOrNone(itemImage, kBody.iconId);
    ShowCategory(KvUI_Utf8ToBoundedText(RdField(kBody.itemKindText, sizeof(kBody.itemKindText)).c_str(), 769));
    rvui_recieve::ShowText(itemNameLabel, RdField(kBody.itemName, sizeof(kBody.itemName)).c_str());
    ShowComment(kBody.comment, sizeof(kBody.comment));
}

void RvUI_Window_RecieveDetail::SetPartyDetail(const RecievePartyDetailBody& kBody)
{
    ShowComment(kBody.comment, sizeof(kBody.comment));
}

void RvUI_Window_RecieveDetail::SetClanDetail(const RecieveClanDetailBody& kBody)
{
    ShowComment(kBody.comment, sizeof(kBody.comment));
}

// Takes the raw field and its size, cuts it at the terminator, converts it from UTF-8 to a bounded
// wide string and wraps that to 50 columns and at most 64 lines. The three detail setters share it
// because their bodies differ but their comments are handled alike.
void RvUI_Window_RecieveDetail::ShowComment(const char* pcComment, size_t stSize)
{
    const std::string kText = RdField(pcComment, stSize);
    GFormattedString* pkText = rvui_dialog::MakeWrappedPlainText(KvUI_Utf8ToBoundedText(kText.c_str(), 769),
                                                                 COMMENT_COLUMNS, RD_COMMENT_LINES);
    // The member takes the new string before the edit shows it and lets go of the one from an
    // earlier call, so the window holds one comment at a time.
    commentText.Adopt(pkText);
    rvui_dialog::ShowInReadOnlyEdit(comment, pkText);
}

// Each call sets the complete state, because enabling everything first wipes out the effect of
// earlier flags. With 4 only the first button is disabled, with 2 only the action, and with 1 or 6
// both. Close stays enabled whatever the flags are.
void RvUI_Window_RecieveDetail::SetButtonFlags(int32_t iFlags)
{
    for (KvUI_ButtonCtrl* pkButton : buttons)
        rvui_dialog::EnableControl(pkButton, true);
    if (iFlags & 0x5)
        rvui_dialog::EnableControl(buttons[0], false);
    if (iFlags & 0x3)
        rvui_dialog::EnableControl(buttons[1], false);
}
