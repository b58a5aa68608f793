#pragma once
// One trade-board offer in full (window 307): poster, sell or buy mark, the item with its icon, category, name and
// enchantment and slot lines, the price, a durability or slot-count line, the choice text, the posting time, the
// contact character and the poster's comment (read-only). Three bottom buttons: write to the poster, act on the
// entry, close. The detail task fills it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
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
    static constexpr int32_t WINDOW_ID = 307;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 378;
    static constexpr int BUTTONS = 3;
    static constexpr int32_t IMAGE_SELL = 62275;
    static constexpr int32_t IMAGE_BUY = 62276;
    static constexpr int32_t TEXT_SELL = 102102;
    static constexpr int32_t TEXT_BUY = 102106;

    struct Controls
    {
        KvUI_ButtonCtrl* buttons[BUTTONS] = {};
        GImageCtrl* itemPanel = nullptr;
        KvUI_LabelCtrl* poster = nullptr;
        GImageCtrl* kindImage = nullptr;
        KvUI_LabelCtrl* kindLabel = nullptr;
        GImageCtrl* itemIcon = nullptr;
        KvUI_LabelCtrl* categoryName = nullptr;
        KvUI_LabelCtrl* itemName = nullptr;
        KvUI_LabelCtrl* priceCaption = nullptr;
        KvUI_LabelCtrl* price = nullptr;
        KvUI_LabelCtrl* condition = nullptr;
        KvUI_LabelCtrl* choice = nullptr;
        KvUI_LabelCtrl* postedTime = nullptr;
        KvUI_LabelCtrl* contact = nullptr;
        KvUI_EditCtrl* comment = nullptr;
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
    GFormattedString* commentText = nullptr;
};
