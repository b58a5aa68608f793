/*
 * Presses bound keys for one frame in front of a real RvKeyboardOperateTask and compares the
 * messages it posts, written out as text, with expected strings. Probe tasks registered under the
 * receivers' types filter what reaches them by code and append to one log, which Press sorts,
 * returns and empties. Doubles and extra tasks supply the state that changes a key's effect: a
 * running window, an event scene, a pending logout, the head info switch. The second fixture adds
 * zone and map tables, so that the map key and the map positions are checked against the same
 * records.
 */
#include "client/game/RvKeyboardOperateTask.h"

#include "client/app/RvHeadInfoSwitch.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvLogoutRequest.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/RvZoneMapRequestMessage.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "tests/client/game/UnitClassFixture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace rvkeyboardoperatetask_test {

using namespace talveri::test;

// The codes the keyboard posts to all tasks and those it posts to one task type; other traffic
// of the running game is left out.
const std::set<uint32_t> g_kBroadcastCodes = {85, 44, 25, 82, 41};
const std::set<uint32_t> g_kTypedCodes = {19, 846, 72, 851, 883, 886, 885, 835, 906, 955, 868, 825, 899};

// Code 846 arrives in three shapes, and the text keeps them apart. A zone map request prints its
// zone name last, a proc request prints five numbers, and a plain message falls through to the
// final return with two, so "846(6,0)" and "846(95,0,1,0,0)" also pin the class that carried them.
std::string Describe(const RvTaskMessage& kMessage)
{
    if (const auto* pkMap = dynamic_cast<const RvZoneMapRequestMessage*>(&kMessage))
        return "846(" + std::to_string(pkMap->GetInterfaceNumber()) + "," + std::to_string(pkMap->GetZoneId()) + "," +
               std::to_string(pkMap->GetZoneType()) + "," + pkMap->GetZoneName() + ")";
    if (const auto* pkProc = dynamic_cast<const RvProcRequestMessage*>(&kMessage))
        return "846(" + std::to_string(pkProc->GetInterfaceNumber()) + "," + std::to_string(pkProc->GetParam2()) +
               "," + std::to_string(pkProc->GetValue(0)) + "," + std::to_string(pkProc->GetValue(1)) + "," +
               std::to_string(pkProc->GetValue(2)) + ")";
    if (const auto* pkAccess = dynamic_cast<const RvTaskMessage72*>(&kMessage))
        return "72(" + std::to_string(pkAccess->GetUnitId()) + "," + std::to_string(pkAccess->GetSide()) + "," +
               std::to_string(pkAccess->GetAccessKind()) + "," + std::to_string(pkAccess->GetSubId()) + ")";
    if (const auto* pkCancel = dynamic_cast<const RvTaskMessage85*>(&kMessage))
        return "85(" + std::to_string(pkCancel->Get<0>()) + ")";
    if (const auto* pkUse = dynamic_cast<const RvUseSkillMessage*>(&kMessage))
        return "82(" + std::to_string(pkUse->GetSkillId()) + "," + std::to_string(pkUse->GetTargetId()) + ")";
    return std::to_string(kMessage.GetCode()) + "(" + std::to_string(kMessage.GetParam1()) + "," +
           std::to_string(kMessage.GetParam2()) + ")";
}

