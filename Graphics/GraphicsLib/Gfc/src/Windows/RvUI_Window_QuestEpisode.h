#pragma once
// The quest log (window 278): three tabs of lists the quest task hands over: tab 0 the kind-1 quests (offered
// or completed, chosen by two sub-tab buttons), tab 1 the episode-grouped quests of the other kinds (only the
// first of its three sub-lists can be chosen), tab 2 the time-attack records with a grade icon each; or another
// player's time-attack records, with a name in place of the tab strip. Each page keeps a fixed set of rows
// refilled from the window's own copy of its list at the scroll position. Rows post type-25 events (main index
// the list kind 2, 4 or 6, item index the entry's index in its list), the bottom buttons (detail, close) button
// events of sub-id 0, the sub-tab buttons of sub-ids 1 and 3.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>
#include <list>

// One line of a quest-log list.
struct QuestLogLine
{
    static constexpr size_t TEXT_SIZE = 6913;
    char text[TEXT_SIZE] = {};
    uint8_t active = 0; // 1: an offered quest's line, drawn bright
    uint8_t header = 0; // 1: a caption line
    int32_t grade = 0;  // time-attack lines: 0-3 a medal, 4 none
};
typedef std::list<QuestLogLine> QuestLogList;

class RvUI_Window_QuestEpisode : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_QuestEpisode)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_QUEST_EPISODE;
    static constexpr int TABS = 3;
    static constexpr int ROWS[TABS] = {16, 15, 18};
    static constexpr int32_t LIST_KINDS[TABS] = {2, 4, 6};
    static constexpr int32_t SUB_ID_BOTTOM = 0;
    static constexpr int32_t SUB_ID_KIND_ONE = 1;
    static constexpr int32_t SUB_ID_GROUPED = 3;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int ROW_WIDTH = 359;
    static constexpr int ROW_HEIGHT = 20;
    static constexpr size_t ROW_UNITS = 1535;
    static constexpr size_t NAME_UNITS = 383;

    struct Page
    {
        GRef<GImageCtrl> panel;
        GRef<GImageCtrl> headerImage;
        GRef<KvUI_ButtonCtrl> subTabs[3];
        GRef<GScrollCtrl> scroll;
        GRef<KvUI_ListBase> rows[18];
        GRef<GLabelCtrl> labels[18];
        GRef<GImageCtrl> grades[18];
    };

    RvUI_Window_QuestEpisode();
    RvUI_Window_QuestEpisode(const RvUI_Window_QuestEpisode& kOther);
    ~RvUI_Window_QuestEpisode() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    // The kind-1 offered and completed lists, the kind-3, kind-2 and kind-4 lists, the time-attack list.
    void SetQuestLists(QuestLogList kOffered, QuestLogList kCompleted, QuestLogList kKindThree, QuestLogList kKindTwo,
                       QuestLogList kKindFour, QuestLogList kTimeAttack);
    void SelectTab(int32_t iTab);
    // Another player's records (with the name, UTF-8) or the own log (null name).
    void SetViewMode(bool bOtherPlayer, const char* pcName);
    int32_t GetTab() const { return tab; }
    int32_t GetSubList(int32_t iTab) const { return iTab == 0 ? subList0 : iTab == 1 ? subList1 : 0; }
    const Page& GetPage(int iTab) const { return pages[iTab]; }
    KvUI_ButtonCtrl* GetBottomButton(int i) const { return i == 0 || i == 1 ? bottomButtons[i].Get() : nullptr; }
    GLabelCtrl* GetNameLabel() const { return nameLabel; }
    GTabCtrl* GetTabs() const { return tabs; }

private:
    void ReleaseControls();
    void BuildKindOnePage() { BuildPage(0); }
    void BuildGroupedPage() { BuildPage(1); }
    void BuildTimeAttackPage() { BuildPage(2); }
    void BuildPage(int iTab);
    const QuestLogList* CurrentList() const;
    void RefreshScrollRange();
    void Fill();
    void UnselectRows(int iTab);
    void ShowPage(int iTab);
    void CheckSubTab(int iTab, int iChecked);
    void FocusScroll();
    void ResetPage();

    GRef<GLabelCtrl> titleLabel;
    GRef<GLabelCtrl> nameLabel;
    GRef<GTabCtrl> tabs;
    GRef<KvUI_ButtonCtrl> bottomButtons[2];
    Page pages[TABS];
    int32_t tab = 0;
    int32_t subList0 = 0;
    int32_t subList1 = 0;
    QuestLogList kindOneLists[2];
    QuestLogList groupedLists[3];
    QuestLogList timeAttackList;
};
