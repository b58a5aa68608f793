/*
 * Keeps the parent and child links of the scene graph and carries each pass over a subtree. Two
 * facts stay in step: a slot holds a reference to its child, and the child's m_pkParent points
 * back without owning. Transforms, properties and effects flow down through the child array, and
 * bounds flow back up. Effects are linked from both ends, so attaching and detaching them goes
 * through the effect. Loading reads link ids first and turns them into pointers in a later step.
 */
#include "engine/scene/NiNode.h"

#include "engine/scene/NiDynamicEffect.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiNode, NiAVObject)

[[maybe_unused]] static const bool g_bNiNodeUnit = NiSceneLibraryRegister();

namespace {

// Slots a node's child array grows by.
constexpr unsigned int NODE_CHILD_GROWTH = 4;

// The height of a subtree (a leaf is 1), counted no further than uiLimit + 1.
unsigned int SubtreeHeight(const NiAVObject* pkObject, unsigned int uiLimit)
{
    const NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    // At limit 0 the children are not looked at, which bounds the recursion. With limit 2, a chain
    // of four nodes answers 3, enough to know that it is too tall.
    if (!pkNode || uiLimit == 0)
        return 1;
    unsigned int uiHeight = 1;
    for (unsigned int i = 0; i < pkNode->GetArrayCount() && uiHeight <= uiLimit; ++i) {
        const NiAVObject* pkChild = pkNode->GetAt(i);
        if (pkChild) {
            unsigned int uiChild = SubtreeHeight(pkChild, uiLimit - 1) + 1;
            if (uiChild > uiHeight)
                uiHeight = uiChild;
        }
    }
    return uiHeight;
}

} // namespace

NiNode::NiNode(unsigned int uiNumChildren) : m_kChildren(uiNumChildren, NODE_CHILD_GROWTH)
{
}

NiNode::~NiNode()
{
    // Effects go first, while the node is still whole, since detaching runs through the effect.
    // Children may outlive the node through other references, so their parent links are cleared
    // before the array releases them.
    DetachAllEffects();
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild && pkChild->m_pkParent == this)
            pkChild->m_pkParent = nullptr;
    }
}

// Children

bool NiNode::IsSelfOrAncestor(const NiAVObject* pkObject) const
{
    // AttachChild and SetAt both ask this first. A loop in the parent links would keep this walk,
    // and the recursive passes, from ending.
    for (const NiAVObject* pkWalk = this; pkWalk; pkWalk = pkWalk->m_pkParent) {
        if (pkWalk == pkObject)
            return true;
    }
    return false;
}

bool NiNode::AttachChild(NiAVObject* pkChild, bool bFirstAvail)
{
    if (!pkChild || IsSelfOrAncestor(pkChild))
        return false;
    // A child already here keeps its slot, even when the first empty one was asked for.
    if (pkChild->m_pkParent == this)
        return true;
    unsigned int uiSlot = GetArrayCount();
    if (bFirstAvail) {
        for (unsigned int i = 0; i < GetArrayCount(); ++i) {
            if (!m_kChildren.GetAt(i)) {
                uiSlot = i;
                break;
            }
        }
    }
    // Held across the move from the old parent, which may own the last reference.
    NiAVObjectPtr spChild = pkChild;
    // The new slot is filled before the old parent lets go, so a failure leaves the child where it
    // was. The parent link changes last because DetachChild acts only on a child whose m_pkParent
    // is still the node it is called on.
    if (!m_kChildren.SetAt(uiSlot, spChild))
        return false;
    if (pkChild->m_pkParent)
        pkChild->m_pkParent->DetachChild(pkChild);
    pkChild->m_pkParent = this;
    return true;
}

NiAVObjectPtr NiNode::DetachChild(NiAVObject* pkChild)
{
    if (!pkChild || pkChild->m_pkParent != this)
        return nullptr;
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        if (m_kChildren.GetAt(i) == pkChild)
            return DetachChildAt(i);
    }
    return nullptr;
}

