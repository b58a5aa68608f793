// D3DX vector functions.

#include <d3dx9math.h>

#include <algorithm>
#include <cmath>

FLOAT D3DXVec2Length(const D3DXVECTOR2* pV)
{
    return std::sqrt(D3DXVec2LengthSq(pV));
}

FLOAT D3DXVec2LengthSq(const D3DXVECTOR2* pV)
{
    return pV->x * pV->x + pV->y * pV->y;
}

FLOAT D3DXVec2Dot(const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2)
{
    return pV1->x * pV2->x + pV1->y * pV2->y;
}

// The z component of the cross product of the two vectors. It is positive when the second lies
// counterclockwise from the first with y up, as (1, 0) and (0, 1) give 1, and 0 when they are
// parallel.
FLOAT D3DXVec2CCW(const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2)
{
    return pV1->x * pV2->y - pV1->y * pV2->x;
}

D3DXVECTOR2* D3DXVec2Add(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2)
{
    *pOut = D3DXVECTOR2(pV1->x + pV2->x, pV1->y + pV2->y);
    return pOut;
}

D3DXVECTOR2* D3DXVec2Subtract(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2)
{
    *pOut = D3DXVECTOR2(pV1->x - pV2->x, pV1->y - pV2->y);
    return pOut;
}

// Works on each component separately, so the result may equal neither input: (1, 5) and (3, 2)
// give (1, 2). Folding a point set through this and D3DXVec2Maximize yields its bounding box.
D3DXVECTOR2* D3DXVec2Minimize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2)
{
    *pOut = D3DXVECTOR2(std::min(pV1->x, pV2->x), std::min(pV1->y, pV2->y));
    return pOut;
}

D3DXVECTOR2* D3DXVec2Maximize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2)
{
    *pOut = D3DXVECTOR2(std::max(pV1->x, pV2->x), std::max(pV1->y, pV2->y));
    return pOut;
}

D3DXVECTOR2* D3DXVec2Scale(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, FLOAT s)
{
    *pOut = D3DXVECTOR2(pV->x * s, pV->y * s);
    return pOut;
}

// s isn't clamped: 0 gives the first vector, 1 the second, and values outside that range
// extrapolate along the same line.
D3DXVECTOR2* D3DXVec2Lerp(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2, FLOAT s)
{
    *pOut = D3DXVECTOR2(pV1->x + s * (pV2->x - pV1->x), pV1->y + s * (pV2->y - pV1->y));
    return pOut;
}

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV)
{
    // A zero vector stays zero instead of being divided by its length.
    FLOAT length = D3DXVec2Length(pV);
    *pOut = length > 0.0f ? D3DXVECTOR2(pV->x / length, pV->y / length) : D3DXVECTOR2(0.0f, 0.0f);
    return pOut;
}

D3DXVECTOR4* D3DXVec2Transform(D3DXVECTOR4* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM)
{
    // With w = 1 the translation row of the matrix takes effect; z is 0 because the input lies in
    // the xy plane.
    D3DXVECTOR4 v(pV->x, pV->y, 0.0f, 1.0f);
    return D3DXVec4Transform(pOut, &v, pM);
}

// Divides by the transformed w to return to ordinary coordinates, which a perspective matrix
// needs. The matrix must not take the point to w = 0.
D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM)
{
    D3DXVECTOR4 t;
    D3DXVec2Transform(&t, pV, pM);
    *pOut = D3DXVECTOR2(t.x / t.w, t.y / t.w);
    return pOut;
}

// Leaves out the translation row, since a direction has no position, and doesn't divide by w.
// Lengths change with any scale in the matrix.
D3DXVECTOR2* D3DXVec2TransformNormal(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM)
{
    const D3DXMATRIX& m = *pM;
    *pOut = D3DXVECTOR2(pV->x * m._11 + pV->y * m._21, pV->x * m._12 + pV->y * m._22);
    return pOut;
}

FLOAT D3DXVec3Length(const D3DXVECTOR3* pV)
{
    return std::sqrt(D3DXVec3LengthSq(pV));
}

