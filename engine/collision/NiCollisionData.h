#pragma once
// The collision data a scene object carries: how it takes part in collision queries (its
// collision mode), whether a query goes on to its children (its propagation mode), its
// model- and world-space bounding volumes, its velocities, world copies of its geometry's
// vertices and normals, its triangle box tree and the application's collide callback.
//
// Stream record after NiObject's: the scene object's link, u32 propagation mode, u32
// collision mode (10.0.1.6 and later; older files hold one combined mode that
// ConvertOldModes splits), a has-volume byte and, when it is set, the volume's record.

#include "engine/collision/NiCollisionRecord.h"
#include "engine/scene/NiCollisionObject.h"
#include "engine/system/NiPoint3.h"

class NiBoundingVolume;
class NiTriBoxTree;

NI_DECLARE_HANDLE(NiCollisionData);

class NiCollisionData : public NiCollisionObject
{
    NI_DECLARE_CLASS(NiCollisionData);

public:
    enum PropagationMode : uint32_t
    {
        PROPAGATE_ON_SUCCESS = 0,
        PROPAGATE_ON_FAILURE = 1,
        PROPAGATE_ALWAYS = 2,
        PROPAGATE_NEVER = 3
    };
    enum CollisionMode : uint32_t
    {
        USE_OBB = 0,
        USE_TRI = 1,
        USE_ABV = 2,
        NOTEST = 3,
        USE_NIBOUND = 4
    };
    // The collision test types of two modes (GetCollisionTestType).
    static constexpr int TEST_TYPE_NOTEST = 10;
    // The keep flags a geometry's data gets in the triangle modes.
    static constexpr uint8_t TRIANGLE_KEEP_FLAGS = 0x33;

    NiCollisionData();
    explicit NiCollisionData(NiAVObject* pkSceneObject);
    ~NiCollisionData() override;

    // NiCollisionObject's operations.
    void SetSceneObject(NiAVObject* pkSceneObject) override;
    bool UpdateWorldData() override;
    void ModelDataChanged() override;
    void LoadOldAVObjectCollision(NiAVObject* pkSceneObject, unsigned int uiOldMode, bool bHasVolume,
                                  NiObjectStream& kStream) override;
    void ConvertOldModes(unsigned int uiFileVersion, unsigned int uiUnused = 0) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Equal modes, and both volumes absent or both of one kind (their values are not compared).
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    // The copy gets its own tree once it has its scene object.
    void FixupCopy(NiCopyContext& kContext) override;
    // Both modes and a clone of the model volume; not the velocities, the callback, the
    // auxiliary value or the force flag.
    void CopyMembers(NiCollisionData* pkDest, NiCopyContext& kContext);

    uint32_t GetPropagationMode() const { return m_ePropagationMode; }
    void SetPropagationMode(uint32_t eMode) { m_ePropagationMode = eMode; }
    uint32_t GetCollisionMode() const { return m_eCollisionMode; }
    // Stores the mode; a triangle mode on geometry sets the data's keep flags (0x33).
    void SetCollisionMode(uint32_t eMode);

    NiBoundingVolume* GetModelABV() const { return m_pkModelABV; }
    NiBoundingVolume* GetWorldABV() const { return m_pkWorldABV; }
    // Takes the volume over; the world volume becomes a new one of its kind, filled at once
    // when there is a scene object. Null clears both.
    void SetModelABV(NiBoundingVolume* pkVolume);

    const NiPoint3& GetLocalVelocity() const { return m_kLocalVelocity; }
    void SetLocalVelocity(const NiPoint3& kVelocity) { m_kLocalVelocity = kVelocity; }
    NiPoint3* GetWorldVelocity() { return &m_kWorldVelocity; }
    const NiPoint3& GetWorldVelocityValue() const { return m_kWorldVelocity; }
    void SetWorldVelocity(const NiPoint3& kVelocity) { m_kWorldVelocity = kVelocity; }
    NiCollideCallback GetCollideCallback() const { return m_pfnCollideCallback; }
    void SetCollideCallback(NiCollideCallback pfnCallback) { m_pfnCollideCallback = pfnCallback; }
    bool GetForceCallbacks() const { return m_bForceCallbacks; }
    void SetForceCallbacks(bool bForce) { m_bForceCallbacks = bForce; }
    uint32_t GetAuxValue() const { return m_uiAuxValue; }
    void SetAuxValue(uint32_t uiValue) { m_uiAuxValue = uiValue; }

