// The menu bar task (type 46) with its real bar (window 346) and lists: choices opening and ending interfaces
// through the game process manager, the logout entries, the request of group 7, the frame's refresh of captions
// and entry states, and lists closed by a click elsewhere.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SubMenu.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvLogoutRequest.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceMenuTask.h"

#include <gfc/GLabelCtrl.h>

#include <string>
#include <vector>

namespace window_test {
namespace {

struct MenuGame
{
    RvPlayerDataPtr data = new RvPlayerData;
    RvUnitStatusPtr status = new RvUnitStatus;
    bool dataPresent = true;
    int32_t zoneFlag = 0;
    // Stays set until the test clears it, so each frame in between counts as one with a click.
    bool clicked = false;
    // A window handle; 0 stands for the field, with no window under the cursor.
    int32_t windowUnderCursor = 0;
};

// Replaces the queries to the game with reads of MenuGame. They go through the pointer at each
// call, so a change made by the test counts from the next query without telling the task. The
// struct is not owned and has to outlive the task.
class MenuTaskUnderTest : public RvInterfaceMenuTask
{
public:
    explicit MenuTaskUnderTest(MenuGame* pkGame) : m_pkGame(pkGame) {}

protected:
    // Returning null here imitates a player whose data is not there, while the record itself stays
    // alive in MenuGame.
    RvPlayerData* PlayerData() const override { return m_pkGame->dataPresent ? m_pkGame->data.Get() : nullptr; }
    RvUnitStatus* PlayerStatus() const override { return m_pkGame->status.Get(); }
    int32_t ZoneFlagState() const override { return m_pkGame->zoneFlag; }
    bool ClickedThisFrame() const override { return m_pkGame->clicked; }
    int32_t WindowUnderCursor() const override { return m_pkGame->windowUnderCursor; }

private:
    MenuGame* m_pkGame;
};

// A running task of a type, standing in for the feature it names.
class MenuStandIn : public RvTask
{
public:
    explicit MenuStandIn(int32_t iType) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // Keeps the code alone, enough to tell which message arrived and how often.
        received.push_back(pkMessage->GetCode());
        return true;
    }
    std::vector<uint32_t> received;
};

// A logout request with a chosen mode that stays pending: Initialize and Update are replaced, so
// it does no logout work of its own and runs until the test ends it by its serial.
class MenuLogout : public RvLogoutRequest
{
public:
    explicit MenuLogout(int32_t iMode) : RvLogoutRequest(iMode, 0) {}
    bool Initialize() override { return true; }
    bool Update() override { return true; }
    // The game process manager's part: a request while one is pending changes nothing.
    bool RecvMsg(RvTaskMessage*) override { return true; }
};

// Is both the task found under the event type and the interface that answers for the scene, so a
// test can set the playing state and the last event time directly.
class MenuEvents : public RvTask, public RvEventPlayAccess
{
public:
    MenuEvents() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return playing; }
    float GetLastEventTime() const override { return lastEvent; }
    bool playing = false;
    float lastEvent = -1.0f;
};

