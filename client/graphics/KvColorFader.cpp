/*
 * Fades a colour by blending from a start value to a target over a time window. The setters either
 * apply a value at once, when the duration is zero, or record start, target and window and raise a
 * flag. Update then moves the current value while a flag is set, so its clock must be the one
 * passed to the setters.
 */
#include "client/graphics/KvColorFader.h"

void KvColorFader::SetColor(const NiColorA& kColor, float fNow, float fSeconds)
{
    if (fSeconds == 0.0f) {
        m_uiFlags = 0;
        m_kCurrent = kColor;
        m_kTarget = kColor;
        return;
    }
    // A repeated request for the same target leaves a running fade and its window untouched, so
    // repeating it does not restart the blend.
    if (m_kTarget.r == kColor.r && m_kTarget.g == kColor.g && m_kTarget.b == kColor.b && m_kTarget.a == kColor.a)
        return;
    // Starting from the current value avoids a jump when a fade is replaced midway.
    m_kStart = m_kCurrent;
    m_kTarget = kColor;
    m_fColorStart = m_fAlphaStart = fNow;
    m_fColorEnd = m_fAlphaEnd = fNow + fSeconds;
    m_uiFlags = ALPHA_FADING | COLOR_FADING;
}

void KvColorFader::SetRGB(float fR, float fG, float fB, float fNow, float fSeconds)
{
    if (fSeconds == 0.0f) {
        // Only the colour bit is cleared; a running alpha fade goes on.
        m_uiFlags &= ~COLOR_FADING;
        m_kCurrent.r = m_kTarget.r = fR;
        m_kCurrent.g = m_kTarget.g = fG;
        m_kCurrent.b = m_kTarget.b = fB;
        return;
    }
    if (m_kTarget.r == fR && m_kTarget.g == fG && m_kTarget.b == fB)
        return;
    m_kStart.r = m_kCurrent.r;
    m_kStart.g = m_kCurrent.g;
    m_kStart.b = m_kCurrent.b;
    m_fColorStart = fNow;
    m_fColorEnd = fNow + fSeconds;
    m_uiFlags |= COLOR_FADING;
    m_kTarget.r = fR;
    m_kTarget.g = fG;
    m_kTarget.b = fB;
}

void KvColorFader::SetAlpha(float fAlpha, float fNow, float fSeconds)
{
    if (fSeconds == 0.0f) {
        m_uiFlags &= ~ALPHA_FADING;
        m_kCurrent.a = fAlpha;
    } else if (m_kTarget.a != fAlpha) {
        m_kStart.a = m_kCurrent.a;
        m_fAlphaStart = fNow;
        m_fAlphaEnd = fNow + fSeconds;
        m_uiFlags |= ALPHA_FADING;
    }
    // Written last because the branch above compares against the old target.
    m_kTarget.a = fAlpha;
}

bool KvColorFader::Update(float fNow)
{
    if (!(m_uiFlags & (ALPHA_FADING | COLOR_FADING)))
        return false;
    if (m_uiFlags & COLOR_FADING) {
        float fT = (fNow - m_fColorStart) / (m_fColorEnd - m_fColorStart);
        // A time before the window also ends the fade at the target.
        if (fT < 0.0f || fT >= 1.0f) {
            m_kCurrent.r = m_kTarget.r;
            m_kCurrent.g = m_kTarget.g;
            m_kCurrent.b = m_kTarget.b;
            m_uiFlags &= ~COLOR_FADING;
        } else {
            // From 0.2 to 1.0 over times 10 to 12, time 10.5 gives fT 0.25 and red 0.4.
            m_kCurrent.r = m_kStart.r * (1.0f - fT) + m_kTarget.r * fT;
            m_kCurrent.g = m_kStart.g * (1.0f - fT) + m_kTarget.g * fT;
            m_kCurrent.b = m_kStart.b * (1.0f - fT) + m_kTarget.b * fT;
        }
    }
    if (m_uiFlags & ALPHA_FADING) {
        float fT = (fNow - m_fAlphaStart) / (m_fAlphaEnd - m_fAlphaStart);
        if (fT >= 0.0f && fT < 1.0f) {
            m_kCurrent.a = m_kStart.a * (1.0f - fT) + m_kTarget.a * fT;
        } else {
            m_kCurrent.a = m_kTarget.a;
            m_uiFlags &= ~ALPHA_FADING;
        }
    }
    // Also true on the call that finishes a fade, so the final value is reported.
    return true;
}
