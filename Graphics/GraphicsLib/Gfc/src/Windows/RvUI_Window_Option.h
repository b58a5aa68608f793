#pragma once
// The in-game option window (window 209): a heading, a tab strip and the five option pages (screen, graphic,
// sound, control, window). It holds no option values: the option task fills the pages' controls through control
// addresses, which the window resolves, and every player action on them leaves as a UI event.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstdint>
#include <vector>

class KvUI_LabelCtrl;
class KvUI_TabCtrl;

class RvUI_Window_Option : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Option)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_OPTION;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 460;
    static constexpr int HEADING_HEIGHT = 82;
    static constexpr int TAB_HEIGHT = 24;
    static constexpr int PAGE_COUNT = 5;
    static constexpr int32_t IMAGE_ICON = 61036;
    static constexpr int32_t IMAGE_HEADING = 62024;
    static constexpr int32_t TEXT_CAPTION = 52100;
    static constexpr int32_t TEXT_FIRST_TAB = 52101;

    RvUI_Window_Option();
    RvUI_Window_Option(const RvUI_Window_Option& kOther);
    ~RvUI_Window_Option() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // The page at the index, null when the index is not below the page count.
    KvUI_TabContentsCtrl* GetPage(int iIndex) const;
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    // The tab strip with a reference added for the caller.
    KvUI_TabCtrl* GetTabCtrl() const;

private:
    void ReleaseControls();
    // Shows the page of the index and hides the others (an index past the pages hides them all).
    void ShowPage(int iIndex);

    std::vector<GRef<KvUI_TabContentsCtrl>> pages;
    GRef<KvUI_TabCtrl> tabStrip;
};
