#pragma once
// One expert of the expert list (the character detail window's expert page and the rank-down window): a
// picture, two icons, texts, class and rank numbers and a gauge, each an addressable part that the owning task
// fills. RvUI_ExpertListTableAccess makes these cells for its table.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

class KvUI_IconCtrl;
class KvUI_ImageCtrl;
class KvUI_LabelCtrl;
class KvUI_PointBarCtrl;

class RvUI_ExpertListCellCtrl : public KvUI_TableCellCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_ExpertListCellCtrl)
    static constexpr int PART_COUNT = 9;
    static constexpr int WIDTH = 359;
    static constexpr int HEIGHT = 37;
    static constexpr int32_t IMAGE_BACKGROUND = 62543;

    RvUI_ExpertListCellCtrl();
    RvUI_ExpertListCellCtrl(const RvUI_ExpertListCellCtrl& kOther);
    ~RvUI_ExpertListCellCtrl() override;

    // 0 picture, 1 main icon, 2 second icon, 3 text, 4 class number, 5 upper right text, 6 rank number, 7 lower
    // right text, 8 gauge; null past them.
    GCtrl* GetCellPart(int iIndex) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    GRef<KvUI_ImageCtrl> background;
    GRef<KvUI_IconCtrl> mainIcon;
    GRef<KvUI_IconCtrl> secondIcon;
    GRef<KvUI_LabelCtrl> textLabel;
    GRef<KvUI_LabelCtrl> classNumber;
    GRef<KvUI_LabelCtrl> upperRightLabel;
    GRef<KvUI_LabelCtrl> rankNumber;
    GRef<KvUI_LabelCtrl> lowerRightLabel;
    GRef<KvUI_PointBarCtrl> gauge;
};

// The access of the expert list's table: one expert cell per slot, numbered by running index.
class RvUI_ExpertListTableAccess : public KvUI_TableAccess
{
public:
    KVUI_DECLARE_CLASS(RvUI_ExpertListTableAccess)
    RvUI_ExpertListTableAccess() = default;
    RvUI_ExpertListTableAccess(const RvUI_ExpertListTableAccess& kOther) = default;

    int32_t GetGCDMainAndSubIndexType() const override { return 2; }
    GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t iColumn) override;
};