// Records "type:message" into a shared log; type 0 stands for the messages to all tasks.
class TypeProbe : public RvTask
{
public:
    // The log is a raw pointer the probe does not own; it must stay alive for as long as messages
    // can reach the probe.
    TypeProbe(int32_t iType, std::vector<std::string>* pkLog) : m_iType(iType), m_pkLog(pkLog)
    {
        // The listener for broadcasts needs a type id of its own, so 0 becomes 4711; the other
        // probes take the receiver's id, which is how messages addressed to that type reach them.
        SetTypeId(iType > 0 ? iType : 4711);
        SetName("TypeProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // A probe looks at one of the two sets only. Broadcasts reach the probes of types 17 and
        // 23 as well, so without the split a single 85 would be logged three times.
        if ((m_iType > 0 ? g_kTypedCodes : g_kBroadcastCodes).count(pkMessage->GetCode()) == 0)
            return true;
        m_pkLog->push_back(std::to_string(m_iType) + ":" + Describe(*pkMessage));
        return true;
    }

private:
    int32_t m_iType;
    std::vector<std::string>* m_pkLog;
};

// It is a task and the switch interface at once, so it can be registered under the low-level
// library's type and still be asked for the visibility.
class HeadInfoDouble : public RvTask, public RvHeadInfoSwitch
{
public:
    HeadInfoDouble() { SetTypeId(RV_TASK_TYPE_LOW_LEVEL_LIBRARY); }
    bool GetHeadInfoVisible() const override { return m_bVisible; }
    void SetHeadInfoVisible(bool bVisible) override { m_bVisible = bVisible; }
    bool m_bVisible = true;
};

class EventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    // Playing from the start; a test turns it off while the task stays registered, which separates
    // the effect of the state from that of the task's presence.
    bool m_bPlaying = true;
};

// A logout request to the mode that has not asked any server yet.
class PendingLogout : public RvLogoutRequest
{
public:
    explicit PendingLogout(int32_t iMode) : RvLogoutRequest(iMode, 0) {}
    // Replaces the base class's start-up, so registering the task leaves it in its pending state.
    bool Initialize() override { return true; }
};

class RvKeyboardOperateTaskTest : public UnitClassTest
{
protected:
    void SetUp() override
    {
        UnitClassTest::SetUp();
        ShowOwnPlayer();
        RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
        // Every action is unbound first, so a key pressed later can trigger only the actions the
        // test itself has bound.
        for (int iAction = 0; iAction < RvKeyConfig::ACTION_COUNT; ++iAction)
            pkKeys->SetBinding(iAction, 0, 0);
        for (int32_t iType : {0, RV_TASK_TYPE_GAME_PROC_MANAGER, RV_TASK_TYPE_TARGET_ACCESS})
            Probe(iType);
        Register(new RvKeyboardOperateTask, RvKeyboardOperateTask::REGISTERED_NAME, RvKeyboardOperateTask::RUN_ORDER);
        // These ticks let start-up traffic pass, and the log is then emptied, so the first Press
        // reports only its own messages.
        Tick();
        Tick();
        m_kLog.clear();
    }
    void TearDown() override
    {
        // Key state and bindings live in singletons that outlast the fixture, so both are reset
        // here to keep one test's keys out of the next.
        RvKeyInputState::GetInstance()->Clear();
        RvKeyConfig::DestroyInstance();
        UnitClassTest::TearDown();
    }
    void Probe(int32_t iType) { Register(new TypeProbe(iType, &m_kLog), "TypeProbe", 1000); }
    // A plain task registered under the type, standing for a running window task.
    void Running(int32_t iType)
    {
        // Being a probe, the window also logs the typed messages sent to it, which is how results
        // such as "59:851(0,0)" become visible. It does not act on them and keeps running.
        TypeProbe* pkTask = new TypeProbe(iType, &m_kLog);
        Register(pkTask, "Window", 1000);
    }
    // Presses the keys of the actions in one frame; what was posted, in order, joined by " ".
    std::string Press(std::vector<int> kActions)
    {
        // The action at index i gets the key at index i, so one call can press at most 18 actions,
        // the length of this table.
        static const int aiKeys[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 36, 37};
        RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
        for (size_t i = 0; i < kActions.size(); ++i) {
            // Binding follows the order of the list, not of the action numbers: {27, 25} puts 27
            // on key 16 and 25 on key 17. A result that still favours 25 therefore shows the
            // task's own order.
            EXPECT_TRUE(pkKeys->SetBinding(kActions[i], aiKeys[i], 0));
            RvKeyInputState::GetInstance()->SetKeyState(aiKeys[i], true, false);
        }
        // The keys are down for this one tick. They are released and unbound before the two later
        // ticks, which deliver what was posted without triggering the actions again.
        Tick();
        RvKeyInputState::GetInstance()->Clear();
        for (int iAction : kActions)
            pkKeys->SetBinding(iAction, 0, 0);
        Tick();
        Tick();
        // Grouped by receiver (all tasks first), each group in the order posted.
        std::stable_sort(m_kLog.begin(), m_kLog.end(), [](const std::string& a, const std::string& b) {
            // std::stoi stops at the colon, so receivers compare as numbers: 17 comes before 103,
            // which plain text order would reverse. The sort has to be stable, or messages to one
            // receiver could lose their posting order.
            return std::stoi(a) < std::stoi(b);
        });
        std::string kText;
        for (const std::string& k : m_kLog)
            kText += (kText.empty() ? "" : " ") + k;
        m_kLog.clear();
        return kText;
    }

