#pragma once
// Size grips: the resize handle at a window's corner, with grip flags saying which directions it leaves alone.

#include <gfc/GCtrl.h>

inline constexpr uint32_t GFC_CF_SIZEGRIP_HNORESIZE = 0x1;
inline constexpr uint32_t GFC_CF_SIZEGRIP_VNORESIZE = 0x2;
inline constexpr uint32_t GFC_CF_SIZEGRIP_NOINNERFILL = 0x10; // in the field 0x30

class GSizeGripCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GSizeGripCtrl)
    GSizeGripCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                  uint16_t styleId = 0, uint32_t gripFlags = 0);
    GSizeGripCtrl(const GSizeGripCtrl& other) = default;

    void SetGripFlags(uint32_t flags)
    {
        m_uiGripFlags = flags;
        Invalidate();
    }
    uint32_t GetGripFlags() const { return m_uiGripFlags; }
    // "GFC_Control_DefaultSizeGrip_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiGripFlags;
};
