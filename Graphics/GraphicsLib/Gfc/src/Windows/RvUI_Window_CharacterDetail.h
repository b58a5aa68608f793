#pragma once
// The character detail window: window 150 (kind 1) shows the own character in seven tabs (status, alignment,
// equipment, experts, chain experts, commands, skills), window 151 (kind 2) the partner devil in five (status,
// abilities, skill learning, attack settings, traits). The window holds no game data: it builds a heading, a tab
// strip and one page per tab, shows the page of the selected tab and resolves the control addresses through
// which the owning task writes into the pages. It opens only through the open operations below and through
// events addressed to it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <vector>

class KvUI_LabelCtrl;
class KvUI_TabCtrl;

class RvUI_Window_CharacterDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_CharacterDetail)
    static constexpr int32_t PLAYER_WINDOW_ID = RV_WINDOW_CHARACTER_DETAIL_1;
    static constexpr int32_t PARTNER_WINDOW_ID = RV_WINDOW_CHARACTER_DETAIL_2;
    static constexpr int32_t KIND_PLAYER = 1;
    static constexpr int32_t KIND_PARTNER = 2;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int HEADING_HEIGHT = 82;
    static constexpr int TAB_HEIGHT = 32;
    static constexpr int32_t COMMAND_TAB = 5;
    static constexpr int32_t CHAIN_EXPERT_TAB = 4;
    static constexpr int32_t LNC_TAB = 1;
    static constexpr int GROUPED_ERROR_LINE = 1218;

    explicit RvUI_Window_CharacterDetail(int32_t iWindowKind = 0);
    RvUI_Window_CharacterDetail(const RvUI_Window_CharacterDetail& kOther);
    ~RvUI_Window_CharacterDetail() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool Close(const WindowStateParam* pkParam) override;
    void NotifyTables(bool bActive) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // The page of a tab, null past the last.
    KvUI_TabContentsCtrl* GetPage(int iIndex) const;
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    // Shows the page of the index and hides the others.
    void ShowPage(int iIndex);
    // The tab strip with a reference taken (the caller releases it).
    KvUI_TabCtrl* GetTabCtrl() const;
    int32_t GetSelectedTab() const;
    int32_t GetKind() const { return kind; }
    KvUI_LabelCtrl* GetHeading() const { return heading; }
    // Kind 1 only: the command tab selected and its list scrolled back to the top.
    void ShowCommandPage();

    // ---- the open operations that tasks and menus call
    // Window 150 or 151 at the tab: closed when already open there, else shown at it (opened, restored or raised);
    // the window's handle, or null (0) for another id or a window that cannot be made.
    static int32_t OpenAtPage(int32_t iWindowId, int32_t iTab);
    static int32_t OpenLNCPage() { return OpenAtPage(PLAYER_WINDOW_ID, LNC_TAB); }
    // Window 150 at the command tab, or closed when it shows it already; 0 when window 150 is not there.
    static int32_t ToggleCommandPage();
    // The alignment event (type 33) on window 150's alignment page; false when the window or the page is missing.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

private:
    void ReleaseControls();
    GCtrl* ResolvePlayerPage(int32_t iPage, const GCD& kGCD);
    GCtrl* ResolvePartnerPage(int32_t iPage, const GCD& kGCD);

    std::vector<GRef<KvUI_TabContentsCtrl>> pages;
    GRef<KvUI_LabelCtrl> heading;
    int32_t kind;
    GRef<KvUI_TabCtrl> tabs;
};
