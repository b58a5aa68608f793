// D3DX ray probes and bounding volumes. The arithmetic runs in double precision so that
// grazing rays are decided the same way whichever order the inputs come in.

#include <d3dx9mesh.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

// Points and directions are widened from float to double, which is exact, so rounding starts only
// with the arithmetic in the probes.
struct Vec
{
    double x, y, z;
};

Vec VecOf(const D3DXVECTOR3& v)
{
    return Vec{v.x, v.y, v.z};
}

Vec Minus(const Vec& a, const Vec& b)
{
    return Vec{a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Cross(const Vec& a, const Vec& b)
{
    return Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Copied out: a stride need not keep the points aligned.
D3DXVECTOR3 PointAt(const D3DXVECTOR3* first, DWORD index, DWORD stride)
{
    D3DXVECTOR3 point;
    // The index is widened before the multiplication so that, where size_t has 64 bits, a large
    // index times the stride does not wrap at 32.
    std::memcpy(&point, reinterpret_cast<const BYTE*>(first) + static_cast<size_t>(index) * stride, sizeof(point));
    return point;
}

} // namespace

BOOL D3DXSphereBoundProbe(const D3DXVECTOR3* pCenter, FLOAT Radius, const D3DXVECTOR3* pRayPosition,
                          const D3DXVECTOR3* pRayDirection)
{
    if (!pCenter || !pRayPosition || !pRayDirection)
        return FALSE;
    Vec offset = Minus(VecOf(*pRayPosition), VecOf(*pCenter));
    Vec direction = VecOf(*pRayDirection);
    double radius = Radius;
    // The squared distance from the centre less the squared radius: zero or less means inside or
    // on the surface. This is tested before the direction, so a start inside hits even with a zero
    // direction.
    double c = Dot(offset, offset) - radius * radius;
    if (c <= 0.0)
        return TRUE; // the start is inside
    double a = Dot(direction, direction);
    if (a == 0.0)
        return FALSE;
    double b = 2.0 * Dot(direction, offset);
    // The direction need not have unit length, because a stays in the quadratic. With radius 1 at
    // the origin, start (0,0,-3) and direction (0,0,1), a is 1, b is -6 and c is 8; the
    // discriminant is 4 and the farther root (6 + 2) / 2 = 4, a hit. From (0,0,3) the root is -2,
    // a miss.
    double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return FALSE;
    // Outside the sphere both roots have the same sign; the ray meets it when they are ahead.
    double farther = (-b + std::sqrt(discriminant)) / (2.0 * a);
    return farther >= 0.0 ? TRUE : FALSE;
}

BOOL D3DXBoxBoundProbe(const D3DXVECTOR3* pMin, const D3DXVECTOR3* pMax, const D3DXVECTOR3* pRayPosition,
                       const D3DXVECTOR3* pRayDirection)
{
    if (!pMin || !pMax || !pRayPosition || !pRayDirection)
        return FALSE;
    const double low[3] = {pMin->x, pMin->y, pMin->z};
    const double high[3] = {pMax->x, pMax->y, pMax->z};
    const double start[3] = {pRayPosition->x, pRayPosition->y, pRayPosition->z};
    const double direction[3] = {pRayDirection->x, pRayDirection->y, pRayDirection->z};
    // The ray is clipped against the three pairs of planes in turn; [enter, leave] is the part
    // still inside. Starting at 0 rather than minus infinity rejects a box behind the start.
    double enter = 0.0;
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes would divide by zero, so it is decided by whether
        // its start lies between them, bounds included.
        if (direction[axis] == 0.0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return FALSE;
            continue;
        }
        double t0 = (low[axis] - start[axis]) / direction[axis];
        double t1 = (high[axis] - start[axis]) / direction[axis];
        // A negative direction meets the high plane first. With bounds 0 and 1, start 2 and
        // direction -1, the parameters come out as 2 and 1 and are put in order.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return FALSE;
    }
    return TRUE;
}

BOOL D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                      const D3DXVECTOR3* pRayPosition, const D3DXVECTOR3* pRayDirection, FLOAT* pU, FLOAT* pV,
                      FLOAT* pDist)
{
    if (!p0 || !p1 || !p2 || !pRayPosition || !pRayDirection)
        return FALSE;
    Vec origin = VecOf(*p0);
    Vec edge1 = Minus(VecOf(*p1), origin);
    Vec edge2 = Minus(VecOf(*p2), origin);
    Vec direction = VecOf(*pRayDirection);
    // Solves start + t * direction = p0 + u * edge1 + v * edge2 by determinants. A zero
    // determinant means a ray parallel to the plane or a triangle without area; its sign is not
    // tested, so both faces can be hit.
    Vec p = Cross(direction, edge2);
    double determinant = Dot(edge1, p);
    if (determinant == 0.0)
        return FALSE;
    double inverse = 1.0 / determinant;
    Vec toStart = Minus(VecOf(*pRayPosition), origin);
    double u = Dot(toStart, p) * inverse;
    if (u < 0.0 || u > 1.0)
        return FALSE;
    Vec q = Cross(toStart, edge1);
    double v = Dot(direction, q) * inverse;
    if (v < 0.0 || u + v > 1.0)
        return FALSE;
    double t = Dot(edge2, q) * inverse;
    if (t < 0.0)
        return FALSE;
    // The outputs are written after the last test, so a miss leaves them untouched. u weighs p1, v
    // weighs p2, and the distance is counted in lengths of the direction vector.
    if (pU)
        *pU = static_cast<FLOAT>(u);
    if (pV)
        *pV = static_cast<FLOAT>(v);
    if (pDist)
        *pDist = static_cast<FLOAT>(t);
    return TRUE;
}

