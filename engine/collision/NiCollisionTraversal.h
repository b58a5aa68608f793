#pragma once
// Two scene subtrees tested against each other: from a collider and a collidee the walk goes
// down the scene graph, chooses a test for each pair of objects by their collision modes,
// rejects pairs by their bounding volumes first, runs the test (boolean) or the find (with
// contacts and collide callbacks) and lets the propagation modes decide whether the children
// follow. Beside it stand the utilities that equip whole subtrees with collision data.

#include "engine/system/NiPoint3.h"

class NiAVObject;

// One side of a pair; the walk copies it for children.
struct NiCollisionMember
{
    bool m_bChildrenTried = false;
    NiAVObject* m_pkRoot = nullptr;
    NiAVObject* m_pkObject = nullptr;
    // Depth limit of tree tests (negative: triangle level) and the bin size of new trees.
    int m_iMaxDepth = -1;
    int m_iBinSize = 1;

    NiCollisionMember() = default;
    NiCollisionMember(NiAVObject* pkRoot, int iMaxDepth, int iBinSize)
        : m_pkRoot(pkRoot), m_pkObject(pkRoot), m_iMaxDepth(iMaxDepth), m_iBinSize(iBinSize)
    {
    }
    NiCollisionMember ForChild(NiAVObject* pkChild) const;
};

class NiCollisionTraversal
{
public:
    // 1 ends the whole walk, 0 goes on; bCollided tells whether this pair met.
    static int TestPair(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided);
    // TestPair with the collided flag in the low byte of the answer and the result above it.
    static unsigned int TestCollision(float fTime, NiCollisionMember& kA, NiCollisionMember& kB);
    // The same walk with contacts handed to the collide callbacks.
    static int FindPair(float fTime, NiCollisionMember& kA, NiCollisionMember& kB);
    static int Propagate(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool bCollided, bool bFind);

    // The volume of one object against the triangles of the other (a pair of modes with one
    // triangle side and one volume side).
    static bool TestVolumeTriangles(float fTime, NiCollisionMember& kA, NiCollisionMember& kB);
    static int FindVolumeTriangles(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided);

    // The subtree utilities; each recurses through node children, skipping null ones.
    static bool HasCollisionDataRecursive(NiAVObject* pkObject, bool bRecurse);
    static void CreateCollisionDataRecursive(NiAVObject* pkObject, unsigned int eMode);
    static void SetVelocityRecursive(NiAVObject* pkObject, const NiPoint3& kVelocity);
    static void CreateWorldVerticesRecursive(NiAVObject* pkObject);
    static void CreateWorldNormalsRecursive(NiAVObject* pkObject);
    static void UpdateWorldVerticesRecursive(NiAVObject* pkObject);
    static void UpdateWorldNormalsRecursive(NiAVObject* pkObject);
    static void DeleteWorldVerticesRecursive(NiAVObject* pkObject);
    static void DeleteWorldNormalsRecursive(NiAVObject* pkObject);
    static void CreateTriCollidersRecursive(NiAVObject* pkObject, int iBinSize);
    static void DeleteTriCollidersRecursive(NiAVObject* pkObject);
    static void UpdateCollisionWorldDataRecursive(NiAVObject* pkObject);
};
