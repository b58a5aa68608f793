#pragma once
// The walk behind NiPickQuery::Pick: nodes are rejected by their world bound sphere, a switch
// node is entered through its active child only, and triangle geometry is tested in model
// space, triangle by triangle.

#include "engine/system/NiPoint3.h"

class NiAVObject;
class NiNode;
class NiPickQuery;
class NiSwitchNode;
class NiTriBasedGeom;

class NiRayPick
{
public:
    // True when at least one result was added below the object.
    static bool PickObject(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery,
                           NiAVObject* pkObject);
    static bool PickNode(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, NiNode* pkNode);
    static bool PickSwitchNode(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery,
                               NiSwitchNode* pkSwitch);
    static bool PickGeometry(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery,
                             NiTriBasedGeom* pkGeometry);
    // Whether the ray meets the geometry (its bound, then a triangle): the answer of a first-hit
    // pick of the geometry, without a query or results.
    static bool RayHitsGeometry(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiTriBasedGeom* pkGeometry,
                                bool bFrontOnly);
    // The ray (an infinite half-line) against the object's world bound sphere.
    static bool RayHitsBound(const NiAVObject* pkObject, const NiPoint3& kOrigin, const NiPoint3& kDirection);
    // The ray against a triangle: the point origin + t direction and the weights u, v of V1
    // and V2. A triangle seen edge-on (|det| < 0.00001) is never hit; a back face only when
    // bFrontOnly is false.
    static bool RayTriangle(const NiPoint3& kOrigin, const NiPoint3& kDirection, const NiPoint3& kV0,
                            const NiPoint3& kV1, const NiPoint3& kV2, bool bFrontOnly, NiPoint3& kPoint, float& fT,
                            float& fU, float& fV);
};
