#pragma once
// The skill list (window 368): page 0 the own skills, page 1 the basic commands, each a scrolled list of
// groups shown as a heading row and rows of up to nine icons. The skill information task hands over whole
// group lists and single icons; icon clicks and drags carry the entry's group as sub-id and its index in the
// group as item index, the two bottom buttons item index 0 and 1. The window ticks the entries' overlays itself.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>
#include <vector>

class KvUI_IconCtrl;

// One icon of a group, as the skill information task fills it.
struct SkillIconEntry
{
    static constexpr size_t HELP_SIZE = 6144;

    int32_t imageId = -1;
    char helpText[HELP_SIZE] = {};
    uint8_t enabled = 0;
    uint8_t marked = 0;
    int32_t overlayType = 0;
    float overlayTotal = 0.0f;
    float overlayElapsed = 0.0f;
    float secondTotal = 0.0f;
    float secondElapsed = 0.0f;
    int32_t index = 0;
    int32_t group = 0;
    int32_t reserved = 0;
};

// A group handed over by the task, and the window's display row (a heading row has no entries).
struct SkillGroup
{
    static constexpr size_t NAME_SIZE = 192;

    char name[NAME_SIZE] = {};
    std::vector<SkillIconEntry> entries;
};

class RvUI_Window_SkillList : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_SkillList)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SKILL_LIST;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 479;
    static constexpr int PAGES = 2;
    static constexpr int ROWS = 10;
    static constexpr int CELLS = 9;
    static constexpr int CELL_PIXELS = 37;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_MARK = 62474;
    static constexpr int32_t IMAGE_BOTTOM = 62031;
    static constexpr int32_t IMAGE_MINIMIZED = 61059;

    struct SkillGridCell
    {
        GRef<GImageCtrl> frameImage;
        GRef<KvUI_IconCtrl> icon;
        GRef<GImageCtrl> markImage;
        KvUI_IconEventData shown;
    };
    struct SkillGridRow
    {
        GRef<GImageCtrl> rowImage;
        GRef<GLabelCtrl> nameLabel;
        SkillGridCell cells[CELLS];
    };
    struct SkillGrid
    {
        GRef<GScrollCtrl> scrollBar;
        SkillGridRow rows[ROWS];
    };

    RvUI_Window_SkillList();
    RvUI_Window_SkillList(const RvUI_Window_SkillList& kOther);
    ~RvUI_Window_SkillList() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    void Animate(float fNow) override;

    void SetSkillGroups(std::vector<SkillGroup> kGroups) { SetGroups(0, std::move(kGroups)); }
    void SetCommandGroups(std::vector<SkillGroup> kGroups) { SetGroups(1, std::move(kGroups)); }
    void SetSkillIcon(int32_t iPage, int32_t iGroup, int32_t iIndex, SkillIconEntry kEntry);
    void RefreshSkillPage() { RefreshPage(0); }
    void RefreshCommandPage() { RefreshPage(1); }
    void SelectTab(int32_t iTab);
    int32_t GetSelectedTab() const;

    const std::vector<SkillGroup>& GetRows(int iPage) const { return iPage == 0 ? skillRows : commandRows; }
    const SkillGrid& GetGrid(int iPage) const { return iPage == 0 ? skillGrid : commandGrid; }
    GImageCtrl* GetPage(int iPage) const { return iPage == 0 || iPage == 1 ? pages[iPage].Get() : nullptr; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    GTabCtrl* GetTabs() const { return tabs; }

private:
    void ReleaseControls();
    void BuildSkillPage() { BuildPage(0); }
    void BuildCommandPage() { BuildPage(1); }
    void BuildPage(int iPage);
    void SetGroups(int iPage, std::vector<SkillGroup> kGroups);
    void RefreshPage(int iPage);
    void DrawCell(int iPage, SkillGridCell& kCell, const SkillIconEntry& kEntry);
    std::vector<SkillGroup>& Rows(int iPage) { return iPage == 0 ? skillRows : commandRows; }
    SkillGrid& Grid(int iPage) { return iPage == 0 ? skillGrid : commandGrid; }

    GRef<GTabCtrl> tabs;
    GRef<GImageCtrl> pages[PAGES];
    GRef<KvUI_ButtonCtrl> buttons[2];
    SkillGrid skillGrid;
    SkillGrid commandGrid;
    std::vector<SkillGroup> skillRows;
    std::vector<SkillGroup> commandRows;
    float lastAnimateTime = 0.0f;
    bool animationRegistered = false;
};
