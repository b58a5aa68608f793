/*
 * Builds the controls that several windows share and fills their texts. The Make functions return
 * a new control that has no parent yet, while the Build functions and PlaceButtonStrip put
 * finished controls into a window or strip. Positions are worked out once from the current width
 * and height, so the window or strip must have its final size before these are called. Widths of
 * common buttons all come from CommonButtonWidth, so a button and the box it is placed in agree.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace rvui_expert {

// Two columns of 7 pixels are added as margin: a caption of 10 columns gives (10 + 2) * 7 = 84
// pixels. A null caption is measured as an empty text.
int CommonButtonWidth(const char16_t* pcCaption)
{
    return (CountDisplayColumns(pcCaption ? pcCaption : u"") + 2) * 7;
}

// The button starts with sub id 0; BuildCloseBand and PlaceButtonStrip replace the whole address
// afterwards. The results of the style and font calls are ignored, so a theme without them still
// yields a button.
KvUI_ButtonCtrl* MakeCommonButton(int32_t iHandle, int32_t iItemIndex, const char16_t* pcCaption, int32_t iSoundType)
{
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(CommonButtonWidth(pcCaption), 17, false, 0, 0, iSoundType,
                                                    GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(pcCaption ? pcCaption : u"");
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, iItemIndex));
    return pkButton;
}

KvUI_BitmapFontCtrl* MakeFontText(int32_t iFontId, uint32_t uiColor, const char* pcText)
{
    KvUI_BitmapFontCtrl* pkText = new KvUI_BitmapFontCtrl(iFontId);
    // Because 0 stands for the font's own colour, it cannot be requested as a colour here.
    if (uiColor != 0)
        pkText->SetColor(uiColor);
    if (pcText)
        pkText->SetText(GString::FromUtf8(pcText).GetBuffer());
    return pkText;
}

// The format must contain exactly one conversion that fits an int32_t. The result is cut at 63
// bytes plus the terminator, and a null control is ignored.
void SetFontTextInt(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, int32_t iValue)
{
    if (!pkText)
        return;
    char acText[64];
    snprintf(acText, sizeof(acText), pcFormat, iValue);
    pkText->SetText(GString::FromUtf8(acText).GetBuffer());
}

// The format needs one floating-point conversion: "%.1f" with 12.34 shows 12.3. The same 63-byte
// limit applies.
void SetFontTextFloat(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, double dValue)
{
    if (!pkText)
        return;
    char acText[64];
    snprintf(acText, sizeof(acText), pcFormat, dValue);
    pkText->SetText(GString::FromUtf8(acText).GetBuffer());
}

GLabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiLabelFlags)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiLabelFlags);
    return pkLabel;
}

// The fallback covers both a null control and a control without a bitmap.
GSize BitmapSize(const GImageCtrl* pkImage, GSize kFallback)
{
    const GBitmap* pkBitmap = pkImage ? pkImage->GetBitmap() : nullptr;
    return pkBitmap ? GSize{pkBitmap->GetWidth(), pkBitmap->GetHeight()} : kFallback;
}

void BuildTitleRow(KvUI_WindowCtrl* pkWindow, int32_t iMinimizedImage, const char16_t* pcTitle)
{
    // The title may point into the UI's shared text buffer, which the title icon's help text overwrites: it is
    // copied before anything else reads a text.
    const GString kTitle(pcTitle ? pcTitle : u"");
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(pkWindow);
    // If the palette lacks the picture, the window's minimise icon is left as it was.
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(iMinimizedImage)) {
        pkWindow->SetMinimizeIcon(pkIcon);
    }
    pkWindow->SetFrameImages(1);
    // In a window 300 pixels wide the minimise button starts at 272 and the close button at 286,
    // while the title runs from 47 over 253 pixels to the right edge.
    const int w = pkWindow->GetWidth();
    pkWindow->AddMinimizeButton(w - 28, 2, iHandle);
    pkWindow->AddCloseButton(w - 14, 2, iHandle);
    pkWindow->AddTitleIcon(2, 3, iHandle, true);
    GLabelCtrl* pkTitle = MakeLabel(kTitle.GetBuffer(), 0);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    NoHits(pkTitle); // it lies over the title row's buttons
    rvui_dialog::Place(pkWindow, pkTitle, "Title", 47, 3, w - 47, 32);
}

KvUI_ButtonCtrl* BuildCloseBand(KvUI_WindowCtrl* pkWindow, int32_t iCaptionTextId)
{
    // The caption is copied because it is used twice, for the width and for the button, with other
    // calls in between.
    const GString kCaption(KvUI_GFCManager::GetGFCMessageText(iCaptionTextId));
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(pkWindow);
    const int w = pkWindow->GetWidth();
    GImageCtrl* pkBar = rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16),
                                           "ButtonBar", 0, pkWindow->GetHeight() - 19, w, 19);
    const int iWidth = CommonButtonWidth(kCaption.GetBuffer());
    KvUI_ButtonCtrl* pkClose = MakeCommonButton(iHandle, 0, kCaption.GetBuffer(), 0);
    // Sub id -1 replaces the 0 set by MakeCommonButton and tells the close button apart from other
    // buttons with index 0.
    pkClose->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, -1, 0));
    // The position is relative to the bar. With a width of 300 and a caption of 10 columns, the
    // button starts at 300 - 3 - 84 = 213 and ends 3 pixels before the edge.
    return rvui_dialog::Place(pkBar, pkClose, "Close", w - 3 - iWidth, 1, iWidth, 17);
}

GImageCtrl* BuildCover(KvUI_WindowCtrl* pkWindow)
{
    // The colour is black with alpha 0x33, about 20 percent. The cover is hidden before it joins
    // the window, so building it does not darken anything.
    GImageCtrl* pkCover = rvui_dialog::MakeFilledBox(0x33000000u, 0x300);
    pkCover->Show(false);
    return rvui_dialog::Place(pkWindow, pkCover, "Cover", 0, 0, pkWindow->GetWidth(), pkWindow->GetHeight());
}

// Rows enter the main layout in call order, so the calls must run from top to bottom. The label
// sits in a horizontal line, the line in the heading's box and the box in the picture; the holders
// here let go at the end, when the layouts and the heading are already attached.
void BuildHeading(KvUI_WindowCtrl* pkWindow, int iHeight, GLabelCtrl* pkLabel, int iLabelHeight)
{
    GBoxLayout* pkMain = pkWindow->GetMainLayout();
    pkWindow->AddDividerRow(pkMain);
    rvui_dialog::Spacer(pkMain, 17);
    pkWindow->AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_Held<GImageCtrl> pkHeading = rvui_dialog::MakePaletteImage(62024, 16);
    pkHeading->SetName("Heading");
    KvUI_Held<GVBoxLayout> pkHeadingBox = new GVBoxLayout(1, 0x44);
    pkHeading->SetLayout(pkHeadingBox);
    KvUI_Held<GHBoxLayout> pkLine = new GHBoxLayout(0, 0x30);
    rvui_dialog::Spacer(pkLine, 11);
    AddCtrlToLayout(pkLine, pkLabel, -1, iLabelHeight, 0, -1);
    pkHeadingBox->AddLayout(pkLine, 0, -1);
    AddCtrlToLayout(pkMain, pkHeading, -1, iHeight, 0, -1);
}

// Only the hit-test bits of the first flag word change; the second word is passed back as read.
// Null is ignored.
void NoHits(GCtrl* pkControl)
{
    if (pkControl)
        pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                pkControl->GetFlagWord2());
}

// The first pass adds up widths and spacing, since the total is needed to centre the row; the
// second creates and places the buttons. Two 84-pixel buttons with spacing 10 total 178, so in a
// 300-pixel strip they start at 61 and 155. The text, name and button arrays need iCount entries
// each; with a null strip or no count they are not touched.
void PlaceButtonStrip(GCtrl* pkStrip, int32_t iHandle, const int32_t* aiTexts, const char* const* apcNames, int iCount,
                      int iSpacing, int32_t iSubId, GRef<KvUI_ButtonCtrl>* apkButtons)
{
    if (!pkStrip || iCount <= 0)
        return;
    std::vector<int> kWidths;
    int iTotal = iSpacing * (iCount - 1);
    for (int i = 0; i < iCount; ++i) {
        kWidths.push_back(CommonButtonWidth(KvUI_GFCManager::GetGFCMessageText(aiTexts[i])));
        iTotal += kWidths.back();
    }
    // A row wider than the strip starts at 0 and runs over the right end instead of starting at a
    // negative position.
    int iX = std::max(0, (pkStrip->GetRect().Width() - iTotal) / 2);
    for (int i = 0; i < iCount; ++i) {
        // The text is fetched again rather than its pointer kept from the first pass, as later
        // lookups may reuse a shared text buffer.
        KvUI_ButtonCtrl* pkButton = MakeCommonButton(iHandle, i, KvUI_GFCManager::GetGFCMessageText(aiTexts[i]), 0);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, iSubId, i));
        apkButtons[i] = rvui_dialog::Place(pkStrip, pkButton, apcNames[i], iX, 1, kWidths[i], 17);
        iX += kWidths[i] + iSpacing;
    }
}

} // namespace rvui_expert
