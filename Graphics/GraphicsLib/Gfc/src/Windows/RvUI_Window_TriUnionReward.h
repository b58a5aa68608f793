#pragma once
// The three-way fusion's reward window (334, 268 x 293): one row per guest devil with its owner, picture, texts
// and level, and four places for the items the host offers for it. The host drags items in (mode 0); a guest's
// client only shows them (mode 1: no dragging, the first button off). Buttons: 0 done, 1 cancel.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TriUnionParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <memory>

class KvUI_ButtonCtrl;
class KvUI_IconCtrl;

struct TriUnionRewardRow
{
    static constexpr int ITEMS = 4;
    rvui_triunion::DevilRow devil;
    GRef<KvUI_IconCtrl> items[ITEMS];
    // Payloads cannot be copied: a copied window starts with fresh ones and the next SetItem refills them.
    std::unique_ptr<KvUI_IconEventData> payloads[ITEMS];
};

class RvUI_Window_TriUnionReward : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TriUnionReward)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRI_UNION_REWARD;
    static constexpr int WIDTH = 268;
    static constexpr int HEIGHT = 293;
    static constexpr int ROWS = 2;

    RvUI_Window_TriUnionReward();
    RvUI_Window_TriUnionReward(const RvUI_Window_TriUnionReward& kOther);
    ~RvUI_Window_TriUnionReward() override;

    void BuildContents(int iArgument) override;

    // 1 in a guest's client.
    void SetMode(int32_t iFlag);
    void SetDevil(int32_t iRow, const TriUnionDevilView& kView);
    void SetItem(int32_t iRow, int32_t iSlot, const TriUnionItemView& kView);

    int32_t GetMode() const { return modeFlag; }
    GLabelCtrl* GetTitle() const { return titleLabel; }
    KvUI_ButtonCtrl* GetButton(int k) const { return buttons[k == 1 ? 1 : 0]; }
    const TriUnionRewardRow& GetRow(int r) const { return rows[r == 1 ? 1 : 0]; }

private:
    GRef<GLabelCtrl> titleLabel;
    GRef<KvUI_ButtonCtrl> buttons[2];
    TriUnionRewardRow rows[ROWS];
    int32_t modeFlag = 0;
};
