/*
 * Builds the form for a new sell or buy offer, keeps track of what the user picks and hands the
 * result back as one TradeEntryInput. The chosen rows live in choiceIndexes, which HandleMessage,
 * SetChoiceLists and SetSelection write and GetEntryInput reads; the combos themselves are not
 * asked for their selection. The item combo depends on the category, so each change of category
 * goes through RefreshSubCategoryCombo, which refills it from the stored categories. BuildContents
 * has to run first, since the setters skip controls that do not exist yet.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeEntry.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TradeEntry, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TradeEntry);

using rvui_dialog::Place;

namespace {

constexpr int32_t TENTRY_IMAGE_ITEM_FRAME = 62030;
constexpr int32_t TENTRY_IMAGE_PRICE_FRAME = 62032;
constexpr int32_t TENTRY_IMAGE_CURRENCY = 62035;
constexpr uint32_t TENTRY_ALIGN_LEFT = 7;
constexpr size_t TENTRY_NAME_UNITS = 384;
// Indexed by the COMBO_ constants, like controls.combos and choiceIndexes. These name the combos;
// the frames around them get their names from the BuildCombo calls.
const char* const TENTRY_COMBO_NAMES[RvUI_Window_TradeEntry::COMBOS] = {"Category", "Item", "Contact", "Choice",
                                                                        "Slots"};

// A width of 0 means the picture's own preferred size, and then iHeight is replaced as well. With
// any other width both given sizes are used as they are.
GImageCtrl* TentryPicture(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iWidth = 0,
                          int iHeight = 0)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    if (iWidth == 0) {
        GSize kSize{0, 0};
        pkImage->GetPreferredSize(kSize, 1);
        iWidth = kSize.width;
        iHeight = kSize.height;
    }
    return Place(pkParent, pkImage, pcName, iX, iY, iWidth, iHeight);
}

KvUI_LabelCtrl* TentryLabel(GCtrl* pkParent, int32_t iTextId, const char* pcName, int iX, int iY, int iWidth,
                            int iHeight)
{
    return Place(pkParent, rvui_trade::MakeLabel(rvui_trade::Text(iTextId).GetBuffer(), TENTRY_ALIGN_LEFT), pcName, iX,
                 iY, iWidth, iHeight);
}

// The old rows are removed first, so filling twice does not double the list. The rows have to
// follow the vector's order, because a selected row number is later used as an index. No selection
// is set here; the callers do that afterwards, once the rows exist.
void TentryFillCombo(KvUI_ComboBoxCtrl* pkCombo, const std::vector<TradeName>& kNames)
{
    if (!pkCombo)
        return;
    pkCombo->RemoveAllItems();
    for (const TradeName& kName : kNames)
        pkCombo->InsertItem(-1, rvui_trade::FieldText(kName.m_text, TRADE_NAME_BYTES, TENTRY_NAME_UNITS).GetBuffer(),
                            -1, 0);
}

} // namespace

// Only the title bar drags the window (the fourth byte): with the whole window a drag area no control takes a click.
RvUI_Window_TradeEntry::RvUI_Window_TradeEntry(int32_t iBoardKind)
    : KvUI_WindowCtrl({.titleBar = 1}), boardKind(iBoardKind == TRADE_BOARD_BUY ? 1 : 0)
{
    SetName("TradeEntry");
}

RvUI_Window_TradeEntry::RvUI_Window_TradeEntry(const RvUI_Window_TradeEntry& kOther)
    : KvUI_WindowCtrl(kOther), controls(kOther.controls), lines(kOther.lines), boardKind(kOther.boardKind),
      categories(kOther.categories)
{
    // An array member cannot be copied from another array in the initializer list, so the indexes
    // are copied here.
    std::memcpy(choiceIndexes, kOther.choiceIndexes, sizeof(choiceIndexes));
}

RvUI_Window_TradeEntry::~RvUI_Window_TradeEntry()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    categories.clear();
}

void RvUI_Window_TradeEntry::ReleaseControls()
{
    lines.Release();
    controls = Controls();
}

// The number k ties three things together: the combo's GCD, its place in controls.combos and its
// entry in choiceIndexes. It must be one of the COMBO_ values, as HandleMessage tells the combos
// apart by them.
void RvUI_Window_TradeEntry::BuildCombo(int k, GCtrl* pkParent, int iX, int iY, int iWidth, const char* pcName)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GImageCtrl* pkFrame =
        Place(pkParent, rvui_dialog::MakeFilledBox(COMBO_FRAME_COLOR, 0x310), pcName, iX, iY, iWidth, 28);
    KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl(0, GFC_Control_StandardComboBox_Style);
    pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, k));
    controls.combos[k] = Place(pkFrame, pkCombo, TENTRY_COMBO_NAMES[k], 0, 0, iWidth, 28);
}

void RvUI_Window_TradeEntry::BuildContents(int iArgument)
{
    Controls& c = controls;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the captions are copied first.
    const GString kRegister = rvui_trade::Text(TEXT_REGISTER);
    const GString kClose = rvui_trade::Text(TEXT_CLOSE);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    // Read after SetPlacement, which has just given the window its width; the bands and labels
    // below are sized from it.
    const int w = GetWidth();
    const bool bBuy = boardKind == TRADE_BOARD_BUY;
    rvui_trade::BuildFrame(this, bBuy ? TEXT_BUY_TITLE : TEXT_SELL_TITLE, false);
    KvUI_LabelCtrl* pkSubtitle = TentryLabel(this, TEXT_SUBTITLE, "Subtitle", 56, 55, w - 56, 16);
    pkSubtitle->Properties().SetColor(GFC_Control_Label_Color_Text_Default, SUBTITLE_COLOR);

    GImageCtrl* pkItemFrame = TentryPicture(this, TENTRY_IMAGE_ITEM_FRAME, "ItemFrame", 11, 76);
    // Without its picture the frame keeps the icon's size, so that the icon still shows.
    if (pkItemFrame->GetWidth() < 32)
        pkItemFrame->SetPlacement(kGPlaceKeepZOrder, 11, 76, 32, 32);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
    pkIcon->SetIconSize(32, 32);
    // The empty slot: only its base colour, none of the icon's default look.
    pkIcon->GetLayerSet().Reset();
    pkIcon->SetBaseColor(EMPTY_SLOT_COLOR);
    pkIcon->SetClickEnable(false);
    pkIcon->SetDragEnable(false);
    c.itemIcon = Place(pkItemFrame, pkIcon, "Icon", 0, 0, 32, 32);

    // Band 0 belongs to the sell board and band 1 to the buy board, so boardKind, held at 0 or 1
    // by the constructor, picks the visible one. Both are built at the same place, so the controls
    // inside them exist on either board.
    static const char* const BAND_NAMES[2] = {"NameBand", "SlotBand"};
    for (int b = 0; b < 2; ++b) {
        c.bands[b] = Place(this, rvui_dialog::MakeFilledBox(0, 0x300), BAND_NAMES[b], 0, 111, w, 28);
        c.bands[b]->Show(b == boardKind);
    }
    c.itemName = TentryLabel(c.bands[0], TEXT_ITEM_NAME_FIRST, "ItemName", 6, 2, 300, 12);
    TentryLabel(c.bands[1], TEXT_SLOT_COUNT, "SlotCount", 6, 0, 77, 28);
    // The panel spans y 125 to 221 and so overlaps the lower half of the bands, which span 111 to
    // 139. On the sell board the name label ends at 111 + 2 + 12 = 125, right above the panel; on
    // the buy board the panel is hidden.
    c.itemPanel = Place(this, rvui_dialog::MakeFilledBox(0, 0x300), "ItemPanel", 0, 125, w, 96);
    lines.Build(this, c.itemPanel);
    c.itemPanel->Show(!bBuy);

    BuildCombo(COMBO_CATEGORY, this, 50, 78, 94, "CategoryFrame");
    BuildCombo(COMBO_ITEM, this, 150, 78, 214, "ItemFrame2");
    BuildCombo(COMBO_CONTACT, this, 77, 246, 262, "ContactFrame");
    BuildCombo(COMBO_CHOICE, this, 77, 275, 262, "ChoiceFrame");
    // The slot combo sits inside band 1 and is therefore hidden with it on the sell board. Its
    // coordinates are relative to the band.
    BuildCombo(COMBO_SLOTS, c.bands[1], 77, 0, 34, "SlotsFrame");
    if (KvUI_ComboBoxCtrl* pkSlots = c.combos[COMBO_SLOTS]) {
        // Row n shows the count n, from "00" up to TRADE_SLOTS, so the row index is itself the
        // wanted slot count and needs no conversion in GetEntryInput. Starting the list at 1 would
        // shift every value read back.
        for (int n = 0; n <= TRADE_SLOTS; ++n) {
            char acText[8];
            std::snprintf(acText, sizeof(acText), "%02d", n);
            pkSlots->InsertItem(-1, GString::FromUtf8(acText).GetBuffer(), -1, 0);
        }
    }
    TentryLabel(this, TEXT_CONTACT, "ContactLabel", 6, 246, 72, 28);
    TentryLabel(this, TEXT_CHOICE, "ChoiceLabel", 6, 275, 72, 28);

    // The range stops at the window's edge.
    c.info = TentryLabel(this, TEXT_INFO_FIRST, "Info", 200, 227, w - 200, 18);
    TentryLabel(this, TEXT_PRICE, "PriceLabel", 6, 227, 72, 18);
    GImageCtrl* pkPriceFrame = TentryPicture(this, TENTRY_IMAGE_PRICE_FRAME, "PriceFrame", 77, 227, 97, 18);
    TentryPicture(pkPriceFrame, TENTRY_IMAGE_CURRENCY, "Currency", 3, 5);
    KvUI_NumberEditCtrl* pkPrice = new KvUI_NumberEditCtrl(0, 0x31, GFC_Control_ClearEdit_Style);
    // Eight characters of plain digits hold at most 99999999, which fits an int32_t.
    pkPrice->SetMaxCharCount(PRICE_CHARACTERS);
    pkPrice->SetMaxStringWidth(PRICE_CHARACTERS);
    c.price = Place(pkPriceFrame, pkPrice, "Price", 0, 0, 97, 18);

    TentryLabel(this, TEXT_COMMENT, "CommentLabel", 0, 303, 65, 18);
    GImageCtrl* pkCommentFrame =
        Place(this, rvui_dialog::MakeFilledBox(COMBO_FRAME_COLOR, 0x310), "CommentFrame", 11, 321, 312, 32);
    KvUI_EditCtrl* pkComment = new KvUI_EditCtrl(kGEditMultiLine, 0x210033, GFC_Control_ClearEdit_Style);
    // This limit counts characters, while the record's comment field is measured in bytes: 100
    // Japanese characters take 300 bytes in UTF-8. GetEntryInput makes the second cut.
    pkComment->SetMaxCharCount(COMMENT_CHARACTERS);
    pkComment->SetMaxStringWidth(COMMENT_CHARACTERS);
    pkComment->SetMaxLineCount(COMMENT_LINES);
    c.comment = Place(pkCommentFrame, pkComment, "Comment", 0, 0, 312, 32);

    GHBoxLayout* pkRow = nullptr;
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    rvui_dialog::Spacer(pkRow, 3);
    c.buttons[0] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, kRegister, -1, 0, "Register");
    // The stretch between the two buttons keeps Register at the left end and Close at the right.
    rvui_dialog::Stretch(pkRow);
    c.buttons[1] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, kClose, -1, 1, "Close");
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Clears what was typed the last time the window was open. The combos are not reset here;
// SetChoiceLists does that.
bool RvUI_Window_TradeEntry::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (controls.price)
        controls.price->SetText(u"0");
    if (controls.comment)
        controls.comment->SetText(u"");
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Records the new row before anything reads it, since RefreshSubCategoryCombo works from
// choiceIndexes. Example: with item 5 chosen, picking category 2 stores 2 for the category and 0
// for the item, then fills the item combo from categories[2]. The message goes on to GCtrl in
// every case.
bool RvUI_Window_TradeEntry::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
        const int64_t llCombo = kMessage.param[1];
        // The combo number comes from the message, so it is checked before it is used as an array
        // index.
        if (llCombo >= 0 && llCombo < COMBOS)
            choiceIndexes[llCombo] = iIndex;
        if (llCombo == COMBO_CATEGORY) {
            // The old item row means nothing in the new category, whose list may also be shorter.
            choiceIndexes[COMBO_ITEM] = 0;
            RefreshSubCategoryCombo();
        }
    }
    return GCtrl::HandleMessage(kMessage);
}

// Resets all five choices to row 0 and replaces the rows of every combo but the slot counts, which
// are fixed. The lists come by value, so the categories can be moved into the window, where later
// category changes need them; contacts and choices are only needed to fill their combos.
void RvUI_Window_TradeEntry::SetChoiceLists(TradeEntryChoiceLists kLists)
{
    Controls& c = controls;
    for (int k = 0; k < COMBOS; ++k) {
        choiceIndexes[k] = 0;
        if (c.combos[k])
            c.combos[k]->SetSelection(0);
    }
    categories = std::move(kLists.m_categories);
    if (KvUI_ComboBoxCtrl* pkCombo = c.combos[COMBO_CATEGORY]) {
        pkCombo->RemoveAllItems();
        for (const TradeCategoryEntry& kCategory : categories)
            pkCombo->InsertItem(
                -1, rvui_trade::FieldText(kCategory.m_name, TRADE_NAME_BYTES, TENTRY_NAME_UNITS).GetBuffer(), -1, 0);
    }
    // Needs both the new categories and the category rows: it fills the item combo and selects the
    // category and item rows.
    RefreshSubCategoryCombo();
    TentryFillCombo(c.combos[COMBO_CONTACT], kLists.m_contacts);
    TentryFillCombo(c.combos[COMBO_CHOICE], kLists.m_choices);
    // Selected again because the refill removed the rows that the first selection referred to.
    for (int k : {COMBO_CONTACT, COMBO_CHOICE})
        if (c.combos[k])
            c.combos[k]->SetSelection(0);
    kLists.m_contacts.clear();
    kLists.m_choices.clear();
}

// Presets category, item and slot count; the contact and the choice text keep their rows. Call it
// after SetChoiceLists, which would set these values back to 0.
void RvUI_Window_TradeEntry::SetSelection(int32_t iCategory, int32_t iItem, int32_t iWantedSlotCount)
{
    choiceIndexes[COMBO_CATEGORY] = iCategory;
    choiceIndexes[COMBO_ITEM] = iItem;
    choiceIndexes[COMBO_SLOTS] = iWantedSlotCount;
    RefreshSubCategoryCombo();
    // The wanted slot count is shown as it is read back.
    if (controls.combos[COMBO_SLOTS])
        controls.combos[COMBO_SLOTS]->SetSelection(iWantedSlotCount);
}

void RvUI_Window_TradeEntry::RefreshSubCategoryCombo()
{
    // An empty list has to stop here: the upper clamp below would turn the index into -1 and read
    // outside the vector.
    if (categories.empty())
        return;
    // A reference, so the corrected index is written back and GetEntryInput returns the category
    // that is shown. With 3 categories, 7 becomes 2 and -4 becomes 0. The item index is not
    // clamped; the caller has to keep it within the category's list.
    int32_t& iCategory = choiceIndexes[COMBO_CATEGORY];
    // The tasks keep the index inside the list; one outside it shows the nearest category.
    if (iCategory < 0)
        iCategory = 0;
    if (static_cast<size_t>(iCategory) >= categories.size())
        iCategory = static_cast<int32_t>(categories.size()) - 1;
    const TradeCategoryEntry& kCategory = categories[static_cast<size_t>(iCategory)];
    TentryFillCombo(controls.combos[COMBO_ITEM], kCategory.m_items);
    if (controls.combos[COMBO_CATEGORY])
        controls.combos[COMBO_CATEGORY]->SetSelection(iCategory);
    if (controls.combos[COMBO_ITEM])
        controls.combos[COMBO_ITEM]->SetSelection(choiceIndexes[COMBO_ITEM]);
}

// Changes nothing in the window. A missing price control gives 0 and a missing comment control an
// empty comment.
void RvUI_Window_TradeEntry::GetEntryInput(TradeEntryInput& kInput) const
{
    const Controls& c = controls;
    kInput.m_categoryIndex = choiceIndexes[COMBO_CATEGORY];
    kInput.m_itemIndex = choiceIndexes[COMBO_ITEM];
    kInput.m_price = c.price ? c.price->GetValue() : 0;
    kInput.m_contactIndex = choiceIndexes[COMBO_CONTACT];
    kInput.m_choiceIndex = choiceIndexes[COMBO_CHOICE];
    kInput.m_wantedSlotCount = choiceIndexes[COMBO_SLOTS];
    std::string kText = c.comment ? c.comment->GetText().ToUtf8() : std::string();
    // One byte of the field is kept free for the terminating zero, so the text has to be shortened
    // before it is copied.
    RvCoomon::CutUtf8ToBytes(kText, sizeof(kInput.m_comment) - 1);
    TradeText(kInput.m_comment, kText.c_str());
}

void RvUI_Window_TradeEntry::SetItemIcon(int32_t iIconId, const char* pcName)
{
    Controls& c = controls;
    if (c.itemIcon) {
        KvUI_Held<GBitmap> pkBitmap = iIconId != -1 ? KvUI_GFCManager::GetImageFromPaletteById(iIconId) : nullptr;
        // A layer set ignores a null picture: the set is emptied first, so that no earlier picture stays.
        c.itemIcon->GetLayerSet().Reset();
        c.itemIcon->SetBaseColor(EMPTY_SLOT_COLOR);
        // With -1, or when the lookup finds no picture, this is skipped and the icon shows just
        // the empty slot's colour.
        if (pkBitmap)
            c.itemIcon->SetLayerBitmap(1, pkBitmap);
    }
    if (!c.itemName)
        return;
    // Null and empty names both clear the label. Otherwise TEXT_ITEM_NAME, with the name put in,
    // replaces the text that BuildContents set.
    if (!pcName || !*pcName)
        c.itemName->SetText(u"");
    else
        c.itemName->SetText(rvui_trade::Format(TEXT_ITEM_NAME, {pcName}, TENTRY_NAME_UNITS).GetBuffer());
}

void RvUI_Window_TradeEntry::SetItemLines(TradeItemLines kLines)
{
    lines.SetItemLines(kLines);
}

// Until the first call the label shows TEXT_INFO_FIRST; from then on it shows TEXT_INFO with both
// numbers filled in, lower one first.
void RvUI_Window_TradeEntry::SetInfoNumbers(int32_t iLower, int32_t iUpper)
{
    if (controls.info)
        controls.info->SetText(
            rvui_trade::Format(TEXT_INFO, {rvui_trade::WithThousands(iLower), rvui_trade::WithThousands(iUpper)},
                               TENTRY_NAME_UNITS)
                .GetBuffer());
}

// Either flag disables Register, and a call with neither enables it again, so the caller passes
// the full state each time. Values 1, 2 and 3 have the same effect. Close is enabled on every
// call, so the form can still be left while Register is disabled.
void RvUI_Window_TradeEntry::SetButtonDisableFlags(uint32_t uiFlags)
{
    rvui_trade::SetDisabled(controls.buttons[0], (uiFlags & (DISABLE_PENDING | DISABLE_BLOCKED)) != 0);
    rvui_trade::SetDisabled(controls.buttons[1], false);
}
