#pragma once
// The scene's linear fog: blended over time towards new settings, handed each frame to the
// engine's fog property and to the shaders ("ZEV_FogValue").

#include "engine/scene/NiFogProperty.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMemory.h"

class NiPoint3;

class KvFog : public NiMemObject
{
public:
    KvFog();

    // Seconds 0 sets the values at once and stops a blend; otherwise blends over the seconds.
    void SetFog(const NiPoint3* pkColor, float fStart, float fEnd, float fSeconds);
    void Update(float fTime);
    void Apply();

    // The fog property the scene's objects are drawn with.
    NiFogProperty* GetFogProperty() const { return m_spFogProperty; }

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetScale(float fScale) { m_fScale = fScale; }
    float GetScale() const { return m_fScale; }
    const NiColor& GetColor() const { return m_kColor; }
    float GetStart() const { return m_fStart; }
    float GetEnd() const { return m_fEnd; }
    bool IsBlending() const { return m_bBlending; }

private:
    float m_fTime;
    bool m_bEnabled;
    NiColor m_kColor;
    float m_fStart;
    float m_fEnd;
    float m_fScale;
    bool m_bBlending;
    float m_fBlendStart;
    float m_fBlendEnd;
    NiColor m_kFromColor;
    float m_fFromStart;
    float m_fFromEnd;
    NiColor m_kToColor;
    float m_fToStart;
    float m_fToEnd;
    NiFogPropertyPtr m_spFogProperty;
};
