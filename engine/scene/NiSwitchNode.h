#pragma once
// A node that shows one of its children: the active child index (-1: none). Only the active
// child is culled and only its bound is the node's; the name search and the property and
// effect passes reach every child. Flags: bit 0 makes the update pass visit only the active
// child (the others then keep their last world data until they become active and the node
// is updated again).

#include "engine/scene/NiNode.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiSwitchNode);

class NiSwitchNode : public NiNode
{
    NI_DECLARE_CLASS(NiSwitchNode);

public:
    static constexpr uint16_t UPDATE_ONLY_ACTIVE_CHILD_MASK = 0x0001;

    NiSwitchNode();
    ~NiSwitchNode() override;

    int GetIndex() const { return m_iIndex; }
    // Any value is kept; an index without a child shows nothing.
    void SetIndex(int iIndex) { m_iIndex = iIndex; }
    // The child at the active index, or null.
    NiAVObject* GetActiveChild() const;

    uint16_t GetSwitchFlags() const { return m_usSwitchFlags; }
    void SetSwitchFlags(uint16_t usFlags) { m_usSwitchFlags = usFlags; }
    bool GetUpdateOnlyActiveChild() const { return (m_usSwitchFlags & UPDATE_ONLY_ACTIVE_CHILD_MASK) != 0; }
    void SetUpdateOnlyActiveChild(bool bOnlyActive);

    void UpdateDownwardPass(float fTime, bool bUpdateControllers) override;
    void UpdateSelectedDownwardPass(float fTime) override;
    void UpdateWorldBound() override;
    void OnVisible(NiCullVisitor& kVisitor) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiSwitchNode* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usSwitchFlags;
    int32_t m_iIndex;
};