FLOAT D3DXVec3LengthSq(const D3DXVECTOR3* pV)
{
    return pV->x * pV->x + pV->y * pV->y + pV->z * pV->z;
}

FLOAT D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

// Order matters: x cross y gives +z, and swapping the operands negates the result. The whole
// vector is built before it is stored, so pOut may be one of the inputs.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    *pOut = D3DXVECTOR3(pV1->y * pV2->z - pV1->z * pV2->y, pV1->z * pV2->x - pV1->x * pV2->z,
                        pV1->x * pV2->y - pV1->y * pV2->x);
    return pOut;
}

D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    *pOut = *pV1 + *pV2;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    *pOut = *pV1 - *pV2;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Minimize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    *pOut = D3DXVECTOR3(std::min(pV1->x, pV2->x), std::min(pV1->y, pV2->y), std::min(pV1->z, pV2->z));
    return pOut;
}

D3DXVECTOR3* D3DXVec3Maximize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    *pOut = D3DXVECTOR3(std::max(pV1->x, pV2->x), std::max(pV1->y, pV2->y), std::max(pV1->z, pV2->z));
    return pOut;
}

D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, FLOAT s)
{
    *pOut = *pV * s;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2, FLOAT s)
{
    *pOut = D3DXVECTOR3(pV1->x + s * (pV2->x - pV1->x), pV1->y + s * (pV2->y - pV1->y), pV1->z + s * (pV2->z - pV1->z));
    return pOut;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV)
{
    // Zero in gives zero out. D3DXPlaneFromPoints and D3DXQuaternionRotationAxis pass their
    // vectors through here, so this also decides what they do with degenerate input.
    FLOAT length = D3DXVec3Length(pV);
    *pOut = length > 0.0f ? *pV / length : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return pOut;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM)
{
    D3DXVECTOR4 v(*pV, 1.0f);
    return D3DXVec4Transform(pOut, &v, pM);
}

// Transforms as a position (w = 1) and then divides by the resulting w, which must not be 0.
// D3DXVec3Project and D3DXVec3Unproject get their perspective divide from this call.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM)
{
    D3DXVECTOR4 t;
    D3DXVec3Transform(&t, pV, pM);
    *pOut = D3DXVECTOR3(t.x / t.w, t.y / t.w, t.z / t.w);
    return pOut;
}

// Uses only the upper 3x3 part, so translation has no effect. The result is not normalised, and
// for surface normals under uneven scaling the caller must pass the inverse transpose to keep them
// perpendicular.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM)
{
    const D3DXMATRIX& m = *pM;
    D3DXVECTOR3 v = *pV;
    *pOut = D3DXVECTOR3(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                        v.x * m._13 + v.y * m._23 + v.z * m._33);
    return pOut;
}

namespace {

// Vectors are rows, so the leftmost matrix acts first: world, then view, then projection. A null
// matrix is skipped and so counts as the identity.
D3DXMATRIX CombinedTransform(const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld)
{
    D3DXMATRIX combined;
    D3DXMatrixIdentity(&combined);
    if (pWorld)
        D3DXMatrixMultiply(&combined, &combined, pWorld);
    if (pView)
        D3DXMatrixMultiply(&combined, &combined, pView);
    if (pProjection)
        D3DXMatrixMultiply(&combined, &combined, pProjection);
    return combined;
}

} // namespace

// Takes a point from object space to the screen. Without a viewport the result stays in the
// coordinates left by the perspective divide.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                             const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld)
{
    D3DXMATRIX combined = CombinedTransform(pProjection, pView, pWorld);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, pV, &combined);
    if (pViewport) {
        // Maps x from -1..1 across the viewport: with X = 0 and Width = 800, -1 goes to 0, 0 to
        // 400 and 1 to 800.
        clip.x = pViewport->X + (1.0f + clip.x) * pViewport->Width / 2.0f;
        // Screen y grows downwards while clip y grows upwards, so the sign is flipped: with Y = 0
        // and Height = 600, clip y = 1 lands on row 0 and -1 on 600.
        clip.y = pViewport->Y + (1.0f - clip.y) * pViewport->Height / 2.0f;
        // Depth already runs from 0 to 1 in Direct3D, so it is only stretched onto MinZ..MaxZ.
        clip.z = pViewport->MinZ + clip.z * (pViewport->MaxZ - pViewport->MinZ);
    }
    *pOut = clip;
    return pOut;
}

