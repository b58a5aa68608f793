#pragma once
// The box of a triangle box tree node: the box in the coordinates of the geometry's vertices,
// the same box in world space, and the tree that supplies the object's world velocity and the
// time span of the current test.

#include "engine/collision/NiShapePrims.h"

class NiTransform;
class NiTriBoxTree;

class NiTreeBox
{
public:
    NiBoxPrim m_kModel;
    NiBoxPrim m_kWorld;
    NiTriBoxTree* m_pkTree = nullptr;

    // World box = model box under the transform.
    void UpdateWorld(const NiTransform& kTransform);
    // The outward normal of the world box at a point on its surface.
    NiPoint3 SurfaceNormal(const NiPoint3& kPoint) const;
    // The slab test of the infinite ray from the origin.
    bool RayHits(const NiPoint3& kOrigin, const NiPoint3& kDirection) const;
    // Where the ray enters the box (or leaves it, from inside) and that face's normal.
    bool RayEntry(const NiPoint3& kOrigin, const NiPoint3& kDirection, float& fDistance, NiPoint3& kNormal) const;
    // Whether the world boxes meet within this tree's time span, each moving with its tree's
    // velocity.
    bool MovingOverlap(const NiTreeBox& kOther) const;
    // The first contact time within the span and a point (no refinement, no normals).
    bool MovingContact(const NiTreeBox& kOther, float& fTime, NiPoint3& kPoint) const;
};
