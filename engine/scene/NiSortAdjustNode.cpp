/*
 * Adds one stored sorting mode to a node and carries it through copying, streaming, comparison and
 * field listing, with the NiNode part handled first each time.
 */
#include "engine/scene/NiSortAdjustNode.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiSortAdjustNode, NiNode)

[[maybe_unused]] static const bool g_bNiSortAdjustNodeUnit = NiSceneLibraryRegister();

NiSortAdjustNode::NiSortAdjustNode() : m_eSortingMode(SORTING_INHERIT)
{
}

NiSortAdjustNode::~NiSortAdjustNode() = default;

NiObject* NiSortAdjustNode::CreateCopy(NiCopyContext& kContext)
{
    NiSortAdjustNode* pkCopy = new NiSortAdjustNode;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSortAdjustNode::CopyMembers(NiSortAdjustNode* pkDest, NiCopyContext& kContext)
{
    NiNode::CopyMembers(pkDest, kContext);
    pkDest->m_eSortingMode = m_eSortingMode;
}

void NiSortAdjustNode::LoadBinary(NiObjectStream& kStream)
{
    NiNode::LoadBinary(kStream);
    uint32_t uiMode = 0;
    kStream.Read(uiMode);
    // Modes 0 and 1 are accepted; 2 or more marks the stream as failed and leaves m_eSortingMode
    // as it was, so no value outside the enum is stored from a stream.
    if (uiMode >= SORTING_MAX) {
        kStream.SetFailed();
        return;
    }
    m_eSortingMode = static_cast<SortingMode>(uiMode);
}

void NiSortAdjustNode::SaveBinary(NiObjectStream& kStream)
{
    NiNode::SaveBinary(kStream);
    // Written as 32 bits, the width LoadBinary reads back, whatever size the enum has in memory.
    kStream.Write(static_cast<uint32_t>(m_eSortingMode));
}

bool NiSortAdjustNode::IsEqual(const NiObject* pkOther) const
{
    // The base comparison has to stay on the left: the cast is reached only after it has
    // succeeded.
    return NiNode::IsEqual(pkOther) && static_cast<const NiSortAdjustNode*>(pkOther)->m_eSortingMode == m_eSortingMode;
}

void NiSortAdjustNode::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiNode::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSortAdjustNode"));
    kStrings.Append(NiMakeFieldStringInt("m_eSortingMode", m_eSortingMode));
}