NiAVObjectPtr NiNode::DetachChildAt(unsigned int uiIndex)
{
    NiAVObjectPtr spChild = m_kChildren.RemoveAt(uiIndex);
    if (spChild && spChild->m_pkParent == this)
        spChild->m_pkParent = nullptr;
    return spChild;
}

// A null answer can mean that the slot was empty, that the child was refused or that it was in
// that slot already. Moving C to slot 0 of [A, B, C] first gives [C, B, C], then [C, B, null], and
// answers A with its parent link cleared.
NiAVObjectPtr NiNode::SetAt(unsigned int uiIndex, NiAVObject* pkChild)
{
    if (!pkChild)
        return DetachChildAt(uiIndex);
    if (IsSelfOrAncestor(pkChild) || uiIndex >= decltype(m_kChildren)::MAX_SIZE ||
        pkChild == m_kChildren.GetAt(uiIndex))
        return nullptr;
    NiAVObjectPtr spChild = pkChild;
    // Keeps the old child alive past the overwrite, which may drop the last other reference to it.
    NiAVObjectPtr spOld = m_kChildren.GetAt(uiIndex);
    if (!m_kChildren.SetAt(uiIndex, spChild))
        return nullptr;
    if (spOld && spOld->m_pkParent == this)
        spOld->m_pkParent = nullptr;
    if (pkChild->m_pkParent == this) {
        // Moved within this node: its old slot empties.
        for (unsigned int i = 0; i < GetArrayCount(); ++i) {
            // Slot uiIndex holds the child too by now and must be passed over, or the move would
            // undo itself.
            if (i != uiIndex && m_kChildren.GetAt(i) == pkChild) {
                m_kChildren.RemoveAt(i);
                break;
            }
        }
    } else if (pkChild->m_pkParent) {
        pkChild->m_pkParent->DetachChild(pkChild);
    }
    pkChild->m_pkParent = this;
    return spOld;
}

void NiNode::DetachAllChildren()
{
    for (unsigned int i = GetArrayCount(); i > 0; --i)
        DetachChildAt(i - 1);
}

// Effects

bool NiNode::AttachEffect(NiDynamicEffect* pkEffect)
{
    return pkEffect && pkEffect->AttachAffectedNode(this);
}

bool NiNode::DetachEffect(NiDynamicEffect* pkEffect)
{
    return pkEffect && pkEffect->DetachAffectedNode(this);
}

void NiNode::DetachAllEffects()
{
    // Each round must shorten the list or the loop would not end, so when the effect refuses, the
    // entry is removed from this side alone. The local reference keeps the effect alive meanwhile.
    while (!m_kEffectList.IsEmpty()) {
        NiDynamicEffectPtr spEffect = m_kEffectList.GetHead();
        if (!spEffect->DetachAffectedNode(this))
            RemoveEffectEntry(spEffect);
    }
}

bool NiNode::AddEffectEntry(NiDynamicEffect* pkEffect)
{
    NiDynamicEffectPtr spEffect = pkEffect;
    // An effect already listed counts as success and gets no second entry, so one removal clears
    // it.
    return m_kEffectList.FindPos(spEffect) || m_kEffectList.AddTail(spEffect);
}

bool NiNode::RemoveEffectEntry(NiDynamicEffect* pkEffect)
{
    NiDynamicEffectPtr spEffect = pkEffect;
    return m_kEffectList.Remove(spEffect);
}

// Update pass

void NiNode::StartControllersInTree(float fTime)
{
    NiAVObject::StartControllersInTree(fTime);
    for (unsigned int ui = 0; ui < GetArrayCount(); ++ui) {
        if (NiAVObject* pkChild = GetAt(ui))
            pkChild->StartControllersInTree(fTime);
    }
}

void NiNode::StopControllersInTree()
{
    NiAVObject::StopControllersInTree();
    for (unsigned int ui = 0; ui < GetArrayCount(); ++ui) {
        if (NiAVObject* pkChild = GetAt(ui))
            pkChild->StopControllersInTree();
    }
}

