/*
 * Drives the commands and requests of RvCoomon against a small game world and checks both their
 * results and the messages they cause. The fixture builds that world with an own unit, a partner
 * and one other unit, registers probes that record messages, and hands the recordings out as short
 * strings through Posted(). Tests change the state of the units or the player data directly, call
 * a static RvCoomon function, then compare its result and the strings. Reading Posted() also
 * empties the probes, so each check covers what happened since the one before, and leftovers of a
 * set-up step must be drained first.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "tests/client/game/CoomonTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using talveri::test::SeenMessage;

// Scene task whose answer to IsPlaying() is a plain flag, so a test can switch an event scene on
// and off without running one.
class EventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    // Gives the task the type id of the access interface, the same id real code can look for.
    EventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = false;
};

// Turns the command messages with several fields into comma-separated text for the probes. The
// casts are tried in turn and the first match wins; a null pointer fails them all and ends in the
// empty string, like an unlisted message class.
std::string DescribeCommand(const RvTaskMessage* pkMessage)
{
    // The order is skill, first flag, target, second flag. The suffix ",lists" appears once either
    // list has an entry, so an expected "5715,0,-1,0" also proves that both lists are empty.
    if (const auto* pkUse = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
        return std::to_string(pkUse->GetSkillId()) + "," + std::to_string(pkUse->GetFlag1()) + "," +
               std::to_string(pkUse->GetTargetId()) + "," + std::to_string(pkUse->GetFlag2()) +
               (pkUse->GetFirstList().empty() && pkUse->GetSecondList().empty() ? "" : ",lists");
    // The distance is cut to a whole number, so 100.0 reads as "100" and a fraction would go
    // unnoticed.
    if (const auto* pkFollow = dynamic_cast<const RvTaskMessage58*>(pkMessage))
        return std::to_string(pkFollow->GetUnitId()) + "," + std::to_string(int(pkFollow->GetDistance()));
    if (const auto* pkAccess = dynamic_cast<const RvTaskMessage72*>(pkMessage))
        return std::to_string(pkAccess->GetUnitId()) + "," + std::to_string(pkAccess->GetSide()) + "," +
               std::to_string(pkAccess->GetAccessKind());
    // Low and High are the two halves of a 64-bit object id: 0x100000002 shows as "2,1" after the
    // skill id.
    if (const auto* pkEquip = dynamic_cast<const RvTaskMessage92*>(pkMessage))
        return std::to_string(pkEquip->GetSkillId()) + "," + std::to_string(pkEquip->GetLow()) + "," +
               std::to_string(pkEquip->GetHigh());
    // An empty text makes Posted() fall back to the first parameter of the message.
    return std::string();
}

// Builds a unit message under a chosen code. Nothing here deletes it: callers pass it straight on
// to SendMessageToType.
RvTaskMessage* CommandPop(uint32_t uiCode, int32_t iUnitId)
{
    RvUnitPopMessage* pkMessage = new RvUnitPopMessage(uiCode, 0x1);
    pkMessage->SetUnitId(iUnitId);
    return pkMessage;
}

// World shared by the tests: own unit 5 "Aoi", its partner 6 and the other player 9 "Ben". gtest
// builds a new fixture for each test, so changes made in one test do not reach the next; within
// one test the loops have to restore the state themselves.
class RvCoomonCommandTest : public talveri::test::GraphicsTest, public talveri::test::CoomonWorld
{
public: // the case tables' set-up steps reach into the fixture
    void SetUp() override
    {
        talveri::test::GraphicsTest::SetUp();
        // The data folder and the texts below are set up before Start(), so they are in place when
        // the world comes up.
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", CoomonWorld::m_kData.Folder().Path().c_str());
        ForgetEnvPaths();
        // Every notice shows its id, its texts and its category.
        const int32_t aiSystem[] = {451, 457, 465, 468, 501, 506, 509, 512, 601, 605,
                                    611, 612, 614, 655, 657, 661, 662, 766, 769};
        // The markers stand for the first and second text of a notice, and the slash keeps them
        // apart. Notice 655 with "Ben" and "Crows" reads "s655Ben/Crows"; 451 with "Zed" alone
        // reads "s451Zed/".
        for (int32_t iId : aiSystem)
            SystemText(iId, "s" + std::to_string(iId) + "<R:1>/<R:2>");
        for (int32_t iId : {23001, 23002, 23003, 23004, 23005, 23006})
            ClientText(iId, "c" + std::to_string(iId));
        // Holds two conversions on purpose: command 4 fills in the name only, and the test expects
        // "%d" to stay in the text.
        ClientText(23000, "%s rests %d");
        // Slot names sit at 10410 plus the slot number: slot 0 is "Body", 3 is "Head" and 14 is
        // "Ammo". The worn-out test relies on these three.
        ClientText(10410, "Body");
        ClientText(10413, "Head");
        ClientText(10424, "Ammo");
        Start();
        m_pkChat->m_pfnDescribe = &DescribeCommand;
        m_pkProc->m_pfnDescribe = &DescribeCommand;
        Register(new RvGameSystem, RvGameSystem::TASK_NAME, 1);
        RvCameraTask* pkCamera = new RvCameraTask;
        Register(pkCamera, RvCameraTask::TASK_NAME, 28);
        // The fixture holds its own reference in m_spController and gives the camera task the
        // plain pointer; TearDown lets go of it after Finish().
        m_spController = new KvCameraController(0.5f, 10.0f, 1000.0f, nullptr);
        pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        m_pkUnits = new RvUnitInfo;
        // Registered directly because the last argument is false here, while Register() passes
        // true.
        ASSERT_NE(m_pkManager->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false),
                  0);
        ASSERT_NE(m_pkManager->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME,
                                            RvFieldInfoTask::RUN_ORDER, 0.0f, true, false),
                  0);
        m_pkPlayer = new RvPlayerInfo;
        Register(m_pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER);
        m_pkEvents = new EventPlayDouble;
        Register(m_pkEvents, "EventPlay", 40);
        // Third probe, besides the chat and proc probes of the world. It records what goes to type
        // 23, such as the "72>23" of command 3.
        m_pkAccess = new talveri::test::MessageProbe(23);
        m_pkAccess->m_pfnDescribe = &DescribeCommand;
        Register(m_pkAccess, "TargetAccess", 23);
        Tick();
        // The unit data are kept in smart pointers and also given to AddUnit below, so later edits
        // through Own(), Data() or m_spPartner change the units that RvCoomon looks at.
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        std::snprintf(m_spOwn->m_status->m_name, RvUnitStatus::NAME_SIZE, "Aoi");
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        m_spOther = new RvUnitData(RV_MASK_BARE_PLAYER);
        std::snprintf(m_spOther->m_status->m_name, RvUnitStatus::NAME_SIZE, "Ben");
        const float afAt[3] = {10.0f, 20.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(1, 5, "Aoi", 0, afAt, 0.0f, m_spOwn));
        ASSERT_TRUE(m_pkUnits->AddUnit(4, 6, "", 0, afAt, 0.0f, m_spPartner));
        ASSERT_TRUE(m_pkUnits->AddUnit(2, 9, "Ben", 0, afAt, 0.0f, m_spOther));
        // Unit 5 is announced as the player and unit 6 as the partner. The asserts after the tick
        // confirm it, since every test builds on these two ids; a fatal failure in SetUp keeps
        // gtest from running the test body.
        m_pkManager->SendMessageToType(CommandPop(222, 5), RvPlayerInfo::TYPE_ID);
        m_pkManager->SendMessageToType(CommandPop(224, 6), RvPlayerInfo::TYPE_ID);
        Tick();
        ASSERT_EQ(m_pkPlayer->GetPlayerUnitId(), 5);
        ASSERT_EQ(m_pkPlayer->GetPartnerUnitId(), 6);
        // Command 0 sends skill 5715. Skill 5718 is left out of the table on purpose, which is why
        // command 7 is expected to fail.
        Data().m_skills[5715].m_usable = 1;
        Data().m_skills[5717].m_usable = 1;
        // Drops the messages of the set-up. The access probe belongs to this fixture and is
        // emptied separately, as in Posted().
        Clear();
        m_pkAccess->m_kSeen.clear();
    }
    void TearDown() override
    {
        // Finish() comes first, while the head info singleton and the camera controller still
        // exist, and the graphics base goes last, mirroring SetUp, where it comes first.
        Finish();
        KvHeadInfoManager::DestroyInstance();
        m_spController = nullptr;
        talveri::test::GraphicsTest::TearDown();
    }
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder)
    {
        // A failed ASSERT returns from this helper alone, so the rest of SetUp still runs; the
        // fatal failure is recorded all the same and the test body is skipped.
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, true), 0);
    }
    // Refers to the live record of the own unit: writing through it changes the game state at
    // once, without a message.
    RvPlayerData& Data() { return *m_spOwn->m_playerData; }
    RvUnitStatus& Own() { return *m_spOwn->m_status; }
    // Selects a unit by sending message 70 to the player info; -1 clears the target. Posted()
    // leaves code 70 out, so selecting a target does not disturb the expected lists.
    void SetTarget(int32_t iUnitId)
    {
        m_pkManager->SendMessageToType(new RvTaskMessage70(1, iUnitId), RvPlayerInfo::TYPE_ID);
    }
    // What was posted since the last call, one "code>type:text" each (type 0 = every task);
    // chat lines and other messages to every task as the chat probe saw them.
    std::vector<std::string> Posted()
    {
        // Ticks before reading, so messages that arrive during this frame are included. Callers
        // that merely want a clean start call Posted() and ignore the result.
        Tick();
        std::vector<std::string> kPosted;
        // The result is grouped by probe, not by time: first what the chat probe saw, then the
        // proc probe, then the access probe. Expected lists must keep that order, for instance
        // "476>0", "40>44", "19>17".
        for (MessageProbe* pkProbe : {m_pkChat, m_pkProc, m_pkAccess})
            for (const SeenMessage& kSeen : pkProbe->m_kSeen) {
                // Without this, one message to every task, such as "82>0", would be listed once
                // for each probe that saw it.
                if (pkProbe != m_pkChat && kSeen.iTargetType == 0)
                    continue; // a message to every task, already seen by the chat probe
                if (kSeen.uiCode == 70 || kSeen.uiCode == 42 || kSeen.uiCode == 162)
                    continue; // target echoes and the periodic clock sample
                // The description wins over the first parameter, and a parameter of zero is not
                // shown. "384>0" therefore means a message with no text and a zero parameter,
                // while "19>17:111" carries 111.
                std::string kText = std::to_string(kSeen.uiCode) + ">" + std::to_string(kSeen.iTargetType);
                if (!kSeen.kText.empty())
                    kText += ":" + kSeen.kText;
                else if (kSeen.iParam1)
                    kText += ":" + std::to_string(kSeen.iParam1);
                kPosted.push_back(kText);
            }
        Clear();
        m_pkAccess->m_kSeen.clear();
        return kPosted;
    }
    // Creates the map entry if needed and keeps key and effect id equal.
    void AddStatus801(RvUnitStatus& kStatus) { kStatus.m_statusEffects[801].m_effectId = 801; }

    using MessageProbe = talveri::test::MessageProbe;
    // Plain pointers to tasks that were registered with the manager; the fixture does not delete
    // them.
    RvUnitInfo* m_pkUnits = nullptr;
    RvPlayerInfo* m_pkPlayer = nullptr;
    EventPlayDouble* m_pkEvents = nullptr;
    MessageProbe* m_pkAccess = nullptr;
    KvCameraControllerPtr m_spController;
    RvUnitDataPtr m_spOwn;
    RvUnitDataPtr m_spPartner;
    RvUnitDataPtr m_spOther;
};

// Checks single command indexes under one changed condition at a time. The "free" case is the
// baseline, and the other cases list mainly the indexes worth checking in their state; an index
// missing from a case is simply not tested there.
TEST_F(RvCoomonCommandTest, UsabilityFollowsTheStateOfPlayerPartnerAndScene)
{
    struct Case
    {
        const char* pcWhat;
        std::function<void(RvCoomonCommandTest&)> kSetUp;
        // Pairs of command index and expected usability.
        std::vector<std::pair<int, bool>> kUsable;
    };
    const std::vector<Case> kCases = {
        {"free",
         [](RvCoomonCommandTest&) {},
         {{0, true},   {1, true},   {2, true},  {3, false}, {4, false},  {5, false},  {6, true},   {7, false},
          {8, true},   {9, true},   {10, true}, {11, true}, {12, false}, {13, true},  {14, false}, {17, false},
          {25, false}, {26, false}, {28, true}, {32, true}, {33, true},  {36, false}, {37, true},  {-1, false}}},
        {"down",
         [](RvCoomonCommandTest& kTest) { kTest.Own().m_state = 6; },
         {{0, false}, {1, false}, {3, false}, {9, false}, {13, true}, {28, false}, {8, true}}},
        {"in an event scene",
         [](RvCoomonCommandTest& kTest) { kTest.m_pkEvents->m_bPlaying = true; },
         {{0, false}, {1, false}, {8, false}, {13, true}, {34, true}}},
        {"form changed (effect 801)",
         [](RvCoomonCommandTest& kTest) { kTest.AddStatus801(kTest.Own()); },
         {{0, false}, {1, true}, {2, true}, {6, false}, {8, false}, {28, false}, {9, true}}},
        {"partner steered under effect 801",
         [](RvCoomonCommandTest& kTest) {
             // Effect 801 alone blocks command 8, as the case before shows. Passing control to the
             // partner makes it usable again although the effect is still on the player.
             kTest.AddStatus801(kTest.Own());
             kTest.m_pkPlayer->ToggleControl();
         },
         {{8, true}}},
        {"busy", [](RvCoomonCommandTest& kTest) { kTest.Own().m_busy = 1; }, {{1, false}, {2, false}, {0, true}}},
        {"target and rest",
         [](RvCoomonCommandTest& kTest) {
             // Both conditions are set together, and commands 3 and 4, unusable in the free state,
             // become usable.
             kTest.SetTarget(9);
             kTest.Own().m_resting = true;
         },
         {{3, true}, {4, true}}},
        {"partner down",
         [](RvCoomonCommandTest& kTest) { kTest.m_spPartner->m_status->m_state = 6; },
         {{6, false}, {7, false}, {8, true}}},
        {"special skills",
         [](RvCoomonCommandTest& kTest) {
             kTest.Data().m_specialSkill206 = 7777; // not in the skill table: usable anyway
             // This skill is in the table and marked usable, unlike 7777 above. Command 27 stays
             // unusable although m_specialSkill209 is set too.
             kTest.Data().m_specialSkill207 = 5715;
             kTest.Data().m_specialSkill209 = 7778;
         },
         {{25, true}, {26, true}, {27, false}}},
        {"a unit request pending",
         [](RvCoomonCommandTest& kTest) { kTest.Data().m_pendingRequestKind = 5; },
         {{9, true}, {10, false}, {11, false}}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kCase.kSetUp(*this);
        // Lets the tasks run once on the changed state before the commands are queried.
        Tick();
        for (const auto& kUsable : kCase.kUsable)
            EXPECT_EQ(RvCoomon::IsBasicCommandUsable(kUsable.first), kUsable.second) << kUsable.first;
        // Back to the free state.
        Own().m_state = 0;
        Own().m_statusEffects.clear();
        Own().m_busy = 0;
        Own().m_resting = false;
        m_spPartner->m_status->m_state = 0;
        m_pkEvents->m_bPlaying = false;
        // ToggleControl() flips between player and partner, so it may be called only when the
        // partner is steered; an unconditional call would hand control away after the other cases.
        if (!m_pkPlayer->IsPlayerControlled())
            m_pkPlayer->ToggleControl();
        SetTarget(-1);
        // -1 means no special skill and 0 below means no pending request. A value left over here
        // would change the following cases.
        Data().m_specialSkill206 = Data().m_specialSkill207 = Data().m_specialSkill209 = -1;
        Data().m_pendingRequestKind = 0;
        // Ticks once more and throws away the messages of this case and its clean-up.
        Posted();
    }
}

// Runs commands by index and compares the result together with the complete list of messages, so
// an extra message fails the test as much as a missing one.
TEST_F(RvCoomonCommandTest, CommandsPostTheirActions)
{
    Own().m_resting = true;
    Data().m_specialSkill206 = 7777;
    SetTarget(9);
    Tick();
    // Discards what resting, the special skill and the new target caused, so the first case starts
    // with empty probes.
    Posted();
    struct Case
    {
        int iIndex;
        bool bDone;
        std::vector<std::string> kPosted;
    };
    // Read "82>0:5715,0,-1,0" as code 82 to every task with skill 5715, flag 0, target -1 and flag
    // 0. The target stays -1 even though unit 9 is selected. Command 13 shows that a command can
    // succeed without posting anything.
    const std::vector<Case> kCases = {
        {0, true, {"82>0:5715,0,-1,0"}},
        {1, true, {"56>17"}},
        {3, true, {"72>23:-1,0,-1"}},
        // the data text formats the own name; a conversion without argument stays
        {4, true, {"813>44:0:Aoi rests %d|"}},
        {8, true, {"41>0"}},
        {25, true, {"82>0:7777,0,-1,0"}},
        {13, true, {}},
        {12, false, {}},
        {7, false, {}}, // skill 5718 is not in the table
        {37, false, {}},
        {-1, false, {}},
    };
    // Nothing is reset between the cases, so whatever state a command changes is carried into the
    // next one, and the order of the table matters.
    for (const Case& kCase : kCases) {
        EXPECT_EQ(RvCoomon::ExecuteBasicCommand(kCase.iIndex), kCase.bDone) << kCase.iIndex;
        EXPECT_EQ(Posted(), kCase.kPosted) << kCase.iIndex;
    }
}

// Without a target the toggle switches m_followArmed on and off and posts nothing. With one it
// sends the follow message at once and leaves the flag off.
TEST_F(RvCoomonCommandTest, FollowToggleArmsWithoutATargetAndFollowsOne)
{
    EXPECT_TRUE(RvCoomon::ToggleFollowTarget(false));
    EXPECT_TRUE(Data().m_followArmed);
    EXPECT_TRUE(RvCoomon::ToggleFollowTarget(false));
    EXPECT_FALSE(Data().m_followArmed);
    EXPECT_TRUE(Posted().empty());
    SetTarget(9);
    EXPECT_TRUE(RvCoomon::ExecuteBasicCommand(2));
    // Unit 9 is to be followed at distance 100.
    EXPECT_EQ(Posted(), std::vector<std::string>{"58>17:9,100"});
    EXPECT_FALSE(Data().m_followArmed);
    // With the flag already set, the call with true clears it even though unit 9 is still the
    // target.
    Data().m_followArmed = true;
    EXPECT_TRUE(RvCoomon::ToggleFollowTarget(true));
    EXPECT_FALSE(Data().m_followArmed);
}

// Command 5 looks for another stack of the same item as the equipped one and sends the object id
// of the largest.
TEST_F(RvCoomonCommandTest, PutsOnTheLargestStackOfTheEquippedItem)
{
    // The item records below keep a pointer to this local record, so it has to outlive every check
    // in the test.
    RvItemDataRecord kExempt{};
    kExempt.m_aucHead[RvItemField::EXEMPTION] = 14;
    auto Stack = [&](uint32_t uiItem, uint16_t usCount, int64_t llObject, bool bEquipped) {
        RvItemRecord kItem;
        kItem.m_itemId = uiItem;
        kItem.m_count = usCount;
        kItem.m_objectId = llObject;
        kItem.m_equipped = bEquipped;
        kItem.m_itemData = &kExempt;
        return kItem;
    };
    Own().m_items[0] = Stack(100, 3, 11, true);
    // Only the equipped stack: nothing larger to put on.
    EXPECT_FALSE(RvCoomon::IsBasicCommandUsable(5));
    // Of item 100 the stacks of 5 and 4 both beat the equipped 3, and the 5 wins. The 9 pieces of
    // item 101 are passed over because the item id differs. The object id needs more than 32 bits,
    // so the message must carry both halves: low 2, high 1.
    Own().m_items[1] = Stack(100, 5, 0x100000002LL, false);
    Own().m_items[2] = Stack(100, 4, 13, false);
    Own().m_items[3] = Stack(101, 9, 14, false);
    EXPECT_TRUE(RvCoomon::IsBasicCommandUsable(5));
    EXPECT_TRUE(Posted().empty()); // the check posts nothing
    EXPECT_TRUE(RvCoomon::ExecuteBasicCommand(5));
    EXPECT_EQ(Posted(), std::vector<std::string>{"92>0:5716,2,1"});
    // An equipped stack with a count of zero gives nothing to replace, even though larger stacks
    // are still there.
    Own().m_items[0].m_count = 0;
    EXPECT_FALSE(RvCoomon::UseLargestItemStack(false));
}

// Covers the request families 9 (unit), 10 (party), 11 (friend) and 13 (clan), with limits tested
// at or next to their edge.
TEST_F(RvCoomonCommandTest, RequestFamiliesCheckLimitsAndPendingKinds)
{
    struct Case
    {
        const char* pcWhat;
        std::function<void(RvPlayerData&)> kSetUp;
        int iFamily;
        bool bAllowed;
        std::vector<std::string> kPosted;
    };
    // Fills the clan with stCount members under the keys 0 and up. A role text names member 0
    // "Aoi", which makes it the own record; null leaves the own name out. "master" gives every
    // member role 2, another text role 0.
    auto Members = [](RvPlayerData& kData, size_t stCount, const char* pcOwnRole) {
        for (size_t i = 0; i < stCount; ++i) {
            auto pkMember = std::make_unique<RvClanMemberRecord>();
            pkMember->m_name = i == 0 && pcOwnRole ? "Aoi" : "m" + std::to_string(i);
            pkMember->m_role = pcOwnRole && std::string(pcOwnRole) == "master" ? 2 : 0;
            kData.m_clanMembers[static_cast<int32_t>(i)] = std::move(pkMember);
        }
    };
    // A party of four passes and one of five is refused with 465; a hundred friends are refused
    // with 509. Lacking clan rights or a full clan refuses without a notice. In the last case the
    // own name is not in the clan, yet the notice about the pending request still comes.
    const std::vector<Case> kCases = {
        {"unit request", [](RvPlayerData&) {}, 9, true, {}},
        {"another request pending",
         [](RvPlayerData& kData) { kData.m_pendingRequestKind = 8; },
         9,
         false,
         {"40>44:1:s614/"}},
        {"a party of five",
         [](RvPlayerData& kData) {
             for (int i = 0; i < 5; ++i)
                 kData.m_party[i].m_unitId = i;
         },
         10,
         false,
         {"40>44:1:s465/"}},
        {"a party of four",
         [](RvPlayerData& kData) {
             for (int i = 0; i < 4; ++i)
                 kData.m_party[i].m_unitId = i;
         },
         10,
         true,
         {}},
        {"a unit request pending, party refused",
         [](RvPlayerData& kData) { kData.m_pendingRequestKind = 5; },
         10,
         false,
         {"40>44:0:c23005"}},
        {"a hundred friends",
         [](RvPlayerData& kData) { kData.m_friendOrder.assign(100, &kData.m_friendCard); },
         11,
         false,
         {"40>44:1:s509/"}},
        {"no clan", [](RvPlayerData&) {}, 13, false, {}},
        {"clan member without rights",
         [&](RvPlayerData& kData) {
             kData.m_clanId = 3;
             Members(kData, 3, "member");
         },
         13,
         false,
         {}},
        {"clan master",
         [&](RvPlayerData& kData) {
             kData.m_clanId = 3;
             Members(kData, 3, "master");
         },
         13,
         true,
         {}},
        {"a hundred clan members",
         [&](RvPlayerData& kData) {
             kData.m_clanId = 3;
             Members(kData, 100, "master");
         },
         13,
         false,
         {}},
        {"another kind pending, clan refused",
         [&](RvPlayerData& kData) {
             kData.m_clanId = 3;
             Members(kData, 2, nullptr);
             kData.m_pendingRequestKind = 1;
         },
         13,
         false,
         {"40>44:0:c23006"}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kCase.kSetUp(Data());
        // The same question is asked twice, aloud and then quietly. Equal answers show that asking
        // does not change the state and that the flag governs the notice alone.
        EXPECT_EQ(RvCoomon::CheckRequestAllowed(kCase.iFamily, true), kCase.bAllowed);
        EXPECT_EQ(Posted(), kCase.kPosted);
        // Quiet checks say nothing.
        EXPECT_EQ(RvCoomon::CheckRequestAllowed(kCase.iFamily, false), kCase.bAllowed);
        EXPECT_TRUE(Posted().empty());
        // Clears everything the cases may have filled; a clan id of -1 means no clan.
        Data().m_pendingRequestKind = 0;
        Data().m_party.clear();
        Data().m_friendOrder.clear();
        Data().m_clanMembers.clear();
        Data().m_clanId = -1;
    }
    Own().m_state = 6;
    EXPECT_FALSE(RvCoomon::CheckRequestAllowed(9, true));
    EXPECT_EQ(Posted(), std::vector<std::string>{"40>44:1:s611/"});
}

// Follows requests through their life: armed by a command, sent by name or unit id, then
// cancelled. m_pendingRequestKind carries the state from step to step, so the steps depend on
// their order.
TEST_F(RvCoomonCommandTest, SendsArmsAndCancelsRequests)
{
    // To the own name or the own unit: refused without a notice.
    EXPECT_FALSE(RvCoomon::SendNamedRequest347(5, "Aoi"));
    EXPECT_FALSE(RvCoomon::SendUnitRequest379(5, "Aoi"));
    EXPECT_FALSE(RvCoomon::SendNamedRequest336(-1, nullptr));
    EXPECT_TRUE(Posted().empty());
    // A target out of view is asked by name.
    EXPECT_TRUE(RvCoomon::SendNamedRequest347(-1, "Zed"));
    EXPECT_EQ(Posted(), (std::vector<std::string>{"347>0:Zed", "40>44:7:s451Zed/"}));
    EXPECT_EQ(Data().m_pendingRequestKind, 9);
    EXPECT_EQ(Data().m_pendingRequestName, "Zed");
    // While it is pending, command 10 cancels it and withdraws the invitation.
    EXPECT_TRUE(RvCoomon::ExecuteBasicCommand(10));
    // Withdrawing uses its own message 349 with the stored name, so the name must still be there
    // when the command cancels.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"349>0:Zed,0", "40>44:7:s457/"}));
    EXPECT_EQ(Data().m_pendingRequestKind, 0);
    EXPECT_EQ(Data().m_pendingRequestName, "Zed"); // only the kind is reset

    // Arming a friend request, then pressing again: cancelled without a message.
    EXPECT_TRUE(RvCoomon::ExecuteBasicCommand(11));
    // Kind 1 is armed but nobody has been asked yet, hence the second press gives notice 506 and
    // no message 336.
    EXPECT_EQ(Data().m_pendingRequestKind, 1);
    EXPECT_EQ(Posted(), std::vector<std::string>{"40>44:7:c23001"});
    EXPECT_TRUE(RvCoomon::ExecuteBasicCommand(11));
    EXPECT_EQ(Posted(), std::vector<std::string>{"40>44:7:s506/"});
    // A sent friend request is withdrawn by name.
    EXPECT_TRUE(RvCoomon::SendNamedRequest336(9, "Ben"));
    EXPECT_EQ(Posted(), (std::vector<std::string>{"336>0:Ben", "40>44:7:s501Ben/"}));
    EXPECT_TRUE(RvCoomon::ExecuteBasicCommand(11));
    // Code 336 serves both ways: it sends the friend request and, sent again with the same name,
    // withdraws it.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"336>0:Ben", "40>44:7:s506/"}));

    // The unit request; with it pending the party command is refused.
    EXPECT_TRUE(RvCoomon::SendUnitRequest379(9, "Ben"));
    // Unlike the named requests, this one carries the unit id 9 and not the name.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"379>0:9", "40>44:7:s601Ben/"}));
    EXPECT_FALSE(RvCoomon::ExecuteBasicCommand(10));
    // The command refuses silently here, whereas CheckRequestAllowed with notices turned on
    // reports 23005 for a pending unit request.
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(RvCoomon::CancelPendingRequest());
    EXPECT_EQ(Posted(), (std::vector<std::string>{"384>0", "40>44:7:s605/"}));

    // A down target refuses with its name.
    m_spOther->m_status->m_state = 6;
    EXPECT_FALSE(RvCoomon::SendUnitRequest379(9, "Ben"));
    EXPECT_EQ(Posted(), std::vector<std::string>{"40>44:1:s612Ben/"});
    m_spOther->m_status->m_state = 0;

    // Clan: a request goes out with the clan id and ends the confirm-edit task; a member is refused
    // with 661 even by a quiet check.
    Data().m_clanId = 3;
    Data().m_clanName = "Crows";
    // Role 2 under the own name gives the right to invite, which the clan request below needs.
    auto pkOwn = std::make_unique<RvClanMemberRecord>();
    pkOwn->m_name = "Aoi";
    pkOwn->m_role = 2;
    Data().m_clanMembers[1] = std::move(pkOwn);
    EXPECT_TRUE(RvCoomon::SendNamedRequest476(9, "Ben"));
    EXPECT_EQ(Posted(), (std::vector<std::string>{"476>0:3,Ben", "40>44:7:s655Ben/Crows", "19>17:111"}));
    EXPECT_TRUE(RvCoomon::CancelPendingRequest());
    // A sent clan request is withdrawn with message 478, and no "19>17:111" follows this time.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"478>0:3,0,-1,Ben,255", "40>44:7:s657Crows/"}));
    auto pkBen = std::make_unique<RvClanMemberRecord>();
    pkBen->m_name = "Ben";
    Data().m_clanMembers[2] = std::move(pkBen);
    EXPECT_FALSE(RvCoomon::CheckRequestTarget(13, 9, false));
    EXPECT_EQ(Posted(), std::vector<std::string>{"40>44:1:s661Ben/"});
    // Cancelling an armed clan request ends the confirm-edit task too.
    Data().m_pendingRequestKind = 14;
    EXPECT_TRUE(RvCoomon::CancelPendingRequest());
    EXPECT_EQ(Posted(), (std::vector<std::string>{"40>44:7:s657Crows/", "19>17:111"}));
    // Other kinds: nothing.
    Data().m_pendingRequestKind = 7;
    EXPECT_TRUE(RvCoomon::CancelPendingRequest());
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(RvCoomon::ToggleRequestMode(9)); // another kind pending
    EXPECT_FALSE(RvCoomon::ToggleRequestMode(13));
}

// The result tells whether the devil was found among the carried ones, not whether it can be
// summoned: object 78 is unknown and gives false, while 77 gives true even with 5 items against a
// cost of 10. What is lacking is told by notices.
TEST_F(RvCoomonCommandTest, ChecksWhatACarriedDevilNeedsToBeSummoned)
{
    RvUnitDataPtr spDevil = new RvUnitData(RV_MASK_DEVIL_LIST);
    spDevil->m_partnerInfo->m_objectId = 77;
    spDevil->m_partnerInfo->m_summonCost = 10;
    spDevil->m_status->m_level = 30;
    Data().m_devils[0] = spDevil;
    Own().m_level = 20;
    Own().m_itemCount800 = 5;
    EXPECT_FALSE(RvCoomon::CheckCarriedDevilSummon(78));
    EXPECT_TRUE(RvCoomon::CheckCarriedDevilSummon(77));
    Own().m_itemCount800 = 10;
    EXPECT_TRUE(RvCoomon::CheckCarriedDevilSummon(77));
    spDevil->m_partnerInfo->m_available = 1;
    EXPECT_TRUE(RvCoomon::CheckCarriedDevilSummon(77));
    // Read once at the end: the three calls for 77 leave two notices, in this order, and the call
    // for 78 leaves none.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"40>44:1:s766/", "40>44:1:s769/"}));
}

// The own appearance's worn-out slots are named under the status effect that marks them.
TEST_F(RvCoomonCommandTest, WornOutStatusNamesTheOwnWornOutSlots)
{
    ASSERT_NE(m_spOwn->m_appearance, nullptr);
    RvStatusDataRecord kData{};
    RvCStatusDataRecord kText{};
    // The name is a C string at a fixed offset inside the raw bytes; the record starts zeroed, so
    // the rest stays empty.
    std::strcpy(reinterpret_cast<char*>(kText.m_aucBytes) + RvCStatusField::NAME, "Worn");
    struct Case
    {
        uint32_t uiEffect;
        uint8_t ucKind;
        std::vector<int32_t> kSlots;
        const char* pcSuffix;
    };
    // Each row gives effect, kind, worn-out slots and the text expected after the plain
    // description.
    const Case akCases[] = {
        {20, 0, {}, ""},
        {20, 0, {3, 14}, "\n(Head Ammo)"},
        {20, 0, {0, 15}, "\n(Body )"}, // a slot beyond 14 has the empty name
        {20, 1, {3}, ""},              // not for the timed kind
        {21, 0, {3}, ""},              // nor for another effect
    };
    for (const Case& kCase : akCases) {
        // The slots must be empty while the plain text is built, since that text is the yardstick
        // for the second one.
        m_spOwn->m_appearance->m_slotValues.clear();
        kData.m_aucHead[RvStatusField::KIND] = kCase.ucKind;
        // The entry points to kData and kText, so the kind has to be set before the description is
        // built.
        const RvStatusEffectEntry kEntry{kCase.uiEffect, 0, 0, -1.0f, &kData, &kText};
        std::string kPlain;
        ASSERT_TRUE(RvCoomon::BuildStatusDescription(kPlain, kEntry));
        // The mere presence of a key marks the slot as worn out; the value is left at its default.
        for (int32_t iSlot : kCase.kSlots)
            m_spOwn->m_appearance->m_slotValues[iSlot] = RvSlotValues{};
        std::string kWithSlots;
        ASSERT_TRUE(RvCoomon::BuildStatusDescription(kWithSlots, kEntry));
        // Comparing with the plain text plus a suffix pins down the addition without repeating the
        // wording of the description itself.
        EXPECT_EQ(kWithSlots, kPlain + kCase.pcSuffix) << kCase.uiEffect << " " << kCase.kSlots.size();
        EXPECT_EQ(kPlain.find('('), std::string::npos);
    }
}

} // namespace