HRESULT D3DXComputeBoundingSphere(const D3DXVECTOR3* pFirstPosition, DWORD NumVertices, DWORD dwStride,
                                  D3DXVECTOR3* pCenter, FLOAT* pRadius)
{
    if (!pFirstPosition || !pCenter || !pRadius || NumVertices == 0 || dwStride < sizeof(D3DXVECTOR3))
        return D3DERR_INVALIDCALL;
    Vec sum{0, 0, 0};
    for (DWORD i = 0; i < NumVertices; ++i) {
        Vec point = VecOf(PointAt(pFirstPosition, i, dwStride));
        sum = Vec{sum.x + point.x, sum.y + point.y, sum.z + point.z};
    }
    // The centre is the average of the points, which need not give the smallest sphere: x values
    // 0, 0 and 3 give centre 1 and radius 2, where 1.5 would do.
    Vec center{sum.x / NumVertices, sum.y / NumVertices, sum.z / NumVertices};
    double farthest = 0.0;
    for (DWORD i = 0; i < NumVertices; ++i) {
        Vec offset = Minus(VecOf(PointAt(pFirstPosition, i, dwStride)), center);
        farthest = std::max(farthest, Dot(offset, offset));
    }
    *pCenter = D3DXVECTOR3(static_cast<FLOAT>(center.x), static_cast<FLOAT>(center.y), static_cast<FLOAT>(center.z));
    *pRadius = static_cast<FLOAT>(std::sqrt(farthest));
    return D3D_OK;
}

HRESULT D3DXComputeBoundingBox(const D3DXVECTOR3* pFirstPosition, DWORD NumVertices, DWORD dwStride, D3DXVECTOR3* pMin,
                               D3DXVECTOR3* pMax)
{
    if (!pFirstPosition || !pMin || !pMax || NumVertices == 0 || dwStride < sizeof(D3DXVECTOR3))
        return D3DERR_INVALIDCALL;
    // Starting from the first point needs no sentinel values, and a single vertex gives equal
    // corners.
    D3DXVECTOR3 low = PointAt(pFirstPosition, 0, dwStride), high = low;
    for (DWORD i = 1; i < NumVertices; ++i) {
        D3DXVECTOR3 point = PointAt(pFirstPosition, i, dwStride);
        D3DXVec3Minimize(&low, &low, &point);
        D3DXVec3Maximize(&high, &high, &point);
    }
    *pMin = low;
    *pMax = high;
    return D3D_OK;
}
