#pragma once
// The small text window of one episode (window 154): a heading picture with a title line and two further lines,
// a read-only multi-line text and a close button. It reads no game data: its four texts arrive as UI events
// addressed to its labels (kind 10, sub ids 0 to 2) and its text area (kind 11).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

class RvUI_Window_QuestEpisodeDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_QuestEpisodeDetail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_QUEST_EPISODE_DETAIL_154;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 318;
    static constexpr int32_t IMAGE_HEADING = 62024;

    RvUI_Window_QuestEpisodeDetail();
    RvUI_Window_QuestEpisodeDetail(const RvUI_Window_QuestEpisodeDetail& kOther);
    ~RvUI_Window_QuestEpisodeDetail() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<KvUI_LabelCtrl> secondLabel;
    GRef<KvUI_LabelCtrl> thirdLabel;
    GRef<KvUI_EditCtrl> textEdit;

private:
    void ReleaseControls();
};