// The flags are packed eight to a byte, lowest bit first: flag 238 is bit 6 of byte 29, since 29 x
// 8 = 232. Only that bit changes; n has to lie within the player's flag set.
void SetPlayerFlag(RvPlayerData& kData, uint32_t n, bool bOn)
{
    if (bOn)
        kData.m_flagSet[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
    else
        kData.m_flagSet[n / 8] &= static_cast<uint8_t>(~(1u << (n % 8)));
}

class MenuTaskTest : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        // Types without a probe task, so that a test decides itself whether one runs. The types
        // not listed here can have a probe running, which is why choices such as the quest list or
        // the bazaar post are expected to end a task rather than open one.
        return {
            RvInterfaceMenuTask::TYPE_ID,      RV_TASK_TYPE_INTERFACE_PARTNER_LIST, RV_TASK_TYPE_INTERFACE_INVENTORY,
            RV_TASK_TYPE_INTERFACE_SKILL_INFO, RV_TASK_TYPE_LOGOUT_REQUEST,         RV_TASK_TYPE_INTERFACE_OPTION,
            RV_TASK_TYPE_EVENT_PLAY,           RV_TASK_TYPE_INTERFACE_COLLECT,      RV_TASK_TYPE_UPDATE_GFC};
    }
    void StartMenu()
    {
        GfcTexts({{51051, "キャラ選択"}, {51055, "ゲーム終了"}, {51100, "キャラ選択取消"}, {51101, "ゲーム終了取消"}});
        RegisterListedWindow("RvUI_Window_NewMenu");
        RegisterListedWindow("RvUI_Window_SubMenu");
        Start();
        // Set before the task exists, so the clan entry is on from the start.
        m_kGame.data->m_clanId = 5;
        m_pkTask = AddTask(new MenuTaskUnderTest(&m_kGame), 39);
        Settle();
        // The cast gives null when the window is missing or of another class; each test checks
        // m_pkBar before using it.
        m_pkBar = KvUI_Cast<RvUI_Window_NewMenu>(KvUI_GFCManager::GetCtrl(m_pkTask->window));
        if (m_pkBar)
            m_pkBar->MoveTo(100, 40);
        Settle();
        // Drops what the start itself sent, so the first Sent of a test holds that test's messages
        // alone.
        TakeMessages();
    }
    // Posts the choice straight to the task, past the bar and its lists. This also allows groups
    // and entries that have no button, such as group 8. The message carries the entry first and
    // the group second, the reverse of the parameters here.
    void Choose(int32_t iGroup, int32_t iEntry)
    {
        Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_MENU_CHOICE, iEntry, iGroup),
                                   RvInterfaceMenuTask::TYPE_ID);
        Settle();
    }
    // What reached the game process manager and every task, as "code p1 p2" (and "proc" for a request record).
    std::vector<std::string> Sent()
    {
        // Taking the messages empties the record, so each call reports what was sent since the
        // last one.
        std::vector<std::string> kOut;
        for (const TaskMessageRecord& kRecord : TakeMessages()) {
            // Keeps messages to the process manager or the option task, and of those sent to every
            // task the logout and examine requests; other traffic would make the exact comparisons
            // fail.
            if (kRecord.iTargetType != RV_TASK_TYPE_GAME_PROC_MANAGER &&
                !(kRecord.iTargetType == 0 && kRecord.uiCode == RV_TMES_LOGOUT_REQUEST) &&
                !(kRecord.iTargetType == 0 && kRecord.uiCode == RV_TMES_EXAMINE) &&
                kRecord.iTargetType != RV_TASK_TYPE_INTERFACE_OPTION)
                continue;
            // A message 25 with parameters 0 and 0 to every task becomes "all 25 0 0"; one to the
            // process manager starts with its type, 17.
            std::string kText = (kRecord.iTargetType == 0 ? "all " : std::to_string(kRecord.iTargetType) + " ") +
                                std::to_string(kRecord.uiCode) + " " + std::to_string(kRecord.iParam1) + " " +
                                std::to_string(kRecord.iParam2);
            // The cast gives null for a plain message, so the suffix appears for request records
            // alone.
            if (const auto* pkProc = kRecord.As<RvProcRequestMessage>())
                kText += " proc " + std::to_string(pkProc->GetValue(0));
            kOut.push_back(kText);
        }
        return kOut;
    }
    std::string Caption(int32_t iEntry)
    {
        return GString(m_pkBar->GetSubMenu(5)->GetEntry(iEntry)->label->GetText()).ToUtf8();
    }
    bool EntryEnabled(int32_t iGroup, int32_t iEntry)
    {
        return m_pkBar->GetSubMenu(iGroup)->GetEntry(iEntry)->button->IsEnabledButton();
    }

    MenuGame m_kGame;
    // The task and the bar are plain pointers filled by StartMenu; the fixture does not delete
    // them.
    MenuTaskUnderTest* m_pkTask = nullptr;
    RvUI_Window_NewMenu* m_pkBar = nullptr;
};

