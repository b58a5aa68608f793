/*
 * Keeps the current fog colour and range, moves them linearly towards new settings, and hands them
 * to the fog property and shaders. Update supplies the clock that SetFog starts a blend from, and
 * Apply sends whatever values Update last left.
 */
#include "client/graphics/KvFog.h"

#include "client/graphics/KvOptionFlags.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/system/NiPoint3.h"

#include <algorithm>

KvFog::KvFog()
    : m_fTime(0.0f), m_bEnabled(false), m_kColor(0.0f, 0.0f, 0.0f), m_fStart(0.0f), m_fEnd(30000.0f), m_fScale(1.0f),
      m_bBlending(false), m_fBlendStart(0.0f), m_fBlendEnd(0.0f), m_kFromColor(0.0f, 0.0f, 0.0f), m_fFromStart(0.0f),
      m_fFromEnd(0.0f), m_kToColor(0.0f, 0.0f, 0.0f), m_fToStart(0.0f), m_fToEnd(0.0f),
      m_spFogProperty(new NiFogProperty)
{
}

// A null colour keeps the current one.
void KvFog::SetFog(const NiPoint3* pkColor, float fStart, float fEnd, float fSeconds)
{
    NiColor kColor = pkColor ? NiColor(pkColor->x, pkColor->y, pkColor->z) : m_kColor;
    if (fSeconds == 0.0f) {
        m_kColor = kColor;
        m_fStart = fStart;
        m_fEnd = fEnd;
        m_bBlending = false;
        return;
    }
    // Starting from the current values, even in mid-blend, avoids a jump.
    m_kFromColor = m_kColor;
    m_fFromStart = m_fStart;
    m_fFromEnd = m_fEnd;
    m_kToColor = kColor;
    m_fToStart = fStart;
    m_fToEnd = fEnd;
    m_fBlendStart = m_fTime;
    m_fBlendEnd = m_fTime + fSeconds;
    m_bBlending = true;
}

void KvFog::Update(float fTime)
{
    m_fTime = fTime;
    if (!m_bBlending)
        return;
    float fSpan = m_fBlendEnd - m_fBlendStart;
    // The span can be zero when the seconds are too small to change the float time; the blend then
    // finishes at once.
    float fT = fSpan != 0.0f ? (fTime - m_fBlendStart) / fSpan : 1.0f;
    fT = std::clamp(fT, 0.0f, 1.0f);
    m_kColor = m_kFromColor * (1.0f - fT) + m_kToColor * fT;
    m_fStart = m_fFromStart * (1.0f - fT) + m_fToStart * fT;
    m_fEnd = m_fFromEnd * (1.0f - fT) + m_fToEnd * fT;
    if (fT >= 1.0f)
        m_bBlending = false;
}

void KvFog::Apply()
{
    NiFogProperty* pkFog = m_spFogProperty;
    if (!m_bEnabled || !KvIsOptionOn("Fog")) {
        pkFog->SetFog(false);
        return;
    }
    pkFog->SetFog(true);
    pkFog->SetDepth(1.0f);
    pkFog->SetFogFunction(NiFogProperty::FOG_Z_LINEAR);
    pkFog->SetFogColor(m_kColor);
    float fRange = m_fEnd - m_fStart;
    float afValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // For start 100, end 500 and scale 1 this gives 1.25 and -0.0025, so value 0 plus depth times
    // value 1 falls from 1 at 100 to 0 at 500. An empty range or zero scale sends zeros instead of
    // dividing.
    if (fRange != 0.0f && m_fScale != 0.0f) {
        afValue[0] = m_fEnd / fRange;
        afValue[1] = -1.0f / (m_fScale * fRange);
    }
    SetGlobalShaderConstant("ZEV_FogValue", sizeof(afValue), afValue);
}
