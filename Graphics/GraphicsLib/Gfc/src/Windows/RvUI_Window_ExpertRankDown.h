#pragma once
// The character detail's expert rank-down window (152, modal): a heading asking which expert's rank to lower
// above the detail's expert list page (without the learn button, rows highlighted under the pointer but not
// selectable). No task takes its notifications.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstdint>

class RvUI_ExpertListCtrl;

class RvUI_Window_ExpertRankDown : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ExpertRankDown)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EXPERT_RANK_DOWN_152;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int32_t IMAGE_HEADING = 62024;

    RvUI_Window_ExpertRankDown();
    RvUI_Window_ExpertRankDown(const RvUI_Window_ExpertRankDown& kOther);
    ~RvUI_Window_ExpertRankDown() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    RvUI_ExpertListCtrl* GetExpertList() const { return expertList; }

private:
    GRef<RvUI_ExpertListCtrl> expertList;
};
