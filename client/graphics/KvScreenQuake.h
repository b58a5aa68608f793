#pragma once
// Shakes the screen by skewing the camera frustum: a damped random walk of two offsets,
// stepped 30 times a second and weakened with the camera's distance from the quake's source.

#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"

class NiCamera;

class KvScreenQuake : public NiMemObject
{
public:
    static constexpr float STEP = 0.0333f;
    static constexpr float REACH = 5000.0f;

    KvScreenQuake();

    void Start(float fDuration, float fAmplitude);
    void Start(float fDuration, float fAmplitude, const NiPoint3& kSource);
    void Update(float fTime, NiCamera* pkCamera);
    void Step(float fWeight);
    // (0, 0) unless a quake runs and the "WindowQuake" option is on.
    void GetOffset(float& fX, float& fY) const;
    void Reset();

    bool IsActive() const { return m_bActive; }
    float GetRemaining() const { return m_fRemaining; }
    float GetHorizontalAmplitude() const { return m_fAmplitudeX; }
    float GetVerticalAmplitude() const { return m_fAmplitudeY; }
    float GetHorizontalDecay() const { return m_fDecayX; }
    float GetVerticalDecay() const { return m_fDecayY; }
    float GetStepAccumulator() const { return m_fAccumulator; }
    float GetOffsetX() const { return m_fOffsetX; }
    float GetOffsetY() const { return m_fOffsetY; }
    float GetWeightedOffsetX() const { return m_fWeightedX; }
    float GetWeightedOffsetY() const { return m_fWeightedY; }

private:
    void Begin(float fDuration, float fAmplitude, const NiPoint3* pkSource);

    float m_fLastTime;
    bool m_bActive;
    float m_fRemaining;
    float m_fAccumulator;
    float m_fAmplitudeX;
    float m_fAmplitudeY;
    float m_fDecayX;
    float m_fDecayY;
    float m_fOffsetX;
    float m_fOffsetY;
    float m_fWeightedX;
    float m_fWeightedY;
    bool m_bHasSource;
    NiPoint3 m_kSource;
};