    // World copies of the geometry's vertices and normals: made on demand, refreshed when
    // stale (after every world-data update).
    void CreateWorldVertices();
    void UpdateWorldVertices();
    void CreateWorldNormals();
    void UpdateWorldNormals();
    // Deleting the vertex copy deletes the triangle box tree too, whose leaves point into it.
    void DeleteWorldVertices();
    void DeleteWorldNormals();
    void MarkWorldVerticesForUpdate() { m_bWorldVerticesNeedUpdate = true; }
    void MarkWorldNormalsForUpdate() { m_bWorldNormalsNeedUpdate = true; }
    NiPoint3* GetWorldVertices() const { return m_pkWorldVertex; }
    NiPoint3* GetWorldNormals() const { return m_pkWorldNormal; }
    uint16_t GetWorldVertexCount() const { return m_usNumWorldVertices; }
    uint16_t GetTriangleCount() const { return m_usNumTriangles; }
    bool WorldVerticesNeedUpdate() const { return m_bWorldVerticesNeedUpdate; }
    bool WorldNormalsNeedUpdate() const { return m_bWorldNormalsNeedUpdate; }
    // The triangle's three world vertices; false (and null outputs) without the vertex copy
    // or for a triangle with two equal (or out-of-range) indices.
    bool GetWorldTriangle(unsigned int uiTriangle, NiPoint3*& pkV0, NiPoint3*& pkV1, NiPoint3*& pkV2) const;

    // The triangle box tree of a triangle-list or strip geometry, built on first use; null
    // for other objects and for a mesh without (non-degenerate) triangles.
    NiTriBoxTree* GetTriCollider(int iBinSize);
    NiTriBoxTree* GetExistingTriCollider() const { return m_pkTriCollider; }
    void DeleteTriCollider();
    // The two trees prepared (time, velocity, world transform) and tested or searched; both
    // objects must have their trees.
    bool TestTriColliders(float fTime, NiCollisionData* pkOther, NiAVObject* pkObject0, NiAVObject* pkObject1,
                          int iDepth0, int iDepth1);
    int FindTriColliders(float fTime, NiCollisionData* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
                         NiAVObject* pkObject0, NiAVObject* pkObject1, int iDepth0, int iDepth1, bool& bCollided);

    // The callbacks run when forced on this object or when neither mode is a success or
    // failure propagation.
    bool CallbacksAllowed(uint32_t ePropagation0, uint32_t ePropagation1) const;
    // Object 0's callback (or its root's), then object 1's with the record seen from it:
    // 1 when the first answered 1, 0 when both 0, 1 when the second answered 1, else 2.
    unsigned int InvokeCollideCallbacks(NiCollisionRecord& kRecord, uint32_t ePropagation0, uint32_t ePropagation1);

    static bool TestPropagation(uint32_t ePropagation, bool bHit);
    // 0 to 10; 10 when either object is in NOTEST (or carries no collision data).
    static int GetCollisionTestType(const NiAVObject* pkObject0, const NiAVObject* pkObject1);
    static int GetCollisionTestType(uint32_t eMode0, uint32_t eMode1);

    static const char* PropagationFormat(uint32_t eMode);
    static const char* CollisionModeFormat(uint32_t eMode);

protected:
    void AppendMemberStrings(NiStringArray& kStrings) const override;
    void ApplyKeepRule();
    // Both trees given the time, their velocities and world transforms; false when one is missing.
    bool PrepareTriColliders(float fTime, NiCollisionData* pkOther, NiAVObject* pkObject1);

    NiPoint3 m_kLocalVelocity;
    NiPoint3 m_kWorldVelocity;
    uint32_t m_ePropagationMode;
    uint32_t m_eCollisionMode;
    NiBoundingVolume* m_pkModelABV;
    NiBoundingVolume* m_pkWorldABV;
    NiTriBoxTree* m_pkTriCollider;
    NiCollideCallback m_pfnCollideCallback;
    uint32_t m_uiAuxValue;
    NiPoint3* m_pkWorldVertex;
    NiPoint3* m_pkWorldNormal;
    bool m_bWorldVerticesNeedUpdate;
    bool m_bWorldNormalsNeedUpdate;
    uint16_t m_usNumWorldVertices;
    uint16_t m_usNumTriangles;
    bool m_bForceCallbacks;
    // The length of the normal copy, which a replaced geometry may leave apart from the
    // vertex copy's.
    uint16_t m_usNumWorldNormals;
};
