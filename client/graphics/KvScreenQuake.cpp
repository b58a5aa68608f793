/*
 * Runs a quake as a random walk in fixed time steps, whatever the frame rate. Both Start calls go
 * through Begin, which sets amplitude, decay and duration; Update then turns elapsed time into
 * whole steps and hands each one the distance weight. GetOffset only reads the result of the last
 * step, so Update has to run first in a frame for the offset to be current.
 */
#include "client/graphics/KvScreenQuake.h"

#include "client/graphics/KvOptionFlags.h"
#include "engine/scene/NiCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <windows.h>

namespace {

float UniformRandom()
{
    // The Microsoft runtime's rand() ends at 32767, so the result spans 0..1 with both ends
    // included.
    return static_cast<float>(rand()) / 32767.0f;
}

// Within 60% of the amplitude the step goes either way; beyond that it heads back across the
// centre. With amplitude 10 a step back is 9 to 10 long, so an offset of 7 lands between -3 and
// -2. The final clamp also pulls the offset in as the amplitude decays.
void WalkAxis(float fAmplitude, float& fOffset)
{
    if (fAmplitude == 0.0f)
        return;
    float fStep = UniformRandom() * fAmplitude * 0.1f + fAmplitude * 0.9f;
    if (std::fabs(fOffset) < 0.6f * fAmplitude)
        fOffset += (2.0f * UniformRandom() - 1.0f) * fStep;
    else if (fOffset <= 0.0f)
        fOffset += fStep;
    else
        fOffset -= fStep;
    fOffset = std::clamp(fOffset, -fAmplitude, fAmplitude);
}

} // namespace

KvScreenQuake::KvScreenQuake()
    : m_fLastTime(0.0f), m_bActive(false), m_fRemaining(0.0f), m_fAccumulator(0.0f), m_fAmplitudeX(0.0f),
      m_fAmplitudeY(0.0f), m_fDecayX(0.0f), m_fDecayY(0.0f), m_fOffsetX(0.0f), m_fOffsetY(0.0f), m_fWeightedX(0.0f),
      m_fWeightedY(0.0f), m_bHasSource(false), m_kSource(0.0f, 0.0f, 0.0f)
{
}

void KvScreenQuake::Start(float fDuration, float fAmplitude)
{
    Begin(fDuration, fAmplitude, nullptr);
}

void KvScreenQuake::Start(float fDuration, float fAmplitude, const NiPoint3& kSource)
{
    Begin(fDuration, fAmplitude, &kSource);
}

void KvScreenQuake::Begin(float fDuration, float fAmplitude, const NiPoint3* pkSource)
{
    // An amplitude of zero, below zero or NaN stops a running quake instead of starting one.
    if (!(fAmplitude > 0.0f)) {
        Reset();
        return;
    }
    m_bActive = true;
    m_fRemaining = fDuration > 0.0f ? fDuration : -1.0f;
    m_fAmplitudeY = fAmplitude;
    m_fAmplitudeX = 0.1f * fAmplitude;
    m_fAccumulator = 0.0f;
    if (m_fRemaining > 0.0f) {
        // fK is one over the number of steps in the duration, so both amplitudes reach zero as the
        // time runs out. Two seconds are about 60 steps; an amplitude of 6 then loses about 0.1
        // per step.
        float fK = 1.0f / (m_fRemaining * 30.03003f);
        m_fDecayX = 0.1f * fAmplitude * fK;
        m_fDecayY = fAmplitude * fK;
    } else {
        m_fDecayX = 0.0f;
        m_fDecayY = 0.0f;
    }
    m_fOffsetX = m_fOffsetY = 0.0f;
    m_fWeightedX = m_fWeightedY = 0.0f;
    m_bHasSource = pkSource != nullptr;
    m_kSource = pkSource ? *pkSource : NiPoint3(0.0f, 0.0f, 0.0f);
    // Zero means that no time has been seen yet; the first Update then counts exactly one STEP.
    m_fLastTime = 0.0f;
}

void KvScreenQuake::Reset()
{
    m_bActive = false;
    m_fOffsetX = m_fOffsetY = 0.0f;
    m_fWeightedX = m_fWeightedY = 0.0f;
}

void KvScreenQuake::Update(float fTime, NiCamera* pkCamera)
{
    if (!m_bActive) {
        m_fAmplitudeX = m_fAmplitudeY = 0.0f;
        return;
    }
    if (!(m_fRemaining > 0.0f)) {
        m_bActive = false;
        return;
    }
    // The cap of one second limits a long pause between frames to about 30 steps.
    float fDelta = m_fLastTime == 0.0f ? STEP : std::min(fTime - m_fLastTime, 1.0f);
    m_fLastTime = fTime;
    m_fAccumulator += fDelta;
    int iSteps = 0;
    while (m_fAccumulator >= STEP) {
        m_fAccumulator -= STEP;
        ++iSteps;
    }
    // Full strength up to half of REACH, then a linear fall: 2500 gives 1, 3750 gives 0.5, 5000
    // gives 0. A quake without a source, or an Update without a camera, keeps weight 1.
    float fWeight = 1.0f;
    if (pkCamera && m_bHasSource) {
        NiPoint3 kDelta = pkCamera->GetWorldLocation() - m_kSource;
        float fDistance = kDelta.Length();
        if (fDistance >= REACH)
            fWeight = 0.0f;
        else if (fDistance > REACH * 0.5f)
            fWeight = std::clamp(1.0f - (fDistance - REACH * 0.5f) / (REACH * 0.5f), 0.0f, 1.0f);
    }
    for (int i = 0; i < iSteps; ++i)
        Step(fWeight);
}

void KvScreenQuake::Step(float fWeight)
{
    WalkAxis(m_fAmplitudeX, m_fOffsetX);
    WalkAxis(m_fAmplitudeY, m_fOffsetY);
    // The weight goes into separate copies, so the camera's distance never disturbs the walk
    // itself.
    m_fWeightedX = m_fOffsetX * fWeight;
    m_fWeightedY = m_fOffsetY * fWeight;
    if (m_fDecayX > 0.0f)
        m_fAmplitudeX = std::max(m_fAmplitudeX - m_fDecayX, 0.0f);
    if (m_fDecayY > 0.0f)
        m_fAmplitudeY = std::max(m_fAmplitudeY - m_fDecayY, 0.0f);
    if (m_fRemaining > 0.0f)
        m_fRemaining = std::max(m_fRemaining - STEP, 0.0f);
}

void KvScreenQuake::GetOffset(float& fX, float& fY) const
{
    fX = fY = 0.0f;
    if (!m_bActive || !KvIsOptionOn("WindowQuake"))
        return;
    fX = m_fWeightedX;
    fY = m_fWeightedY;
}
