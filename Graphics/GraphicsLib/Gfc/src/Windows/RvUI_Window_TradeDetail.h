#pragma once
// One trade-board offer in full (window 307): poster, sell or buy mark, the item with its icon, category, name and
// enchantment and slot lines, the price, a durability or slot-count line, the choice text, the posting time, the
// contact character and the poster's comment (read-only). Three bottom buttons: write to the poster, act on the
// entry, close. The detail task fills it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class GFormattedString;
class KvUI_ButtonCtrl;
class KvUI_EditCtrl;
class KvUI_LabelCtrl;

class RvUI_Window_TradeDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TradeDetail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_DETAIL;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 378;
    static constexpr int BUTTONS = 3;
    static constexpr int32_t IMAGE_SELL = 62275;
    static constexpr int32_t IMAGE_BUY = 62276;
    static constexpr int32_t TEXT_SELL = 102102;
    static constexpr int32_t TEXT_BUY = 102106;

    struct Controls
    {
        GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
        GRef<GImageCtrl> itemPanel;
        GRef<KvUI_LabelCtrl> poster;
        GRef<GImageCtrl> kindImage;
        GRef<KvUI_LabelCtrl> kindLabel;
        GRef<GImageCtrl> itemIcon;
        GRef<KvUI_LabelCtrl> categoryName;
        GRef<KvUI_LabelCtrl> itemName;
        GRef<KvUI_LabelCtrl> priceCaption;
        GRef<KvUI_LabelCtrl> price;
        GRef<KvUI_LabelCtrl> condition;
        GRef<KvUI_LabelCtrl> choice;
        GRef<KvUI_LabelCtrl> postedTime;
        GRef<KvUI_LabelCtrl> contact;
        GRef<KvUI_EditCtrl> comment;
    };

    RvUI_Window_TradeDetail();
    RvUI_Window_TradeDetail(const RvUI_Window_TradeDetail& kOther);
    ~RvUI_Window_TradeDetail() override;

    void BuildContents(int iArgument) override;

    void SetDetail(TradeDetailView kView);
    void SetItemLines(const TradeItemLines& kLines) { lines.SetItemLines(kLines); }
    void SetButtonDisableFlags(int32_t iFlags);

    const Controls& GetControls() const { return controls; }
    const rvui_trade::ItemLinePanel& GetItemLines() const { return lines; }

private:
    void ReleaseControls();

    Controls controls;
    rvui_trade::ItemLinePanel lines;
    GRef<GFormattedString> commentText;
};
