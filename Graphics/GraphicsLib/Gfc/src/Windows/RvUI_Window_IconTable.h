#pragma once
// The icon table window (ids 50-64, 370 x 327): a title, a ten-column table of item icon cells, a count text,
// two value lines and up to two rows of text buttons. The window id chooses the mode (title, buttons, whether
// there are cells); everything the window shows is written by the task that owns it through control addresses,
// and the cells' and buttons' events reach that task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GObject.h>

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonGroupCombiner;
class KvUI_ButtonGroupCtrl;
class KvUI_LabelCtrl;
class KvUI_PropertyCtrl;
class KvUI_TableCtrl;

class RvUI_Window_IconTable : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_IconTable)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int CELL_COUNT = 50;
    static constexpr int COLUMNS = 10;
    static constexpr int CELL_SIZE = 37;
    static constexpr int TABLE_TOP = 82;
    static constexpr int TABLE_HEIGHT = 185;
    static constexpr int32_t GCD_VALUE_TEXT = 9;
    static constexpr int32_t IMAGE_DECORATION = 62408;
    static constexpr int32_t BITMAP_FONT_COUNT = 6;
    static constexpr uint32_t EMPTY_CELL_COLOR = 0x1A9EC0E3u;

    explicit RvUI_Window_IconTable(int32_t iMode = 1);
    RvUI_Window_IconTable(const RvUI_Window_IconTable& kOther);
    ~RvUI_Window_IconTable() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    // The window's background is sized from its table: columns x 37 wide, the table's height, its top and 60 high.
    void GetDimOverlaySize(GSize& kOut) const override;

    // Modes 1-4, 6 and 12-16 have cells and value lines.
    static bool HasCells(int32_t iMode);
    int32_t GetMode() const { return mode; }
    KvUI_TableCtrl* GetTable() const { return table; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    KvUI_PropertyCtrl* GetValueLine(int iIndex) const;
    KvUI_ButtonGroupCtrl* GetButtonRow(int iRow) const;
    KvUI_LabelCtrl* GetTitleLabel() const { return titleLabel; }

private:
    GRef<KvUI_TableCtrl> table;
    int32_t mode;
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<KvUI_PropertyCtrl> valueLines[2];
    GRef<KvUI_ButtonGroupCtrl> buttonRows[2];
    int32_t tableTop = TABLE_TOP;
    GRef<KvUI_ButtonGroupCombiner> rowCombiner;
    GRef<KvUI_LabelCtrl> titleLabel;
};
