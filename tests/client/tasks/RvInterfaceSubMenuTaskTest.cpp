// The unit sub-menu task (type 143) with the real pop-up menu (window 320): which entries the relations give,
// when the menu does not open, a choice as a player clicks it and what it posts, and what ends the menu.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialRecords.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceSubMenuTask.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace window_test {
namespace {

// These ids are keys into the same unit and distance maps, so they must stay distinct; the other
// tests add 30, 31 and 32 beside them.
constexpr int32_t SUB_OWN = 10;
constexpr int32_t SUB_PARTNER = 11;
constexpr int32_t SUB_TARGET = 20;

// The game state the task sees. The fixture owns one instance and the task reads it through a
// pointer at each query, so a test can change a field between frames and the running task meets
// the new value without being rebuilt.
struct SubMenuGame
{
    RvPlayerDataPtr data = new RvPlayerData;
    RvUnitStatusPtr own = new RvUnitStatus;
    std::map<int32_t, RvUnitStatusPtr> units;
    std::map<int32_t, float> distances;
    bool clicked = false;
    // 0 stands for no window under the cursor, and -1 in the next field for no unit picked.
    int32_t windowUnderCursor = 0;
    int32_t picked = -1;
    bool escape = false;
};

// Runs the real task logic and replaces only its questions to the game with answers from
// SubMenuGame. The pointer is not owned, so the game state has to outlive the task.
class SubMenuUnderTest : public RvInterfaceSubMenuTask
{
public:
    SubMenuUnderTest(SubMenuGame* pkGame, const RvTaskMessage* pkRequest)
        : RvInterfaceSubMenuTask(pkRequest), m_pkGame(pkGame)
    {
    }

protected:
    RvPlayerData* PlayerData() const override { return m_pkGame->data.Get(); }
    RvUnitStatus* PlayerStatus() const override { return m_pkGame->own.Get(); }
    // An id missing from the map gives null, not an error; the row for unit 99 depends on this.
    RvUnitStatus* UnitStatus(int32_t iUnitId) const override
    {
        const auto kFound = m_pkGame->units.find(iUnitId);
        return kFound != m_pkGame->units.end() ? kFound->second.Get() : nullptr;
    }
    int32_t OwnUnitId() const override { return SUB_OWN; }
    int32_t PartnerUnitId() const override { return SUB_PARTNER; }
    // The limit is inclusive, so a distance of 2000 passes a limit of 2000. A unit without a
    // recorded distance is out of range whatever the limit, so a new test unit needs an entry in
    // both maps.
    bool IsUnitInRange(int32_t iUnitId, float fLimit) const override
    {
        const auto kFound = m_pkGame->distances.find(iUnitId);
        return kFound != m_pkGame->distances.end() && kFound->second <= fLimit;
    }
    bool ClickedThisFrame() const override { return m_pkGame->clicked; }
    int32_t WindowUnderCursor() const override { return m_pkGame->windowUnderCursor; }
    int32_t PickedUnit() const override { return m_pkGame->picked; }
    bool EscapePressed() const override { return m_pkGame->escape; }
    // A fixed point; the test of a choice expects the menu's x origin to be this 200.
    void MousePosition(int& iX, int& iY) const override
    {
        iX = 200;
        iY = 150;
    }

private:
    SubMenuGame* m_pkGame;
};

// snprintf cuts a name that is too long for the record's buffer and still terminates it.
RvUnitStatusPtr SubUnit(const char* pcName, uint8_t ucKind)
{
    RvUnitStatusPtr spStatus = new RvUnitStatus;
    std::snprintf(spStatus->m_name, sizeof(spStatus->m_name), "%s", pcName);
    spStatus->m_kind = ucKind;
    return spStatus;
}

class SubMenuTaskTest : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RvInterfaceSubMenuTask::TYPE_ID}; }
    void SetUp() override
    {
        WindowTest::SetUp();
        Texts kTexts;
        // One text for each entry: text 50010 reads "entry10".
        for (int i = 0; i < RvUI_Window_PopupMenu::ENTRIES; ++i)
            kTexts.push_back({50000 + i, "entry" + std::to_string(i)});
        GfcTexts(kTexts);
        RegisterListedWindow("RvUI_Window_PopupMenu");
        Start();
        // The clan record built for the officer rows carries this same name. Its key there is 7,
        // not the player's unit id 10, so the two names have to be changed together.
        std::snprintf(m_kGame.own->m_name, sizeof(m_kGame.own->m_name), "Aoi");
        m_kGame.units[SUB_TARGET] = SubUnit("Kaito", 0);
        m_kGame.distances[SUB_TARGET] = 1500.0f;
        // The player's unit and the partner are placed well within reach and have a status, so
        // when the menu refuses them it is because of who they are, not distance or missing data.
        m_kGame.units[SUB_OWN] = SubUnit("Aoi", 0);
        m_kGame.distances[SUB_OWN] = 0.0f;
        m_kGame.units[SUB_PARTNER] = SubUnit("Pixie", 1);
        m_kGame.distances[SUB_PARTNER] = 10.0f;
    }
    // Gives back the task even when it refused to open the menu: a refusal shows as a posted
    // message, and the object can still be asked for its serial. Callers end the task themselves
    // before opening the next.
    SubMenuUnderTest* OpenFor(int32_t iUnitId)
    {
        const RvTaskMessage kRequest(846, RvInterfaceSubMenuTask::INTERFACE_NUMBER, iUnitId);
        SubMenuUnderTest* pkTask = AddTask(new SubMenuUnderTest(&m_kGame, &kRequest), 101);
        Settle();
        return pkTask;
    }
    RvUI_Window_PopupMenu* Menu()
    {
        return KvUI_Cast<RvUI_Window_PopupMenu>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RvUI_Window_PopupMenu::WINDOW_ID)));
    }
    // A missing or closed menu gives an empty list, which is what the refused units are compared
    // with. Indices come out in ascending order, so expected lists must be written that way too.
    std::vector<int> ShownEntries()
    {
        std::vector<int> kOut;
        RvUI_Window_PopupMenu* pkMenu = Menu();
        if (pkMenu && pkMenu->IsOpen())
            for (int i = 0; i < RvUI_Window_PopupMenu::ENTRIES; ++i)
                if (pkMenu->GetEntryButton(i)->IsVisible())
                    kOut.push_back(i);
        return kOut;
    }
    // Looks for message 19 naming this task type among the recorded messages, not at the task
    // itself. An end left over from an earlier step would count as well, so tests call
    // TakeMessages between steps.
    bool Ended()
    {
        for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER))
            if (kRecord.uiCode == 19 && kRecord.iParam1 == RvInterfaceSubMenuTask::TYPE_ID)
                return true;
        return false;
    }

    SubMenuGame m_kGame;
};

