/*
 * Implements the 3-vector operations that need a division, a square root or a matrix, and defines
 * the constants. UnitCross and UnitVector both work on a copy and pass it through Normalize, so
 * its threshold for short vectors governs them too.
 */
#include "engine/system/NiPoint3.h"

#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"

#include <cfloat>
#include <cmath>

const NiPoint3 NiPoint3::ZERO(0.0f, 0.0f, 0.0f);
const NiPoint3 NiPoint3::UNIT_X(1.0f, 0.0f, 0.0f);
const NiPoint3 NiPoint3::UNIT_Y(0.0f, 1.0f, 0.0f);
const NiPoint3 NiPoint3::UNIT_Z(0.0f, 0.0f, 1.0f);
const NiPoint3 NiPoint3::UNIT_ALL(1.0f, 1.0f, 1.0f);
const NiPoint3 NiPoint3::INVALID_POINT(-FLT_MAX, -FLT_MAX, -FLT_MAX);

NiPoint3 NiPoint3::operator/(float fDivisor) const
{
    // One division and three multiplications, so a result may differ in the last bit from dividing
    // each component; the divisor must not be 0.
    float fInverse = 1.0f / fDivisor;
    return NiPoint3(x * fInverse, y * fInverse, z * fInverse);
}

NiPoint3& NiPoint3::operator/=(float fDivisor)
{
    float fInverse = 1.0f / fDivisor;
    x *= fInverse;
    y *= fInverse;
    z *= fInverse;
    return *this;
}

NiPoint3 NiPoint3::Cross(const NiPoint3& kOther) const
{
    return NiPoint3(y * kOther.z - z * kOther.y, z * kOther.x - x * kOther.z, x * kOther.y - y * kOther.x);
}

NiPoint3 NiPoint3::UnitCross(const NiPoint3& kOther) const
{
    NiPoint3 kCross = Cross(kOther);
    kCross.Normalize();
    return kCross;
}

float NiPoint3::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

float NiPoint3::Normalize()
{
    float fLength = Length();
    if (fLength <= NI_NORMALIZE_EPSILON) {
        x = y = z = 0.0f;
        return 0.0f;
    }
    float fInverse = 1.0f / fLength;
    x *= fInverse;
    y *= fInverse;
    z *= fInverse;
    return fLength;
}

NiPoint3 NiPoint3::UnitVector() const
{
    NiPoint3 kUnit = *this;
    kUnit.Normalize();
    return kUnit;
}

NiPoint3 NiPoint3::MultiplyTransposed(const NiMatrix3& kMatrix, const NiPoint3& kVector)
{
    // The first index follows the components of the vector, so each result component is a matrix
    // column dotted with it. For a pure rotation this applies the inverse.
    const float(*m)[3] = kMatrix.m_pEntry;
    return NiPoint3(m[0][0] * kVector.x + m[1][0] * kVector.y + m[2][0] * kVector.z,
                    m[0][1] * kVector.x + m[1][1] * kVector.y + m[2][1] * kVector.z,
                    m[0][2] * kVector.x + m[1][2] * kVector.y + m[2][2] * kVector.z);
}

void NiPoint3::AddWeighted(NiPoint3* pkOut, float fWeight, const NiPoint3* pkIn, unsigned int uiCount)
{
    if (!pkOut || !pkIn)
        return;
    for (unsigned int k = 0; k < uiCount; ++k) {
        // Adds to what pkOut already holds, so the caller sets the starting values and may
        // accumulate several weighted arrays by repeated calls. Both arrays need uiCount elements.
        pkOut[k].x += fWeight * pkIn[k].x;
        pkOut[k].y += fWeight * pkIn[k].y;
        pkOut[k].z += fWeight * pkIn[k].z;
    }
}
