#pragma once
// A node that tells the culling and drawing of its subtree how to sort: SORTING_INHERIT
// leaves it to the sorter in use, SORTING_OFF draws the subtree's geometry in scene order,
// unsorted, where the sorter would have placed the node.

#include "engine/scene/NiNode.h"

NI_DECLARE_HANDLE(NiSortAdjustNode);

class NiSortAdjustNode : public NiNode
{
    NI_DECLARE_CLASS(NiSortAdjustNode);

public:
    enum SortingMode
    {
        SORTING_INHERIT = 0,
        SORTING_OFF = 1,
        SORTING_MAX = 2
    };

    NiSortAdjustNode();
    ~NiSortAdjustNode() override;

    SortingMode GetSortingMode() const { return m_eSortingMode; }
    void SetSortingMode(SortingMode eMode) { m_eSortingMode = eMode; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiSortAdjustNode* pkDest, NiCopyContext& kContext);

protected:
    SortingMode m_eSortingMode;
};
