#pragma once
// A tree of oriented boxes over a mesh's triangles, two children a node, for exact collision
// of two meshes and for ray picks. Every node's box holds the triangles of its subtree; a
// leaf holds one triangle, a branch without children is a bin of triangles tested only at
// box level. The leaves read their triangles from the collision data's world vertex copy.
// World boxes are refreshed lazily: a node recomputes its box when the tree's transform
// revision has moved on since it last did.

#include "engine/collision/NiTreeBox.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiTransform.h"

#include <cstdint>

class NiAVObject;
class NiPickQuery;
struct NiCollisionRecord;

class NiTriBoxNode : public NiMemObject
{
public:
    NiTriBoxNode();
    virtual ~NiTriBoxNode();
    NiTriBoxNode(const NiTriBoxNode&) = delete;
    NiTriBoxNode& operator=(const NiTriBoxNode&) = delete;

    virtual bool IsLeaf() const = 0;
    // Whether the two meshes may touch during the motion, descending while the boxes overlap
    // and the depth limits allow.
    virtual bool Test(NiTriBoxNode* pkOther, NiAVObject* pkObjectA, NiAVObject* pkObjectB, int iDepthA, int iDepthB,
                      int iRevisionA, int iRevisionB);
    // Contacts, reported to the collide callbacks: 0 nothing found, 1 found, 2 stop asked
    // for. Negative limits on both sides ask for triangle-level contacts.
    virtual int FindContacts(NiTriBoxNode* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                             NiAVObject* pkObjectB, int iDepthA, int iDepthB, int iRevisionA, int iRevisionB,
                             bool& bCollided);
    virtual int RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                        NiAVObject* pkObject, int iRevision) = 0;

    bool HasChildren() const { return m_pkLeft && m_pkRight; }
    // Recomputes the world box from the object's world transform when the revision moved.
    void Refresh(const NiAVObject* pkObject, int iRevision);

    NiTreeBox m_kBox;
    NiTriBoxNode* m_pkLeft;
    NiTriBoxNode* m_pkRight;
    int m_iWorldRevision;

protected:
    int BoxContact(NiTriBoxNode* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                   NiAVObject* pkObjectB, bool& bCollided);
    // Fills the record's objects and the two boxes' normals at its point, sets collided and
    // hands the record to the collide callbacks.
    int Report(NiCollisionRecord& kRecord, NiTriBoxNode* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
               NiAVObject* pkObjectA, NiAVObject* pkObjectB, bool& bCollided);
};

class NiTriBoxBranch : public NiTriBoxNode
{
public:
    bool IsLeaf() const override { return false; }
    int RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                NiAVObject* pkObject, int iRevision) override;
};

class NiTriBoxLeaf : public NiTriBoxNode
{
public:
    NiTriBoxLeaf(const NiPoint3* pkV0, const NiPoint3* pkV1, const NiPoint3* pkV2);
    bool IsLeaf() const override { return true; }
    int RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                NiAVObject* pkObject, int iRevision) override;
    // The earliest contact of the two moving triangles; 0 when none.
    int TriangleContact(NiTriBoxLeaf* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                        NiAVObject* pkObjectB, bool& bCollided);

    const NiPoint3* m_apkVertex[3];
};

class NiTriBoxTree : public NiMemObject
{
public:
    // Depth past which a range is cut at its middle instead of by its box axes, so that no
    // mesh builds a tree too deep to walk.
    static constexpr int MAX_SPLIT_DEPTH = 64;

    // The mesh: triangle count, three indices a triangle (each below the vertex count), the
    // model vertices the boxes are fitted to and the world vertices the leaves read. The
    // mesh must have a triangle. Raises std::bad_alloc when the build cannot start; a child
    // that cannot be allocated later is left out.
    NiTriBoxTree(uint16_t usTriangles, const uint16_t* pusIndices, const NiPoint3* pkModelVertices,
                 const NiPoint3* pkWorldVertices, int iBinSize);
    virtual ~NiTriBoxTree();
    NiTriBoxTree(const NiTriBoxTree&) = delete;
    NiTriBoxTree& operator=(const NiTriBoxTree&) = delete;

    // False for this tree itself.
    virtual bool Test(NiTriBoxTree* pkOther, NiAVObject* pkObjectA, NiAVObject* pkObjectB, int iDepthA, int iDepthB);
    // 0 for this tree itself.
    virtual int FindContacts(NiTriBoxTree* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                             NiAVObject* pkObjectB, int iDepthA, int iDepthB, bool& bCollided);
    virtual int RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                        NiAVObject* pkObject, int iRevision);

    // A transform different from the stored one is stored and moves the revision on.
    void SetWorldTransform(const NiTransform& kTransform);
    const NiTransform& GetWorldTransform() const { return m_kWorldTransform; }
    int GetRevision() const { return m_iRevision; }
    void SetTime(float fTime) { m_fTime = fTime; }
    float GetTime() const { return m_fTime; }
    void SetVelocity(const NiPoint3& kVelocity) { m_kVelocity = kVelocity; }
    const NiPoint3& GetVelocity() const { return m_kVelocity; }
    NiTriBoxNode* GetRoot() const { return m_pkRoot; }

private:
    float m_fTime;
    NiTriBoxNode* m_pkRoot;
    uint32_t m_uiTransformSet;
    NiPoint3 m_kVelocity;
    NiTransform m_kWorldTransform;
    int m_iRevision;
};
