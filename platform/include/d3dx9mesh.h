#pragma once
// D3DX ray probes and bounding volumes. Meshes themselves are not part of the layer.
//
// A ray starts at pRayPosition and runs along pRayDirection, which need not be of unit length;
// points behind the start (negative ray parameter) are not on it.

#include <d3dx9core.h>
#include <d3dx9math.h>

// TRUE when the ray meets the solid sphere: the start lies inside it, or the ray enters it.
BOOL D3DXSphereBoundProbe(const D3DXVECTOR3* pCenter, FLOAT Radius, const D3DXVECTOR3* pRayPosition,
                          const D3DXVECTOR3* pRayDirection);

// TRUE when the ray meets the solid axis-aligned box from pMin to pMax (edges included).
BOOL D3DXBoxBoundProbe(const D3DXVECTOR3* pMin, const D3DXVECTOR3* pMax, const D3DXVECTOR3* pRayPosition,
                       const D3DXVECTOR3* pRayDirection);

// TRUE when the ray meets the triangle, from either side (no culling). Then
//   P0 + U * (P1 - P0) + V * (P2 - P0) = RayPosition + Dist * RayDirection
// with U >= 0, V >= 0, U + V <= 1 and Dist >= 0, Dist in units of the direction as given. A ray
// in the triangle's plane misses. pU, pV and pDist may be null.
BOOL D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                      const D3DXVECTOR3* pRayPosition, const D3DXVECTOR3* pRayDirection, FLOAT* pU, FLOAT* pV,
                      FLOAT* pDist);

// The centre is the mean of the points, the radius the distance to the farthest one. Points
// are dwStride bytes apart (at least the size of a D3DXVECTOR3). D3DERR_INVALIDCALL for null
// arguments, no points or a short stride.
HRESULT D3DXComputeBoundingSphere(const D3DXVECTOR3* pFirstPosition, DWORD NumVertices, DWORD dwStride,
                                  D3DXVECTOR3* pCenter, FLOAT* pRadius);
// The smallest axis-aligned box holding the points, with the same argument rules.
HRESULT D3DXComputeBoundingBox(const D3DXVECTOR3* pFirstPosition, DWORD NumVertices, DWORD dwStride, D3DXVECTOR3* pMin,
                               D3DXVECTOR3* pMax);
