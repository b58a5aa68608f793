/*
 * Shared building blocks for the dialog windows: making and placing pictures, bars and buttons,
 * applying theme fonts and styles, filling icon records, and wrapping and showing text. The
 * helpers build on each other; PlacePicture uses MakePaletteImage, the answer bar uses the theme
 * helpers, and ShowMarkup passes its parsed text to ShowInReadOnlyEdit. They keep no state of
 * their own between calls, so what they change lives in the controls and records passed in. The
 * message manager's text buffer is shared, however, and a caption has to be used or copied before
 * the next lookup.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GFont.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <algorithm>
#include <string>

namespace rvui_dialog {

// Messages other than the wheel's are ignored, so a window can pass its input on without sorting
// it first.
void PostWheelEvent(GCtrl* pkWindow, const GInputMessage& kInput)
{
    if (kInput.id != KvUI_Input_Mouse_Message_OnWheel)
        return;
    KvUI_WindowStateEvent* pkEvent =
        new KvUI_WindowStateEvent(KvUI_GFCManager::GetControlHandle(pkWindow), KvUI_WindowStateEvent::SUB_MESSAGE);
    pkEvent->m_aiValues[0] = static_cast<int32_t>(kInput.keys); // first extra index: the second value
    pkEvent->m_aiValues[1] = kInput.button;                     // second extra index: the wheel's turn
    pkEvent->m_aiValues[2] = kInput.x;
    pkEvent->m_aiValues[3] = kInput.y;
    pkEvent->m_aiValues[4] = 0;
    pkEvent->m_aiValues[5] = 0;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

void Spacer(GBoxLayout* pkLayout, int iSize)
{
    // The same size goes in both directions, so the gap works in a row as well as in a column.
    pkLayout->AddSpacer(iSize, iSize);
}

void Stretch(GBoxLayout* pkLayout)
{
    if (GLayoutItem* pkItem = pkLayout->AddSpacer(0, 0))
        pkItem->SetSizePolicy(0);
}

GImageCtrl* MakePaletteImage(int32_t iImageId, uint32_t uiImageFlags)
{
    // The holder gives back the lookup's reference when the function ends, by which time the image
    // control has been given the bitmap.
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    GImageCtrl* pkImage = new GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBitmap, uiImageFlags);
    return pkImage;
}

void SetPaletteImage(GImageCtrl* pkImage, int32_t iImageId)
{
    if (!pkImage)
        return;
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkImage->SetBitmap(pkBitmap);
}

// Differs from SetPaletteImage in that an id of 0 or less skips the lookup and sets no bitmap,
// which clears the picture.
void SetPaletteImageOrNone(GImageCtrl* pkImage, int32_t iImageId)
{
    if (!pkImage)
        return;
    KvUI_Held<GBitmap> pkBitmap = iImageId > 0 ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    pkImage->SetBitmap(pkBitmap);
}

GImageCtrl* PlacePicture(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    GImageCtrl* pkImage = MakePaletteImage(iImageId, 0);
    // Only when both sizes are 0 does the bitmap's own size apply; a width of 0 with a height of
    // 17 is taken as given.
    if (iWidth == 0 && iHeight == 0 && pkImage->GetBitmap()) {
        iWidth = pkImage->GetBitmap()->GetWidth();
        iHeight = pkImage->GetBitmap()->GetHeight();
    }
    return Place(pkParent, pkImage, pcName, iX, iY, iWidth, iHeight);
}

// Brings a record to a plain state, with no overlay, clicks, drag or selection and the number at
// -1; callers then switch on what they need. The image and balloon text are not touched.
void ResetIconRecord(KvUI_IconEventData& kData)
{
    kData.SetOverlayType(0);
    kData.SetClickEnable(0);
    kData.SetDragEnable(0);
    kData.SetSelectGroupFlag(0);
    kData.SetSelected(0);
    kData.SetNumber(-1);
}

void SetEmptyBalloon(KvUI_IconEventData& kData)
{
    if (KvUI_Held<GFormattedString> pkEmpty = GFormattedString::Create(u"")) {
        kData.SetBalloonHelp(pkEmpty);
    }
}

// Null markup counts as empty text. The text is cut to the record's balloon limit before it is
// parsed, and if parsing fails the record keeps the balloon it had.
bool SetBalloonMarkup(KvUI_IconEventData& kData, const char* pcMarkup)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcMarkup ? pcMarkup : "", KvUI_IconEventData::BALLOON_UNITS);
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(kText.GetBuffer() ? kText.GetBuffer() : u"");
    if (!pkText)
        return false;
    kData.SetBalloonHelp(pkText);
    return true;
}

GImageCtrl* MakeFilledBox(uint32_t uiArgb, uint32_t uiImageFlags)
{
    GImageCtrl* pkBox = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, uiImageFlags);
    pkBox->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    pkBox->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    return pkBox;
}

// Bits are cleared before others are set, so a bit in both masks ends up set: 0x6 with clear 0x3
// and set 0x1 becomes 0x5. The second flag word is written back unchanged.
void ChangeCtrlFlags(GCtrl* pkControl, uint32_t uiClear, uint32_t uiSet)
{
    if (pkControl)
        pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~uiClear) | uiSet, pkControl->GetFlagWord2());
}

void EnableControl(GCtrl* pkControl, bool bEnable)
{
    if (!pkControl)
        return;
    const uint32_t uiFlags = pkControl->GetFlagWord1();
    const uint32_t uiNew =
        bEnable ? uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED) : uiFlags | static_cast<uint32_t>(GFC_CF_DISABLED);
    // The flags are written only when the disabled bit really changes, so repeated calls with the
    // same state cost nothing further.
    if (uiNew != uiFlags)
        pkControl->SetCtrlFlags(uiNew, pkControl->GetFlagWord2());
}

// Returns false and leaves the control as it was when the control, the theme or the font is
// missing, or when the font id is 0.
bool SetThemeFont(GCtrl* pkControl, uint16_t usPropertyId, uint16_t usThemeFontId)
{
    GPropertyInterface* pkTheme = GGetCurrentTheme();
    const GPropertyValue* pkFont = pkTheme && usThemeFontId ? pkTheme->FindProperty(usThemeFontId) : nullptr;
    if (!pkControl || !pkFont || !pkFont->object)
        return false;
    pkControl->Properties().SetObject(usPropertyId, pkFont->object);
    return true;
}

// The theme font has to be set first, because its family and em size are then read back from the
// control to describe the variant without antialiasing. If that variant cannot be created, the
// theme font stays and the result is still true.
bool SetCrispThemeFont(GCtrl* pkControl, uint16_t usPropertyId, uint16_t usThemeFontId)
{
    if (!SetThemeFont(pkControl, usPropertyId, usThemeFontId))
        return false;
    const GFont* pkFont = GGetControlFont(pkControl, usPropertyId);
    GFontInfo kInfo;
    kInfo.FamilyName = pkFont->GetFamilyName();
    kInfo.StyleName = GString(u"Regular");
    kInfo.FeatureFlags = GFC_FONT_AA_OFF;
    kInfo.PixelSize.Height = pkFont->GetEm();
    if (KvUI_Held<GFont> pkCrisp = GCreateFont(kInfo))
        pkControl->Properties().SetObject(usPropertyId, pkCrisp);
    return true;
}

bool SetThemeStyle(GCtrl* pkControl, uint16_t usStyleId)
{
    GPropertyInterface* pkTheme = GGetCurrentTheme();
    GPropertyInterface* pkStyle = pkTheme && usStyleId ? pkTheme->GetStyle(usStyleId) : nullptr;
    if (!pkControl || !pkStyle)
        return false;
    pkControl->SetStyle(pkStyle);
    return true;
}

// Builds two clickable halves along the window's bottom edge and stores them in apkAnswers, 0 for
// yes and 1 for no; HandleAnswerSelect relies on that order. Position and size come from the
// window's present size, so the window must have its final size before the call.
void BuildAnswerBar(KvUI_WindowCtrl* pkWindow, int32_t iFirstTextId, int32_t iSecondTextId,
                    GRef<KvUI_ListBase> apkAnswers[2])
{
    const int iWidth = pkWindow->GetWidth();
    const int iHeight = pkWindow->GetHeight();
    GImageCtrl* pkBar = Place(pkWindow, MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "AnswerBar", 0, iHeight - BAR_HEIGHT,
                              iWidth, BAR_HEIGHT);
    const int32_t aiTexts[2] = {iFirstTextId, iSecondTextId};
    const char* apcNames[2] = {"Yes", "No"};
    // Integer division: a bar 301 wide gets two halves of 150, and the last pixel column belongs
    // to neither.
    const int iHalf = iWidth / 2;
    for (int i = 0; i < 2; ++i) {
        // Each caption is looked up in its own pass, right where the label is made, since the next
        // lookup reuses the text buffer.
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]), 15);
        SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
        KvUI_ListBase* pkEntry = new KvUI_ListBase(pkWindow, nullptr, false, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        pkEntry->SetUserData(i, 1);
        Place(pkBar, pkEntry, apcNames[i], iHalf * i, 1, iHalf, 17);
        apkAnswers[i] = pkEntry;
        SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        Place(pkEntry, pkLabel, "Caption", 0, 0, iHalf, 17);
    }
}

bool SetMessageFont(GCtrl* pkEdit)
{
    return SetThemeFont(pkEdit, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_12pt);
}

// Leaves only the clicked answer selected and plays its sound. Empty slots are skipped.
void HandleAnswerSelect(GCtrl* pkWindow, GRef<KvUI_ListBase> apkAnswers[2])
{
    // The clicks are noted before UnselectAnswers runs, so that the reset cannot affect what is
    // read.
    bool abClicked[2] = {};
    for (int i = 0; i < 2; ++i)
        abClicked[i] = apkAnswers[i] && apkAnswers[i]->IsClickSelected();
    UnselectAnswers(apkAnswers);
    for (int i = 0; i < 2; ++i) {
        if (!abClicked[i])
            continue;
        apkAnswers[i]->SetSelect(true);
        KvUI_GFCManager::RequestSound(i == 0 ? SOUND_DECISION : SOUND_CANCEL, pkWindow);
    }
}

void UnselectAnswers(GRef<KvUI_ListBase> apkAnswers[2])
{
    for (int i = 0; i < 2; ++i)
        if (apkAnswers[i])
            apkAnswers[i]->SetSelect(false);
}

// Lays the buttons out from left to right, each behind a thin divider. With a caption of 4
// columns, margins of 14 and a gap of 10, the first divider is at 0 and its button at 7, 28 + 14 =
// 42 wide; iX moves to 55, the next divider goes to 65 and its button to 72. The arrays must hold
// at least iCount entries.
void PlaceBarButtons(GCtrl* pkBar, int32_t iHandle, const int32_t* aiTexts, const char* const* apcNames, int iCount,
                     int iGap, int iMargins, GRef<KvUI_ButtonCtrl>* apkButtons)
{
    int iX = 0;
    for (int k = 0; k < iCount; ++k) {
        if (k > 0)
            iX += iGap;
        Place(pkBar, MakeFilledBox(0xFF808080u, 768), nullptr, iX, 3, 1, 12);
        iX += 1 + 6;
        // This pointer is good only until the next lookup, so it is measured and given to the
        // button within the same pass.
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(aiTexts[k]);
        const int iWidth = 7 * CountDisplayColumns(pcCaption) + iMargins;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, k));
        pkButton->SetText(pcCaption);
        apkButtons[k] = Place(pkBar, pkButton, apcNames[k], iX, 1, iWidth, 17);
        iX += iWidth + 6;
    }
}

KvUI_ButtonCtrl* AddBarTextButton(GCtrl* pkBar, GLayout* pkRow, int32_t iHandle, int32_t iTextId, const char* pcName,
                                  int32_t iSubId, int32_t iIndex)
{
    // The manager's text buffer is reused by the next lookup: the caption is copied first.
    const GString kCaption(KvUI_GFCManager::GetGFCMessageText(iTextId));
    // One spare column on each side, in effect: a caption of 4 columns gives (4 + 2) * 7 = 42
    // pixels.
    const int iWidth = (CountDisplayColumns(kCaption.GetBuffer()) + 2) * 7;
    KvUI_Held<KvUI_ButtonCtrl> pkButton =
        new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(kCaption.GetBuffer());
    pkButton->SetName(pcName);
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, iSubId, iIndex));
    pkButton->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, 17);
    pkBar->AddChild(pkButton);
    AddCtrlToLayout(pkRow, pkButton, iWidth, 17, 0, -1);
    // The local holder drops its reference here, so the returned pointer depends on the bar
    // keeping its child.
    return pkButton;
}

namespace {

// Half-width columns of the character starting at the unit (a surrogate pair is one character) and its units.
int ColumnsAt(const std::u16string& kText, size_t uiAt, size_t& uiUnits)
{
    const char16_t c = kText[uiAt];
    // A high surrogate at the very end of the text counts as one unit, which keeps the caller from
    // stepping past the end.
    uiUnits = (c >= 0xD800 && c <= 0xDBFF && uiAt + 1 < kText.size()) ? 2 : 1;
    return c < 0x80 ? 1 : 2;
}

bool BeginsNoLine(char16_t c)
{
    static const std::u16string kMarks = u"ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ、。，．）」』】！？";
    return kMarks.find(c) != std::u16string::npos;
}

} // namespace

// Avoids a short last line. For 22 columns of full-width text and a limit of 20, two lines are
// needed; the share is 11, rounded up to 12, so the lines get 12 and 10 columns instead of 20 and
// 2.
GString WrapEvenly(const GString& kText, int iMaxColumns, int iMaxLines)
{
    const std::u16string kWhole = kText.Units();
    const int iTotal = CountDisplayColumns(kWhole.c_str());
    const int iLines = iMaxColumns > 0 ? (iTotal + iMaxColumns - 1) / iMaxColumns : 0;
    // Text that fits on one line, needs more lines than allowed or brings its own line breaks gets
    // the ordinary wrapping instead.
    if (iTotal <= iMaxColumns || iLines > iMaxLines || kWhole.find(u'\n') != std::u16string::npos)
        return WrapTextByColumns(kText, iMaxColumns, iMaxLines);
    // Each line but the last is filled up to an even share, a full-width character's worth rounded up.
    int iShare = (iTotal + iLines - 1) / iLines;
    // An odd share would waste a column on full-width characters, so it is made even, but never
    // above the limit.
    iShare = std::min(iMaxColumns, iShare + (iShare & 1));
    std::u16string kOut;
    size_t uiAt = 0;
    for (int iLine = 0; iLine < iLines && uiAt < kWhole.size(); ++iLine) {
        if (iLine > 0)
            kOut += u'\n';
        // The last line may use the full limit, to take up what the earlier lines could not fit
        // into their share.
        const bool bLast = iLine == iLines - 1;
        int iColumns = 0;
        while (uiAt < kWhole.size()) {
            size_t uiUnits = 1;
            const int iWidth = ColumnsAt(kWhole, uiAt, uiUnits);
            // Requiring iColumns > 0 lets each line take at least one character, however narrow
            // the share is.
            const bool bFull = iColumns > 0 && iColumns + iWidth > (bLast ? iMaxColumns : iShare);
            // A mark that may not begin a line stays on this one while it has room.
            if (bFull && (bLast || !BeginsNoLine(kWhole[uiAt]) || iColumns + iWidth > iMaxColumns))
                break;
            kOut.append(kWhole, uiAt, uiUnits);
            iColumns += iWidth;
            uiAt += uiUnits;
        }
    }
    // Characters are left over when the even shares did not suffice; the attempt is then dropped
    // whole, so no text is lost here.
    if (uiAt < kWhole.size())
        return WrapTextByColumns(kText, iMaxColumns, iMaxLines);
    return GString(kOut.c_str(), static_cast<int32_t>(kOut.size()));
}

GSize PaletteImageSize(int32_t iImageId)
{
    GSize kSize{0, 0};
    // An id of 0 is not looked up, and a picture that is not found leaves the size at 0 by 0.
    if (KvUI_Held<GBitmap> pkImage = iImageId ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr) {
        kSize = {pkImage->GetWidth(), pkImage->GetHeight()};
    }
    return kSize;
}

// True means an icon id was given, false that the slot is empty; it does not tell whether the
// picture was found. An id of 0 counts as an icon, only negative ids as empty.
bool SetInventorySlotLook(KvUI_IconEventData& kData, bool bUsable, int32_t iIconId, uint32_t uiEmptyColor)
{
    kData.SetOverlayType(bUsable ? 0 : 1);
    kData.SetDragEnable(bUsable ? 1 : 0);
    kData.SetSelectable(bUsable ? 1 : 0);
    kData.SetClickEnable(bUsable ? 1 : 0);
    kData.SetSelected(0);
    if (iIconId < 0) {
        kData.SetBaseColor(uiEmptyColor);
        // Takes back the overlay set above for an unusable slot, so an empty one shows just its
        // base colour.
        kData.SetOverlayType(0);
        return false;
    }
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iIconId);
    kData.SetImage(pkImage);
    return true;
}

std::u16string AsciiText(const char* pcText)
{
    std::u16string kOut;
    // Going through unsigned char prevents sign extension where char is signed: byte 0xE9 becomes
    // 0x00E9, not 0xFFE9. A null pointer gives an empty string.
    for (const char* pc = pcText; pc && *pc; ++pc)
        kOut += static_cast<char16_t>(static_cast<unsigned char>(*pc));
    return kOut;
}

KvUI_BitmapFontCtrl* PlaceCashPoints(GCtrl* pkHeader)
{
    GImageCtrl* pkBox = Place(pkHeader, MakeFilledBox(0x6300253Cu, 0x300), "CashPoints", 17, 3, 322, 28);
    KvUI_BitmapFontCtrl* pkText = new KvUI_BitmapFontCtrl(4);
    pkText->SetColor(0xFFFFFF9Bu);
    return Place(static_cast<GCtrl*>(pkBox), pkText, "Text", 0, 0, 322, 28);
}

int ToggleWidthForCaption(const char16_t* pcCaption, int iColumnPixels)
{
    // The fixed parts add up to 18 pixels, so a caption of 2 columns at 7 pixels gives 14 + 18 =
    // 32.
    return CountDisplayColumns(pcCaption ? pcCaption : u"") * iColumnPixels + 2 + 11 + 3 + 2;
}

void SetFramedLook(KvUI_WindowCtrl* pkWindow, int32_t iMinimizeImage)
{
    // If the image is missing the window keeps its present minimize icon; the frame images are set
    // either way.
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(iMinimizeImage)) {
        pkWindow->SetMinimizeIcon(pkMinimize);
    }
    pkWindow->SetFrameImages(1);
}

void CenterOnScreen(KvUI_WindowCtrl* pkWindow)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // A window larger than the screen gets a negative position and sticks out about equally on
    // both sides: 1100 on 1024 starts at -38.
    pkWindow->MoveToPoint(
        GPoint{(iScreenWidth - pkWindow->GetWidth()) / 2, (iScreenHeight - pkWindow->GetHeight()) / 2});
}

GFormattedString* MakeWrappedPlainText(const GString& kText, int iColumns, int iMaxLines)
{
    const GString kWrapped = WrapTextByColumns(kText, iColumns, iMaxLines);
    GFormattedString* pkText = GFormattedString::Create(kWrapped.GetBuffer());
    // The colour covers the whole wrapped text, line breaks included; the result is null if the
    // string could not be created.
    if (pkText)
        pkText->SetTextColor(0, kGRangeEnd, MESSAGE_COLOR);
    return pkText;
}

// Wrapping works on plain text, so the colours are carried over afterwards, one character at a
// time; no other formatting is copied. A null source yields an empty string object, since the loop
// that reads its colours then never runs.
GFormattedString* WrapFormattedText(const GFormattedString* pkText, int iColumns, int iMaxLines)
{
    const GString kPlain = pkText ? pkText->GetPlainText() : GString();
    const GString kWrapped = WrapTextByColumns(kPlain, iColumns, iMaxLines);
    GFormattedString* pkOut = GFormattedString::Create(nullptr);
    if (!pkOut)
        return nullptr;
    pkOut->SetText(kWrapped.GetBuffer(), kWrapped.GetLength());
    // The wrapped text is the plain text with line breaks put in: walk both, the breaks take no colour.
    const std::u16string& kFrom = kPlain.Units();
    const std::u16string& kTo = kWrapped.Units();
    size_t i = 0;
    for (size_t j = 0; j < kTo.size() && i < kFrom.size(); ++j) {
        // For "abcd" wrapped to "ab", a break and "cd", the break at j = 2 differs from 'c' and is
        // skipped while i stays at 2, so 'c' at j = 3 gets its own colour.
        if (kTo[j] != kFrom[i])
            continue;
        GColor uiColor = 0;
        if (pkText->GetTextColorAt(static_cast<int32_t>(i), uiColor))
            pkOut->SetTextColor(static_cast<int32_t>(j), static_cast<int32_t>(j), uiColor);
        ++i;
    }
    return pkOut;
}

void ShowInReadOnlyEdit(KvUI_EditCtrl* pkEdit, GFormattedString* pkText)
{
    if (!pkEdit)
        return;
    // The read-only bit is lifted while the text is replaced and set again at the end, whether or
    // not it was set before. Null text leaves the box empty.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() & ~kGEditReadOnly, pkEdit->GetEditFlags2());
    pkEdit->SetText(u"");
    if (pkText)
        pkEdit->SetFormattedText(pkText);
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
}

KvUI_EditCtrl* MakeReadOnlyEdit(uint32_t uiFlags, uint32_t uiFlags2, const GRectMargin& kMargin)
{
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(uiFlags, uiFlags2, GFC_Control_ClearEdit_Style);
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, kMargin);
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
    return pkEdit;
}

KvUI_EditCtrl* MakeReadOnlyEdit(uint32_t uiFlags, uint32_t uiFlags2, int iMargin)
{
    return MakeReadOnlyEdit(uiFlags, uiFlags2, GRectMargin{iMargin, iMargin, iMargin, iMargin});
}

void ShowMarkup(KvUI_EditCtrl* pkEdit, const GString& kText)
{
    if (!pkEdit)
        return;
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(kText.GetBuffer());
    ShowInReadOnlyEdit(pkEdit, pkText);
    // Scrolling comes after the new text is in, so the reader starts at its top and not where the
    // previous text had been left.
    pkEdit->SetScrollPosition(0, 0);
}

// Kind 0 is the normal background and 1 the warning one; another value changes nothing and returns
// false.
bool ApplyColorKind(KvUI_WindowCtrl* pkWindow, int32_t iColorKind)
{
    if (iColorKind != 0 && iColorKind != 1)
        return false;
    pkWindow->SetBackgroundColor(iColorKind == 0 ? BACKGROUND_NORMAL : BACKGROUND_WARNING);
    return true;
}

} // namespace rvui_dialog
