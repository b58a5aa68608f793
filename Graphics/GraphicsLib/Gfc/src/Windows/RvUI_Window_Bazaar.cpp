/*
 * Shows a grid of bazaar slots and lets the player type a price on an on-screen keypad. Key clicks
 * arrive in HandleMessage, PressKey edits the decimal string entryText, and ShowEntry redraws the
 * price and, in mode 0, the fee from it. The setters push slots, price range, remaining time and
 * button states into controls made by BuildContents, and most of them check that the control
 * exists. Each slot also has an event record that is kept in step with its icon. The slot helpers
 * in rvui_bazaar take the icon and record as arguments, so they don't depend on this window's
 * members.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <cstdlib>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Bazaar, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Bazaar);

using rvui_dialog::Place;

namespace {

constexpr const char* BAZAAR_SOURCE_FILE = "RvUI_Window_Bazaar.cpp";
constexpr int32_t BAZAAR_IMAGE_MINIMIZED = 61045;
constexpr int32_t BAZAAR_IMAGE_FRAME = 62030;
constexpr int32_t BAZAAR_IMAGE_BAR = 62031;
constexpr int32_t BAZAAR_IMAGE_KEYS = 62106;
constexpr int BAZAAR_CELL = 37;
constexpr int BAZAAR_FIRST_ROW_Y = 86;
// Keys 0 to 9 stand for their own digits, and these numbers continue the same index, which serves
// for the keys array, the button message and PressKey alike.
constexpr int32_t BAZAAR_KEY_DOUBLE_ZERO = 10;
constexpr int32_t BAZAAR_KEY_NONE = 11;
constexpr int32_t BAZAAR_KEY_BACK = 12;
constexpr int32_t BAZAAR_KEY_CLEAR = 13;
// Sent as the second message parameter to tell keypad buttons from other buttons that raise the
// same message id.
constexpr int32_t BAZAAR_KEY_MESSAGE_KIND = 1;

// Position and width of a key in the window, and the offset of its picture in the shared key
// image.
struct BazaarKeyFace
{
    int iX;
    int iY;
    int iWidth;
    int iSheetX;
    int iSheetY;
};

// Digits stand in three columns at x 3, 42 and 81, with 7 to 9 in the top row and 0 at the bottom.
// Key 5, for example, gets x = 39 * 5 - 153 = 42 and y = 270, with its picture at 39 * 5 = 195.
BazaarKeyFace BazaarKeyFaceOf(int k)
{
    if (k == 0)
        return {3, 316, 39, 0, 0};
    if (k <= 3)
        return {39 * k - 36, 293, 39, 39 * k, 0};
    if (k <= 6)
        return {39 * k - 153, 270, 39, 39 * k, 0};
    if (k <= 9)
        return {39 * k - 270, 247, 39, 39 * k, 0};
    if (k == BAZAAR_KEY_DOUBLE_ZERO)
        return {42, 316, 78, 0, 92};
    if (k == BAZAAR_KEY_NONE)
        return {125, 247, 59, 78, 92};
    if (k == BAZAAR_KEY_BACK)
        return {125, 270, 59, 137, 92};
    // Reached by the clear key, the last index the build loop passes.
    return {125, 293, 59, 196, 92};
}

std::u16string BazaarWide(const char* pcUtf8)
{
    // The text is copied into an owned string before the temporary GString goes away. Callers may
    // pass c_str() of the result straight to a setter, as it lives until the end of that
    // statement.
    return std::u16string(GString::FromUtf8(pcUtf8 ? pcUtf8 : "").GetBuffer());
}

} // namespace

namespace rvui_bazaar {

void ApplySlot(KvUI_IconCtrl* pkIcon, std::unique_ptr<KvUI_IconEventData>& spRecord, const BazaarSlotView& kView,
               const char16_t* pcMark)
{
    // A new record replaces the old one, so nothing carries over from the previous view, including
    // a selection. A pointer obtained earlier from GetSlotRecord is no longer valid after this.
    spRecord.reset(new KvUI_IconEventData());
    KvUI_IconEventData& kRecord = *spRecord;
    kRecord.SetOverlayType(0);
    kRecord.SetDragEnable(1);
    kRecord.SetSelectGroupFlag(1);
    kRecord.SetClickEnable(1);
    kRecord.SetSelected(0);
    const bool bDark = kView.enabled != 1;
    // A disabled slot gets the overlay and can be neither dragged nor clicked.
    if (bDark) {
        kRecord.SetOverlayType(1);
        kRecord.SetDragEnable(0);
        kRecord.SetSelectGroupFlag(0);
        kRecord.SetClickEnable(0);
    }
    // An empty slot can't be dragged even when enabled, but it stays clickable then.
    if (kView.iconId == -1) {
        kRecord.SetImage(nullptr);
        kRecord.SetBaseColor(RvUI_Window_Bazaar::EMPTY_SLOT_COLOR);
        kRecord.SetOverlayType(bDark ? 1 : 0);
        kRecord.SetDragEnable(0);
    } else {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.iconId);
        kRecord.SetImage(pkImage);
    }
    kRecord.SetNumber(kView.count);
    kRecord.SetText(kView.mark == 1 ? pcMark : u"");
    // When the view's text yields no balloon, an empty one is set explicitly.
    if (!rvui_dialog::SetBalloonMarkupField(kRecord, kView.text))
        rvui_dialog::SetEmptyBalloon(kRecord);
    // The record is rebuilt even without an icon, so stored state doesn't depend on the control.
    if (pkIcon) {
        KvUI_GFCManager::ApplyIconEventData(pkIcon, &kRecord);
        pkIcon->ReleaseBalloon();
    }
}

void ApplySelected(KvUI_IconCtrl* pkIcon, std::unique_ptr<KvUI_IconEventData>& spRecord, bool bSelected)
{
    // The icon receives a change that sets only the selected field, while the full record is
    // updated separately so that the two agree.
    KvUI_IconEventData kChange;
    kChange.SetSelected(bSelected ? 1 : 0);
    if (spRecord)
        spRecord->SetSelected(bSelected ? 1 : 0);
    if (pkIcon)
        KvUI_GFCManager::ApplyIconEventData(pkIcon, &kChange);
}

} // namespace rvui_bazaar

// The mode is reduced to 0 or 1 because it is used later as a factor in the button text ids. The
// records are created here, so SelectSlot can update them before any slots have been set.
RvUI_Window_Bazaar::RvUI_Window_Bazaar(int32_t iMode)
    : KvUI_WindowCtrl({.movable = static_cast<uint8_t>(iMode == 1 ? 1 : 0)}), mode(iMode == 1 ? 1 : 0)
{
    SetName(mode == 1 ? "BazaarPost" : "Bazaar");
    for (auto& spRecord : records)
        spRecord.reset(new KvUI_IconEventData());
}

// Controls are shared with the other window by reference, but the records are owned singly: the
// copy starts with blank ones and doesn't take over the slot data.
RvUI_Window_Bazaar::RvUI_Window_Bazaar(const RvUI_Window_Bazaar& kOther)
    : KvUI_WindowCtrl(kOther), remainingLabel(kOther.remainingLabel), priceLabel(kOther.priceLabel),
      rangeLabel(kOther.rangeLabel), rangeCaption(kOther.rangeCaption), onSaleMark(kOther.onSaleMark),
      feeLabel(kOther.feeLabel), entryText(kOther.entryText), rangeMin(kOther.rangeMin), rangeMax(kOther.rangeMax),
      collectMode(kOther.collectMode), feeRate(kOther.feeRate), mode(kOther.mode)
{
    for (int i = 0; i < SLOTS; ++i) {
        slots[i] = kOther.slots[i];
        records[i].reset(new KvUI_IconEventData());
    }
    for (int k = 0; k < KEYS; ++k)
        keys[k] = kOther.keys[k];
    for (int i = 0; i < 2; ++i)
        actionButtons[i] = kOther.actionButtons[i];
}

RvUI_Window_Bazaar::~RvUI_Window_Bazaar()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (int i = 0; i < SLOTS; ++i) {
        records[i].reset();
    }
}

void RvUI_Window_Bazaar::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(1);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(BAZAAR_IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    AddTitleIcon(2, 3, iHandle, false);
    if (mode == 1) {
        AddMinimizeButton(WIDTH - 28, 2, iHandle);
        AddCloseButton(WIDTH - 14, 2, iHandle);
    }
    // Only the mode 1 window can be moved; the mode 0 window is positioned by OnRestore.
    SetMovable(mode == 1);
    KvUI_LabelCtrl* pkTitle =
        new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(mode == 1 ? TEXT_POST_TITLE : TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(this, pkTitle, "Title", 47, 3, WIDTH - 47 - (mode == 1 ? 30 : 4), 32);
    remainingLabel = Place(this, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Remaining", 6, 39, WIDTH - 12, 20);

    GImageCtrl* pkRangeBar = Place(this, rvui_dialog::MakeFilledBox(0x66000000u, 768), "RangeBar", 0, 68, WIDTH, 18);
    KvUI_LabelCtrl* pkCaption = new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT);
    rangeCaption = Place(static_cast<GCtrl*>(pkRangeBar), pkCaption, "RangeCaption", 6, 0, 70, 18);
    // The caption stays hidden until SetPriceRange has something to show.
    rangeCaption->Show(false);
    rangeLabel =
        Place(static_cast<GCtrl*>(pkRangeBar), new KvUI_BitmapFontCtrl(0, -1, -1), "Range", 78, 4, WIDTH - 84, 10);

    for (int i = 0; i < SLOTS; ++i) {
        // Five slots to a row: slot 7 is in column 2 of row 1, at x = 5 + 37 * 2 = 79 and y = 86 +
        // 37 = 123. The icon carries its slot index in its GCD.
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakePaletteImage(BAZAAR_IMAGE_FRAME, 0), nullptr, 5 + BAZAAR_CELL * (i % 5),
                  BAZAAR_FIRST_ROW_Y + BAZAAR_CELL * (i / 5), BAZAAR_CELL, BAZAAR_CELL);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, i));
        pkIcon->SetBaseColor(EMPTY_SLOT_COLOR);
        slots[i] = Place(static_cast<GCtrl*>(pkFrame), pkIcon, ("Slot" + std::to_string(i)).c_str(), 0, 0, 32, 32);
    }

    GImageCtrl* pkPriceBar = Place(this, rvui_dialog::MakeFilledBox(0x99000000u, 768), "PriceBar", 0, 197, WIDTH, 19);
    KvUI_BitmapFontCtrl* pkPrice = new KvUI_BitmapFontCtrl(4, -1, -1);
    pkPrice->SetColor(0xFF80FFFFu);
    priceLabel = Place(static_cast<GCtrl*>(pkPriceBar), pkPrice, "Price", 8, 4, WIDTH - 16, 12);

    KvUI_ImgButtonCtrl* pkMark = new KvUI_ImgButtonCtrl(this, 0, 0, false, true, 0xC0803000u, 0xC0803000u, 0xC0803000u);
    pkMark->SetTextW(KvUI_GFCManager::GetHelpMessageText(HELP_ON_SALE, 0), 7);
    // The second parameter is 2, so HandleMessage doesn't take a message from this mark for a key
    // press.
    pkMark->SetMessageParams(-1, 2);
    pkMark->Resize(0, 217, 70, 14, kGPlaceKeepZOrder);
    pkMark->SetName("OnSale");
    AddChild(pkMark);
    onSaleMark.Adopt(pkMark);
    onSaleMark->Show(false);

    // In mode 1 feeLabel remains empty, and ShowEntry then leaves out the fee.
    if (mode == 0) {
        Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_FEE), GFC_CF_LABEL_LEFT), "FeeCaption",
              6, 231, 70, 16);
        feeLabel = Place(this, new KvUI_BitmapFontCtrl(4, -1, -1), "Fee", 78, 233, WIDTH - 84, 12);
    }

    KvUI_Held<GBitmap> pkKeys = KvUI_GFCManager::GetImageFromPaletteById(BAZAAR_IMAGE_KEYS);
    for (int k = 0; k < KEYS; ++k) {
        const BazaarKeyFace kFace = BazaarKeyFaceOf(k);
        KvUI_ImgButtonCtrl* pkKey =
            new KvUI_ImgButtonCtrl(this, 0, 0, true, true, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
        pkKey->SetMessageParams(k, BAZAAR_KEY_MESSAGE_KIND);
        pkKey->SetImageWithOffset(pkKeys, kFace.iSheetX, kFace.iSheetY);
        pkKey->Resize(kFace.iX, kFace.iY, kFace.iWidth, 23, kGPlaceKeepZOrder);
        pkKey->SetName(("Key" + std::to_string(k)).c_str());
        AddChild(pkKey);
        keys[k].Adopt(pkKey);
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(BAZAAR_IMAGE_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {TEXT_BUTTONS + 2 * mode, TEXT_BUTTONS + 2 * mode + 1};
    const char* apcNames[2] = {"Apply", "Cancel"};
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, 2, 0, rvui_dialog::BAR_BUTTON_MARGINS,
                                 actionButtons);
    KvUI_WindowCtrl::BuildContents(iArgument);
    // These calls need the finished controls: the first enables the usable keys, the second puts
    // the starting entry "0" on display.
    SetKeypadEnabled(1);
    ShowEntry();
}

bool RvUI_Window_Bazaar::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (mode == 0) {
        int iScreenWidth = 0;
        int iScreenHeight = 0;
        KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
        // The centring uses a width of 565 where the window itself has 190, which puts it left of
        // the middle. On a 1920 x 1080 screen it lands at (677, 356).
        MoveTo((iScreenWidth - 565) / 2, (iScreenHeight - HEIGHT) / 2);
    }
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Bazaar::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[1] == BAZAAR_KEY_MESSAGE_KIND) {
        const intptr_t iKey = kMessage.param[0];
        // The index is checked before it reaches the array. A keypad message counts as handled
        // even when its key is disabled or out of range, and doesn't go on to the base class.
        if (iKey >= 0 && iKey < KEYS && keys[iKey] && keys[iKey]->IsEnabledButton())
            PressKey(static_cast<int32_t>(iKey));
        return true;
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Applies one key to the entry, then the length limit, then the price limit. The entry never
// becomes an empty string here, and digits typed on "0" replace it, so keys add no leading zeros:
// 0, 0, 5 gives "5".
void RvUI_Window_Bazaar::PressKey(int32_t iKey)
{
    if (iKey >= 0 && iKey <= 9) {
        const char cDigit = static_cast<char>('0' + iKey);
        if (entryText == "0") {
            if (iKey != 0)
                entryText = std::string(1, cDigit);
        } else {
            entryText += cDigit;
        }
    } else if (iKey == BAZAAR_KEY_DOUBLE_ZERO) {
        if (entryText != "0")
            entryText += "00";
    } else if (iKey == BAZAAR_KEY_BACK) {
        // Removing the last remaining digit leaves "0".
        if (entryText.size() < 2)
            entryText = "0";
        else
            entryText.pop_back();
    } else if (iKey == BAZAAR_KEY_CLEAR) {
        entryText = "0";
    } else {
        // The unused key changes nothing, so there is nothing to redraw.
        return;
    }
    // Extra digits are cut from the end: "123456" followed by the double zero becomes "1234560".
    // Cutting before the comparison below keeps the value at 9,999,999 or less, well within
    // int32_t.
    if (entryText.size() > ENTRY_DIGITS)
        entryText.resize(ENTRY_DIGITS);
    // Only collect mode 1 holds the entry to the maximum. With a maximum of 5000, typing 1 after
    // "700" makes 7001, which turns into "5000"; a negative maximum turns the entry into "0".
    if (collectMode == 1 && GetPrice() > rangeMax)
        entryText = std::to_string(rangeMax < 0 ? 0 : rangeMax);
    ShowEntry();
}

void RvUI_Window_Bazaar::ShowEntry()
{
    const int32_t iValue = GetPrice();
    if (priceLabel)
        priceLabel->SetText(BazaarWide(FormatNumberWithCommas(iValue)).c_str());
    if (mode == 0 && feeLabel) {
        // The product is formed in 64 bits so that a large price can't overflow it, and the
        // division drops the fraction: a price of 250 at rate 15 shows 37.
        const int64_t llFee = static_cast<int64_t>(iValue) * feeRate / 100;
        feeLabel->SetText(BazaarWide(FormatNumberWithCommas(static_cast<int>(llFee))).c_str());
    }
}

// The caller must pass at least SLOTS views, since each is read without a count. A null pointer is
// logged and leaves the slots as they were.
void RvUI_Window_Bazaar::SetSlots(const BazaarSlotView* pkSlots)
{
    if (!pkSlots) {
        WriteInterfaceErrorLog("RvUI_Window_Bazaar::SetSlots Error!", BAZAAR_SOURCE_FILE, __LINE__);
        return;
    }
    for (int i = 0; i < SLOTS; ++i)
        rvui_bazaar::ApplySlot(slots[i], records[i], pkSlots[i], u"B");
}

void RvUI_Window_Bazaar::SetRemainingTime(int32_t iMinutes)
{
    if (!remainingLabel)
        return;
    // A part that is zero is left out of the text: 135 minutes uses the format with 2 and 15, 120
    // the hours format, 45 the minutes format, and 0 clears the label.
    const int32_t iHours = iMinutes / 60;
    const int32_t iRest = iMinutes % 60;
    std::string kText;
    if (iHours != 0 && iRest != 0)
        kText =
            RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_HOURS_MINUTES), {iHours, iRest}, 767);
    else if (iHours != 0)
        kText = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_HOURS), {iHours}, 767);
    else if (iRest != 0)
        kText = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_MINUTES), {iRest}, 767);
    remainingLabel->SetText(BazaarWide(kText.c_str()).c_str());
}

void RvUI_Window_Bazaar::SetPrice(int32_t iPrice)
{
    // The value is taken as given, without the digit or maximum limits; those take effect at the
    // next key that edits the entry.
    entryText = std::to_string(iPrice);
    ShowEntry();
}

void RvUI_Window_Bazaar::SetPriceRange(int32_t iMin, int32_t iMax)
{
    // The bounds are stored before the labels are checked, because PressKey needs the maximum even
    // when nothing can be shown.
    rangeMin = iMin;
    rangeMax = iMax;
    if (!rangeCaption || !rangeLabel)
        return;
    // -1 means a bound is absent. A minimum selects the range display, (-1, -1) hides the caption
    // and blanks the text, and (-1, 500) shows 500 alone under the reference caption.
    if (iMin != -1) {
        rangeCaption->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_RANGE));
        rangeCaption->Show(true);
        const std::string kLow = FormatNumberWithCommas(iMin);
        const std::string kHigh = FormatNumberWithCommas(iMax);
        const std::string kRange = kLow + " \xEF\xBD\x9E " + kHigh;
        rangeLabel->SetText(BazaarWide(kRange.c_str()).c_str());
    } else if (iMax == -1) {
        rangeCaption->Show(false);
        rangeLabel->SetText(u"");
    } else {
        rangeCaption->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_REFERENCE));
        rangeCaption->Show(true);
        rangeLabel->SetText(BazaarWide(FormatNumberWithCommas(iMax)).c_str());
    }
}

void RvUI_Window_Bazaar::SetKeypadEnabled(int32_t iEnabled)
{
    for (int k = 0; k < KEYS; ++k)
        if (keys[k])
            keys[k]->SetEnable(iEnabled != 0, false);
    // The loop has switched on this key with the others, so it is switched off again; it has no
    // action in PressKey.
    if (keys[BAZAAR_KEY_NONE])
        keys[BAZAAR_KEY_NONE]->SetEnable(false, false);
}

void RvUI_Window_Bazaar::SelectSlot(int32_t iSlot)
{
    // Clearing the whole grid first leaves at most one slot selected. An index outside the grid,
    // such as -1, therefore just removes the selection.
    for (int i = 0; i < SLOTS; ++i)
        rvui_bazaar::ApplySelected(slots[i], records[i], false);
    if (iSlot >= 0 && iSlot < SLOTS)
        rvui_bazaar::ApplySelected(slots[iSlot], records[iSlot], true);
}

void RvUI_Window_Bazaar::SetOnSaleMark(int32_t iOn)
{
    if (onSaleMark)
        onSaleMark->Show(iOn == 1);
}

void RvUI_Window_Bazaar::SetActionEnabled(int32_t iOn)
{
    // Only the first button, "Apply", is affected; "Cancel" keeps its state.
    if (actionButtons[0])
        rvui_dialog::EnableControl(actionButtons[0], iOn != 0);
}

int32_t RvUI_Window_Bazaar::GetPrice() const
{
    // The entry string is the single source of the price, so the number is parsed again at each
    // call and can't drift from what was typed.
    return static_cast<int32_t>(std::strtol(entryText.c_str(), nullptr, 10));
}

int32_t RvUI_Window_Bazaar::GetFee() const
{
    return static_cast<int32_t>(GetPrice() * feeRate * 0.01);
}