    std::vector<std::string> m_kLog;
};

// The table runs without a partner, an event scene or a window task, so each key shows its opening
// effect. Command keys exclude one another within a frame, while keys of other groups still act
// beside them. The skill actions run in step with their ids: action 72 uses 5901 and action 80,
// eight further on, uses 5909.
TEST_F(RvKeyboardOperateTaskTest, KeysBecomeMessagesByGroupAndRunningWindow)
{
    struct Case
    {
        const char* pcName;
        std::vector<int> kActions;
        const char* pcSeen;
    };
    // An empty expected string means that no probe saw a listed code, so the refused keys are
    // checked as strictly as the accepted ones.
    const Case akCases[] = {
        {"cancel the controlled player, then the other side", {14, 15}, "0:85(1) 0:85(2)"},
        {"two command keys: only the first in table order", {27, 25}, "17:846(6,0)"},
        {"a command key, the options and a group D key all act", {25, 56, 72}, "0:82(5901,-1) 17:846(6,0) 17:846(18,0)"},
        {"the last emote", {80}, "0:82(5909,-1)"},
        {"access the current target", {20}, "23:72(-1,0,-1,-1)"},
        {"own character as skill target", {21}, "23:72(1,1,-1,-1)"},
        {"no partner: nothing", {22}, ""},
        {"skill window request", {34}, "17:846(95,0,1,0,0)"},
        {"quest episode request", {45}, "17:846(31,1,-1,0,0)"},
        {"clan key with clan id -1", {50}, ""},
        {"tank key without its flag", {29}, ""},
        {"open all", {60}, "17:846(82,0,0,0,0)"},
        {"post window", {57}, "17:846(30,0)"},
        {"log out to character selection", {23}, "0:25(0,0)"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        EXPECT_EQ(Press(kCase.kActions), kCase.pcSeen);
    }
}

TEST_F(RvKeyboardOperateTaskTest, RunningWindowTasksAreClosedOrSwitched)
{
    // Clan id 0 is refused just like the -1 of the table test; 5 opens the window.
    m_spOwn->m_playerData->m_clanId = 0;
    EXPECT_EQ(Press({50}), ""); // clan id 0
    m_spOwn->m_playerData->m_clanId = 5;
    EXPECT_EQ(Press({50}), "17:846(36,0)");
    // Flags are packed eight to a byte, lowest bit first: 239 / 8 is 29 and 239 % 8 is 7, so this
    // sets bit 7 of byte 29.
    m_spOwn->m_playerData->m_flagSet[239 / 8] |= 1 << (239 % 8);
    EXPECT_EQ(Press({29}), "17:846(93,0)");
    // The windows are added only after the opening checks, because their presence turns the same
    // keys into close or switch messages: key 50 gave 846(36,0) above and gives 19(108,0) from
    // here on. The clan window is registered second yet ended last by the close-all key, so that
    // order does not come from registration.
    for (int32_t iType : {RV_TASK_TYPE_INTERFACE_INVENTORY, RV_TASK_TYPE_INTERFACE_CLAN, RV_TASK_TYPE_INTERFACE_TANK,
                          RV_TASK_TYPE_INTERFACE_SKILL_INFO, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE})
        Running(iType);
    struct Case
    {
        int iAction;
        const char* pcSeen;
    };
    const Case akCases[] = {
        {25, "59:851(0,0)"}, {50, "17:19(108,0)"}, {29, "17:19(162,0)"}, {35, "164:955(0,0)"}, {47, "103:899(2,-1)"},
    };
    // The type 17 probe only logs the end messages, so all five tasks are still running for each
    // later case and for the close-all key after the loop.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iAction);
        EXPECT_EQ(Press({kCase.iAction}), kCase.pcSeen);
    }
    // Closing all ends the running ones in the list's order.
    EXPECT_EQ(Press({58}), "17:19(59,0) 17:19(162,0) 17:19(164,0) 17:19(103,0) 17:19(108,0)");
}