TEST_F(SubMenuTaskTest, TheRelationsChooseTheEntries)
{
    struct Case
    {
        uint8_t ucPending;
        // Written to the pending request's target, not to the partner unit; -1 goes with kind 0
        // for no request.
        int32_t iPartner;
        uint8_t ucRelation;
        bool bInParty;
        bool bClanOfficer;
        std::vector<int> kShown;
        const char* pcWhy;
    };
    // Rows are best read against the first. Relation 1 swaps entry 1 for 2, party membership drops
    // 1, and officer rank adds 8. A pending request leaves only its own entry beside 10 and 11, as
    // kind 5 gives {5, 10, 11}. Entries 10 and 11 stay in every row, even where relation 4 removes
    // the rest from an officer.
    const Case akCases[] = {
        {0, -1, 0, false, false, {1, 4, 6, 10, 11}, "nothing pending: invite, trade, friend, then analyse and follow"},
        {0, -1, 1, false, false, {2, 4, 6, 10, 11}, "the target's side takes members and the player has no party"},
        {9, SUB_TARGET, 0, false, false, {3, 10, 11}, "the target's party request waits for an answer"},
        {5, SUB_TARGET, 0, false, false, {5, 10, 11}, "a trade with the target is pending"},
        {2, SUB_TARGET, 0, false, false, {7, 10, 11}, "a friend request with the target: entry 7 instead of 6"},
        {0, -1, 0, true, false, {4, 6, 10, 11}, "already in the player's party: no invite"},
        {0, -1, 0, false, true, {1, 4, 6, 8, 10, 11}, "a clan officer may invite a clanless target"},
        {15, SUB_TARGET, 0, false, true, {9, 10, 11}, "the target's clan request waits"},
        {0, -1, 4, false, true, {10, 11}, "relation bit 2: no requests at all"},
    };
    for (const Case& k : akCases) {
        // Every field a row depends on is written or cleared here, because the game state is
        // shared by all rows and would otherwise carry over.
        m_kGame.data->m_pendingRequestKind = k.ucPending;
        m_kGame.data->m_pendingRequestTarget = k.iPartner;
        m_kGame.units[SUB_TARGET]->m_markFlags = k.ucRelation;
        m_kGame.data->m_party.clear();
        if (k.bInParty)
            m_kGame.data->m_party[SUB_TARGET].m_unitId = SUB_TARGET;
        m_kGame.data->m_clanMembers.clear();
        m_kGame.data->m_clanId = k.bClanOfficer ? 3 : -1;
        if (k.bClanOfficer) {
            auto pkOwn = std::make_unique<RvClanMemberRecord>();
            pkOwn->m_name = "Aoi";
            pkOwn->m_role = 1;
            // The map takes ownership, and the clear at the start of the next row destroys the
            // record.
            m_kGame.data->m_clanMembers[7] = std::move(pkOwn);
        }
        SubMenuUnderTest* pkTask = OpenFor(SUB_TARGET);
        EXPECT_EQ(ShownEntries(), k.kShown) << k.pcWhy;
        EXPECT_FALSE(Ended()) << k.pcWhy;
        EXPECT_EQ(GString(Menu()->GetTitle()->GetText()).ToUtf8(), "Kaito");
        EXPECT_EQ(Menu()->GetContextValue(), 0);
        // Ending the task and dropping its messages lets the next row start with no menu task of
        // its own and no old end message.
        Tasks()->EndTaskBySerial(pkTask->GetSerial());
        Settle();
        TakeMessages();
    }
}

