#pragma once
// A spatial object of the scene graph: local and world transforms (rotation, translation,
// uniform scale), the world bound, a flags word, the parent link (plain: the parent owns its
// children), the property list and the collision object.
//
// The update pass runs from the object it is called on down its subtree:
//   Update(time, controllers)  UpdateDownwardPass, then UpdateUpwardPass of the parent, so
//                              the ancestors' bounds grow to take the new ones in
//   UpdateSelected(time)       the same for the objects whose selective-update bit is set;
//                              an object without it is skipped with its subtree
//   UpdateDownwardPass         the controllers of the object and of its properties (when
//                              asked), UpdateWorldData, then (a node) the children, then
//                              UpdateWorldBound
//   UpdateWorldData            UpdateWorldTransform (a light adds its world direction, ...)
//   UpdateWorldTransform       world = parent's world x local (local without a parent), then
//                              the collision object's UpdateWorldData
//   UpdateWorldBound           nothing here: geometry puts its model bound into world space,
//                              a node merges its children's bounds
//   UpdateUpwardPass           a node merges its children's bounds again, then its parent
// Controllers run through their own Update; a controller may leave the chain while it runs.
//
// Property and effect state flow down the tree: UpdateProperties (RefreshPropertyState)
// collects the properties of the ancestors, root first, each object's own overriding those
// above it, and hands the state to UpdatePropertiesDownward, which a node passes on to its
// children (after pushing its own) and geometry keeps as its property state.
// UpdateEffects (RefreshEffectState) does the same with the dynamic effects of the nodes
// (which accumulate) through UpdateEffectsDownward.
//
// Culling: the culling pass calls OnVisible for each object that is not app-culled and whose
// world bound it finds inside the frustum; a node hands its children back to the pass
// (NiCullVisitor), geometry adds itself to the visible set.

#include "engine/scene/NiCollisionObject.h"
#include "engine/scene/NiProperty.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiList.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiTransform.h"

#include <cstdint>

class NiAVObject;
class NiDynamicEffectState;
class NiNode;
class NiPropertyState;

NI_DECLARE_HANDLE(NiDynamicEffectState);
NI_DECLARE_HANDLE(NiPropertyState);

// What the cull hooks see of the culling pass; the culler implements it.
class NiCullVisitor
{
public:
    virtual ~NiCullVisitor() = default;
    // The world transform of the camera being culled against: rotation columns are the view
    // direction, the up and the right vector; the translation is the camera's location.
    virtual const NiTransform& GetCameraWorldTransform() const = 0;
    // Hands an object to the pass: it is dropped when app-culled or outside the frustum,
    // otherwise its OnVisible runs.
    virtual void ProcessObject(NiAVObject* pkObject) = 0;
};

NI_DECLARE_HANDLE(NiAVObject);

class NiAVObject : public NiObjectNET
{
    NI_DECLARE_CLASS(NiAVObject);

public:
    // Bits of the flags word.
    static constexpr uint16_t APP_CULLED_MASK = 0x0001;
    static constexpr uint16_t SELECTIVE_UPDATE_MASK = 0x0002;

    NiAVObject();
    ~NiAVObject() override;

    NiNode* GetParent() const { return m_pkParent; }

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    bool GetAppCulled() const { return (m_usFlags & APP_CULLED_MASK) != 0; }
    void SetAppCulled(bool bCulled);
    bool GetSelectiveUpdate() const { return (m_usFlags & SELECTIVE_UPDATE_MASK) != 0; }
    void SetSelectiveUpdate(bool bSelective);

    // The local transform, read and written directly by the transform controllers.
    const NiMatrix3& GetRotate() const { return m_kLocal.m_Rotate; }
    void SetRotate(const NiMatrix3& kRotate) { m_kLocal.m_Rotate = kRotate; }
    const NiPoint3& GetTranslate() const { return m_kLocal.m_Translate; }
    void SetTranslate(const NiPoint3& kTranslate) { m_kLocal.m_Translate = kTranslate; }
    void SetTranslate(float fX, float fY, float fZ) { m_kLocal.m_Translate = NiPoint3(fX, fY, fZ); }
    float GetScale() const { return m_kLocal.m_fScale; }
    void SetScale(float fScale) { m_kLocal.m_fScale = fScale; }
    const NiTransform& GetLocalTransform() const { return m_kLocal; }
    void SetLocalTransform(const NiTransform& kLocal) { m_kLocal = kLocal; }
    NiTransform& GetLocalTransformRef() { return m_kLocal; }

    // The world transform, computed by the update pass (and written by the few controllers
    // that place objects in world space).
    const NiMatrix3& GetWorldRotate() const { return m_kWorld.m_Rotate; }
    const NiPoint3& GetWorldTranslate() const { return m_kWorld.m_Translate; }
    float GetWorldScale() const { return m_kWorld.m_fScale; }
    const NiTransform& GetWorldTransform() const { return m_kWorld; }
    void SetWorldRotate(const NiMatrix3& kRotate) { m_kWorld.m_Rotate = kRotate; }
    void SetWorldTranslate(const NiPoint3& kTranslate) { m_kWorld.m_Translate = kTranslate; }
    void SetWorldScale(float fScale) { m_kWorld.m_fScale = fScale; }
    void SetWorldTransform(const NiTransform& kWorld) { m_kWorld = kWorld; }
    // The world directions of the local axes (columns of the world rotation).
    NiPoint3 GetWorldXAxis() const { return m_kWorld.m_Rotate.GetCol(0); }
    NiPoint3 GetWorldYAxis() const { return m_kWorld.m_Rotate.GetCol(1); }
    NiPoint3 GetWorldZAxis() const { return m_kWorld.m_Rotate.GetCol(2); }