TEST_F(RvKeyboardOperateTaskTest, AnEventSceneOnlyLetsCancelSkipIt)
{
    EventPlayDouble* pkEvent = new EventPlayDouble;
    Register(pkEvent, "EventPlay", 21);
    Tick();
    // All four keys have an effect outside a scene; here the cancel key's 44 is the whole result,
    // with no 85, 846 or 82 beside it.
    EXPECT_EQ(Press({14, 15, 25, 72}), "0:44(0,0)");
    // The scene's task is still registered, so it is the playing state that blocks the keys, and
    // cancel gives its usual 85 again.
    pkEvent->m_bPlaying = false;
    EXPECT_EQ(Press({14}), "0:85(1)");
}

TEST_F(RvKeyboardOperateTaskTest, APendingLogoutIsWithdrawnOnlyByItsOwnKey)
{
    Register(new PendingLogout(0), RvLogoutRequest::TASK_NAME, 1000);
    Tick();
    m_kLog.clear();
    // The pending request has mode 0, the mode key 23 asks for, so this key ends it instead of
    // posting another 25.
    EXPECT_EQ(Press({23}), "17:19(30,0)");
    EXPECT_EQ(Press({24}), "0:25(1,0)"); // the game process manager refuses it while one runs
}

TEST_F(RvKeyboardOperateTaskTest, HeadInfoCyclesThroughThreeStates)
{
    HeadInfoDouble* pkSwitch = new HeadInfoDouble;
    Register(pkSwitch, "LowLevelLibrary", 1);
    // The cycle starts from visible with name display 1. The presses lead to display 0, then
    // hidden, then back to the start, and the fourth repeats the first to prove that it wraps.
    m_pkUnits->SetNameDisplay(1);
    Tick();
    const std::pair<bool, int> akStates[] = {{true, 0}, {false, 0}, {true, 1}, {true, 0}};
    for (const auto& kState : akStates) {
        Press({59});
        EXPECT_EQ(pkSwitch->m_bVisible, kState.first);
        EXPECT_EQ(m_pkUnits->GetNameDisplay(), kState.second);
    }
}

TEST_F(RvKeyboardOperateTaskTest, DevilInfoUsesThePartnersSlotOrTheFirstListedDevil)
{
    EXPECT_EQ(Press({39}), ""); // neither a partner nor a listed devil
    m_spOwn->m_playerData->m_devils[3] = new RvUnitData(RV_MASK_FIELD_DEVIL);
    // With slots 3 and 7 filled and no partner out, the request names 3, the lower slot.
    m_spOwn->m_playerData->m_devils[7] = new RvUnitData(RV_MASK_FIELD_DEVIL);
    EXPECT_EQ(Press({43}), "17:846(5,3,0,0,3)");
    // With this window running, the key sends 825 to type 51 instead of a new 846 to type 17.
    Running(RV_TASK_TYPE_NAKAMA);
    EXPECT_EQ(Press({41}), "51:825(0,1)");
}

