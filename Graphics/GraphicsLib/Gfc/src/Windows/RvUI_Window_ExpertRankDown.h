#pragma once
// The character detail's expert rank-down window (152, modal): a heading asking which expert's rank to lower
// above the detail's expert list page (without the learn button, rows not selectable). No task takes its
// notifications; the list page belongs to the character detail and stays out until it is built.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class RvUI_Window_ExpertRankDown : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ExpertRankDown)
    static constexpr int32_t WINDOW_ID = 152;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int32_t IMAGE_HEADING = 62024;

    RvUI_Window_ExpertRankDown();
    RvUI_Window_ExpertRankDown(const RvUI_Window_ExpertRankDown& kOther);
    ~RvUI_Window_ExpertRankDown() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

private:
    GCtrl* expertList = nullptr; // the detail's expert list page, once it exists
};
