/*
 * Supplies the shared building blocks of the trade windows: text conversion, frame and title rows,
 * a bottom button bar, enabling by bit mask, and a panel of item lines. Text from fixed-size UTF-8
 * fields or the message table is cut to a bounded length before it reaches a control. The bottom
 * bar is made in three steps: BuildBottomBar creates bar and row, AddBarButton runs once per
 * button, and FinishBottomBar hands the row to the bar. ItemLinePanel likewise needs Build before
 * SetItemLines has lines to fill.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"

#include <gfc/GLayout.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace rvui_trade {

namespace {

// Upper bounds in wide text units: the first for a line's caption, the second for its much longer
// marked-up description.
constexpr size_t TPARTS_CAPTION_UNITS = 384;
constexpr size_t TPARTS_LINE_TEXT_UNITS = 12288;
constexpr uint32_t TPARTS_ALIGN_LEFT = 7;
constexpr uint32_t TPARTS_ALIGN_NONE = 15;

// Converts a bounded UTF-8 field to wide text, parses that as markup and attaches the result to
// the line, beside the plain caption set by SetTextW.
void TpartsSetMarkup(KvUI_ImgButtonCtrl* pkLine, const char* pcField, size_t stBytes)
{
    const GString kWide = FieldText(pcField, stBytes, TPARTS_LINE_TEXT_UNITS);
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(kWide.GetBuffer());
    pkLine->SetFormattedText(pkText);
}

// A line carries a plain caption and a formatted text, and both have to go; otherwise an emptied
// line would keep the description of the item shown before.
void TpartsClearLine(KvUI_ImgButtonCtrl* pkLine)
{
    pkLine->SetTextW(u"", TPARTS_ALIGN_NONE);
    pkLine->SetFormattedText(nullptr);
}

} // namespace

GString Text(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return GString(pcText ? pcText : u"");
}

GString FieldText(const char* pcField, size_t stBytes, size_t stUnits)
{
    // The field may fill its whole array without a terminating zero, so the length is searched
    // within stBytes only and the copy supplies the terminator that c_str() needs.
    const std::string kText(pcField, strnlen(pcField, stBytes));
    return KvUI_Utf8ToBoundedText(kText.c_str(), stUnits);
}

GString Format(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs, size_t stUnits)
{
    // A UTF-16 unit takes at most three bytes in UTF-8, so four bytes per unit leave the real cut
    // to the conversion below; 384 units allow 1536 bytes.
    const std::string kText =
        RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), kArgs, 4 * stUnits);
    return KvUI_Utf8ToBoundedText(kText.c_str(), stUnits);
}

KvUI_LabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiLabelFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiLabelFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    return pkLabel;
}

void SetDisabled(GCtrl* pkControl, bool bDisabled)
{
    rvui_dialog::EnableControl(pkControl, !bDisabled);
}

bool ShowSearchButtonPress(KvUI_ImgButtonCtrl* pkSearch, const GMessage& kMessage)
{
    // Only the down message shifts the picture, by 20 pixels; up, enter and leave all put it back
    // to 0. Any other message returns false, so the caller can go on handling it, while these four
    // count as handled even without a button.
    const bool bDown = kMessage.id == KVUI_MID_IMGBTN_DOWN;
    if (!bDown && kMessage.id != KVUI_MID_IMGBTN_ENTER && kMessage.id != KVUI_MID_IMGBTN_LEAVE &&
        kMessage.id != KVUI_MID_IMGBTN_UP)
        return false;
    if (pkSearch)
        pkSearch->SetImageOrigin(GPoint{0, bDown ? -20 : 0});
    return true;
}

void ApplySearchButtonMask(const GRef<KvUI_ButtonCtrl>* apkButtons, int iCount, KvUI_ImgButtonCtrl* pkSearch,
                           int32_t iMask)
{
    // Everything is enabled first and then switched off bit by bit, so the result depends on the
    // mask alone and not on the state left by an earlier call.
    for (int j = 0; j < iCount; ++j)
        SetDisabled(apkButtons[j], false);
    if (pkSearch)
        pkSearch->SetEnable(true, false);
    auto disable = [&](int j) {
        // The bits name buttons 0 to 3 whatever the caller has; with iCount 2, bit 0x01 disables 0
        // and 1 and skips the rest instead of reading past the array.
        if (j < iCount)
            SetDisabled(apkButtons[j], true);
    };
    if (iMask & 0x01)
        for (int j = 0; j <= 3; ++j)
            disable(j);
    if (iMask & 0x02)
        disable(1);
    // Bits 0x02 and 0x04 are crossed: the lower one belongs to button 1 and the higher one to
    // button 0.
    if (iMask & 0x04)
        disable(0);
    if (iMask & 0x08)
        disable(2);
    if (iMask & 0x10)
        disable(3);
    // The search button goes off with 0x01, together with the others, or with 0x20 alone. A mask
    // of 0x24 thus disables button 0 and the search button.
    if (pkSearch && (iMask & 0x21))
        pkSearch->SetEnable(false, false);
}

void ApplyTabMask(GCtrl* pkFirst, GCtrl* pkSecond, int32_t iMask)
{
    // Bit 0x01 is in both tests and disables both tabs; 0x02 affects the first alone and 0x04 the
    // second alone.
    SetDisabled(pkFirst, (iMask & 0x03) != 0);
    SetDisabled(pkSecond, (iMask & 0x05) != 0);
}

// Sets up the icon, title band, title buttons and title of a window and returns the title label so
// that the caller can change it later. The window must already have its width, because the band,
// the buttons and the title are measured from it.
KvUI_LabelCtrl* BuildFrame(KvUI_WindowCtrl* pkWindow, int32_t iTitleTextId, bool bMinimize, int iBandHeight)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(pkWindow);
    const int w = pkWindow->GetWidth();
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        pkWindow->SetMinimizeIcon(pkIcon);
    }
    pkWindow->SetFrameImages(0);
    rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAND, 16), "TitleBand", 0, 18, w,
                       iBandHeight);
    if (bMinimize)
        pkWindow->AddMinimizeButton(w - 30, 3, iHandle);
    pkWindow->AddCloseButton(w - 15, 3, iHandle);
    pkWindow->AddTitleIcon(11, 30, iHandle, true);
    KvUI_LabelCtrl* pkTitle = MakeLabel(Text(iTitleTextId).GetBuffer(), TPARTS_ALIGN_LEFT);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // The label keeps inside the window.
    rvui_dialog::Place(pkWindow, pkTitle, "Title", 56, 30, w - 56, 32);
    if (GBoxLayout* pkMain = pkWindow->GetMainLayout()) {
        // The band is placed by coordinates, not through the layout, so the layout has to leave
        // its height free: a band of 40 makes the rows start below y 58.
        rvui_dialog::Spacer(pkMain, 18 + iBandHeight);
        pkWindow->AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    }
    return pkTitle;
}

// Writes a number in decimal with a comma between groups of three digits, building the text from
// the last digit to the first.
std::string WithThousands(int64_t llValue)
{
    const bool bNegative = llValue < 0;
    // The sign is removed in unsigned arithmetic because the smallest int64_t has no positive
    // counterpart; 0 minus its unsigned value gives the right magnitude.
    uint64_t ullValue = bNegative ? 0 - static_cast<uint64_t>(llValue) : static_cast<uint64_t>(llValue);
    std::string kDigits;
    int n = 0;
    do {
        // n counts the digits written so far, so the comma goes in only when another digit
        // follows: 1234567 becomes 567, then 234,567, then 1,234,567, and 123 gets none. The loop
        // tests at its end so that 0 still yields one digit.
        if (n > 0 && n % 3 == 0)
            kDigits.insert(kDigits.begin(), ',');
        kDigits.insert(kDigits.begin(), static_cast<char>('0' + ullValue % 10));
        ullValue /= 10;
        ++n;
    } while (ullValue != 0);
    return bNegative ? "-" + kDigits : kDigits;
}

void AddCloseTitleRow(KvUI_WindowCtrl* pkWindow, int32_t iHandle)
{
    GBoxLayout* pkMain = pkWindow->GetMainLayout();
    if (!pkMain)
        return;
    const int w = pkWindow->GetWidth();
    pkWindow->AddDividerRow(pkMain);
    pkMain->AddSpacer(2, 2);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 2);
    if (GLayoutItem* pkItem = pkMain->AddLayout(pkTitleRow, 0))
        pkItem->SetFixedHeight(12);
    // The spacer pushes the close button to 15 pixels from the right edge, the same x that
    // BuildFrame uses for its own.
    pkTitleRow->AddSpacer(w - 15, w - 15);
    pkWindow->AddCloseButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    pkMain->AddSpacer(3, 3);
    pkWindow->AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
}

GImageCtrl* BuildBottomBar(KvUI_WindowCtrl* pkWindow, GHBoxLayout*& pkRow)
{
    GImageCtrl* pkBar = rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar",
                                           0, pkWindow->GetHeight() - BAR_HEIGHT, pkWindow->GetWidth(), BAR_HEIGHT);
    // The row is not attached to the bar yet; the caller fills it through AddBarButton and must
    // then pass it to FinishBottomBar, or the buttons are never laid out.
    pkRow = new GHBoxLayout(0, 49);
    return pkBar;
}

KvUI_ButtonCtrl* AddBarButton(GImageCtrl* pkBar, GHBoxLayout* pkRow, int32_t iHandle, const GString& kCaption,
                              int32_t iSubId, int32_t iIndex, const char* pcName)
{
    // Seven pixels per display column and 14 of margin: a caption of 8 columns gives a button 70
    // wide.
    const int iWidth = 7 * CountDisplayColumns(kCaption.GetBuffer()) + 14;
    KvUI_Held<KvUI_ButtonCtrl> pkButton =
        new KvUI_ButtonCtrl(iWidth, BUTTON_HEIGHT, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(kCaption.GetBuffer());
    pkButton->SetName(pcName);
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, iSubId, iIndex));
    pkButton->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, BUTTON_HEIGHT);
    // The button is added twice for different ends: as a child of the bar it is part of the
    // control tree, and as an item of the row it gets its position, which replaces the 0, 0 set
    // above.
    pkBar->AddChild(pkButton);
    AddCtrlToLayout(pkRow, pkButton, iWidth, BUTTON_HEIGHT, 0, -1);
    return pkButton;
}

void FinishBottomBar(GImageCtrl* pkBar, GHBoxLayout* pkRow)
{
    KvUI_Held<GHBoxLayout> pkMade = pkRow; // the bar keeps the row from now on
    pkBar->SetLayout(pkRow);
}

ItemLinePanel::ItemLinePanel(const ItemLinePanel& kOther) = default;

ItemLinePanel::~ItemLinePanel() = default;

// Drops the panel's references from last to first; it does not take the lines out of the parent
// control they were added to.
void ItemLinePanel::Release()
{
    for (int i = TRADE_SLOTS - 1; i >= 0; --i)
        slots[i].Reset();
    for (int i = TRADE_ENCHANTMENTS - 1; i >= 0; --i)
        enchants[i].Reset();
}

void ItemLinePanel::Build(KvUI_WindowCtrl* pkWindow, GImageCtrl* pkPanel)
{
    // The references from an earlier Build are dropped before new lines are stored.
    Release();
    // The lines keep inside the window: its width less the left margin on both sides.
    const int iWidth = pkWindow->GetWidth() - 12;
    auto line = [&](const char* pcName, int iY) -> KvUI_ImgButtonCtrl* {
        KvUI_Held<KvUI_ImgButtonCtrl> pkLine =
            new KvUI_ImgButtonCtrl(pkWindow, iWidth, 12, true, false, 0, LINE_OVER_COLOR, LINE_EXECUTED_COLOR);
        pkLine->SetCaptionProperty(GFC_Control_Theme_KvUI_Theme_Font_12pt);
        pkLine->SetName(pcName);
        pkLine->Resize(6, iY, iWidth, 12, kGPlaceKeepZOrder);
        pkPanel->AddChild(pkLine);
        return pkLine;
    };
    char acName[16];
    for (int i = 0; i < TRADE_ENCHANTMENTS; ++i) {
        std::snprintf(acName, sizeof(acName), "Enchant%d", i);
        // Lines are 12 high and follow without a gap: the first two enchantments stand at y 6 and
        // 18, and the second ends at 30, 6 pixels above the first slot at 36.
        enchants[i] = line(acName, 6 + 12 * i);
    }
    for (int i = 0; i < TRADE_SLOTS; ++i) {
        std::snprintf(acName, sizeof(acName), "Slot%d", i);
        slots[i] = line(acName, 36 + 12 * i);
    }
}

// Fills the existing lines from one item record. Each line is either rewritten or cleared, so
// nothing of the previous item remains, and a line that was never built is skipped.
void ItemLinePanel::SetItemLines(const TradeItemLines& kLines)
{
    for (int i = 0; i < TRADE_ENCHANTMENTS; ++i) {
        KvUI_ImgButtonCtrl* pkLine = enchants[i];
        if (!pkLine)
            continue;
        const std::string kName(kLines.m_enchantNames[i], strnlen(kLines.m_enchantNames[i], TRADE_NAME_BYTES));
        // The name decides whether there is an entry; with an empty name the description field is
        // not read.
        if (kName.empty()) {
            TpartsClearLine(pkLine);
            continue;
        }
        pkLine->SetTextW(
            Format(i == 0 ? TEXT_ENCHANT_FIRST : TEXT_ENCHANT_SECOND, {kName.c_str()}, TPARTS_CAPTION_UNITS)
                .GetBuffer(),
            TPARTS_ALIGN_LEFT);
        TpartsSetMarkup(pkLine, kLines.m_enchantTexts[i], TRADE_LINE_TEXT_BYTES);
    }
    for (int i = 0; i < TRADE_SLOTS; ++i) {
        KvUI_ImgButtonCtrl* pkLine = slots[i];
        if (!pkLine)
            continue;
        // Visibility follows the slot count, not the name: with a count of 2, slots 0 and 1 show
        // even when empty, and the later ones are hidden though their text is still updated.
        pkLine->Show(i < kLines.m_slotCount);
        const std::string kName(kLines.m_slotNames[i], strnlen(kLines.m_slotNames[i], TRADE_NAME_BYTES));
        if (kName.empty()) {
            TpartsClearLine(pkLine);
            continue;
        }
        // Slots are numbered from 1 in the caption but from 0 in the arrays, so index 0 is shown
        // as slot 1.
        pkLine->SetTextW(Format(TEXT_SLOT, {i + 1, kName.c_str()}, TPARTS_CAPTION_UNITS).GetBuffer(),
                         TPARTS_ALIGN_LEFT);
        TpartsSetMarkup(pkLine, kLines.m_slotTexts[i], TRADE_LINE_TEXT_BYTES);
    }
}

} // namespace rvui_trade
