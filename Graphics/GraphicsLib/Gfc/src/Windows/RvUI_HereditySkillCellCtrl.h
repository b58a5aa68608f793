#pragma once
// One inherited skill of the partner's skill page: an icon, a text and a gauge, each an addressable part. The
// icon follows the cell's selection. RvUI_HereditySkillTableAccess makes these cells for its table.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

class KvUI_IconCtrl;
class KvUI_LabelCtrl;
class KvUI_PointBarCtrl;

class RvUI_HereditySkillCellCtrl : public KvUI_TableCellCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_HereditySkillCellCtrl)
    static constexpr int PART_COUNT = 3;
    static constexpr int WIDTH = 179;
    static constexpr int HEIGHT = 37;

    RvUI_HereditySkillCellCtrl();
    RvUI_HereditySkillCellCtrl(const RvUI_HereditySkillCellCtrl& kOther);
    ~RvUI_HereditySkillCellCtrl() override;

    // 0 icon, 1 text, 2 gauge; null past them.
    GCtrl* GetCellPart(int iIndex) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    void OnSelectionChanged() override;

    KvUI_IconCtrl* GetIcon() const { return icon; }

private:
    GRef<KvUI_IconCtrl> icon;
    GRef<KvUI_LabelCtrl> textLabel;
    GRef<KvUI_PointBarCtrl> gauge;
};

// The access of the inherited-skill table: one heredity cell per slot, numbered by running index.
class RvUI_HereditySkillTableAccess : public KvUI_TableAccess
{
public:
    KVUI_DECLARE_CLASS(RvUI_HereditySkillTableAccess)
    RvUI_HereditySkillTableAccess() = default;
    RvUI_HereditySkillTableAccess(const RvUI_HereditySkillTableAccess& kOther) = default;

    int32_t GetGCDMainAndSubIndexType() const override { return 2; }
    GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t iColumn) override;
};