// Runs D3DXVec3Project backwards: undoes the viewport mapping, then applies the inverse of the
// combined matrix.
D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                               const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld)
{
    D3DXMATRIX combined = CombinedTransform(pProjection, pView, pWorld);
    D3DXMATRIX inverse;
    // If the combined matrix has no inverse the call returns null and pOut is not written.
    if (!D3DXMatrixInverse(&inverse, nullptr, &combined))
        return nullptr;
    D3DXVECTOR3 clip = *pV;
    if (pViewport) {
        // Reverses the viewport steps one by one: x = 400 in a viewport 800 wide from X = 0 gives
        // 0. This needs a nonzero Width and Height, and MaxZ different from MinZ.
        clip.x = 2.0f * (clip.x - pViewport->X) / pViewport->Width - 1.0f;
        clip.y = 1.0f - 2.0f * (clip.y - pViewport->Y) / pViewport->Height;
        clip.z = (clip.z - pViewport->MinZ) / (pViewport->MaxZ - pViewport->MinZ);
    }
    // The divide by w inside this call is needed here too, because the inverse of a perspective
    // matrix generally yields a w other than 1.
    return D3DXVec3TransformCoord(pOut, &clip, &inverse);
}

FLOAT D3DXVec4Length(const D3DXVECTOR4* pV)
{
    return std::sqrt(D3DXVec4LengthSq(pV));
}

FLOAT D3DXVec4LengthSq(const D3DXVECTOR4* pV)
{
    return D3DXVec4Dot(pV, pV);
}

FLOAT D3DXVec4Dot(const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2)
{
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z + pV1->w * pV2->w;
}

D3DXVECTOR4* D3DXVec4Add(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2)
{
    *pOut = *pV1 + *pV2;
    return pOut;
}

D3DXVECTOR4* D3DXVec4Subtract(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2)
{
    *pOut = *pV1 - *pV2;
    return pOut;
}

D3DXVECTOR4* D3DXVec4Minimize(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2)
{
    *pOut = D3DXVECTOR4(std::min(pV1->x, pV2->x), std::min(pV1->y, pV2->y), std::min(pV1->z, pV2->z),
                        std::min(pV1->w, pV2->w));
    return pOut;
}

D3DXVECTOR4* D3DXVec4Maximize(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2)
{
    *pOut = D3DXVECTOR4(std::max(pV1->x, pV2->x), std::max(pV1->y, pV2->y), std::max(pV1->z, pV2->z),
                        std::max(pV1->w, pV2->w));
    return pOut;
}

D3DXVECTOR4* D3DXVec4Scale(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, FLOAT s)
{
    *pOut = *pV * s;
    return pOut;
}

D3DXVECTOR4* D3DXVec4Lerp(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2, FLOAT s)
{
    *pOut = *pV1 + (*pV2 - *pV1) * s;
    return pOut;
}

// w counts towards the length and is scaled as well, so this is not a way to normalise the xyz
// part of a position. A zero vector stays zero.
D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV)
{
    FLOAT length = D3DXVec4Length(pV);
    *pOut = length > 0.0f ? *pV / length : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    return pOut;
}

// Multiplies a row vector by the matrix, so translation sits in the fourth row and is weighted by
// v.w. There is no divide by w. The input is copied first, which lets D3DXPlaneTransform pass the
// same vector as input and output.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, const D3DXMATRIX* pM)
{
    const D3DXMATRIX& m = *pM;
    D3DXVECTOR4 v = *pV;
    *pOut = D3DXVECTOR4(
        v.x * m._11 + v.y * m._21 + v.z * m._31 + v.w * m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + v.w * m._42,
        v.x * m._13 + v.y * m._23 + v.z * m._33 + v.w * m._43, v.x * m._14 + v.y * m._24 + v.z * m._34 + v.w * m._44);
    return pOut;
}