    const NiBoundSphere& GetWorldBound() const { return m_kWorldBound; }
    void SetWorldBound(const NiBoundSphere& kBound) { m_kWorldBound = kBound; }

    // The property list: newest first, each entry holding a reference.
    const NiList<NiPropertyPtr>& GetPropertyList() const { return m_kPropertyList; }
    unsigned int GetPropertyCount() const { return static_cast<unsigned int>(m_kPropertyList.GetSize()); }
    // Attaches at the head of the list; false for null, for a property already attached or
    // when no storage can be had.
    bool AddProperty(NiProperty* pkProperty);
    // The first property of the type, or null.
    NiProperty* GetPropertyOfType(int iType) const;
    // Removes the first property of the type and answers it (null when none).
    NiPropertyPtr DetachProperty(int iType);
    // Removes that property; false when it is not attached.
    bool DetachProperty(NiProperty* pkProperty);
    void DetachAllProperties();

    NiCollisionObject* GetCollisionObject() const { return m_spCollisionObject; }
    // Replaces the collision object (setting the same one again does nothing); a new one
    // whose scene object is not this one is told so.
    void SetCollisionObject(NiCollisionObject* pkCollisionObject);

    // The update pass (see the top of this file).
    void Update(float fTime, bool bUpdateControllers = true);
    virtual void UpdateSelected(float fTime);
    // The world transforms and bounds of the subtree without controllers, and the bounds of
    // the ancestors.
    void UpdateTransforms();
    virtual void UpdateDownwardPass(float fTime, bool bUpdateControllers);
    virtual void UpdateSelectedDownwardPass(float fTime);
    virtual void UpdateUpwardPass();
    virtual void UpdateWorldData();
    virtual void UpdateWorldTransform();
    virtual void UpdateWorldBound();
    // Runs the model-bound refresh of a subtree: a node runs it on every child, then merges
    // their bounds; nothing on other objects.
    virtual void UpdateModelBound();

    // Recomputes the selective-update bits of the subtree. bSelectiveUpdate comes back true
    // when something in the subtree needs the per-frame update; bTransforms says whether an
    // ancestor's transform is animated; bRigid comes back false when a transform in the
    // subtree is animated.
    virtual void SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bTransforms, bool& bRigid);
    // The same from this object down, taking the animated ancestors into account; when the
    // subtree needs updates, its ancestors get the selective-update bit too.
    void RecomputeSelectiveUpdateFlags();

    // Property and effect state (see the top of this file).
    void UpdateProperties();
    void RefreshPropertyState() { UpdateProperties(); }
    void UpdateEffects();
    void RefreshEffectState() { UpdateEffects(); }
    virtual void UpdatePropertiesDownward(NiPropertyState* pkParentState);
    virtual void UpdateEffectsDownward(NiDynamicEffectState* pkParentState);

    // This object when it has the name, else the first match of the subtree in child order,
    // depth first; null when none (and for the null name).
    virtual NiAVObject* GetObjectByName(const NiSharedString& kName);
    NiAVObject* GetObjectByName(const char* pcName);
    NiAVObject* FindObjectByName(const NiSharedString& kName) { return GetObjectByName(kName); }

    // The cull hook (see the top of this file); nothing here.
    virtual void OnVisible(NiCullVisitor& kVisitor);

    // The class is abstract: subclasses allocate their copy and call CopyMembers.
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Flags, local transform, properties (pairwise, in order) and collision objects.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;
    void AfterLink(NiObjectStream& kStream) override;

    // Flags, transforms and bound; properties and the collision object through the context,
    // so shared ones stay shared.
    void CopyMembers(NiAVObject* pkDest, NiCopyContext& kContext);

    // Runs the controllers of an object's chain.
    static void RunControllers(NiObjectNET* pkObject, float fTime);
    // The object's chain, then its properties that have controllers.
    void StartControllersInTree(float fTime) override;
    void StopControllersInTree() override;

protected:
    friend class NiNode;

    // The state of the ancestors, root first, up to and including this object's own
    // properties (effects).
    NiPropertyStatePtr UpdatePropertiesUpward();
    virtual NiDynamicEffectStatePtr UpdateEffectsUpward();
    // The parent's state when this object has no properties, else a new state: the parent's
    // with this object's properties set over it.
    NiPropertyStatePtr PushLocalProperties(NiPropertyState* pkParentState);

    // Runs the object's controllers and its properties' controllers.
    void UpdateObjectControllers(float fTime);
    // Whether any controller of the object or its properties changes a transform / exists.
    bool HasPropertyOrObjectControllers() const;
    bool ControllersChangeTransform() const;

    void SetParent(NiNode* pkParent) { m_pkParent = pkParent; }

    NiNode* m_pkParent;
    uint16_t m_usFlags;
    NiTransform m_kLocal;
    NiTransform m_kWorld;
    NiBoundSphere m_kWorldBound;
    NiList<NiPropertyPtr> m_kPropertyList;
    NiCollisionObjectPtr m_spCollisionObject;
};
