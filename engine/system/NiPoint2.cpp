/*
 * Defines the constants, in-place arithmetic and square-root operations of the 2-vector.
 */
#include "engine/system/NiPoint2.h"

#include "engine/system/NiMath.h"

#include <cmath>

const NiPoint2 NiPoint2::ZERO(0.0f, 0.0f);
const NiPoint2 NiPoint2::UNIT_X(1.0f, 0.0f);
const NiPoint2 NiPoint2::UNIT_Y(0.0f, 1.0f);

NiPoint2& NiPoint2::operator+=(const NiPoint2& kOther)
{
    x += kOther.x;
    y += kOther.y;
    return *this;
}

NiPoint2& NiPoint2::operator-=(const NiPoint2& kOther)
{
    x -= kOther.x;
    y -= kOther.y;
    return *this;
}

NiPoint2& NiPoint2::operator*=(float fScale)
{
    x *= fScale;
    y *= fScale;
    return *this;
}

float NiPoint2::Length() const
{
    return std::sqrt(x * x + y * y);
}

float NiPoint2::Normalize()
{
    float fLength = Length();
    // Testing before the division keeps a zero vector from producing infinities. (3, 4) passes,
    // returns 5 and becomes about (0.6, 0.8); (0, 0) stays zero and returns 0.
    if (fLength <= NI_NORMALIZE_EPSILON) {
        x = y = 0.0f;
        return 0.0f;
    }
    float fInverse = 1.0f / fLength;
    x *= fInverse;
    y *= fInverse;
    return fLength;
}
