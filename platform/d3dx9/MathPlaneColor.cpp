// D3DX planes and colours.

#include <d3dx9math.h>

#include <cmath>

FLOAT D3DXPlaneDot(const D3DXPLANE* pP, const D3DXVECTOR4* pV)
{
    return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z + pP->d * pV->w;
}

// Treats the point as having w = 1, so d counts in full. With a unit normal the result is the
// signed distance from the plane: positive on the side the normal points to, 0 on the plane.
FLOAT D3DXPlaneDotCoord(const D3DXPLANE* pP, const D3DXVECTOR3* pV)
{
    return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z + pP->d;
}

// Treats the vector as a direction (w = 0), so d plays no part. D3DXPlaneIntersectLine uses this
// for the slope of a line against the plane.
FLOAT D3DXPlaneDotNormal(const D3DXPLANE* pP, const D3DXVECTOR3* pV)
{
    return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z;
}

D3DXPLANE* D3DXPlaneScale(D3DXPLANE* pOut, const D3DXPLANE* pP, FLOAT s)
{
    *pOut = *pP * s;
    return pOut;
}

D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* pOut, const D3DXPLANE* pP)
{
    // Only the normal (a, b, c) sets the length, but d is divided by it too, so the plane keeps
    // the same points: (0, 0, 2, -4) becomes (0, 0, 1, -2). A plane with a zero normal is copied
    // unchanged.
    FLOAT length = std::sqrt(pP->a * pP->a + pP->b * pP->b + pP->c * pP->c);
    *pOut = length > 0.0f ? *pP / length : *pP;
    return pOut;
}

D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* pOut, const D3DXVECTOR3* pPoint, const D3DXVECTOR3* pNormal)
{
    *pOut = D3DXPLANE(pNormal->x, pNormal->y, pNormal->z, -D3DXVec3Dot(pPoint, pNormal));
    return pOut;
}

// The order of the points sets which way the normal faces: (0,0,0), (1,0,0), (0,1,0) give +z, and
// swapping the last two gives -z. Points on one line give a zero cross product, which
// D3DXVec3Normalize leaves at zero, so the plane has no normal.
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2, const D3DXVECTOR3* pV3)
{
    D3DXVECTOR3 edge1 = *pV2 - *pV1, edge2 = *pV3 - *pV1, normal;
    D3DXVec3Cross(&normal, &edge1, &edge2);
    D3DXVec3Normalize(&normal, &normal);
    return D3DXPlaneFromPointNormal(pOut, pV1, &normal);
}

D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* pOut, const D3DXPLANE* pP, const D3DXVECTOR3* pV1,
                                    const D3DXVECTOR3* pV2)
{
    D3DXVECTOR3 direction = *pV2 - *pV1;
    FLOAT denominator = D3DXPlaneDotNormal(pP, &direction);
    // The line runs parallel to the plane or its two points coincide. The caller gets null and
    // pOut is left untouched.
    if (denominator == 0.0f)
        return nullptr;
    // t is not limited to 0..1, so the hit may lie outside the segment. For the plane (0, 0, 1,
    // -2) and points z = 0 and z = 1, t is 2 and the hit is at z = 2.
    FLOAT t = -D3DXPlaneDotCoord(pP, pV1) / denominator;
    *pOut = *pV1 + direction * t;
    return pOut;
}

// Multiplies the plane as a plain row vector. To move a plane along with points transformed by a
// matrix, the caller must pass the inverse transpose of that matrix.
D3DXPLANE* D3DXPlaneTransform(D3DXPLANE* pOut, const D3DXPLANE* pP, const D3DXMATRIX* pM)
{
    D3DXVECTOR4 v(pP->a, pP->b, pP->c, pP->d);
    D3DXVec4Transform(&v, &v, pM);
    *pOut = D3DXPLANE(v.x, v.y, v.z, v.w);
    return pOut;
}

namespace {

FLOAT ChannelOf(DWORD argb, int shift)
{
    return static_cast<FLOAT>((argb >> shift) & 0xFF) / 255.0f;
}

DWORD ByteOf(FLOAT value, int shift)
{
    // Clamping comes first so that a channel outside 0..1 can't spill into its neighbours when
    // ByteOf results are combined. Adding 0.5 rounds to nearest: 0.5 becomes 128.
    FLOAT clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<DWORD>(clamped * 255.0f + 0.5f) << shift;
}

} // namespace

D3DXCOLOR::D3DXCOLOR(DWORD argb)
    : r(ChannelOf(argb, 16)), g(ChannelOf(argb, 8)), b(ChannelOf(argb, 0)), a(ChannelOf(argb, 24))
{
}

D3DXCOLOR::operator DWORD() const
{
    return ByteOf(a, 24) | ByteOf(r, 16) | ByteOf(g, 8) | ByteOf(b, 0);
}

D3DXCOLOR* D3DXColorAdd(D3DXCOLOR* pOut, const D3DXCOLOR* pC1, const D3DXCOLOR* pC2)
{
    *pOut = *pC1 + *pC2;
    return pOut;
}

D3DXCOLOR* D3DXColorSubtract(D3DXCOLOR* pOut, const D3DXCOLOR* pC1, const D3DXCOLOR* pC2)
{
    *pOut = *pC1 - *pC2;
    return pOut;
}

D3DXCOLOR* D3DXColorScale(D3DXCOLOR* pOut, const D3DXCOLOR* pC, FLOAT s)
{
    *pOut = *pC * s;
    return pOut;
}

D3DXCOLOR* D3DXColorModulate(D3DXCOLOR* pOut, const D3DXCOLOR* pC1, const D3DXCOLOR* pC2)
{
    *pOut = D3DXCOLOR(pC1->r * pC2->r, pC1->g * pC2->g, pC1->b * pC2->b, pC1->a * pC2->a);
    return pOut;
}

D3DXCOLOR* D3DXColorLerp(D3DXCOLOR* pOut, const D3DXCOLOR* pC1, const D3DXCOLOR* pC2, FLOAT s)
{
    *pOut = *pC1 + (*pC2 - *pC1) * s;
    return pOut;
}

// Inverts the colour channels only; alpha is carried over as it is.
D3DXCOLOR* D3DXColorNegative(D3DXCOLOR* pOut, const D3DXCOLOR* pC)
{
    *pOut = D3DXCOLOR(1.0f - pC->r, 1.0f - pC->g, 1.0f - pC->b, pC->a);
    return pOut;
}