void NiNode::UpdateDownwardPass(float fTime, bool bUpdateControllers)
{
    // Order matters: controllers may change the local transform, world data is built from it, the
    // children build on this node's world data, and the bound needs the children's finished
    // bounds.
    if (bUpdateControllers)
        UpdateObjectControllers(fTime);
    UpdateWorldData();
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild)
            pkChild->UpdateDownwardPass(fTime, bUpdateControllers);
    }
    UpdateWorldBound();
}

void NiNode::UpdateSelectedDownwardPass(float fTime)
{
    UpdateObjectControllers(fTime);
    UpdateWorldData();
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        // A child without the flag is skipped with its whole subtree, and its last world bound is
        // merged as it stands. This relies on SetSelectiveUpdateFlags having marked the nodes
        // above whatever needs updating.
        if (pkChild && pkChild->GetSelectiveUpdate())
            pkChild->UpdateSelectedDownwardPass(fTime);
    }
    UpdateWorldBound();
}

void NiNode::UpdateWorldBound()
{
    MergeChildBounds();
}

void NiNode::MergeChildBounds()
{
    bool bFound = false;
    NiBoundSphere kBound(m_kWorld.m_Translate, 0.0f);
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild || pkChild->m_kWorldBound.m_fRadius <= 0.0f)
            continue;
        if (bFound) {
            kBound.Merge(pkChild->m_kWorldBound);
        } else {
            // The first usable bound replaces the starting point and is not merged with it. With
            // the node at 0 and one child bound at x = 10 with radius 1, the result is that
            // sphere; taking in the node's position would stretch it from 0 to 11.
            kBound = pkChild->m_kWorldBound;
            bFound = true;
        }
    }
    m_kWorldBound = kBound;
}

void NiNode::UpdateModelBound()
{
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild)
            pkChild->UpdateModelBound();
    }
    UpdateWorldBound();
}

// bTransforms comes from above and says that something there moves; the two references carry
// answers up, and their incoming values are overwritten. bRigid speaks of this subtree alone:
// below a moving parent, a node without controllers or children is selective yet rigid.
void NiNode::SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bTransforms, bool& bRigid)
{
    bool bOwnTransform = ControllersChangeTransform();
    bool bBelowTransforms = bTransforms || bOwnTransform;
    bSelectiveUpdate = bBelowTransforms || HasPropertyOrObjectControllers();
    bRigid = !bOwnTransform;
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild)
            continue;
        bool bChildSelective = false;
        bool bChildRigid = true;
        pkChild->SetSelectiveUpdateFlags(bChildSelective, bBelowTransforms, bChildRigid);
        // A selected descendant selects this node too, or the selective pass would stop before
        // reaching it.
        bSelectiveUpdate = bSelectiveUpdate || bChildSelective;
        bRigid = bRigid && bChildRigid;
    }
    SetSelectiveUpdate(bSelectiveUpdate);
}

void NiNode::UpdatePropertiesDownward(NiPropertyState* pkParentState)
{
    NiPropertyStatePtr spState = PushLocalProperties(pkParentState);
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild)
            pkChild->UpdatePropertiesDownward(spState);
    }
}

// A node with something switched on extends a copy, because its siblings are handed the same
// parent state. With A in the parent's state, and B on and C off here, the result holds A and B
// while the parent's still holds A alone.
NiDynamicEffectStatePtr NiNode::PushLocalEffects(NiDynamicEffectState* pkParentState)
{
    bool bAny = false;
    for (NiListPos kPos = m_kEffectList.GetHeadPos(); kPos && !bAny; kPos = m_kEffectList.GetNextPos(kPos))
        bAny = m_kEffectList.Get(kPos)->GetSwitch();
    if (!bAny)
        return pkParentState;
    NiDynamicEffectStatePtr spState;
    if (pkParentState)
        spState = new NiDynamicEffectState(*pkParentState);
    else
        spState = new NiDynamicEffectState;
    for (NiListPos kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        NiDynamicEffect* pkEffect = m_kEffectList.Get(kPos);
        if (pkEffect->GetSwitch() && !spState->AddEffect(pkEffect))
            throw std::bad_alloc();
    }
    return spState;
}

