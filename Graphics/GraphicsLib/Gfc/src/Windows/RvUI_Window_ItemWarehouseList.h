#pragma once
// The item warehouse list (window 65, 370 x 307): the player's five storage boxes, one row each with the box's
// icon, name, state text and fill count, two totals in the header and three buttons. It is built once; the item
// storage task finds it by id and writes the rows' texts and colours and the totals through control addresses.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GObject.h>

#include <cstdint>

// One row of the list: the box icon, its name, its state text and its fill text, in that part order.
class RvUI_ItemWarehouseListCellCtrl : public KvUI_TableCellCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_ItemWarehouseListCellCtrl)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 37;
    static constexpr int PARTS = 4;

    RvUI_ItemWarehouseListCellCtrl();
    RvUI_ItemWarehouseListCellCtrl(const RvUI_ItemWarehouseListCellCtrl& kOther);
    ~RvUI_ItemWarehouseListCellCtrl() override;

    // 0 the icon, 1 the name, 2 the state text, 3 the fill text; null for any other index.
    GCtrl* GetCellPart(int iIndex) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    KvUI_IconCtrl* GetIcon() const { return icon; }
    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_LabelCtrl* GetStateLabel() const { return stateLabel; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }

private:
    GRef<KvUI_IconCtrl> icon;
    GRef<KvUI_LabelCtrl> nameLabel;
    GRef<KvUI_LabelCtrl> stateLabel;
    GRef<KvUI_BitmapFontCtrl> countText;
};

// The list's data access: rows addressed by their main index alone, each a warehouse row.
class RvUI_ItemWarehouseListTableAccess : public KvUI_TableAccess
{
public:
    KVUI_DECLARE_CLASS(RvUI_ItemWarehouseListTableAccess)
    RvUI_ItemWarehouseListTableAccess() = default;
    RvUI_ItemWarehouseListTableAccess(const RvUI_ItemWarehouseListTableAccess& kOther) = default;

    int32_t GetGCDMainAndSubIndexType() const override { return 1; }
    // A warehouse row with the table's address (kind 5) in it and its parts; the table's skin images are loaded
    // once.
    GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t iColumn) override;
};

class RvUI_Window_ItemWarehouseList : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ItemWarehouseList)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 307;
    static constexpr int ROWS = 5;
    static constexpr int32_t GCD_VALUE_TEXT = 9;
    static constexpr int32_t GCD_OTHER_TEXT = 14;
    static constexpr int32_t IMAGE_MINIMIZE = 61027;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_FIRST_BOX = 61038;
    static constexpr int32_t TEXT_TITLE = 81100;
    static constexpr int32_t TEXT_FIRST_BOX = 81101;
    static constexpr int32_t TEXT_FIRST_BUTTON = 81000;
    static constexpr const char* SOURCE_FILE = "RvUI_Window_WarehouseList";
    static constexpr int FIND_ERROR_LINE = 269;

    RvUI_Window_ItemWarehouseList();
    RvUI_Window_ItemWarehouseList(const RvUI_Window_ItemWarehouseList& kOther);
    ~RvUI_Window_ItemWarehouseList() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // A new reference to the first (the total of item 799) or second (item 800) property line, or null.
    KvUI_PropertyCtrl* GetFirstPropertyLine() const;
    KvUI_PropertyCtrl* GetSecondPropertyLine() const;
    // A new reference to the value text of the first or second property line, or null.
    KvUI_BitmapFontCtrl* GetFirstTotalLabel() const;
    KvUI_BitmapFontCtrl* GetSecondTotalLabel() const;

    KvUI_TableCtrl* GetTable() const { return table; }
    KvUI_ButtonGroupCtrl* GetButtonGroup() const { return buttonGroup; }
    // The row's cell, or null outside the five rows.
    RvUI_ItemWarehouseListCellCtrl* GetRow(int iRow) const;

private:
    KvUI_PropertyCtrl* PropertyLine(int32_t iSub) const;

    GRef<KvUI_TableCtrl> table;
    GRef<KvUI_PropertyCtrl> firstPropertyLine;
    GRef<KvUI_PropertyCtrl> secondPropertyLine;
    GRef<KvUI_ButtonGroupCtrl> buttonGroup;
};
