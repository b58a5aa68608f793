#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include <gfc/GLayout.h>

#include <cmath>
#include <cstdio>

KVUI_IMPLEMENT_CLASS_2(KvUI_PointBarCtrl, GCtrl, KvUI_Base)

namespace {

constexpr uint32_t TEXT_COLOR = 0x99DCFFFFu;

void FillBar(GDrawContext& kContext, int iLeft, int iTop, int iRight, int iBottom, uint32_t uiArgb)
{
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().mode = 2;
    kContext.GetFillFx().color = uiArgb;
    kContext.GetFillFx().combine = GColorCombine{BlendSource, Disable};
    kContext.FillRect(GRect{iLeft, iTop, iRight, iBottom});
    kContext.PopEffect(GFx_Fill);
}

void ShowNumber(KvUI_BitmapFontCtrl* pkText, float fValue)
{
    char acDigits[16];
    snprintf(acDigits, sizeof(acDigits), "%d", KvUI_SaturatedInt(fValue));
    char16_t acWide[16] = {};
    for (size_t i = 0; acDigits[i] && i + 1 < sizeof(acWide) / sizeof(acWide[0]); ++i)
        acWide[i] = static_cast<char16_t>(acDigits[i]);
    pkText->SetText(acWide);
}

} // namespace

int32_t KvUI_SaturatedInt(float fValue)
{
    if (std::isnan(fValue))
        return 0;
    if (fValue >= 2147483647.0f)
        return INT32_MAX;
    if (fValue <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(fValue);
}

KvUI_PointBarCtrl::KvUI_PointBarCtrl(const Shape& kShape)
    : GCtrl(0x1100, GRect(), 0, 0, 0), KvUI_Base(GCD_KIND), m_iWidth(kShape.iWidth), m_iHeight(kShape.iHeight),
      m_iMarginX(kShape.iMarginX), m_iMarginY(kShape.iMarginY)
{
    Selectable().SetOwner(this);
    SetMouseEnable(true);
    BuildTexts();
    m_pkOverlayImage = KvUI_GFCManager::GetImageFromPaletteById(62028);
    if (m_pkOverlayImage)
        m_pkOverlayImage->Release(); // the image cache keeps it
    SetTextColor(TEXT_COLOR);
    m_uiBackgroundColor = 0x4C000000u;
    SetTextVisible(false);
    UpdateText();
    SetCtrlFlags((GetFlagWord1() & ~0x8000000u) | 0x4000000u, GetFlagWord2());
}

KvUI_PointBarCtrl::KvUI_PointBarCtrl(const KvUI_PointBarCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_pkOverlayImage(kOther.m_pkOverlayImage), m_iWidth(kOther.m_iWidth),
      m_iHeight(kOther.m_iHeight), m_iMarginX(kOther.m_iMarginX), m_iMarginY(kOther.m_iMarginY),
      m_fValue(kOther.m_fValue), m_fMaximum(kOther.m_fMaximum), m_uiBarColor(kOther.m_uiBarColor),
      m_uiBackgroundColor(kOther.m_uiBackgroundColor), m_fChange(kOther.m_fChange), m_iColorMode(kOther.m_iColorMode)
{
    SetOwner(nullptr);
    Selectable().SetOwner(this);
    // The copy gets texts of its own in its own layout.
    RemoveAllChildren();
    SetLayout(nullptr);
    BuildTexts();
    if (kOther.m_pkValueText) {
        SetTextColor(kOther.m_pkValueText->GetColor());
        SetTextVisible(kOther.m_pkValueText->IsVisible());
    }
    UpdateText();
}

KvUI_PointBarCtrl::~KvUI_PointBarCtrl()
{
    for (KvUI_BitmapFontCtrl** ppkText : {&m_pkValueText, &m_pkMaximumText, &m_pkSeparatorText}) {
        if (*ppkText)
            (*ppkText)->Release();
        *ppkText = nullptr;
    }
}

void KvUI_PointBarCtrl::BuildTexts()
{
    m_pkValueText = new KvUI_BitmapFontCtrl(1);
    m_pkMaximumText = new KvUI_BitmapFontCtrl(1);
    m_pkSeparatorText = new KvUI_BitmapFontCtrl(1);
    m_pkSeparatorText->SetText(u"/");
    GHBoxLayout* pkRow = new GHBoxLayout();
    GVBoxLayout* pkValueBox = new GVBoxLayout();
    GVBoxLayout* pkMaximumBox = new GVBoxLayout();
    pkValueBox->AddControl(m_pkValueText, 2);
    pkMaximumBox->AddControl(m_pkMaximumText, 1);
    if (GLayoutItem* pkItem = pkRow->AddLayout(pkValueBox))
        pkItem->SetFixedWidth((m_iWidth - 5) / 2);
    pkRow->AddControl(m_pkSeparatorText);
    pkRow->AddLayout(pkMaximumBox);
    for (KvUI_BitmapFontCtrl* pkText : {m_pkValueText, m_pkSeparatorText, m_pkMaximumText})
        AddChild(pkText);
    SetLayout(pkRow);
    pkValueBox->Release();
    pkMaximumBox->Release();
    pkRow->Release();
}

void KvUI_PointBarCtrl::SetValue(float fValue)
{
    m_fValue = fValue;
    UpdateText();
}

void KvUI_PointBarCtrl::SetMaxValue(float fMaximum)
{
    m_fMaximum = fMaximum;
    UpdateText();
}

void KvUI_PointBarCtrl::SetTextVisible(bool bVisible)
{
    for (KvUI_BitmapFontCtrl* pkText : {m_pkValueText, m_pkMaximumText, m_pkSeparatorText})
        if (pkText)
            pkText->Show(bVisible);
}

void KvUI_PointBarCtrl::SetTextColor(uint32_t uiArgb)
{
    for (KvUI_BitmapFontCtrl* pkText : {m_pkValueText, m_pkMaximumText, m_pkSeparatorText})
        if (pkText)
            pkText->SetColor(uiArgb);
}

float KvUI_PointBarCtrl::GetRatio() const
{
    if (!(m_fMaximum > 0.0f) || !std::isfinite(m_fMaximum))
        return 0.0f;
    const float fRatio = m_fValue / m_fMaximum;
    return std::isnan(fRatio) ? 0.0f : fRatio;
}

void KvUI_PointBarCtrl::UpdateText()
{
    if (m_pkValueText)
        ShowNumber(m_pkValueText, m_fValue);
    if (m_pkMaximumText)
        ShowNumber(m_pkMaximumText, m_fMaximum);
    const float fRatio = GetRatio();
    switch (m_iColorMode) {
    case 1: m_uiBarColor = fRatio < 0.25f ? 0xFFBE0000u : fRatio < 0.5f ? 0xFFD18500u : 0xFF739900u; break;
    case 2: m_uiBarColor = fRatio < 1.0f ? 0xFFC0FF00u : 0xFFFF6600u; break;
    case 3: m_uiBarColor = fRatio < 0.25f ? 0xFFBE0000u : fRatio < 0.5f ? 0xFFFFA200u : 0xFFC0FF00u; break;
    default: break;
    }
    Invalidate();
}

int32_t KvUI_PointBarCtrl::BarLength(float fPart, int32_t iInnerWidth) const
{
    if (!(m_fMaximum > 0.0f) || !std::isfinite(m_fMaximum))
        return 0;
    const float fLength = fPart / m_fMaximum * static_cast<float>(iInnerWidth);
    // A value above the maximum fills the gauge and no more: the bar never runs past the inner width.
    const int32_t iLength = KvUI_SaturatedInt(fLength);
    return iLength > iInnerWidth ? iInnerWidth : iLength;
}

void KvUI_PointBarCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    FillBar(kContext, 0, 0, m_iWidth - 1, m_iHeight - 1, m_uiBackgroundColor);
    const int32_t iInnerWidth = m_iWidth - 2 * m_iMarginX;
    const int32_t iInnerHeight = m_iHeight - 2 * m_iMarginY;
    const float fShown = m_fChange < 0.0f ? m_fValue + m_fChange : m_fValue;
    int32_t iBar = 0;
    if (fShown > 0.0f) {
        iBar = BarLength(fShown, iInnerWidth);
        if (iBar == 0 && m_fMaximum > 0.0f && std::isfinite(m_fMaximum))
            iBar = 1; // a value above zero always shows
        if (iBar > 0)
            FillBar(kContext, m_iMarginX, m_iMarginY, m_iMarginX + iBar - 1, m_iMarginY + iInnerHeight - 1,
                    m_uiBarColor);
    }
    if (m_fChange != 0.0f) {
        float fEnd = m_fChange >= 0.0f ? m_fValue + m_fChange : m_fValue;
        if (fEnd > m_fMaximum)
            fEnd = m_fMaximum;
        const int32_t iEnd = BarLength(fEnd, iInnerWidth);
        if (iEnd > 0)
            FillBar(kContext, m_iMarginX + iBar, m_iMarginY, m_iMarginX + iEnd - 1, m_iMarginY + iInnerHeight - 1,
                    m_fChange > 0.0f ? GAIN_COLOR : LOSS_COLOR);
    }
    if (m_pkOverlayImage)
        kContext.StretchBlit(0, 0, m_iWidth, m_iHeight, m_pkOverlayImage, kGBlitStretched, nullptr);
    GCtrl::OnPaint(kContext, kArea);
}

void KvUI_PointBarCtrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_PointBarCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{m_iWidth, m_iHeight};
    return true;
}

bool KvUI_PointBarCtrl::GetDumpText(GString& kOut) const
{
    char acText[32];
    snprintf(acText, sizeof(acText), "%d/%d", KvUI_SaturatedInt(m_fValue), KvUI_SaturatedInt(m_fMaximum));
    kOut = GString::FromUtf8(acText);
    return true;
}