TEST_F(SubMenuTaskTest, TheMenuOpensOnlyForAnotherUnitInReach)
{
    // Unit 30 has the same kind as the normal target and differs in distance, 2500 against 1500.
    // Units 31 and 32 share a distance and differ in kind, so each row tests one condition.
    m_kGame.units[30] = SubUnit("Far", 0);
    m_kGame.distances[30] = 2500.0f;
    m_kGame.units[31] = SubUnit("Npc", 1);
    m_kGame.distances[31] = 100.0f;
    m_kGame.units[32] = SubUnit("Item", 3);
    m_kGame.distances[32] = 100.0f;
    struct Case
    {
        int32_t iUnit;
        bool bOpens;
        std::vector<int> kShown;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {SUB_OWN, false, {}, "the player's own unit"},
        {SUB_PARTNER, false, {}, "the player's own partner"},
        {30, false, {}, "2500 units away (the limit is 2000)"},
        {99, false, {}, "a unit without a status block"},
        {32, false, {}, "a unit of kind 3"},
        {31, true, {10, 11}, "a unit of kind 1: analyse and follow only"},
    };
    for (const Case& k : akCases) {
        SubMenuUnderTest* pkTask = OpenFor(k.iUnit);
        // A refusal has to show twice: the end message is posted and no entry is visible.
        EXPECT_EQ(Ended(), !k.bOpens) << k.pcWhy;
        EXPECT_EQ(ShownEntries(), k.kShown) << k.pcWhy;
        Tasks()->EndTaskBySerial(pkTask->GetSerial());
        Settle();
        TakeMessages();
    }
}