using Sends = std::vector<std::string>;

TEST_F(MenuTaskTest, ChoicesOpenOrEndTheirInterfaces)
{
    StartMenu();
    ASSERT_NE(m_pkBar, nullptr);
    EXPECT_TRUE(m_pkBar->IsOpen());

    // As a player: the partner list from group 1's list, twice.
    ASSERT_TRUE(Click(m_pkBar->GetBarButton(1)));
    Settle();
    ASSERT_TRUE(m_pkBar->GetSubMenu(1)->IsOpen());
    ASSERT_TRUE(Click(m_pkBar->GetSubMenu(1)->GetEntry(0)->button));
    Settle();
    EXPECT_EQ(Sent(), (Sends{"17 846 2 0"}));
    EXPECT_FALSE(m_pkBar->GetSubMenu(1)->IsOpen()) << "a choice closes its list";
    // With a task of type 52 running, the same two clicks send 19 to end it instead of 846 to open
    // it. The numbers differ: 846 names the partner list as 2, while 19 takes the task type.
    AddTask(new MenuStandIn(52));
    Settle();
    Click(m_pkBar->GetBarButton(1));
    Settle();
    Click(m_pkBar->GetSubMenu(1)->GetEntry(0)->button);
    Settle();
    EXPECT_EQ(Sent(), (Sends{"17 19 52 0"})) << "the second choice ends the partner list";
    // Group 2's button executes the inventory entry at once.
    Click(m_pkBar->GetBarButton(2));
    Settle();
    EXPECT_EQ(Sent(), (Sends{"17 846 6 0"}));

    struct Case
    {
        int32_t iGroup;
        int32_t iEntry;
        Sends kSent;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 1, {"17 846 95 0 proc -1"}, "the skill list goes as a request record"},
        {0, 0, {"17 19 166 0"}, "a running detail task (its probe) is ended"},
        {3, 0, {"17 19 103 0"}, "the quest episode list likewise"},
        {4, 6, {"17 19 102 0"}, "the bazaar post"},
        {5, 2, {"17 846 18 0"}, "options without the option task: opened"},
        {3, 1, {}, "group 3 has a single entry"},
        {4, 7, {}, "group 4 has seven"},
        {8, 0, {}, "there is no group 8"},
        {-1, 1, {}, "a bar button's own report does nothing"},
    };
    for (const Case& k : akCases) {
        Choose(k.iGroup, k.iEntry);
        EXPECT_EQ(Sent(), k.kSent) << k.pcWhy;
    }
    MenuStandIn* pkOption = AddTask(new MenuStandIn(93));
    Settle();
    Choose(5, 2);
    EXPECT_EQ(Sent(), Sends{});
    EXPECT_EQ(pkOption->received, (std::vector<uint32_t>{868})) << "a running option task is told again, not ended";
}

