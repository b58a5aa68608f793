#pragma once
// A quest log page: either episode buttons (main, law, chaos) or list buttons (offers, completed), one table per
// button of which the pressed one shows, and "キャンセル" and "開く". A registered control type that no window
// of the character detail family creates.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_ButtonGroupCtrl;
class KvUI_TableCtrl;

class RvUI_QuestEpisodeCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_QuestEpisodeCtrl)
    static constexpr int32_t IMAGE_HEADING = 62024;

    RvUI_QuestEpisodeCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1, bool bListMode = true);
    RvUI_QuestEpisodeCtrl(const RvUI_QuestEpisodeCtrl& kOther);
    ~RvUI_QuestEpisodeCtrl() override;

    int32_t GetMode() const { return mode; }
    KvUI_TableCtrl* GetTable(int i) const { return i >= 0 && i < 3 ? tables[i].Get() : nullptr; }
    // List mode: 0 offers, 1 completed; episode mode: 0 main, 1 law, 2 chaos.
    KvUI_ButtonCtrl* GetModeButton(int i) const;
    KvUI_BitmapFontCtrl* GetOfferCount() const { return offerCount; }
    KvUI_BitmapFontCtrl* GetCompleteCount() const { return completeCount; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }

    bool HandleMessage(const GMessage& kMessage) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void SelectMode(int32_t iMode);

    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<KvUI_ButtonCtrl> offerButton;
    GRef<KvUI_ButtonCtrl> completeButton;
    GRef<KvUI_BitmapFontCtrl> offerCount;
    GRef<KvUI_BitmapFontCtrl> completeCount;
    GRef<KvUI_ButtonCtrl> mainButton;
    GRef<KvUI_ButtonCtrl> lawButton;
    GRef<KvUI_ButtonCtrl> chaosButton;
    GRef<KvUI_TableCtrl> tables[3];
    int32_t mode = -1;
};
