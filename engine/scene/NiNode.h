#pragma once
// An interior object of the scene graph: an array of children (owning references; empty
// slots are null and are skipped, children are visited in index order) and the list of
// dynamic effects that light or texture the subtree.
//
// A child has one parent: attaching a child detaches it from its old parent first. A node
// refuses a child that is itself or one of its ancestors. A file that links a node to a
// child that already has a parent, to itself or to an ancestor, or that nests nodes deeper
// than MAX_LOAD_DEPTH, fails to load.
//
// What a node does in the passes (see NiAVObject.h): the downward passes visit the children
// after the node's own world data and merge their bounds (children whose bound has radius 0
// add nothing; with none left the bound is radius 0 at the node's world translation); the
// property and effect passes push the node's properties and effects and hand the state to
// the children; the cull hook hands the children back to the culling pass; the name search
// looks at the node, then the children in order, depth first.

#include "engine/scene/NiAVObject.h"
#include "engine/system/NiArray.h"

class NiDynamicEffect;

NI_DECLARE_HANDLE(NiDynamicEffect);
NI_DECLARE_HANDLE(NiNode);

class NiNode : public NiAVObject
{
    NI_DECLARE_CLASS(NiNode);

public:
    static constexpr unsigned int MAX_LOAD_DEPTH = 512;

    explicit NiNode(unsigned int uiNumChildren = 0);
    ~NiNode() override;

    // Slots in use (one past the last one set), children actually present, and the child
    // in a slot (null for an empty slot or an index past the end).
    unsigned int GetArrayCount() const { return static_cast<unsigned int>(m_kChildren.GetSize()); }
    unsigned int GetChildCount() const { return static_cast<unsigned int>(m_kChildren.GetEffectiveSize()); }
    NiAVObject* GetAt(unsigned int uiIndex) const { return m_kChildren.GetAt(uiIndex); }

    // Appends the child (or puts it in the first empty slot), takes a reference and sets its
    // parent; false for null, for this node or an ancestor of it, or when no storage can be
    // had (the child then stays where it was).
    virtual bool AttachChild(NiAVObject* pkChild, bool bFirstAvail = false);
    // The child, its slot emptied and its parent link cleared; null when it is no child.
    virtual NiAVObjectPtr DetachChild(NiAVObject* pkChild);
    virtual NiAVObjectPtr DetachChildAt(unsigned int uiIndex);
    // Puts the child in the slot and answers the child that was there (detached); a null
    // child empties the slot. Refused (null answer, no change) as for AttachChild.
    virtual NiAVObjectPtr SetAt(unsigned int uiIndex, NiAVObject* pkChild);
    void DetachAllChildren();

    // The dynamic effects of the node, each holding a reference; an effect and the nodes it
    // affects know each other (NiDynamicEffect::AttachAffectedNode).
    const NiList<NiDynamicEffectPtr>& GetEffectList() const { return m_kEffectList; }
    bool AttachEffect(NiDynamicEffect* pkEffect);
    bool DetachEffect(NiDynamicEffect* pkEffect);
    void DetachAllEffects();

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base, the children pairwise (slot by slot) and the number of effects.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

    void CopyMembers(NiNode* pkDest, NiCopyContext& kContext);

    void UpdateDownwardPass(float fTime, bool bUpdateControllers) override;
    // The node's own controllers and properties, then every child's subtree in index order.
    void StartControllersInTree(float fTime) override;
    void StopControllersInTree() override;
    void UpdateSelectedDownwardPass(float fTime) override;
    void UpdateWorldBound() override;
    void UpdateModelBound() override;
    void SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bTransforms, bool& bRigid) override;
    void UpdatePropertiesDownward(NiPropertyState* pkParentState) override;
    void UpdateEffectsDownward(NiDynamicEffectState* pkParentState) override;
    NiAVObject* GetObjectByName(const NiSharedString& kName) override;
    using NiAVObject::GetObjectByName;
    void OnVisible(NiCullVisitor& kVisitor) override;

protected:
    friend class NiAVObject;
    friend class NiDynamicEffect;

    // The parent's state with this node's switched-on effects added; the parent's state
    // itself when the node has none.
    NiDynamicEffectStatePtr PushLocalEffects(NiDynamicEffectState* pkParentState);
    NiDynamicEffectStatePtr UpdateEffectsUpward() override;
    // Whether the object is this node or one of its ancestors.
    bool IsSelfOrAncestor(const NiAVObject* pkObject) const;
    // The node's bound from its children (see the top of this file).
    void MergeChildBounds();
    // The effect's own side of the link (the effect keeps the other).
    bool AddEffectEntry(NiDynamicEffect* pkEffect);
    bool RemoveEffectEntry(NiDynamicEffect* pkEffect);

    // A node of one child (the usual case deep in a loaded tree) holds it in the array itself.
    NiArray<NiAVObjectPtr, uint16_t, 1> m_kChildren;
    NiList<NiDynamicEffectPtr> m_kEffectList;
};
