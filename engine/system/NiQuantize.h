#pragma once
// Packing of float arrays into signed 16-bit values over their own range, as compact
// animation data stores its control points: s = (v - offset) / halfRange * 32767, and back
// v = offset + halfRange * (s / 32767).

#include <cstdint>

struct NiQuantizedShorts
{
    // NiAllocBytes block of m_uiCount values, owned by the caller (NiFreeBytes). Null for
    // no values, or when the block could not be had (then m_uiCount is 0 too).
    int16_t* m_psValues = nullptr;
    float m_fOffset = 0.0f;
    float m_fHalfRange = 0.0f;
    unsigned int m_uiCount = 0;
};

// The values' range gives offset (min + max) / 2 and half-range (max - min) / 2; each
// value becomes (v - offset) * (1 / halfRange) * 32767, clamped to [-32767, 32767] and
// truncated toward zero. All values equal (half-range 0) give 0 everywhere. A NaN value
// takes no part in the range and becomes 0.
NiQuantizedShorts QuantizeToShorts(const float* pfValues, unsigned int uiCount);

// pfOut[i] = offset + halfRange * (psValues[i] * k), k the float nearest 1/32767.
void DequantizeShorts(const int16_t* psValues, float fOffset, float fHalfRange, float* pfOut, unsigned int uiCount);
