/*
 * Lets the player enter how many of an item to buy or sell on a keypad, and shows the resulting
 * total. The count is held as decimal text: SetItem resets it to "0" and sets the maximum,
 * PressKey edits it, and UpdateTotal cuts it to that maximum and redraws. HandleMessage sends key
 * presses to PressKey and turns the two command buttons into answers, which PostAnswer posts as
 * list selection events carrying the count. In buy mode the shop window is disabled from OnRestore
 * until Close.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_ConfirmStack.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"

#include <algorithm>
#include <cstdio>
#include <limits>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shop_ConfirmStack, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Shop_ConfirmStack);

using rvui_dialog::Place;

namespace {

// Ties ApplyEvent to this window's id during static initialization, before any event for the
// window can be delivered by running game code.
const bool g_bShopConfirmStackOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_Shop_ConfirmStack::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Shop_ConfirmStack::WINDOW_ID, kOperations);
}();

constexpr int32_t STACK_TEXT_OK = 68000;
constexpr int32_t STACK_TEXT_CANCEL = 68001;
constexpr int32_t STACK_TEXT_TITLE = 68100;
constexpr int32_t STACK_TEXT_MAXIMUM_LABEL = 68101;
constexpr int32_t STACK_TEXT_BUY = 68102;
constexpr int32_t STACK_TEXT_SELL = 68103;
constexpr int32_t STACK_TEXT_MAXIMUM = 68104;
constexpr int32_t STACK_IMAGE_KEYS = 62106;
constexpr int32_t STACK_IMAGE_MONEY = 62035;
constexpr int32_t STACK_PANEL_Y = 18;
constexpr size_t STACK_TEXT_UNITS = 767;

// The first rectangle runs from y 18, right below the title, to y 146, just above the message at y
// 148.
const RvUI_ShopItemPanel::Layout STACK_PANEL = {
    {0, STACK_PANEL_Y, RvUI_Window_Shop_ConfirmStack::WIDTH, STACK_PANEL_Y + 128},
    {134, 22, 237, 43},
    {136, 22, 237, 43},
    {136, 48, 237, 61},
    {7, 0},
    {139, 0},
    {134, 77, 237, 93},
    {134, 93, 237, 109},
    {138, 109},
};

// Key k's place, size and picture in the keys image.
struct StackKey
{
    // Position in window coordinates. There is no height field because BuildContents gives each
    // key a height of 23.
    int iX;
    int iY;
    int iWidth;
    int iImageX;
    int iImageY;
};

// Digits lie as on a numeric keypad, with 7 8 9 on top. Key 1 gives column 0 and row 2, so (30,
// 263); key 9 gives column 2 and row 0, so (108, 217). The digit pictures stand side by side, 39
// apart, so key 5 starts at x 195.
StackKey StackKeyOf(int32_t k)
{
    static constexpr int COLUMN_X[3] = {30, 69, 108};
    if (k >= 1 && k <= 9)
        return {COLUMN_X[(k - 1) % 3], 217 + 23 * (2 - (k - 1) / 3), 39, 39 * k, 0};
    switch (k) {
    case 0:
        return {30, 286, 39, 0, 0};
    case RvUI_Window_Shop_ConfirmStack::KEY_DOUBLE_ZERO:
        // Spans two digit columns: 69 + 78 is 147, the right edge of the column that starts at
        // 108.
        return {69, 286, 78, 0, 92};
    case RvUI_Window_Shop_ConfirmStack::KEY_MAXIMUM:
        return {153, 217, 59, 78, 92};
    case RvUI_Window_Shop_ConfirmStack::KEY_BACKSPACE:
        return {153, 240, 59, 137, 92};
    default:
        // Takes the remaining key, which PressKey treats as clear. Its picture follows the
        // backspace one, at 137 + 59 = 196.
        return {153, 263, 59, 196, 92};
    }
}

GString StackText(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return GString(pcText ? pcText : u"");
}

// The label comes back without a parent; the caller hands it to Place.
KvUI_LabelCtrl* StackLabel(const GString& kText, uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(kText.GetBuffer(), uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    return pkLabel;
}

} // namespace

RvUI_Window_Shop_ConfirmStack::RvUI_Window_Shop_ConfirmStack() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("ShopConfirmStack");
}

// The entered count and its limit go along with the view and mode, so a copy reports the same
// GetCount before it has any controls.
RvUI_Window_Shop_ConfirmStack::RvUI_Window_Shop_ConfirmStack(const RvUI_Window_Shop_ConfirmStack& kOther)
    : KvUI_WindowCtrl(kOther), maxCount(kOther.maxCount), view(kOther.view), mode(kOther.mode),
      countText(kOther.countText)
{
    // A copy shares no controls: it builds its own.
}

RvUI_Window_Shop_ConfirmStack::~RvUI_Window_Shop_ConfirmStack()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Each control reference the window keeps has to be dropped here, because BuildContents relies on
// it before making new ones. A newly added control member belongs in this list too.
void RvUI_Window_Shop_ConfirmStack::ReleaseControls()
{
    panel.Release();
    title.Reset();
    messageLabel.Reset();
    countDisplay.Reset();
    totalDisplay.Reset();
    maximumDisplay.Reset();
    note.Release();
    for (GRef<KvUI_ImgButtonCtrl>& pkKey : keys)
        pkKey.Reset();
    for (GRef<KvUI_ButtonCtrl>& pkButton : buttons)
        pkButton.Reset();
}

void RvUI_Window_Shop_ConfirmStack::BuildContents(int iArgument)
{
    ReleaseControls();
    // The command buttons carry this handle in their GCD, which ties their events to this window.
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::CenterOnScreen(this);
    title = Place(this, StackLabel(StackText(STACK_TEXT_TITLE), 7), "Title", 0, 0, WIDTH, 18);
    panel.Build(this, STACK_PANEL);
    note.Build(this, 230, 30);
    messageLabel = Place(this, StackLabel(StackText(STACK_TEXT_BUY), 7), "Message", 4, 148, WIDTH - 8, 16);

    GImageCtrl* pkCountBox = Place(this, rvui_dialog::MakeFilledBox(0x99000000u, 0x300), "CountBox", 30, 164, 182, 16);
    // A child of the box, so (4, 2) counts from the box's corner and not from the window's.
    countDisplay = Place(pkCountBox, new KvUI_BitmapFontCtrl(5, -1, -1), "Value", 4, 2, 174, 12);
    GImageCtrl* pkTotalBox = Place(this, rvui_dialog::MakeFilledBox(0, 0x300), "TotalBox", 0, 180, WIDTH, 18);
    Place(pkTotalBox, rvui_dialog::MakePaletteImage(STACK_IMAGE_MONEY, 0), "Currency", 143, 5, 9, 9);
    // Starts at x 155, just past the currency picture that ends at 152, and stops 31 pixels before
    // the right edge.
    totalDisplay = Place(pkTotalBox, new KvUI_BitmapFontCtrl(4, -1, -1), "Value", 155, 3, WIDTH - 155 - 31, 12);
    Place(this, StackLabel(StackText(STACK_TEXT_MAXIMUM_LABEL), 6), "MaximumLabel", 30, 198, 90, 12);
    maximumDisplay = Place(this, new KvUI_BitmapFontCtrl(5, -1, -1), "Maximum", 120, 198, 92, 12);

    // One image serves all keys; each key shows its own part of it through the offset from
    // StackKeyOf.
    KvUI_Held<GBitmap> pkKeys = KvUI_GFCManager::GetImageFromPaletteById(STACK_IMAGE_KEYS);
    for (int32_t k = 0; k < KEYS; ++k) {
        const StackKey kKey = StackKeyOf(k);
        KvUI_ImgButtonCtrl* pkKey = new KvUI_ImgButtonCtrl(this, kKey.iWidth, 23);
        // Type 1 marks a keypad key, with the key number as the value. HandleMessage depends on
        // this to tell keys from the command buttons, which arrive as type 0.
        pkKey->SetMessageParams(k, 1);
        pkKey->SetImageWithOffset(pkKeys, kKey.iImageX, kKey.iImageY);
        keys[k] = Place(this, pkKey, ("Key" + std::to_string(k)).c_str(), kKey.iX, kKey.iY, kKey.iWidth, 23);
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {STACK_TEXT_OK, STACK_TEXT_CANCEL};
    const char* apcNames[2] = {"Ok", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        const GString kCaption = StackText(aiTexts[i]);
        // Seven pixels per display column plus one column of space on each side: a caption of six
        // columns gives (6 + 2) * 7 = 56.
        const int iButtonWidth = (CountDisplayColumns(kCaption.GetBuffer()) + 2) * 7;
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(iButtonWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(kCaption.GetBuffer());
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetSoundType(2);
        // The second button is set from the right edge, so its place depends on its caption width.
        // At 56 wide it starts at WIDTH - 59.
        const int iX = i == 0 ? 3 : WIDTH - 3 - iButtonWidth;
        buttons[i] = Place(pkBar, pkButton, apcNames[i], iX, 1, iButtonWidth, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Any mode other than MODE_BUY is shown as a sale. The view, mode, count and maximum are stored
// even when no controls exist yet.
void RvUI_Window_Shop_ConfirmStack::SetItem(const ShopItemView& kView, int32_t iLimit, int32_t iMode)
{
    if (&kView != &view)
        view = kView;
    mode = iMode;
    countText = "0";
    // The smaller of the caller's limit and the item's stack size, but not below zero: a limit of
    // 50 with a stack of 20 gives 20, and a limit of -1 gives 0. At 0 the count cannot leave zero,
    // so OK posts nothing.
    maxCount = std::max(0, std::min(iLimit, view.maxStack));
    if (!messageLabel)
        return;
    if (iMode == MODE_BUY) {
        panel.Show(true);
        note.Hide();
        panel.Fill(view);
        messageLabel->SetText(StackText(STACK_TEXT_BUY).GetBuffer());
    } else {
        panel.Show(false);
        KvUI_Held<GFormattedString> pkText =
            rvui_dialog::MakeWrappedPlainText(ShopItemViewName(view), NAME_COLUMNS, NAME_LINES);
        note.Show(view, pkText);
        messageLabel->SetText(StackText(STACK_TEXT_SELL).GetBuffer());
    }
    char acMaximum[16];
    // Sixteen characters hold any 32-bit number, which needs at most eleven plus the terminator.
    std::snprintf(acMaximum, sizeof(acMaximum), "%d", maxCount);
    const std::u16string kMaximum = StackText(STACK_TEXT_MAXIMUM).Units() + GString::FromUtf8(acMaximum).Units();
    maximumDisplay->SetText(kMaximum.c_str());
    // Has to follow the changes to the view, count and maximum, since it draws the count and total
    // from all three.
    UpdateTotal();
}

// Relies on countText holding digits only, which SetItem, PressKey and UpdateTotal ensure. Too
// large a number stops at the largest int: "3000000000" passes the limit at its tenth digit.
// Checking after each digit also keeps the long long itself from overflowing.
int32_t RvUI_Window_Shop_ConfirmStack::GetCount() const
{
    long long llCount = 0;
    for (char c : countText) {
        llCount = llCount * 10 + (c - '0');
        if (llCount > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(llCount);
}

void RvUI_Window_Shop_ConfirmStack::PressKey(int32_t iKey)
{
    // A disabled key is ignored, but a key that has not been built still counts, so the entry
    // logic works without controls.
    if (iKey < 0 || iKey >= KEYS || (keys[iKey] && !keys[iKey]->IsEnabledButton()))
        return;
    if (iKey >= 1 && iKey <= 9) {
        const char c = static_cast<char>('0' + iKey);
        // The first digit replaces the lone zero, so "0" and 7 give "7", while "1" and 2 give
        // "12".
        countText = countText == "0" ? std::string(1, c) : countText + c;
    } else if (iKey == 0 || iKey == KEY_DOUBLE_ZERO) {
        // Zeros are added only behind another digit, which keeps the text free of leading zeros.
        if (countText != "0")
            countText += iKey == 0 ? "0" : "00";
    } else if (iKey == KEY_MAXIMUM) {
        countText = std::to_string(maxCount);
    } else if (iKey == KEY_BACKSPACE) {
        // Removing the last remaining digit leaves "0" and not an empty text, so "12" becomes "1"
        // and then "0".
        countText = countText.size() <= 1 ? "0" : countText.substr(0, countText.size() - 1);
    } else {
        countText = "0";
    }
    UpdateTotal();
}

// The text itself is rewritten when the count is too high, so later digits build on the corrected
// number. With a maximum of 20, pressing 2 and then 5 gives "25", which becomes "20". This also
// keeps the text from growing with each further key.
void RvUI_Window_Shop_ConfirmStack::UpdateTotal()
{
    int32_t iCount = GetCount();
    if (iCount > maxCount) {
        iCount = maxCount;
        countText = std::to_string(maxCount);
    }
    if (countDisplay)
        countDisplay->SetText(GString::FromUtf8(countText.c_str()).GetBuffer());
    // A total beyond the int range shows the largest int rather than wrapping.
    const long long llTotal = static_cast<long long>(iCount) * view.price;
    // The product is formed in 64 bits, where two 32-bit factors always fit, and is narrowed only
    // after the clamp. A count of 999 at a price of 3000000 would be 2997000000 and shows as
    // 2147483647.
    const int iTotal = static_cast<int>(
        std::clamp<long long>(llTotal, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    if (totalDisplay)
        totalDisplay->SetText(GString::FromUtf8(FormatNumberWithCommas(iTotal)).GetBuffer());
}

// Packs the answer as a list selection of this window: the main index holds the answer and
// m_iReserved1 the number. The receiver has to read the count from that field.
void RvUI_Window_Shop_ConfirmStack::PostAnswer(int32_t iValue, int32_t iNumber)
{
    KvUI_ListSelectEvent* pkEvent = new KvUI_ListSelectEvent();
    pkEvent->m_kGCD.m_iWindowHandle = KvUI_GFCManager::GetControlHandle(this);
    pkEvent->m_kGCD.m_iKind = 1;
    pkEvent->m_kGCD.m_iMainIndex = iValue;
    pkEvent->m_kGCD.m_iReserved1 = iNumber;
    pkEvent->m_kGCD.m_iReserved2 = -1;
    pkEvent->m_kGCD.m_iSubIndex = 0;
    pkEvent->m_kGCD.m_iPartIndex = -1;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

bool RvUI_Window_Shop_ConfirmStack::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The value alone is not enough to identify the sender, as keys and command buttons number
        // their values independently; the type decides.
        const intptr_t iValue = kMessage.param[0];
        const intptr_t iType = kMessage.param[1];
        if (iType == 1) {
            PressKey(static_cast<int32_t>(iValue));
        } else if (iType == 0 && iValue == ANSWER_OK) {
            const int32_t iCount = std::min(GetCount(), maxCount);
            // OK with a count of zero is dropped without an event, so the owning task never
            // receives an empty order.
            if (iCount != 0)
                PostAnswer(ANSWER_OK, iCount);
        } else if (iType == 0 && iValue == ANSWER_CANCEL) {
            // The number sent along with a cancel is a fixed 1 and says nothing about the entered
            // count.
            PostAnswer(ANSWER_CANCEL, 1);
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Shop_ConfirmStack::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (mode == MODE_BUY)
        RvUI_Window_Shop::SetInputEnabled(0);
    rvui_dialog::CenterOnScreen(this);
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // Focus is set after the base class has restored the window, and the base result is kept aside
    // to be returned.
    SetFocus(0);
    return bRestored;
}

bool RvUI_Window_Shop_ConfirmStack::Close(const WindowStateParam* pkParam)
{
    // Counterpart of the call in OnRestore: the shop window gets its normal look and input back.
    if (mode == MODE_BUY)
        RvUI_Window_Shop::SetInputEnabled(1);
    note.Hide();
    return KvUI_WindowCtrl::Close(pkParam);
}

// Answers to the same event number as the single confirmation, but reads the numbers differently:
// here value 1 is the limit and value 2 the mode. The casts turn away other windows and other
// records before anything is changed.
bool RvUI_Window_Shop_ConfirmStack::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_Shop_ConfirmStack* pkStack = KvUI_Cast<RvUI_Window_Shop_ConfirmStack>(pkWindow);
    KvUI_GameEvent* pkGame = static_cast<KvUI_GameEvent*>(pkEvent);
    if (!pkStack || !pkGame || pkEvent->m_iType != RvUI_Window_Shop_Confirm::UI_EVENT_SET_ITEM)
        return false;
    const ShopItemViewEvent* pkView = dynamic_cast<const ShopItemViewEvent*>(pkGame->m_pkRecord);
    if (!pkView)
        return false;
    pkStack->SetItem(pkView->view, pkGame->m_aiValues[1], pkGame->m_aiValues[2]);
    return true;
}
