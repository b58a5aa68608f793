#pragma once
// The vertical sub-menus: window 204 the communication list (mode 1, eight rows), window 205 the system list
// (mode 2, five rows), each a title block over a table of rows with an icon and a fixed text. A click on a row
// is reported as the table cell's click event; the window acts on none itself.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

class KvUI_IconCtrl;
class KvUI_LabelCtrl;

// One row of a vertical sub-menu: the icon (part 0) and the text (part 1).
class RvUI_VSubMenuCellCtrl : public KvUI_TableCellCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_VSubMenuCellCtrl)
    static constexpr int WIDTH = 214;
    static constexpr int HEIGHT = 37;

    RvUI_VSubMenuCellCtrl();
    RvUI_VSubMenuCellCtrl(const RvUI_VSubMenuCellCtrl& kOther);
    ~RvUI_VSubMenuCellCtrl() override;

    // 0 the icon, 1 the label, null for any other index.
    GCtrl* GetPart(int iIndex) const;
    GCtrl* GetCellPart(int iIndex) override { return GetPart(iIndex); }
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    KvUI_IconCtrl* GetIcon() const { return icon; }
    KvUI_LabelCtrl* GetLabel() const { return label; }

private:
    GRef<KvUI_IconCtrl> icon;
    GRef<KvUI_LabelCtrl> label;
};

// The sub-menus' table access: rows numbered by row and column, each a sub-menu row.
class RvUI_VSubMenuTableAccess : public KvUI_TableAccess
{
public:
    KVUI_DECLARE_CLASS(RvUI_VSubMenuTableAccess)
    RvUI_VSubMenuTableAccess() = default;
    RvUI_VSubMenuTableAccess(const RvUI_VSubMenuTableAccess& kOther) = default;

    int32_t GetGCDMainAndSubIndexType() const override { return 1; }
    // A row with the table's address in it and its parts; the table's skin images are loaded once.
    GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t iColumn) override;
};

class RvUI_Window_VSubMenu : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_VSubMenu)
    static constexpr int32_t COMMUNICATION_WINDOW_ID = RV_WINDOW_V_SUB_MENU_1;
    static constexpr int32_t SYSTEM_WINDOW_ID = RV_WINDOW_V_SUB_MENU_2;
    static constexpr int32_t MODE_COMMUNICATION = 1;
    static constexpr int32_t MODE_SYSTEM = 2;
    static constexpr int WIDTH = 214;
    static constexpr int TITLE_HEIGHT = 52;
    static constexpr int32_t IMAGE_TITLE_BLOCK = 62024;
    static constexpr int32_t DISABLED_ROW = 3;
    static constexpr uint32_t TEXT_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t DISABLED_TEXT_COLOR = 0xFF808080u;
    static constexpr const char* SOURCE_FILE = "RvUI_Window_Menu";
    static constexpr int FIND_ERROR_LINE = 681;

    struct Row
    {
        int32_t iImage;
        const char16_t* pcText;
    };

    explicit RvUI_Window_VSubMenu(int32_t iMode = MODE_COMMUNICATION);
    RvUI_Window_VSubMenu(const RvUI_Window_VSubMenu& kOther);
    ~RvUI_Window_VSubMenu() override;

    void BuildContents(int iArgument) override;
    // Kind 5: the row of the main index (part index -1) or its part; other kinds as the base resolves them.
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    void SetRow1Enabled(bool bOn);

    // The rows of a mode (none for another mode) and its count.
    static const Row* RowsOf(int32_t iMode, int& iCount);
    // 74 + 37 per row.
    static int HeightOf(int32_t iMode);
    int32_t GetMode() const { return mode; }
    KvUI_TableCtrl* GetTable() const { return table; }
    // The row's cell, or null outside the mode's rows.
    RvUI_VSubMenuCellCtrl* GetRow(int iRow) const;

private:
    void SetRowEnabled(int iRow, bool bOn);

    int32_t mode;
    GRef<KvUI_TableCtrl> table;
};
