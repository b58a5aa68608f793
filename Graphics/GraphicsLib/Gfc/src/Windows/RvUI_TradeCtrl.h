#pragma once
// One offer panel of the two-sided trade sheet (window 206), 370 x 186: a caption, two value boxes and a count text,
// thirty icon cells in three rows of ten, and a bottom bar with its label, the decide button and (panel 0 only)
// the return button. A task fills it through control addresses; the panel number is the GCD's second group word.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_LabelCtrl;
class KvUI_PropertyCtrl;
class KvUI_TableCtrl;

class RvUI_TradeCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(RvUI_TradeCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 186;
    static constexpr int CELLS = 30;
    static constexpr int32_t GCD_TEXT = 9;
    static constexpr int32_t GCD_LABEL = 10;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr uint32_t DIVIDER_COLOR = 0xFF808080u;

    RvUI_TradeCtrl(int32_t iWindowHandle = 0, int32_t iPanel = 0);
    RvUI_TradeCtrl(const RvUI_TradeCtrl& kOther);
    ~RvUI_TradeCtrl() override;

    // Kind 4 the table, 5 a cell, 6 a button, 9 a value text, 10 a label; null for anything else.
    GCtrl* GetControlByGCD(const GCD& kGCD);
    // 370 x 186, whatever is asked.
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    int32_t GetPanel() const { return panel; }
    KvUI_LabelCtrl* GetCaption() const { return caption; }
    KvUI_LabelCtrl* GetBarLabel() const { return barLabel; }
    KvUI_PropertyCtrl* GetValueBox(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? valueBoxes[iIndex].Get() : nullptr;
    }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    KvUI_TableCtrl* GetItemTable() const { return itemTable; }
    KvUI_ButtonCtrl* GetReturnButton() const { return returnButton; }
    KvUI_ButtonCtrl* GetDecideButton() const { return decideButton; }

private:
    int32_t panel = 0;
    GRef<KvUI_LabelCtrl> caption;
    GRef<KvUI_LabelCtrl> barLabel;
    GRef<KvUI_PropertyCtrl> valueBoxes[2];
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<KvUI_TableCtrl> itemTable;
    GRef<KvUI_ButtonCtrl> returnButton;
    GRef<KvUI_ButtonCtrl> decideButton;
};