// A pending request turns its own entry into a cancel entry: mode 0 belongs to entry 1, mode 1 to
// entry 4. That entry sends 19 with the request's type 30, while the other still asks for its own
// mode. With mode 3 neither entry sends anything, and both captions stay as they are.
TEST_F(MenuTaskTest, LogoutEntriesAskCancelOrLeaveAPendingRequest)
{
    StartMenu();
    ASSERT_NE(m_pkBar, nullptr);
    struct Case
    {
        int32_t iMode; // -1: no logout request runs
        Sends kEntry1;
        Sends kEntry4;
        const char* pcCaption1;
        const char* pcCaption4;
    };
    const Case akCases[] = {
        {-1, {"all 25 0 0"}, {"all 25 1 0"}, "キャラ選択", "ゲーム終了"},
        {0, {"17 19 30 0"}, {"all 25 1 0"}, "キャラ選択取消", "ゲーム終了"},
        {1, {"all 25 0 0"}, {"17 19 30 0"}, "キャラ選択", "ゲーム終了取消"},
        {3, {}, {}, "キャラ選択", "ゲーム終了"},
    };
    for (const Case& k : akCases) {
        MenuLogout* pkLogout = k.iMode >= 0 ? AddTask(new MenuLogout(k.iMode)) : nullptr;
        Settle();
        // The captions are refreshed by the task's frame, so one has to pass before they are read.
        Frame();
        TakeMessages();
        EXPECT_EQ(Caption(1), k.pcCaption1) << "mode " << k.iMode;
        EXPECT_EQ(Caption(4), k.pcCaption4) << "mode " << k.iMode;
        Choose(5, 1);
        EXPECT_EQ(Sent(), k.kEntry1) << "mode " << k.iMode;
        Choose(5, 4);
        EXPECT_EQ(Sent(), k.kEntry4) << "mode " << k.iMode;
        if (pkLogout) {
            // Ended here so that two requests never run side by side; the frame after it brings
            // the captions back.
            Tasks()->EndTaskBySerial(pkLogout->GetSerial());
            Settle();
            Frame();
        }
    }
    EXPECT_EQ(Caption(1), "キャラ選択") << "the captions return when the request ends";
}

TEST_F(MenuTaskTest, TheExamineRequestWaitsForAFreeCharacterAndAQuietScene)
{
    StartMenu();
    ASSERT_NE(m_pkBar, nullptr);
    MenuEvents* pkEvents = AddTask(new MenuEvents);
    Settle();
    struct Case
    {
        uint8_t ucState;
        uint8_t ucPhase;
        bool bPlaying;
        float fSinceEvent;
        bool bSent;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 0, false, 5.0f, true, "free, no scene for a while: message 326 to every task"},
        {4, 0, false, 5.0f, false, "disabled"},
        {1, 0, false, 5.0f, false, "knocked back"},
        {6, 0, false, 5.0f, false, "down (a system message instead)"},
        {0, 5, false, 5.0f, false, "stiff after an activation"},
        {0, 0, true, 5.0f, false, "an event scene plays"},
        {0, 0, false, 0.5f, false, "within a second of the scene's last event"},
    };
    // The first row is the free case that sends; each later row differs from it in one field, so
    // an empty result can be put down to that field.
    for (const Case& k : akCases) {
        m_kGame.status->m_state = k.ucState;
        m_kGame.status->m_actionState = k.ucPhase;
        pkEvents->playing = k.bPlaying;
        // Counted back from the present task time: 0.5 puts the last event half a second ago,
        // inside the one second wait, and 5.0 well outside it.
        pkEvents->lastEvent = Tasks()->GetTime() - k.fSinceEvent;
        Choose(7, 0);
        EXPECT_EQ(Sent(), k.bSent ? Sends{"all 326 0 0"} : Sends{}) << k.pcWhy;
    }
    m_kGame.status->m_state = 0;
    // Far enough back to rule out the wait after a scene, which leaves the task of type 156 as the
    // reason for the refusal.
    pkEvents->lastEvent = -100.0f;
    AddTask(new MenuStandIn(156));
    Settle();
    Choose(7, 0);
    EXPECT_EQ(Sent(), Sends{}) << "while gathering";
}

