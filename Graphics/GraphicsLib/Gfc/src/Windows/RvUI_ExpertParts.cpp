#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GProperty.h>

#include <cstdio>

namespace rvui_expert {

int CommonButtonWidth(const char16_t* pcCaption)
{
    return (CountDisplayColumns(pcCaption ? pcCaption : u"") + 2) * 7;
}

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
    if (uiColor != 0)
        pkText->SetColor(uiColor);
    if (pcText)
        pkText->SetText(GString::FromUtf8(pcText).GetBuffer());
    return pkText;
}

void SetFontTextInt(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, int32_t iValue)
{
    if (!pkText)
        return;
    char acText[64];
    snprintf(acText, sizeof(acText), pcFormat, iValue);
    pkText->SetText(GString::FromUtf8(acText).GetBuffer());
}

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

GSize BitmapSize(const GImageCtrl* pkImage, GSize kFallback)
{
    const GBitmap* pkBitmap = pkImage ? pkImage->GetBitmap() : nullptr;
    return pkBitmap ? GSize{pkBitmap->GetWidth(), pkBitmap->GetHeight()} : kFallback;
}

void NoHits(GCtrl* pkControl)
{
    if (pkControl)
        pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~0x4000u) | 0x3000u, pkControl->GetFlagWord2());
}

} // namespace rvui_expert
