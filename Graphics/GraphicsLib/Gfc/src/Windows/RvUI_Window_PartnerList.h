#pragma once
// The partner devil list (370 x 522): one row per partner slot (at most ten on screen) with the devil's icon,
// level, cost, HP and MP gauges and name, a header with the count over the capacity and two point counters, and
// the command buttons. Window 201 (mode 0) belongs to the partner list task, window 66 (mode 1) to the devil bank
// list task; the window only shows what its task sends through control addresses.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

// One row: 0 icon, 1 level, 2 the cost mark (fixed), 3 cost, 4 HP gauge, 5 MP gauge, 6 name.
class RvUI_PartnerListCellCtrl : public KvUI_TableCellCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_PartnerListCellCtrl)
    static constexpr int WIDTH = 359;
    static constexpr int HEIGHT = 37;
    static constexpr int PARTS = 7;
    static constexpr int32_t IMAGE_COST_MARK = 62036;
    static constexpr uint32_t MP_COLOR = 0xFF00A0BDu;
    static constexpr uint32_t EMPTY_COLOR = 0x1A9EC0E3u;

    RvUI_PartnerListCellCtrl();
    RvUI_PartnerListCellCtrl(const RvUI_PartnerListCellCtrl& kOther);
    ~RvUI_PartnerListCellCtrl() override;

    GCtrl* GetCellPart(int iIndex) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    // Enabled: parts 1 to 6 shown; disabled: the icon gets the empty look and parts 1 to 6 are hidden.
    void SetEnabled(bool bEnabled);

    KvUI_IconCtrl* GetIcon() const { return icon; }
    KvUI_LabelCtrl* GetLevelLabel() const { return levelLabel; }
    KvUI_LabelCtrl* GetCostLabel() const { return costLabel; }
    KvUI_PointBarCtrl* GetHpGauge() const { return hpGauge; }
    KvUI_PointBarCtrl* GetMpGauge() const { return mpGauge; }
    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }

private:
    GRef<KvUI_IconCtrl> icon;
    GRef<KvUI_LabelCtrl> levelLabel;
    GRef<KvUI_ImageCtrl> costMark;
    GRef<KvUI_LabelCtrl> costLabel;
    GRef<KvUI_PointBarCtrl> hpGauge;
    GRef<KvUI_PointBarCtrl> mpGauge;
    GRef<KvUI_LabelCtrl> nameLabel;
};

// One column; rows addressed by their main index, each a partner row with numbered parts.
class RvUI_PartnerListTableAccess : public KvUI_TableAccess
{
public:
    KVUI_DECLARE_CLASS(RvUI_PartnerListTableAccess)
    RvUI_PartnerListTableAccess() = default;
    RvUI_PartnerListTableAccess(const RvUI_PartnerListTableAccess& kOther) = default;

    int32_t GetGCDMainAndSubIndexType() const override { return 1; }
    GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t iColumn) override;
};

class RvUI_Window_PartnerList : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PartnerList)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PARTNER_LIST_0;
    static constexpr int32_t BANK_WINDOW_ID = RV_WINDOW_PARTNER_LIST_1;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 522;
    static constexpr int ROWS = 10;
    static constexpr int ROW_HEIGHT = 37;
    static constexpr int32_t GCD_BUTTON_GROUP = 7;
    static constexpr int32_t GCD_BUTTON = 8;
    static constexpr int32_t GCD_TEXT = 9;
    static constexpr int32_t GCD_COLOR = 14;
    static constexpr int32_t TEXT_FIRST_BUTTON = 54000; // 54000 to 54006
    static constexpr int32_t TEXT_TITLE = 54100;
    static constexpr int32_t TEXT_BOTTOM = 54101;
    static constexpr int32_t IMAGE_MINIMIZE = 61010;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t IMAGE_ROW_MARK = 62488;
    static constexpr const char* SOURCE_FILE = "Graphics/GraphicsLib/Gfc/src/RvUI_Window_PartnerList";
    static constexpr int FIND_ERROR_LINE = 275;

    // Mode 0: the partner list (window 201); mode 1: the devil bank list (window 66).
    explicit RvUI_Window_PartnerList(int32_t iMode = 0);
    RvUI_Window_PartnerList(const RvUI_Window_PartnerList& kOther);
    ~RvUI_Window_PartnerList() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    // Whether any of the player flags 250 to 254 is set; the list shows nothing of it.
    void SetFlagState(bool bAnySet);
    virtual void OnUnused() {}
    virtual RvUI_PartnerListCellCtrl* CreateRowCell() { return new RvUI_PartnerListCellCtrl(); }

    int32_t GetMode() const { return mode; }
    KvUI_TableCtrl* GetTable() const { return table; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    KvUI_PropertyCtrl* GetProperty(int i) const { return i == 0 ? firstProperty.Get() : i == 1 ? secondProperty.Get() : nullptr; }
    KvUI_ButtonGroupCtrl* GetButtonGroup() const { return buttonGroup; }
    // Mode 0's button of the index, mode 1's group button of it; null outside them.
    KvUI_ButtonCtrl* GetButton(int32_t iIndex) const;
    // The row's cell, or null outside the table's rows.
    RvUI_PartnerListCellCtrl* GetRow(int iRow) const;

private:
    void ReleaseControls();

    GRef<KvUI_TableCtrl> table;
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<KvUI_PropertyCtrl> firstProperty;
    GRef<KvUI_PropertyCtrl> secondProperty;
    GRef<KvUI_ButtonGroupCtrl> buttonGroup;
    int32_t mode = 0;
    uint8_t flag = 0;
    GRef<GImageCtrl> bars[2];
    GRef<KvUI_ButtonCtrl> buttons[6];
    GRef<KvUI_ImgButtonCtrl> rowMarks[ROWS];
    char16_t captions[7][16] = {};
};
