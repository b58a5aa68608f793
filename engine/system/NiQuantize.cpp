/*
 * Packs floats into shorts in two passes, the first finding the range and the second scaling into
 * it, and unpacks them again from the offset and half-range that the first pass produced.
 */
#include "engine/system/NiQuantize.h"

#include "engine/system/NiMemory.h"

#include <cmath>

NiQuantizedShorts QuantizeToShorts(const float* pfValues, unsigned int uiCount)
{
    NiQuantizedShorts kResult;
    if (!pfValues || uiCount == 0)
        return kResult;

    float fMin = pfValues[0];
    float fMax = pfValues[0];
    // fmin and fmax return the other operand when one is NaN, so even a NaN in the first element
    // drops out.
    for (unsigned int i = 1; i < uiCount; ++i) {
        fMin = std::fmin(fMin, pfValues[i]);
        fMax = std::fmax(fMax, pfValues[i]);
    }

    int16_t* psValues = static_cast<int16_t*>(NiAllocBytes(sizeof(int16_t) * static_cast<size_t>(uiCount)));
    if (!psValues)
        return kResult;

    float fOffset = (fMin + fMax) * 0.5f;
    float fHalfRange = (fMax - fMin) * 0.5f;
    // Avoids dividing by 0; the offset alone then restores the value.
    if (fHalfRange == 0.0f) {
        for (unsigned int i = 0; i < uiCount; ++i)
            psValues[i] = 0;
    } else {
        float fInverse = 1.0f / fHalfRange;
        for (unsigned int i = 0; i < uiCount; ++i) {
            // For values 1, 2.5 and 3 the offset is 2 and the half-range 1, giving -32767, 16383
            // and 32767.
            float fScaled = (pfValues[i] - fOffset) * fInverse * 32767.0f;
            if (fScaled > 32767.0f)
                fScaled = 32767.0f;
            else if (fScaled < -32767.0f)
                fScaled = -32767.0f;
            else if (std::isnan(fScaled))
                fScaled = 0.0f;
            psValues[i] = static_cast<int16_t>(fScaled);
        }
    }

    kResult.m_psValues = psValues;
    kResult.m_fOffset = fOffset;
    kResult.m_fHalfRange = fHalfRange;
    kResult.m_uiCount = uiCount;
    return kResult;
}

void DequantizeShorts(const int16_t* psValues, float fOffset, float fHalfRange, float* pfOut, unsigned int uiCount)
{
    if (!psValues || !pfOut)
        return;
    const float fStep = 1.0f / 32767.0f;
    for (unsigned int i = 0; i < uiCount; ++i)
        pfOut[i] = fOffset + fHalfRange * (static_cast<float>(psValues[i]) * fStep);
}
