/*
 * Builds the window for one trade-board offer and refills it each time another offer is to be
 * shown. BuildContents creates the controls and stores references to them in the controls member.
 * SetDetail then writes one TradeDetailView into those controls, and SetButtonDisableFlags greys
 * out the bottom buttons. Text goes through small local helpers that bound the reading of
 * fixed-size fields and skip a label that does not exist. BuildContents therefore has to run
 * before SetDetail for the data to appear.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TradeDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TradeDetail);

using rvui_dialog::Place;

namespace {

// Same order as TDETAIL_BUTTON_NAMES and controls.buttons: the loop in BuildContents uses one
// index for all three.
constexpr int32_t TDETAIL_TEXT_BUTTONS[RvUI_Window_TradeDetail::BUTTONS] = {102000, 102001, 97004};
constexpr int32_t TDETAIL_TEXT_TITLE = 102100;
constexpr int32_t TDETAIL_TEXT_COMMENT = 102105;
constexpr int32_t TDETAIL_TEXT_PRICE = 98104;
constexpr int32_t TDETAIL_TEXT_DURABILITY = 98110;
constexpr int32_t TDETAIL_TEXT_SLOTS = 102109;
constexpr int32_t TDETAIL_TEXT_CHOICE = 102110;
constexpr int32_t TDETAIL_TEXT_POSTED = 102111;
constexpr int32_t TDETAIL_TEXT_CONTACT = 102112;
constexpr int32_t TDETAIL_IMAGE_ITEM_FRAME = 62030;
constexpr int32_t TDETAIL_IMAGE_PRICE_FRAME = 62032;
constexpr int32_t TDETAIL_IMAGE_CURRENCY = 62035;
constexpr size_t TDETAIL_TEXT_UNITS = 1536;
constexpr uint32_t TDETAIL_ALIGN_LEFT = 7;
constexpr uint32_t TDETAIL_ALIGN_RIGHT = 11;
constexpr int TDETAIL_COMMENT_CHARS = 100;
constexpr int TDETAIL_COMMENT_LINES = 2;

const char* const TDETAIL_BUTTON_NAMES[RvUI_Window_TradeDetail::BUTTONS] = {"Message", "Entry", "Close"};

KvUI_LabelCtrl* TdetailLabel(GCtrl* pkParent, const char16_t* pcText, const char* pcName, int iX, int iY, int iWidth,
                             int iHeight, uint32_t uiFlags = TDETAIL_ALIGN_LEFT)
{
    return Place(pkParent, rvui_trade::MakeLabel(pcText, uiFlags), pcName, iX, iY, iWidth, iHeight);
}

// The length is capped at the field's size, so a field filled to its last byte without a
// terminating zero is still read within its bounds.
std::string TdetailField(const char* pcField, size_t stBytes)
{
    return std::string(pcField, strnlen(pcField, stBytes));
}

// An empty reference is skipped, so a call made before BuildContents loses the text but does not
// dereference null.
void TdetailSet(KvUI_LabelCtrl* pkLabel, const GString& kText)
{
    if (pkLabel)
        pkLabel->SetText(kText.GetBuffer());
}

} // namespace

RvUI_Window_TradeDetail::RvUI_Window_TradeDetail() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("TradeDetail");
}

RvUI_Window_TradeDetail::RvUI_Window_TradeDetail(const RvUI_Window_TradeDetail& kOther)
    : KvUI_WindowCtrl(kOther), controls(kOther.controls), lines(kOther.lines), commentText(kOther.commentText)
{
}

RvUI_Window_TradeDetail::~RvUI_Window_TradeDetail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TradeDetail::ReleaseControls()
{
    commentText.Reset();
    lines.Release();
    controls = Controls();
}

void RvUI_Window_TradeDetail::BuildContents(int iArgument)
{
    Controls& c = controls;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GString akCaptions[BUTTONS];
    // All captions are fetched before any other text lookup, because the text buffer behind a
    // lookup is reused by the next one.
    for (int k = 0; k < BUTTONS; ++k)
        akCaptions[k] = GString(rvui_trade::Text(TDETAIL_TEXT_BUTTONS[k]).GetBuffer());
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = WIDTH;
    rvui_trade::BuildFrame(this, TDETAIL_TEXT_TITLE, false);

    c.kindImage = rvui_dialog::PlacePicture(this, IMAGE_SELL, "KindImage", 56, 56);
    c.kindLabel = TdetailLabel(this, rvui_trade::Text(TEXT_SELL).GetBuffer(), "Kind", 70, 55, 50, 16);
    c.postedTime = TdetailLabel(this, u"", "PostedTime", 164, 55, 200, 16);
    c.poster = TdetailLabel(this, u"", "Poster", 6, 72, 200, 34);
    GImageCtrl* pkFrame = rvui_dialog::PlacePicture(this, TDETAIL_IMAGE_ITEM_FRAME, "ItemFrame", 11, 106);
    // The icon is a child of the frame, so its 0, 0 is the frame's corner, which is 11, 106 in the
    // window.
    c.itemIcon = Place(pkFrame, rvui_dialog::MakePaletteImage(0, 0), "Icon", 0, 0, 32, 32);
    c.categoryName = TdetailLabel(this, u"", "Category", 54, 106, 100, 37);
    c.itemName = TdetailLabel(this, u"", "Item", 154, 106, 200, 37);
    c.condition = TdetailLabel(this, u"", "Condition", 6, 143, w - 12, 12);
    // The panel covers y 155 to 251 and ends just above the price row at 254. The item lines are
    // built on it, so it has to exist before lines.Build.
    c.itemPanel = Place(this, rvui_dialog::MakeFilledBox(0, 0x300), "ItemPanel", 0, 155, w, 96);
    lines.Build(this, c.itemPanel);

    c.priceCaption = TdetailLabel(this, u"", "PriceCaption", 6, 254, 100, 18);
    GImageCtrl* pkPrice = rvui_dialog::PlacePicture(this, TDETAIL_IMAGE_PRICE_FRAME, "PriceFrame", 77, 254, 97, 18);
    rvui_dialog::PlacePicture(pkPrice, TDETAIL_IMAGE_CURRENCY, "Currency", 3, 5);
    // The price is placed on the window, over its frame and not inside it. It starts at the
    // frame's x of 77 and ends at 168, which leaves 6 pixels before the frame's right edge at 174
    // for the right-aligned number.
    c.price = TdetailLabel(this, u"", "Price", 77, 254, 91, 18, TDETAIL_ALIGN_RIGHT);
    c.contact = TdetailLabel(this, u"", "Contact", 6, 278, w - 12, 12);
    c.choice = TdetailLabel(this, u"", "Choice", 6, 290, w - 12, 12);
    TdetailLabel(this, rvui_trade::Text(TDETAIL_TEXT_COMMENT).GetBuffer(), "CommentLabel", 6, 308, 250, 12);
    KvUI_EditCtrl* pkComment = new KvUI_EditCtrl(0, 0x210033);
    pkComment->SetMaxCharCount(TDETAIL_COMMENT_CHARS);
    pkComment->SetMaxStringWidth(TDETAIL_COMMENT_CHARS);
    pkComment->SetMaxLineCount(TDETAIL_COMMENT_LINES);
    rvui_dialog::SetMessageFont(pkComment);
    c.comment = Place(this, pkComment, "Comment", 18, 320, 310, 32);

    GHBoxLayout* pkRow = nullptr;
    // BuildBottomBar sets pkRow through its reference parameter; the spacers and buttons below
    // need that row.
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    rvui_dialog::Spacer(pkRow, 3);
    // The row reads: gap 3, Message, gap 1, Entry, stretch, Close, gap 3. The stretch takes the
    // free width, which pushes Close to the right end.
    for (int k = 0; k < BUTTONS; ++k) {
        if (k == 1)
            rvui_dialog::Spacer(pkRow, 1);
        else if (k == 2)
            rvui_dialog::Stretch(pkRow);
        // The index k is also handed to the button as its number, and SetButtonDisableFlags relies
        // on 0 being Message and 1 being Entry.
        c.buttons[k] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, akCaptions[k], -1, k, TDETAIL_BUTTON_NAMES[k]);
    }
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);
    // The base class runs last, when the whole control tree is in place.
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Nearly every control is rewritten on each call, so values of the offer shown before do not
// linger. The buttons and the item lines are not touched here; they have their own setters.
void RvUI_Window_TradeDetail::SetDetail(TradeDetailView kView)
{
    Controls& c = controls;
    const size_t n = TDETAIL_TEXT_UNITS;
    TdetailSet(c.poster, rvui_trade::FieldText(kView.m_posterName, TRADE_NAME_BYTES, n));
    // Sell and buy set the picture and its label together, and -1 blanks both. Any other kind
    // leaves the mark as it was.
    if (kView.m_boardKind == TRADE_BOARD_SELL || kView.m_boardKind == TRADE_BOARD_BUY) {
        const bool bSell = kView.m_boardKind == TRADE_BOARD_SELL;
        rvui_dialog::SetPaletteImageOrNone(c.kindImage, bSell ? IMAGE_SELL : IMAGE_BUY);
        TdetailSet(c.kindLabel, rvui_trade::Text(bSell ? TEXT_SELL : TEXT_BUY));
    } else if (kView.m_boardKind == -1) {
        rvui_dialog::SetPaletteImageOrNone(c.kindImage, 0);
        TdetailSet(c.kindLabel, GString(u""));
    }
    // Only a buy offer hides the item panel; kind -1 keeps it visible.
    if (c.itemPanel)
        c.itemPanel->Show(kView.m_boardKind != TRADE_BOARD_BUY);
    rvui_dialog::SetPaletteImageOrNone(c.itemIcon, kView.m_iconId);
    TdetailSet(c.categoryName, rvui_trade::FieldText(kView.m_categoryName, TRADE_NAME_BYTES, n));
    TdetailSet(c.itemName, rvui_trade::FieldText(kView.m_itemName, TRADE_NAME_BYTES, n));
    TdetailSet(c.priceCaption, rvui_trade::Text(TDETAIL_TEXT_PRICE));
    TdetailSet(c.price, GString::FromUtf8(FormatNumberWithCommas(kView.m_price)));
    // One label serves both boards: durability for a sell offer, the slot count for a buy offer.
    // It starts empty and is set in every case, so a sell offer without durability text, or a buy
    // offer with NO_SLOT_COUNT, clears the previous line.
    GString kCondition(u"");
    if (kView.m_boardKind == TRADE_BOARD_SELL) {
        const std::string kDurability = TdetailField(kView.m_durabilityText, TRADE_NAME_BYTES);
        if (!kDurability.empty())
            kCondition = rvui_trade::Format(TDETAIL_TEXT_DURABILITY, {kDurability.c_str()}, n);
    } else if (kView.m_boardKind == TRADE_BOARD_BUY && kView.m_slotCount != TradeDetailView::NO_SLOT_COUNT) {
        kCondition = rvui_trade::Format(TDETAIL_TEXT_SLOTS, {int32_t(kView.m_slotCount)}, n);
    }
    TdetailSet(c.condition, kCondition);
    // The temporary string behind c_str() lives until the end of the full statement, so the
    // pointer stays valid while Format reads it. Splitting the expression would need a named
    // string.
    TdetailSet(c.choice, rvui_trade::Format(TDETAIL_TEXT_CHOICE,
                                            {TdetailField(kView.m_choiceText, TRADE_NAME_BYTES).c_str()}, n));
    TdetailSet(c.postedTime, rvui_trade::Format(TDETAIL_TEXT_POSTED,
                                                {TdetailField(kView.m_postedTime, TRADE_NAME_BYTES).c_str()}, n));
    TdetailSet(c.contact, rvui_trade::Format(TDETAIL_TEXT_CONTACT,
                                             {TdetailField(kView.m_contactCharacter, TRADE_NAME_BYTES).c_str()}, n));

    const GString kComment = rvui_trade::FieldText(kView.m_comment, TRADE_COMMENT_BYTES, n);
    // The formatted comment is held in a member, so it stays alive after this call while the edit
    // control shows it.
    commentText.Adopt(GFormattedString::Create(kComment.GetBuffer()));
    if (c.comment) {
        c.comment->SetMaxCharCount(TDETAIL_COMMENT_CHARS);
        c.comment->SetMaxStringWidth(TDETAIL_COMMENT_CHARS);
        c.comment->SetMaxLineCount(TDETAIL_COMMENT_LINES);
        rvui_dialog::ShowInReadOnlyEdit(c.comment, commentText);
    }
}

// Starts by enabling all three buttons, so the result depends on iFlags alone and not on earlier
// calls. Bit 0x1 disables Message and Entry, 0x2 only Entry, 0x4 only Message; 0x6 thus gives the
// same result as 0x1. Close stays enabled for every value.
void RvUI_Window_TradeDetail::SetButtonDisableFlags(int32_t iFlags)
{
    const GRef<KvUI_ButtonCtrl>* apkButtons = controls.buttons;
    for (int k = 0; k < BUTTONS; ++k)
        rvui_trade::SetDisabled(apkButtons[k], false);
    if (iFlags & 0x1) {
        rvui_trade::SetDisabled(apkButtons[0], true);
        rvui_trade::SetDisabled(apkButtons[1], true);
    }
    if (iFlags & 0x2)
        rvui_trade::SetDisabled(apkButtons[1], true);
    if (iFlags & 0x4)
        rvui_trade::SetDisabled(apkButtons[0], true);
}
