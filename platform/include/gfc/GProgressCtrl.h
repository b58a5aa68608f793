#pragma once
// Progress bars: a value in a range shown as the fraction reached, drawn by the theme.

#include <gfc/GCtrl.h>

inline constexpr uint32_t GFC_CF_PROGRESS_VERTICAL = 0x1;
inline constexpr uint32_t GFC_CF_PROGRESS_INVERT = 0x2;
inline constexpr uint32_t GFC_CF_PROGRESS_NOINNERFILL = 0x10; // in the field 0x30

class GProgressCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GProgressCtrl)
    GProgressCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                  uint16_t styleId = 0, uint32_t progressFlags = 0);
    GProgressCtrl(const GProgressCtrl& other) = default;

    void SetProgressFlags(uint32_t flags)
    {
        m_uiProgressFlags = flags;
        Invalidate();
    }
    uint32_t GetProgressFlags() const { return m_uiProgressFlags; }
    // The value is kept inside the range.
    void SetRange(const GRange& range);
    GRange GetRange() const { return m_kRange; }
    void SetValue(int32_t value);
    int32_t GetValue() const { return m_iValue; }
    // (value - first) / (last - first), 0 for an empty range.
    double GetFraction() const;
    // "GFC_Control_DefaultProgress_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiProgressFlags;
    GRange m_kRange{0, 100};
    int32_t m_iValue = 0;
};