TEST_F(MenuTaskTest, EachFrameKeepsEntriesInStepAndAClickElsewhereClosesTheLists)
{
    StartMenu();
    ASSERT_NE(m_pkBar, nullptr);
    EXPECT_TRUE(EntryEnabled(4, 1)) << "in a clan";
    m_kGame.data->m_clanId = -1;
    // A change of the player's data reaches the entries with the next frame, not at once.
    Frame();
    EXPECT_FALSE(EntryEnabled(4, 1)) << "no clan: the clan entry is off";
    m_kGame.data->m_clanId = 9;
    Frame();
    EXPECT_TRUE(EntryEnabled(4, 1));

    struct Flags
    {
        uint32_t uiFlag;
        int32_t iGroup;
        int32_t iEntry;
    };
    // Each flag switches one entry: off without the flag, on with it. The flag is cleared again at
    // the end of a row, so the rows do not build on each other.
    for (const Flags& k : {Flags{238, 1, 1}, Flags{239, 2, 3}, Flags{252, 1, 2}}) {
        Frame();
        EXPECT_FALSE(EntryEnabled(k.iGroup, k.iEntry)) << k.uiFlag;
        SetPlayerFlag(*m_kGame.data, k.uiFlag, true);
        Frame();
        EXPECT_TRUE(EntryEnabled(k.iGroup, k.iEntry)) << k.uiFlag;
        SetPlayerFlag(*m_kGame.data, k.uiFlag, false);
    }

    // A zone with flag bit 0: the community, examine and post buttons react no more.
    m_kGame.zoneFlag = 1;
    Frame();
    TakeEvents();
    TakeMessages();
    // Group 4 would open its list, while 6 and 7 would send a message, so both the sent messages
    // and the list are checked.
    for (int32_t iGroup : {4, 6, 7}) {
        Click(m_pkBar->GetBarButton(iGroup));
        Settle();
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_pkBar->GetSubMenu(4)->IsOpen());
    m_kGame.zoneFlag = 0;
    Frame();
    Click(m_pkBar->GetBarButton(6));
    Settle();
    EXPECT_EQ(Sent(), (Sends{"17 19 100 0"})) << "the post (its probe runs) is ended again";

    // Without the player's data nothing more is refreshed.
    m_kGame.dataPresent = false;
    // With the data present this would turn the clan entry off, as it did above; that the entry
    // stays on shows the refresh was skipped.
    m_kGame.data->m_clanId = -1;
    Frame();
    EXPECT_TRUE(EntryEnabled(4, 1));
    m_kGame.dataPresent = true;

    // A click inside the bar or a list keeps the list; one on the field closes it.
    Click(m_pkBar->GetBarButton(0));
    Settle();
    ASSERT_TRUE(m_pkBar->GetSubMenu(0)->IsOpen());
    // The click stays set for the next three frames and only the window under the cursor changes:
    // the list, then the bar, then the field.
    m_kGame.clicked = true;
    m_kGame.windowUnderCursor = m_pkBar->GetSubMenu(0)->GetHandle();
    Frame();
    EXPECT_TRUE(m_pkBar->GetSubMenu(0)->IsOpen());
    m_kGame.windowUnderCursor = m_pkTask->window;
    Frame();
    EXPECT_TRUE(m_pkBar->GetSubMenu(0)->IsOpen());
    m_kGame.windowUnderCursor = 0;
    Frame();
    EXPECT_FALSE(m_pkBar->GetSubMenu(0)->IsOpen());
    m_kGame.clicked = false;

    // The attention blinks.
    Tasks()->PostMessageToType(new RvTaskMessage(971, 1, 0), RvInterfaceMenuTask::TYPE_ID);
    Settle();
    EXPECT_TRUE(m_pkBar->GetBadgeA()->IsVisible());
    // The first parameter of 971 decides: 1 shows the badge, and 2 stands for the other values.
    Tasks()->PostMessageToType(new RvTaskMessage(971, 2, 0), RvInterfaceMenuTask::TYPE_ID);
    Settle();
    EXPECT_FALSE(m_pkBar->GetBadgeA()->IsVisible()) << "any other value stops it";
    Tasks()->PostMessageToType(new RvTaskMessage(972, 1, 0), RvInterfaceMenuTask::TYPE_ID);
    Settle();
    EXPECT_EQ(m_pkBar->GetBadgeFrame(), 2);
}

} // namespace
} // namespace window_test
