/*
 * Keeps the two-way link between an effect and the nodes it affects. Attaching and detaching
 * change the effect's node list and the node's effect list together, so neither side is left
 * naming the other alone. Since the nodes hold the references, detaching can release the effect,
 * and the detach methods hold it while they work. Loading and copying rebuild the links through
 * AttachAffectedNode instead of filling the list directly.
 */
#include "engine/scene/NiDynamicEffect.h"

#include "engine/scene/NiNode.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiDynamicEffect, NiAVObject)

NiDynamicEffect::NiDynamicEffect() : m_ucOn(1)
{
}

NiDynamicEffect::~NiDynamicEffect()
{
    DetachAllAffectedNodes();
}

bool NiDynamicEffect::IsAffectedNode(const NiNode* pkNode) const
{
    // The cast is only needed because the list stores non-const pointers; the node is not changed.
    return pkNode && m_kAffectedNodeList.FindPos(const_cast<NiNode*>(pkNode)) != nullptr;
}

bool NiDynamicEffect::AttachAffectedNode(NiNode* pkNode)
{
    if (!pkNode)
        return false;
    if (IsAffectedNode(pkNode))
        return true;
    if (!m_kAffectedNodeList.AddTail(pkNode))
        return false;
    // The effect's side is linked first. If the node cannot take its entry, the first step is
    // undone, so a failed call leaves both lists as they were.
    if (!pkNode->AddEffectEntry(this)) {
        m_kAffectedNodeList.Remove(pkNode);
        return false;
    }
    return true;
}

bool NiDynamicEffect::DetachAffectedNode(NiNode* pkNode)
{
    if (!pkNode || !m_kAffectedNodeList.Remove(pkNode))
        return false;
    // The node may hold the last reference to this effect.
    NiDynamicEffectPtr spHold = this;
    pkNode->RemoveEffectEntry(this);
    return true;
}

void NiDynamicEffect::DetachAllAffectedNodes()
{
    if (m_kAffectedNodeList.IsEmpty())
        return;
    // Each RemoveEffectEntry may drop the last reference while the loop still reads this object's
    // list. From the destructor the count is already zero, and taking a handle then would start a
    // second deletion when it was released, so none is taken.
    NiDynamicEffectPtr spHold = GetRefCount() > 0 ? this : nullptr;
    // The node leaves this list before it is told, so the loop ends whatever the node does in
    // return.
    while (!m_kAffectedNodeList.IsEmpty())
        m_kAffectedNodeList.RemoveHead()->RemoveEffectEntry(this);
}

void NiDynamicEffect::LoadBinary(NiObjectStream& kStream)
{
    NiAVObject::LoadBinary(kStream);
    kStream.Read(m_ucOn);
    kStream.ReadLinkIdList();
}

void NiDynamicEffect::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    // Takes up the list of ids that LoadBinary read, after the base has consumed its own links.
    // Null links are skipped, and a node that cannot be attached fails the whole load.
    unsigned int uiNodes = kStream.ReadLinkCount();
    for (unsigned int i = 0; i < uiNodes && !kStream.HasFailed(); ++i) {
        NiNode* pkNode = kStream.ReadObjectLinkAs<NiNode>();
        if (pkNode && !AttachAffectedNode(pkNode))
            kStream.SetFailed();
    }
}

bool NiDynamicEffect::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiAVObject::RegisterForSave(kStream))
        return false;
    // The affected nodes are written only when something owns them (the links of nodes
    // left out of the file are null).
    return true;
}

void NiDynamicEffect::SaveBinary(NiObjectStream& kStream)
{
    NiAVObject::SaveBinary(kStream);
    kStream.Write(m_ucOn);
    // The count goes ahead of the ids, so the nodes that are in the file are counted in a first
    // walk. Both walks must use the same test: with three nodes of which one is left out, 2 is
    // written and then two ids.
    unsigned int uiSaved = 0;
    for (NiListPos kPos = m_kAffectedNodeList.GetHeadPos(); kPos; kPos = m_kAffectedNodeList.GetNextPos(kPos)) {
        if (kStream.GetLinkId(m_kAffectedNodeList.Get(kPos)) != NiObjectStream::NULL_LINK)
            ++uiSaved;
    }
    kStream.Write(static_cast<uint32_t>(uiSaved));
    for (NiListPos kPos = m_kAffectedNodeList.GetHeadPos(); kPos; kPos = m_kAffectedNodeList.GetNextPos(kPos)) {
        NiNode* pkNode = m_kAffectedNodeList.Get(kPos);
        if (kStream.GetLinkId(pkNode) != NiObjectStream::NULL_LINK)
            kStream.WriteLinkId(pkNode);
    }
}

bool NiDynamicEffect::IsEqual(const NiObject* pkOther) const
{
    if (!NiAVObject::IsEqual(pkOther))
        return false;
    const NiDynamicEffect* pkEffect = static_cast<const NiDynamicEffect*>(pkOther);
    return pkEffect->GetEffectType() == GetEffectType() && pkEffect->m_ucOn == m_ucOn &&
           pkEffect->m_kAffectedNodeList.GetSize() == m_kAffectedNodeList.GetSize();
}

void NiDynamicEffect::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiAVObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiDynamicEffect"));
    kStrings.Append(NiMakeFieldStringBool("m_bOn", GetSwitch()));
    kStrings.Append(NiMakeFieldStringInt("EffectType", GetEffectType()));
    kStrings.Append(
        NiMakeFieldStringUInt("m_kAffectedNodeList count", static_cast<unsigned int>(m_kAffectedNodeList.GetSize())));
}

void NiDynamicEffect::CopyMembers(NiDynamicEffect* pkDest, NiCopyContext& kContext)
{
    NiAVObject::CopyMembers(pkDest, kContext);
    // The affected nodes are not copied here, because their own copies may not exist yet;
    // FixupCopy attaches them.
    pkDest->m_ucOn = m_ucOn;
}

void NiDynamicEffect::FixupCopy(NiCopyContext& kContext)
{
    NiAVObject::FixupCopy(kContext);
    NiObject* pkCopy = nullptr;
    if (!kContext.GetCopy(this, pkCopy) || !pkCopy)
        return;
    NiDynamicEffect* pkEffectCopy = static_cast<NiDynamicEffect*>(pkCopy);
    for (NiListPos kPos = m_kAffectedNodeList.GetHeadPos(); kPos; kPos = m_kAffectedNodeList.GetNextPos(kPos)) {
        NiNode* pkNode = m_kAffectedNodeList.Get(kPos);
        NiObject* pkNodeCopy = nullptr;
        NiNode* pkTarget =
            kContext.GetCopy(pkNode, pkNodeCopy) && pkNodeCopy ? static_cast<NiNode*>(pkNodeCopy) : pkNode;
        // Attaching a node twice succeeds without a second entry, so a false result here means
        // that storage ran out.
        if (!pkEffectCopy->AttachAffectedNode(pkTarget))
            throw std::bad_alloc();
    }
}
