#pragma once
// One colour/alpha fade of a model: the colour and the alpha move separately from a start
// value to a target over their own time windows.

#include "engine/system/NiColor.h"

#include <cstdint>

class KvColorFader
{
public:
    enum : uint32_t
    {
        ALPHA_FADING = 0x1,
        COLOR_FADING = 0x2,
    };

    void SetColor(const NiColorA& kColor, float fNow, float fSeconds);
    void SetRGB(float fR, float fG, float fB, float fNow, float fSeconds);
    void SetAlpha(float fAlpha, float fNow, float fSeconds);
    // Whether the current colour changed.
    bool Update(float fNow);

    const NiColorA& GetColor() const { return m_kCurrent; }

    uint32_t m_uiFlags = 0;
    NiColorA m_kCurrent{1.0f, 1.0f, 1.0f, 1.0f};
    NiColorA m_kStart{1.0f, 1.0f, 1.0f, 1.0f};
    NiColorA m_kTarget{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fColorStart = 0.0f;
    float m_fColorEnd = 0.0f;
    float m_fAlphaStart = 0.0f;
    float m_fAlphaEnd = 0.0f;
};
