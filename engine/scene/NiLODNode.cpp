/*
 * Picks a switch node's active child from the camera position during culling. OnVisible calls
 * SelectLevel, which takes the forced level or asks the LOD data, and the base class then works
 * with the index just set. Loading takes two passes: LoadBinary reads the data's link id, and
 * ResolveLinks later turns it into a pointer.
 */
#include "engine/scene/NiLODNode.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiLODNode, NiSwitchNode)

[[maybe_unused]] static const bool g_bNiLODNodeUnit = NiSceneLibraryRegister();

int NiLODNode::ms_iGlobalLOD = -1;

NiLODNode::NiLODNode() = default;

NiLODNode::~NiLODNode() = default;

void NiLODNode::SelectLevel(const NiPoint3& kCameraLocation)
{
    // Level 0 can be forced too: with ms_iGlobalLOD at 0 the data is not asked, at -1 it is.
    if (ms_iGlobalLOD >= 0)
        SetIndex(ms_iGlobalLOD);
    else
        SetIndex(m_spLODData ? m_spLODData->GetLODLevel(kCameraLocation, this) : -1);
}

void NiLODNode::UpdateWorldData()
{
    // The base goes first, because the data's hook expects the node's world transform to be up to
    // date.
    NiSwitchNode::UpdateWorldData();
    if (m_spLODData)
        m_spLODData->UpdateWorldData(this);
}

void NiLODNode::UpdateWorldBound()
{
    MergeChildBounds();
}

void NiLODNode::OnVisible(NiCullVisitor& kVisitor)
{
    SelectLevel(kVisitor.GetCameraWorldTransform().m_Translate);
    NiSwitchNode::OnVisible(kVisitor);
}

NiObject* NiLODNode::CreateCopy(NiCopyContext& kContext)
{
    NiLODNode* pkCopy = new NiLODNode;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiLODNode::CopyMembers(NiLODNode* pkDest, NiCopyContext& kContext)
{
    NiSwitchNode::CopyMembers(pkDest, kContext);
    if (m_spLODData)
        pkDest->m_spLODData = static_cast<NiLODData*>(m_spLODData->GetOrCreateCopy(kContext));
}

void NiLODNode::LoadBinary(NiObjectStream& kStream)
{
    NiSwitchNode::LoadBinary(kStream);
    kStream.ReadLinkId();
}

void NiLODNode::ResolveLinks(NiObjectStream& kStream)
{
    // Links are taken in the order their ids were read, so the base must come first here as in
    // LoadBinary.
    NiSwitchNode::ResolveLinks(kStream);
    m_spLODData = kStream.ReadObjectLinkAs<NiLODData>();
}

bool NiLODNode::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiSwitchNode::RegisterForSave(kStream))
        return false;
    if (m_spLODData)
        m_spLODData->RegisterForSave(kStream);
    return true;
}

void NiLODNode::SaveBinary(NiObjectStream& kStream)
{
    NiSwitchNode::SaveBinary(kStream);
    kStream.WriteLinkId(m_spLODData);
}

bool NiLODNode::IsEqual(const NiObject* pkOther) const
{
    if (!NiSwitchNode::IsEqual(pkOther))
        return false;
    const NiLODNode* pkNode = static_cast<const NiLODNode*>(pkOther);
    // Two nodes without data match, one null side alone does not; otherwise the data objects are
    // compared through their own IsEqual, not by address.
    if (!m_spLODData || !pkNode->m_spLODData)
        return !m_spLODData && !pkNode->m_spLODData;
    return m_spLODData->IsEqual(pkNode->m_spLODData);
}

void NiLODNode::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiSwitchNode::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLODNode"));
    kStrings.Append(NiMakeFieldStringPointer("m_spLODData", m_spLODData.Get()));
}