TEST_F(SubMenuTaskTest, AChoiceRunsItsActionAndEndsTheMenu)
{
    OpenFor(SUB_TARGET);
    ASSERT_FALSE(Ended());
    EXPECT_EQ(Menu()->GetScreenOrigin().x, 200) << "at the mouse cursor";
    // Clears what opening the menu posted, so the messages checked below come from the click.
    TakeMessages();
    ASSERT_TRUE(Click(Menu()->GetEntryButton(11)));
    Settle();
    bool bAnalyze = false;
    for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER))
        bAnalyze = bAnalyze || (kRecord.uiCode == 846 && kRecord.iParam1 == 74 && kRecord.iParam2 == SUB_TARGET);
    EXPECT_TRUE(bAnalyze) << "analyse opens interface 74 for the target";
    EXPECT_TRUE(Ended());
    // The end message is only a request recorded by the test, so the task is removed by hand
    // before checking that its menu closes with it.
    Tasks()->EndTaskByType(RvInterfaceSubMenuTask::TYPE_ID);
    Settle();
    EXPECT_FALSE(Menu()->IsOpen()) << "the task closes its menu";

    // Without this the end message of the first choice would satisfy the last check of the second.
    TakeMessages();
    OpenFor(SUB_TARGET);
    TakeMessages();
    ASSERT_TRUE(Click(Menu()->GetEntryButton(10)));
    Settle();
    const TaskMessageRecord* pkFollow = nullptr;
    // The list is kept in a local because pkFollow points into it and is read after the loop.
    const std::vector<TaskMessageRecord> kToProc = MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER);
    for (const TaskMessageRecord& kRecord : kToProc)
        if (kRecord.uiCode == 58)
            pkFollow = &kRecord;
    EXPECT_NE(pkFollow, nullptr) << "follow: message 58 to the game process manager";
    EXPECT_TRUE(Ended());
}

TEST_F(SubMenuTaskTest, LeavingTheRangeEscapeAndAClickElsewhereEndTheMenu)
{
    SubMenuUnderTest* pkTask = OpenFor(SUB_TARGET);
    // Staying open is more lenient than opening: 3000 and 4900 lie beyond the opening limit of
    // 2000 and must not end the menu, while 5001 below must.
    for (float fDistance : {1900.0f, 3000.0f, 4900.0f}) {
        m_kGame.distances[SUB_TARGET] = fDistance;
        Frame(0.6);
        EXPECT_FALSE(Ended()) << fDistance;
    }
    m_kGame.distances[SUB_TARGET] = 5001.0f;
    Frame(0.6);
    Frame();
    EXPECT_TRUE(Ended()) << "5001 units away";
    Tasks()->EndTaskBySerial(pkTask->GetSerial());
    Settle();
    TakeMessages();

    // Back within the opening limit; at 5001 the menu would not open for the rows below.
    m_kGame.distances[SUB_TARGET] = 100.0f;
    struct Case
    {
        bool bClicked;
        bool bOnMenu;
        int32_t iPicked;
        bool bEscape;
        bool bEnds;
        const char* pcWhy;
    };
    // The first three rows all click and differ in what lies under the cursor: nothing, the menu's
    // window, or unit 45. Only the first click ends the menu.
    const Case akCases[] = {
        {true, false, -1, false, true, "a click on the field where no unit is"},
        {true, true, -1, false, false, "a click on the menu itself"},
        {true, false, 45, false, false, "a click on another unit (it re-targets the menu)"},
        {false, false, -1, true, true, "Escape"},
    };
    for (const Case& k : akCases) {
        SubMenuUnderTest* pkMenuTask = OpenFor(SUB_TARGET);
        // Input is set after the menu has opened, so the click or key reaches an open menu; the
        // window id also comes from the opened task.
        m_kGame.clicked = k.bClicked;
        m_kGame.windowUnderCursor = k.bOnMenu ? pkMenuTask->window : 0;
        m_kGame.picked = k.iPicked;
        m_kGame.escape = k.bEscape;
        Frame();
        Frame();
        EXPECT_EQ(Ended(), k.bEnds) << k.pcWhy;
        // The input must be released before the next row, or its task would open with the click or
        // Escape still active. The window under the cursor needs no reset, since each row writes
        // it.
        m_kGame.clicked = false;
        m_kGame.escape = false;
        m_kGame.picked = -1;
        Tasks()->EndTaskBySerial(pkMenuTask->GetSerial());
        Settle();
        TakeMessages();
    }
}

} // namespace
} // namespace window_test
