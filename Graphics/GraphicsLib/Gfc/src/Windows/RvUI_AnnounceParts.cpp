/*
 * Small helpers for building and updating window controls: colours, texts, placement, visibility,
 * hit testing and animation registration. They keep no state of their own, and those that change
 * an existing control do nothing when it is null. MakeLabel applies its colours through the same
 * setters that are offered for later changes.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

#include <gfc/GProperty.h>

namespace rvui_announce {

uint32_t WithAlpha(uint32_t uiRgb, int iAlpha)
{
    // Clamped before the shift: 256 would otherwise move out of the top byte and give alpha 0, and
    // -1 would give 255.
    const uint32_t uiAlpha = iAlpha < 0 ? 0u : (iAlpha > 255 ? 255u : static_cast<uint32_t>(iAlpha));
    return uiAlpha << 24 | (uiRgb & 0x00FFFFFFu);
}

GLabelCtrl* MakeLabel(uint32_t uiLabelFlags, uint16_t usThemeFont, uint32_t uiTextColor, uint32_t uiShadowColor)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(u"", uiLabelFlags);
    if (usThemeFont)
        rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usThemeFont);
    SetTextColor(pkLabel, uiTextColor);
    SetShadowColor(pkLabel, uiShadowColor);
    return pkLabel;
}

void SetTextColor(GLabelCtrl* pkLabel, uint32_t uiArgb)
{
    if (pkLabel) {
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiArgb);
        pkLabel->Invalidate();
    }
}

uint32_t GetTextColor(const GLabelCtrl* pkLabel)
{
    GColor uiColor = 0;
    if (pkLabel)
        pkLabel->GetPropertyColor(GFC_Control_Label_Color_Text_Default, uiColor);
    return uiColor;
}

void SetShadowColor(GLabelCtrl* pkLabel, uint32_t uiArgb)
{
    // Makes no Invalidate call of its own, unlike SetTextColor.
    if (pkLabel)
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_TextShadow_Default, uiArgb);
}

uint32_t GetShadowColor(const GLabelCtrl* pkLabel)
{
    GColor uiColor = 0;
    if (pkLabel)
        pkLabel->GetPropertyColor(GFC_Control_Label_Color_TextShadow_Default, uiColor);
    return uiColor;
}

GString ToText(const char* pcText, size_t uiUnits)
{
    return KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits);
}

void PassPresses(GCtrl* pkControl)
{
    // Only the hit-test flags change; the other bits of the first word and the whole second word
    // are written back as read.
    if (pkControl)
        pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                pkControl->GetFlagWord2());
}

void MoveKeepSize(GCtrl* pkControl, int iX, int iY)
{
    // The two zeros fill the size arguments, which the keep-size flag leaves unused.
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, iX, iY, 0, 0);
}

void SizeKeepPosition(GCtrl* pkControl, int iWidth, int iHeight)
{
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
}

void ShowControl(GCtrl* pkControl, bool bShow)
{
    // Show is called only on a change, so the wanted state can be passed repeatedly.
    if (pkControl && pkControl->IsVisible() != bShow)
        pkControl->Show(bShow);
}

bool StartAnimating(KvUI_AnimationClient* pkClient)
{
    KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance();
    // A missing manager counts as a failed registration.
    return pkAnimations && pkAnimations->AddAnimation(pkClient);
}

void StopAnimating(KvUI_AnimationClient* pkClient)
{
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->RemoveAnimation(pkClient);
}

void KeepCloseArgument(const WindowStateParam* pkParam, WindowStateParam& kKept, uint8_t& ucHas)
{
    // Without an argument kKept is left untouched, so it carries a request's value only when ucHas
    // is 1.
    ucHas = pkParam ? 1 : 0;
    if (pkParam)
        kKept.m_ucPlaySound = pkParam->m_ucPlaySound;
}

void SetupShownText(AnimatedValue& kDisplay, AnimatedValue& kAlpha, float fSeconds, float fFade)
{
    // For 5 seconds with a fade of 1 the display run lasts 4; fFade has to stay below fSeconds for
    // the run to have a positive length.
    kDisplay.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 100.0f, fSeconds - fFade);
    kAlpha.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 255.0f, fFade);
}

} // namespace rvui_announce
