#pragma once
// The engine's angle constants and the scalar helpers the math types share.

#include <cmath>

// For the small math operations of per-vertex and per-bone loops, which the compiler's own
// size limits would otherwise leave as calls.
#if defined(__GNUC__) || defined(__clang__)
#define NI_HOT_INLINE inline __attribute__((always_inline))
#else
#define NI_HOT_INLINE inline
#endif

// pi as the engine has it: 4 atan(1) rounded to a float.
constexpr float NI_PI = 3.14159265358979323846f;
constexpr float NI_HALF_PI = 1.57079632679489661923f;
constexpr float NI_TWO_PI = 6.28318530717958647692f;
constexpr float NI_INV_PI = 0.31830988618379067154f;
constexpr float NI_DEG_TO_RAD = NI_PI / 180.0f;
constexpr float NI_RAD_TO_DEG = 180.0f / NI_PI;

// Vectors this short or shorter count as zero when normalised.
constexpr float NI_NORMALIZE_EPSILON = 1e-6f;

// acos with its argument clamped to [-1, 1], so rounding just past 1 never gives NaN.
inline float NiACos(float fValue)
{
    return fValue >= 1.0f ? 0.0f : (fValue <= -1.0f ? NI_PI : std::acos(fValue));
}
