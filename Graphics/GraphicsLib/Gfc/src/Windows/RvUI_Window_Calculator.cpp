/*
 * Runs a modal keypad for typing a whole number and reports the outcome as an event. The display
 * text is the only store of the typed number: PressKey edits it as a string, and GetEnteredValue
 * parses it again for the clamp and for the result. A press arrives in HandleMessage, which tells
 * keys from answers by the message's type; both answers end in PostResult, which posts the event
 * and closes the window. SetValue and SetMaximum fill the labels through UpdateLabels, which also
 * overwrites whatever has been typed.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Calculator.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Calculator, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Calculator);

using rvui_dialog::Place;

namespace {

// Swaps one hit-test flag for the other in the first word. The second word is passed back as it
// was because the setter takes both.
void SetShownFlags(GCtrl* pkControl)
{
    pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                            pkControl->GetFlagWord2());
}

std::u16string DecimalText(int32_t iValue)
{
    // The longest result, -2147483648, takes 11 characters and a terminator, so 16 bytes are
    // enough. The characters are plain ASCII and widen one to one.
    char acText[16];
    snprintf(acText, sizeof(acText), "%d", iValue);
    return std::u16string(acText, acText + strlen(acText));
}

// The digits at the front, as _wtoi reads them (a sign first; 0 for none). Saturates instead of overflowing.
int32_t LeadingNumber(const std::u16string& kText)
{
    size_t i = 0;
    while (i < kText.size() && (kText[i] == u' ' || kText[i] == u'\t'))
        ++i;
    bool bNegative = false;
    if (i < kText.size() && (kText[i] == u'-' || kText[i] == u'+'))
        bNegative = kText[i++] == u'-';
    int64_t iValue = 0;
    for (; i < kText.size() && kText[i] >= u'0' && kText[i] <= u'9'; ++i) {
        iValue = iValue * 10 + (kText[i] - u'0');
        // Once past the limit the value is held at 2147483648, so the next step of times ten plus
        // a digit always fits in 64 bits, however long the text is. One above INT32_MAX is kept so
        // that a negated overflow gives exactly INT32_MIN.
        if (iValue > INT32_MAX)
            iValue = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (bNegative)
        iValue = -iValue;
    if (iValue > INT32_MAX)
        return INT32_MAX;
    if (iValue < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(iValue);
}

// Where a key's picture starts in the shared key image, then where the key sits in the window and
// how wide it is. The height is not kept here: BuildContents gives every key 23 pixels.
struct KeyFace
{
    int iImageX;
    int iImageY;
    int iX;
    int iY;
    int iWidth;
};

// Digits 1 to 9 form three columns at x 22, 61 and 100, with 1 to 3 in the lowest of their rows.
// The constant taken off brings each row back to x 22: key 4 gives 39 * 4 - 134 = 22, and key 7
// gives 39 * 7 - 251 = 22.
KeyFace FaceOf(int32_t k)
{
    if (k == 0)
        return {0, 0, 22, 221, 39};
    if (k <= 3)
        return {39 * k, 0, 39 * k - 17, 198, 39};
    if (k <= 6)
        return {39 * k, 0, 39 * k - 134, 175, 39};
    if (k <= 9)
        return {39 * k, 0, 39 * k - 251, 152, 39};
    if (k == 10)
        return {0, 92, 61, 221, 78};
    // Keys 11 to 13 stack in a column at x 145, beside the rows of digits. Key 11 takes its
    // picture from x 59 * 11 - 571 = 78, just after the 78 pixels of key 10, and sits at y 23 * 11
    // - 101 = 152; key 13 ends up at y 198.
    return {59 * k - 571, 92, 145, 23 * k - 101, 59};
}

} // namespace

RvUI_Window_Calculator::RvUI_Window_Calculator(int32_t) : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Calculator");
    SetModal(true);
    // The size is set here because BuildContents lays out its controls from GetWidth and
    // GetHeight.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_Calculator::RvUI_Window_Calculator(const RvUI_Window_Calculator& kOther)
    : KvUI_WindowCtrl(kOther), startValue(kOther.startValue), maximum(kOther.maximum)
{
    // The control references are assigned from the other window; no new controls are built for the
    // copy.
    messageText = kOther.messageText;
    secondText = kOther.secondText;
    itemIcon = kOther.itemIcon;
    rangeLabel = kOther.rangeLabel;
    for (int k = 0; k < KEY_COUNT; ++k)
        keyButtons[k] = kOther.keyButtons[k];
    for (int i = 0; i < 2; ++i)
        answerButtons[i] = kOther.answerButtons[i];
    valueDisplay = kOther.valueDisplay;
}

RvUI_Window_Calculator::~RvUI_Window_Calculator()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Calculator::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();
    SetFrameImages(0);

    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, 1, -1);
    pkIcon->GetLayerSet().Reset();
    pkIcon->GetLayerSet().SetDefaultColors(false);
    SetShownFlags(pkIcon);
    pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 3, -1));
    itemIcon = Place(this, pkIcon, "Icon", 11, 29, 37, 37);

    KvUI_EditCtrl* pkMessage = new KvUI_EditCtrl(0x2010801, 0x208000, GFC_Control_MultilineEdit_Style);
    SetShownFlags(pkMessage);
    pkMessage->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{0, 0, 0, 0});
    // The message keeps inside the dialog: it starts 11 pixels in.
    messageText = Place(this, pkMessage, "Message", 11, 69, iWidth - 11, 24);

    GImageCtrl* pkBand = Place(this, rvui_dialog::MakeFilledBox(0x99000000u, 768), "Band", 0, 104, iWidth, 19);
    KvUI_BitmapFontCtrl* pkValue = new KvUI_BitmapFontCtrl(5, -1, -1);
    pkValue->SetColor(0xFF7FFFFEu);
    valueDisplay = Place(pkBand, pkValue, "Value", 0, 0, 0, 0);

    KvUI_BitmapFontCtrl* pkRange = new KvUI_BitmapFontCtrl(5, -1, -1);
    pkRange->SetColor(0xFFA3B0B9u);
    // A first range text from the current maximum, shown until SetValue or SetMaximum calls
    // UpdateLabels. It is written as UTF-8 and so has to pass through FromUtf8.
    char acRange[32];
    snprintf(acRange, sizeof(acRange), "1\xEF\xBD\x9E%d", maximum);
    // The label must be stored before SetRangeText runs, since that method uses it without a null
    // check.
    rangeLabel = Place(this, pkRange, "Range", 0, RANGE_ROW_Y, 0, 0);
    SetRangeText(GString::FromUtf8(acRange).GetBuffer());

    KvUI_Held<GBitmap> pkKeys = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_KEYS);
    for (int32_t k = 0; k < KEY_COUNT; ++k) {
        const KeyFace kFace = FaceOf(k);
        KvUI_ImgButtonCtrl* pkKey =
            new KvUI_ImgButtonCtrl(this, 0, 0, true, true, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
        // Type 1 marks a keypad key and the value is its index in keyButtons; HandleMessage keeps
        // type 0 for the two answers.
        pkKey->SetMessageParams(k, 1);
        pkKey->SetImageWithOffset(pkKeys, kFace.iImageX, kFace.iImageY);
        pkKey->Resize(kFace.iX, kFace.iY, kFace.iWidth, 23, kGPlaceKeepZOrder);
        pkKey->SetName(("Key" + std::to_string(k)).c_str());
        AddChild(pkKey);
        keyButtons[k].Adopt(pkKey);
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16), "AnswerBar", 0,
                              iHeight - rvui_dialog::BAR_HEIGHT, iWidth, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {TEXT_OK, TEXT_CANCEL};
    const char* apcNames[2] = {"Ok", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(aiTexts[i]);
        // The width follows the text: seven pixels a column plus one column of room on either
        // side. A text of eight columns gives 70, which puts the right-hand button at x 228 - 3 -
        // 70 = 155.
        const int iButtonWidth = (CountDisplayColumns(pcText) + 2) * 7;
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(iButtonWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(pcText);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetSoundType(2);
        // Three pixels from either end of the bar, the stretch between them.
        const int iX = i == 0 ? 3 : iWidth - 3 - iButtonWidth;
        answerButtons[i] = Place(pkBar, pkButton, apcNames[i], iX, 1, iButtonWidth, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Calculator::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The base result is kept and returned unchanged, as the focus call has to come after it.
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // A closed window takes no focus: it is given once the window is shown.
    SetFocus(0);
    return bRestored;
}

GCtrl* RvUI_Window_Calculator::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        return itemIcon;
    if (kGCD.m_iKind == KvUI_EditCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        return messageText;
    if (kGCD.m_iKind == KvUI_EditCtrl::GCD_KIND && kGCD.m_iSubId == 1)
        return secondText;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// Either setter redraws both labels, so they may be called in any order, also before
// BuildContents: the number is then just stored.
void RvUI_Window_Calculator::SetMaximum(int32_t iMaximum)
{
    maximum = iMaximum;
    UpdateLabels();
}

void RvUI_Window_Calculator::SetValue(int32_t iValue)
{
    startValue = iValue;
    UpdateLabels();
}

void RvUI_Window_Calculator::UpdateLabels()
{
    // The range text is the UI's format with two integers; a text with other conversions is shown as it is.
    const std::string kFormat = GString(KvUI_GFCManager::GetGFCMessageText(TEXT_RANGE)).ToUtf8();
    std::string kRange;
    size_t stArguments = 0;
    // Set as soon as the format holds anything snprintf could not fill from the two integers.
    bool bPlain = false;
    for (size_t i = 0; i < kFormat.size(); ++i) {
        if (kFormat[i] != '%')
            continue;
        // An escaped percent sign uses no argument; both characters are skipped so that the second
        // is not taken for the start of a conversion.
        if (i + 1 < kFormat.size() && kFormat[i + 1] == '%') {
            ++i;
            continue;
        }
        if (i + 1 < kFormat.size() && kFormat[i + 1] == 'd' && stArguments < 2) {
            ++stArguments;
            ++i;
            continue;
        }
        // Reached by %s, by %5d, by a third %d and by a lone percent sign at the end. Passing one
        // of these on would make snprintf read arguments that do not match.
        bPlain = true;
    }
    if (bPlain) {
        kRange = kFormat;
    } else {
        char acRange[512];
        // A format with fewer than two conversions is fine, as surplus arguments are ignored. With
        // "%d - %d", a start value of 1 and a maximum of 50 the label reads "1 - 50". Longer texts
        // are cut at 511 bytes.
        snprintf(acRange, sizeof(acRange), kFormat.c_str(), startValue, maximum);
        kRange = acRange;
    }
    if (rangeLabel)
        SetRangeText(GString::FromUtf8(kRange.c_str()).GetBuffer());
    if (valueDisplay)
        SetValueText(DecimalText(startValue));
}

// Callers must make sure that valueDisplay exists. The control is sized to its text, so every
// change has to measure and place it again to hold the right edge: a text 28 wide in the band of
// 228 goes to x 228 - 8 - 28 = 192.
void RvUI_Window_Calculator::SetValueText(const std::u16string& kText)
{
    // The band's row is right-aligned with a right margin of 8 and centred vertically.
    valueDisplay->SetText(kText.c_str());
    GSize kSize{0, 0};
    valueDisplay->GetPreferredSize(kSize, 1);
    const GCtrl* pkBand = valueDisplay->GetParentCtrl();
    const int iBandWidth = pkBand ? pkBand->GetWidth() : GetWidth();
    const int iBandHeight = pkBand ? pkBand->GetHeight() : kSize.height;
    valueDisplay->SetPlacement(kGPlaceKeepZOrder, iBandWidth - VALUE_RIGHT_MARGIN - kSize.width,
                               (iBandHeight - kSize.height) / 2, kSize.width, kSize.height);
}

void RvUI_Window_Calculator::SetRangeText(const char16_t* pcText)
{
    // The range row is centred across the dialog.
    rangeLabel->SetText(pcText);
    GSize kSize{0, 0};
    rangeLabel->GetPreferredSize(kSize, 1);
    // Placed anew for each text, because the width changes with it: 60 pixels in a window of 228
    // start at x 84.
    rangeLabel->SetPlacement(kGPlaceKeepZOrder, (GetWidth() - kSize.width) / 2, RANGE_ROW_Y, kSize.width, kSize.height);
}

// Empty before BuildContents has made the display, which GetEnteredValue then reads as 0.
std::u16string RvUI_Window_Calculator::GetDisplayText() const
{
    return valueDisplay ? valueDisplay->GetText() : std::u16string();
}

int32_t RvUI_Window_Calculator::GetEnteredValue() const
{
    return LeadingNumber(GetDisplayText());
}

// A lone 0 is replaced, not extended, so 7 after "0" gives "7" while 7 after "4" gives "47".
void RvUI_Window_Calculator::AppendDigit(char16_t cDigit)
{
    std::u16string kText = GetDisplayText();
    if (kText == u"0")
        kText = std::u16string(1, cDigit);
    else
        kText += cDigit;
    SetValueText(kText);
}

// Digits 1 to 9 write the display through AppendDigit, the other keys edit a copy and write it
// back. The clamp therefore reads the display again: with a maximum of 999, "99" and the double
// zero give "9900", which becomes "999".
void RvUI_Window_Calculator::PressKey(int32_t iKey)
{
    if (!valueDisplay)
        return;
    std::u16string kText = GetDisplayText();
    if (iKey >= 1 && iKey <= 9) {
        AppendDigit(static_cast<char16_t>(u'0' + iKey));
    } else {
        switch (iKey) {
        case 0:
            // Zeros after a lone 0 are dropped, so the number gets no leading zeros; the double
            // zero follows the same rule.
            if (kText != u"0")
                kText += u"0";
            break;
        case KEY_DOUBLE_ZERO:
            if (kText != u"0")
                kText += u"00";
            break;
        case KEY_MAXIMUM:
            kText = DecimalText(maximum);
            break;
        case KEY_BACK_SPACE:
            // Removing the last digit leaves "0" and not an empty display.
            if (kText.size() <= 1)
                kText = u"0";
            else
                kText.pop_back();
            break;
        case KEY_CLEAR:
            kText = u"0";
            break;
        default:
            return;
        }
        SetValueText(kText);
    }
    // A text too long for 32 bits reads as the largest value, so the clamp still applies.
    if (GetEnteredValue() > maximum)
        SetValueText(DecimalText(maximum));
}

// The result is posted before the window closes. Cancel sends flag 0 with the value -1, so a
// receiver can tell it from a confirmed 0.
void RvUI_Window_Calculator::PostResult(bool bConfirmed, int32_t iValue)
{
    RvUI_CalculatorResultEvent* pkEvent = new RvUI_CalculatorResultEvent();
    pkEvent->m_ucFlag = bConfirmed ? 1 : 0;
    pkEvent->m_iValue = iValue;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
    Close(nullptr);
}

bool RvUI_Window_Calculator::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const intptr_t iValue = kMessage.param[0];
        const intptr_t iType = kMessage.param[1];
        if (iType == 0 && iValue == 0) {
            PostResult(true, GetEnteredValue());
        } else if (iType == 0 && iValue == 1) {
            PostResult(false, -1);
        } else if (iType == 1 && iValue >= 0 && iValue < KEY_COUNT) {
            KvUI_ImgButtonCtrl* pkKey = keyButtons[iValue];
            // A press on a disabled key ends here and does not reach the base class, unlike the
            // other messages.
            if (pkKey && !pkKey->IsEnabledButton())
                return true;
            PressKey(static_cast<int32_t>(iValue));
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