NiDynamicEffectStatePtr NiNode::UpdateEffectsUpward()
{
    NiDynamicEffectStatePtr spParentState;
    // Climbs to the root before adding anything, so effects are added from the root down and this
    // node's come last.
    if (m_pkParent)
        spParentState = m_pkParent->UpdateEffectsUpward();
    return PushLocalEffects(spParentState);
}

void NiNode::UpdateEffectsDownward(NiDynamicEffectState* pkParentState)
{
    NiDynamicEffectStatePtr spState = PushLocalEffects(pkParentState);
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild)
            pkChild->UpdateEffectsDownward(spState);
    }
}

NiAVObject* NiNode::GetObjectByName(const NiSharedString& kName)
{
    if (NiAVObject* pkFound = NiAVObject::GetObjectByName(kName))
        return pkFound;
    // A null name is not searched for below this node. With duplicate names, the first object in
    // depth-first order wins.
    if (!kName.Exists())
        return nullptr;
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild)
            continue;
        if (NiAVObject* pkFound = pkChild->GetObjectByName(kName))
            return pkFound;
    }
    return nullptr;
}

void NiNode::OnVisible(NiCullVisitor& kVisitor)
{
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        // Children go back through the visitor, not straight to their own OnVisible, so that
        // culling can judge each one.
        if (pkChild)
            kVisitor.ProcessObject(pkChild);
    }
}

// Stream

void NiNode::LoadBinary(NiObjectStream& kStream)
{
    NiAVObject::LoadBinary(kStream);
    // The children's ids come first and the effects' second. ResolveLinks takes the lists up in
    // this order, and SaveBinary must write them so.
    kStream.ReadLinkIdList();
    kStream.ReadLinkIdList();
}

void NiNode::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    unsigned int uiChildren = kStream.ReadLinkCount();
    if (uiChildren > decltype(m_kChildren)::MAX_SIZE || (uiChildren > 0 && !m_kChildren.SetCapacity(uiChildren))) {
        kStream.SetFailed();
        return;
    }
    for (unsigned int i = 0; i < uiChildren && !kStream.HasFailed(); ++i) {
        NiAVObject* pkChild = kStream.ReadObjectLinkAs<NiAVObject>();
        if (!pkChild)
            continue;
        // A child that has a parent already, this node or an ancestor of it would make the
        // graph own itself; a subtree too deep would be freed and updated by deep recursion.
        unsigned int uiDepth = 0;
        // This also catches a child listed twice in the same node, as its first listing gave it a
        // parent.
        bool bRefused = pkChild->m_pkParent != nullptr;
        for (const NiAVObject* pkWalk = this; pkWalk && !bRefused; pkWalk = pkWalk->m_pkParent) {
            bRefused = pkWalk == pkChild || ++uiDepth > MAX_LOAD_DEPTH;
        }
        // uiDepth now counts this node and its ancestors. At depth 511 a leaf makes 512 and is
        // accepted; a child of height 2 makes 513 and is refused.
        if (!bRefused)
            bRefused = uiDepth + SubtreeHeight(pkChild, MAX_LOAD_DEPTH) > MAX_LOAD_DEPTH;
        if (bRefused || !m_kChildren.SetAt(i, pkChild)) {
            kStream.SetFailed();
            return;
        }
        pkChild->m_pkParent = this;
    }
    unsigned int uiEffects = kStream.ReadLinkCount();
    for (unsigned int i = 0; i < uiEffects && !kStream.HasFailed(); ++i) {
        NiDynamicEffect* pkEffect = kStream.ReadObjectLinkAs<NiDynamicEffect>();
        if (pkEffect && !pkEffect->AttachAffectedNode(this))
            kStream.SetFailed();
    }
}