// Zones 1 (map shown), 2 (no map) and 3 (needs flag 9 of the second flag set), each with its
// map origin (10 x zone, -20).
class RvKeyboardZoneMapTest : public RvKeyboardOperateTaskTest
{
protected:
    // Each data file goes with a format file built from the same record size. The zone table is
    // written encrypted and the map table plain, so the two need different writers.
    void WriteTables() override
    {
        using catalogue_test::PlainFile;
        using catalogue_test::PlainSchema;
        using catalogue_test::RawRecord;
        std::vector<RawRecord> kZones;
        std::vector<RawRecord> kMaps;
        for (int32_t iZone : {1, 2, 3}) {
            RawRecord kZone(sizeof(RvZoneDataRecord));
            kZone.Put<int32_t>(0, iZone).PutText(RvZoneField::NAME, "yard").Put<uint8_t>(RvZoneField::TYPE, 4);
            kZones.push_back(kZone);
            // The CMapData layout: zone id, origin x and y, the map byte at 13, the flag at 14.
            RawRecord kMap(sizeof(RvCMapDataRecord));
            // The floats fill bytes 4 to 7 and 8 to 11, so they end before the map byte at 13.
            // Zone 3, for example, gets the origin (30, -20).
            kMap.Put<int32_t>(0, iZone).Put<float>(4, 10.0f * iZone).Put<float>(8, -20.0f);
            // A flag number of 0 means that no flag is needed, as zone 1 opens without one; zone 3
            // names flag 9.
            kMap.Put<uint8_t>(13, iZone == 2 ? 0 : 1).Put<uint16_t>(14, iZone == 3 ? 9 : 0);
            kMaps.push_back(kMap);
        }
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneData.bin", PlainFile(kZones));
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneDataFormat.txt", PlainSchema(sizeof(RvZoneDataRecord)));
        m_kData.WritePlain("BinaryData/Client/CMapData.bin", PlainFile(kMaps));
        m_kData.WritePlain("BinaryData/Client/CMapDataFormat.txt", PlainSchema(sizeof(RvCMapDataRecord)));
    }
    std::string MapKeyIn(int32_t iZone)
    {
        // The player info must hold the new zone before the key is handled, so this message goes
        // out ahead of the press.
        m_pkManager->SendMessageToType(new RvTaskMessage(26, iZone, 0), RvPlayerInfo::TYPE_ID);
        return Press({28});
    }
};

TEST_F(RvKeyboardZoneMapTest, TheZoneMapOpensWhereAllowedAndAlwaysCloses)
{
    EXPECT_EQ(MapKeyIn(1), "17:846(24,1,4,yard)");
    EXPECT_EQ(MapKeyIn(2), "");
    EXPECT_EQ(MapKeyIn(3), ""); // flag 9 not set
    // Flag 9 is bit 1 of byte 1, since 9 / 8 and 9 % 8 are both 1. It belongs to m_flagSetB; the
    // tank key's flag is in m_flagSet.
    m_spOwn->m_playerData->m_flagSetB[1] |= 1 << 1;
    EXPECT_EQ(MapKeyIn(3), "17:846(24,3,4,yard)");
    // Zone 2 has no map to open, yet the key still closes a running map window, so the zone's
    // conditions apply to opening only.
    Running(RV_TASK_TYPE_INTERFACE_MAP);
    EXPECT_EQ(MapKeyIn(2), "91:885(0,0)");
}

// The map positions read the same records: the origins do not overlap the map byte and flag.
TEST_F(RvKeyboardZoneMapTest, MapPositionsReadTheOriginsOfTheSameRecords)
{
    // World positions are divided by 100 and y is turned round: in zone 2, (100, 300) becomes (20
    // + 1, -20 - 3), which is (21, -23). Zones 2 and 3 answer true as well, so neither the map
    // byte nor the flag limits this lookup.
    for (int32_t iZone : {1, 2, 3}) {
        float fX = 0.0f, fY = 0.0f;
        EXPECT_TRUE(RvCoomon::GetMapPosition(iZone, 100.0f, 300.0f, fX, fY));
        EXPECT_FLOAT_EQ(fX, 10.0f * iZone + 1.0f) << iZone;
        EXPECT_FLOAT_EQ(fY, -20.0f - 3.0f) << iZone;
    }
}

} // namespace rvkeyboardoperatetask_test
