#pragma once
// A switch node whose active child is its level of detail, chosen by its LOD data from the
// camera's location when the node is culled (SelectLevel). A process-wide forced level
// (SetGlobalLOD, -1 for none) overrides the data, for tools and tests. The node's bound
// encloses every level, so that culling does not depend on the level last chosen.

#include "engine/scene/NiLODData.h"
#include "engine/scene/NiSwitchNode.h"

NI_DECLARE_HANDLE(NiLODNode);

class NiLODNode : public NiSwitchNode
{
    NI_DECLARE_CLASS(NiLODNode);

public:
    NiLODNode();
    ~NiLODNode() override;

    NiLODData* GetLODData() const { return m_spLODData; }
    void SetLODData(NiLODData* pkData) { m_spLODData = pkData; }

    // Makes the level for a camera at that world location the active child: the forced level
    // when one is set, else the data's answer (-1 without data).
    void SelectLevel(const NiPoint3& kCameraLocation);

    static int GetGlobalLOD() { return ms_iGlobalLOD; }
    static void SetGlobalLOD(int iLevel) { ms_iGlobalLOD = iLevel; }

    void UpdateWorldData() override;
    void UpdateWorldBound() override;
    void OnVisible(NiCullVisitor& kVisitor) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    // The LOD data through the context, so shared data stays shared.
    void CopyMembers(NiLODNode* pkDest, NiCopyContext& kContext);

protected:
    NiLODDataPtr m_spLODData;

    static int ms_iGlobalLOD;
};
