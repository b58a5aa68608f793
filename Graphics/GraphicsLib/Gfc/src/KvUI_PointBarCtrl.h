#pragma once
// The horizontal gauge: a background, a bar of value / maximum, an optional preview of a gain or a loss,
// an overlay image, and optionally the value and the maximum as "value / maximum" in the bitmap font. The
// bar colour can follow the fill ratio. A maximum of 0 or below (or not finite) shows an empty bar.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

class KvUI_BitmapFontCtrl;

// Size and bar inset of a gauge.
struct KvUI_PointBarShape
{
    int32_t iWidth = 120;
    int32_t iHeight = 9;
    int32_t iMarginX = 1;
    int32_t iMarginY = 1;
};

class KvUI_PointBarCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_PointBarCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int32_t GCD_KIND = 12;
    static constexpr uint32_t GAIN_COLOR = 0xFFFF661Eu;
    static constexpr uint32_t LOSS_COLOR = 0xFF412B1Cu;

    using Shape = KvUI_PointBarShape;

    explicit KvUI_PointBarCtrl(const Shape& kShape = Shape());
    KvUI_PointBarCtrl(const KvUI_PointBarCtrl& kOther);
    ~KvUI_PointBarCtrl() override;

    void SetValue(float fValue);
    void SetMaxValue(float fMaximum);
    void SetChange(float fChange)
    {
        m_fChange = fChange;
        NotePaintChange();
    }
    void SetBarColor(uint32_t uiArgb)
    {
        m_uiBarColor = uiArgb;
        NotePaintChange();
    }
    void SetBackgroundColor(uint32_t uiArgb)
    {
        m_uiBackgroundColor = uiArgb;
        NotePaintChange();
    }
    void SetOverlayImage(GBitmap* pkBitmap)
    {
        m_pkOverlayImage = pkBitmap;
        NotePaintChange();
    }
    void SetSize(int32_t iWidth, int32_t iHeight)
    {
        m_iWidth = iWidth;
        m_iHeight = iHeight;
    }
    void SetMargins(int32_t iX, int32_t iY)
    {
        m_iMarginX = iX;
        m_iMarginY = iY;
    }
    void SetColorMode(int32_t iMode) { m_iColorMode = iMode; }
    void SetOptionValue(int32_t iOption) { SetColorMode(iOption); }
    void SetTextVisible(bool bVisible);
    // The three parts are the value, separator and maximum texts.
    void SetVisible(bool bVisible) { SetTextVisible(bVisible); }
    void SetTextColor(uint32_t uiArgb);

    float GetValue() const { return m_fValue; }
    float GetMaxValue() const { return m_fMaximum; }
    float GetChange() const { return m_fChange; }
    uint32_t GetBarColor() const { return m_uiBarColor; }
    uint32_t GetBackgroundColor() const { return m_uiBackgroundColor; }
    GBitmap* GetOverlayImage() const { return m_pkOverlayImage; }
    int32_t GetColorMode() const { return m_iColorMode; }
    KvUI_BitmapFontCtrl* GetValueText() const { return m_pkValueText; }
    KvUI_BitmapFontCtrl* GetMaximumText() const { return m_pkMaximumText; }
    KvUI_BitmapFontCtrl* GetSeparatorText() const { return m_pkSeparatorText; }
    // value / maximum, 0 while the maximum cannot divide.
    float GetRatio() const;

    void UpdateText();

    KVUI_MOUSE_INPUT(GCtrl)
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    // "value/maximum", for the toolkit's dumps of the screen (also while the gauge's own texts are hidden).
    bool GetDumpText(GString& kOut) const override;

private:
    void BuildTexts();
    // The pixel count of part / maximum of the inner width, at most the inner width; 0 without a usable maximum.
    int32_t BarLength(float fPart, int32_t iInnerWidth) const;

    GBitmap* m_pkOverlayImage = nullptr; // kept by the UI manager's image cache
    int32_t m_iWidth;
    int32_t m_iHeight;
    int32_t m_iMarginX;
    int32_t m_iMarginY;
    float m_fValue = 0.0f;
    float m_fMaximum = 0.0f;
    uint32_t m_uiBarColor = 0xFFDCFFFFu;
    uint32_t m_uiBackgroundColor = 0x4C000000u;
    KvUI_BitmapFontCtrl* m_pkValueText = nullptr;     // referenced
    KvUI_BitmapFontCtrl* m_pkMaximumText = nullptr;   // referenced
    KvUI_BitmapFontCtrl* m_pkSeparatorText = nullptr; // referenced
    float m_fChange = 0.0f;
    int32_t m_iColorMode = 0;
};

// A float as an int: truncated toward zero, saturated at the int range, NaN as 0.
int32_t KvUI_SaturatedInt(float fValue);
