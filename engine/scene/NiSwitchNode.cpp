/*
 * Narrows a node's update, bound and culling to the child at the active index. The index is looked
 * up through GetActiveChild each time it is needed, so no pointer to the child is kept. With the
 * update flag clear, both downward passes go to NiNode; with it set, they run their own sequence
 * that visits the active child alone. Bounds and culling use the active child whatever the flag
 * says.
 */
#include "engine/scene/NiSwitchNode.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiSwitchNode, NiNode)

[[maybe_unused]] static const bool g_bNiSwitchNodeUnit = NiSceneLibraryRegister();

NiSwitchNode::NiSwitchNode() : m_usSwitchFlags(0), m_iIndex(-1)
{
}

NiSwitchNode::~NiSwitchNode() = default;

NiAVObject* NiSwitchNode::GetActiveChild() const
{
    // The sign is tested first because the cast would turn -1 into a huge unsigned index.
    return m_iIndex >= 0 ? GetAt(static_cast<unsigned int>(m_iIndex)) : nullptr;
}

void NiSwitchNode::SetUpdateOnlyActiveChild(bool bOnlyActive)
{
    m_usSwitchFlags = static_cast<uint16_t>(bOnlyActive ? (m_usSwitchFlags | UPDATE_ONLY_ACTIVE_CHILD_MASK)
                                                        : (m_usSwitchFlags & ~UPDATE_ONLY_ACTIVE_CHILD_MASK));
}

void NiSwitchNode::UpdateDownwardPass(float fTime, bool bUpdateControllers)
{
    if (!GetUpdateOnlyActiveChild()) {
        NiNode::UpdateDownwardPass(fTime, bUpdateControllers);
        return;
    }
    // The order matters: controllers can change the node's transform, the world data is then built
    // from it, the child updates below that, and the bound comes last because it is copied from
    // the child.
    if (bUpdateControllers)
        UpdateObjectControllers(fTime);
    UpdateWorldData();
    if (NiAVObject* pkChild = GetActiveChild())
        pkChild->UpdateDownwardPass(fTime, bUpdateControllers);
    UpdateWorldBound();
}

void NiSwitchNode::UpdateSelectedDownwardPass(float fTime)
{
    if (!GetUpdateOnlyActiveChild()) {
        NiNode::UpdateSelectedDownwardPass(fTime);
        return;
    }
    // Unlike the full pass, this one runs the node's controllers without asking.
    UpdateObjectControllers(fTime);
    UpdateWorldData();
    NiAVObject* pkChild = GetActiveChild();
    // A child not marked for selective update is skipped, but the node's bound is still refreshed
    // from the bound that child already has.
    if (pkChild && pkChild->GetSelectiveUpdate())
        pkChild->UpdateSelectedDownwardPass(fTime);
    UpdateWorldBound();
}

void NiSwitchNode::UpdateWorldBound()
{
    NiAVObject* pkChild = GetActiveChild();
    // The child's bound is taken as it is, not merged with those of its siblings. With no active
    // child, or one whose radius is 0, the node gets a bound of radius 0 at its own world
    // position.
    if (pkChild && pkChild->GetWorldBound().m_fRadius > 0.0f)
        m_kWorldBound = pkChild->GetWorldBound();
    else
        m_kWorldBound = NiBoundSphere(m_kWorld.m_Translate, 0.0f);
}

void NiSwitchNode::OnVisible(NiCullVisitor& kVisitor)
{
    if (NiAVObject* pkChild = GetActiveChild())
        kVisitor.ProcessObject(pkChild);
}

NiObject* NiSwitchNode::CreateCopy(NiCopyContext& kContext)
{
    NiSwitchNode* pkCopy = new NiSwitchNode;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSwitchNode::CopyMembers(NiSwitchNode* pkDest, NiCopyContext& kContext)
{
    NiNode::CopyMembers(pkDest, kContext);
    pkDest->m_usSwitchFlags = m_usSwitchFlags;
    // The index is a position in the child list, so the copy selects whichever child stands at
    // that position in its own list.
    pkDest->m_iIndex = m_iIndex;
}

void NiSwitchNode::LoadBinary(NiObjectStream& kStream)
{
    NiNode::LoadBinary(kStream);
    // The 16-bit flags come before the 32-bit index, as SaveBinary writes them.
    kStream.Read(m_usSwitchFlags);
    kStream.Read(m_iIndex);
}

void NiSwitchNode::SaveBinary(NiObjectStream& kStream)
{
    NiNode::SaveBinary(kStream);
    kStream.Write(m_usSwitchFlags);
    kStream.Write(m_iIndex);
}

bool NiSwitchNode::IsEqual(const NiObject* pkOther) const
{
    if (!NiNode::IsEqual(pkOther))
        return false;
    const NiSwitchNode* pkSwitch = static_cast<const NiSwitchNode*>(pkOther);
    return pkSwitch->m_usSwitchFlags == m_usSwitchFlags && pkSwitch->m_iIndex == m_iIndex;
}

void NiSwitchNode::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiNode::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSwitchNode"));
    kStrings.Append(NiMakeFieldStringInt("m_iIndex", m_iIndex));
    kStrings.Append(NiMakeFieldStringBool("UpdateOnlyActiveChild", GetUpdateOnlyActiveChild()));
}