bool NiNode::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiAVObject::RegisterForSave(kStream))
        return false;
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild)
            pkChild->RegisterForSave(kStream);
    }
    for (NiListPos kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos))
        m_kEffectList.Get(kPos)->RegisterForSave(kStream);
    return true;
}

void NiNode::SaveBinary(NiObjectStream& kStream)
{
    NiAVObject::SaveBinary(kStream);
    kStream.Write(static_cast<uint32_t>(GetArrayCount()));
    // Empty slots are written as well, so the count matches the ids that follow and children
    // return to the same index.
    for (unsigned int i = 0; i < GetArrayCount(); ++i)
        kStream.WriteLinkId(m_kChildren.GetAt(i));
    kStream.Write(static_cast<uint32_t>(m_kEffectList.GetSize()));
    for (NiListPos kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos))
        kStream.WriteLinkId(m_kEffectList.Get(kPos));
}

bool NiNode::IsEqual(const NiObject* pkOther) const
{
    if (!NiAVObject::IsEqual(pkOther))
        return false;
    const NiNode* pkNode = static_cast<const NiNode*>(pkOther);
    if (pkNode->GetArrayCount() != GetArrayCount() || pkNode->m_kEffectList.GetSize() != m_kEffectList.GetSize())
        return false;
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkA = m_kChildren.GetAt(i);
        NiAVObject* pkB = pkNode->m_kChildren.GetAt(i);
        // The first test catches a slot filled in one node and empty in the other, so IsEqual is
        // not called with null here.
        if (!pkA != !pkB || (pkA && !pkA->IsEqual(pkB)))
            return false;
    }
    return true;
}

void NiNode::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiAVObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiNode"));
    kStrings.Append(NiMakeFieldStringUInt("m_kChildren count", GetChildCount()));
    kStrings.Append(NiMakeFieldStringUInt("m_kEffectList count", static_cast<unsigned int>(m_kEffectList.GetSize())));
}

// Copying

NiObject* NiNode::CreateCopy(NiCopyContext& kContext)
{
    NiNode* pkCopy = new NiNode;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiNode::CopyMembers(NiNode* pkDest, NiCopyContext& kContext)
{
    NiAVObject::CopyMembers(pkDest, kContext);
    if (GetArrayCount() > 0 && !pkDest->m_kChildren.SetCapacity(GetArrayCount()))
        throw std::bad_alloc();
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild)
            continue;
        NiAVObject* pkChildCopy = static_cast<NiAVObject*>(pkChild->GetOrCreateCopy(kContext));
        if (!pkChildCopy)
            continue;
        // The copy takes the same slot number, so gaps are kept. A failed store throws because
        // CopyMembers has no return value to report it.
        if (!pkDest->m_kChildren.SetAt(i, pkChildCopy))
            throw std::bad_alloc();
        pkChildCopy->m_pkParent = pkDest;
    }
}

void NiNode::FixupCopy(NiCopyContext& kContext)
{
    NiAVObject::FixupCopy(kContext);
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (pkChild && kContext.MarkFixedUp(pkChild))
            pkChild->FixupCopy(kContext);
    }
    // Effects that were copied link their copies (their own FixupCopy); the copy of this node
    // stays under the effects that were not.
    NiObject* pkCopy = nullptr;
    if (!kContext.GetCopy(this, pkCopy) || !pkCopy)
        return;
    NiNode* pkNodeCopy = static_cast<NiNode*>(pkCopy);
    for (NiListPos kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        NiDynamicEffect* pkEffect = m_kEffectList.Get(kPos);
        NiObject* pkEffectCopy = nullptr;
        if (kContext.GetCopy(pkEffect, pkEffectCopy) && pkEffectCopy)
            continue;
        // From here on the effect that was not copied acts on both the original node and its copy.
        if (!pkEffect->AttachAffectedNode(pkNodeCopy))
            throw std::bad_alloc();
    }
}
