// The skill execution task through the real task manager: the use requests against state,
// learned skills and cool-downs, the waiting request of a slot and its replay, the server's
// cast replies and refusals, and the hit side (schedules, split numbers, projectiles), with
// the guards against bad times from a reply.

#include "client/game/RvSkillExecuteTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvSkillDevilFusionTask.h"
#include "client/game/RvSkillShootTask.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvSocialMessages.h"
#include "platform/testing/crt.h"
#include "tests/client/game/SkillTestSupport.h"
#include "tests/client/graphics/CollisionMapWriter.h"
#include "client/app/RvInterfaceNumbers.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace {

using talveri::test::SkillFieldTest;
using talveri::test::SkillRow;
typedef std::vector<std::string> Lines;

constexpr int32_t STRIKE = 4001;  // kind 1
constexpr int32_t PUNCH = 4003;   // kind 0
constexpr int32_t HEAL = 4005;    // kind 1, target kind 1
constexpr int32_t GROUPED = 4006; // shares group 77 with STRIKE2
constexpr int32_t STRIKE2 = 4007;

class RvSkillExecuteTaskTest : public SkillFieldTest
{
protected:
    void SetUp() override
    {
        SkillFieldTest::SetUp();
        Skill({STRIKE, 1, 0, 0, 0, 0});
        Skill({PUNCH, 0, 0, 0, 0, 0});
        Skill({HEAL, 1, 0, 1, 0, 0});
        Skill({GROUPED, 1, 0, 0, 0, 77});
        Skill({STRIKE2, 1, 0, 0, 0, 77});
        Skill({5700, 1, 0, 0, 0, 0});
        Skill({5704, 1, 0, 0, 0, 0});
        Skill({5715, 1, 0, 2, 0, 0});
    }
    void StartAll()
    {
        Start({STRIKE, PUNCH, HEAL, GROUPED, STRIKE2, 5700, 5704, 5715});
        m_pkTask = new RvSkillExecuteTask;
        StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    }
    // A fresh task in place of the running one, and the units' skill fields cleared.
    void Restart()
    {
        m_pkManager->EndTaskByType(RvSkillExecuteTask::TYPE_ID);
        Tick();
        for (int32_t iUnit : {OWN, PARTNER, OTHER, FOE}) {
            RvUnitStatus& kStatus = Status(iUnit);
            kStatus.m_state = 0;
            kStatus.m_actionState = 0;
            kStatus.m_busy = 0;
        }
        m_pkTask = new RvSkillExecuteTask;
        const int32_t iSerial = m_pkManager->RegisterTask(m_pkTask, RvSkillExecuteTask::TASK_NAME,
                                                          RvSkillExecuteTask::RUN_ORDER, 0.0f, true, false);
        for (auto& kProbe : m_kProbes)
            kProbe.second->m_iSender = iSerial;
        m_pkAll->m_iSender = iSerial;
        Tick();
        Tick();
        Take();
    }
    void Use(int32_t iSkill, uint8_t ucSlot = 0, int32_t iTarget = -1)
    {
        Post(new RvUseSkillMessage(iSkill, ucSlot, iTarget, 0));
    }
    // 303 for the unit: cast end at the server time given.
    void CastStart(int32_t iUnit, int32_t iSkill, uint8_t ucSequence, float fCastEnd, uint8_t ucCharges = 1)
    {
        Post(new RvTaskMessage303(iUnit, uint32_t(iSkill), int8_t(ucSequence), fCastEnd, ucCharges, 0, 1.0f, 2.0f));
    }
    RvSkillExecuteTask* m_pkTask = nullptr;
};

TEST_F(RvSkillExecuteTaskTest, UseRequestsByStateLearnedSkillAndKind)
{
    StartAll();
    Send(new RvTaskMessage70(1, OTHER));
    struct Case
    {
        const char* pcWhat;
        std::function<void()> kPrepare;
        int32_t iSkill;
        Lines kToAll;
        Lines kToUnits;
        uint8_t ucPhase;
    };
    const Case akCases[] = {
        {"kind 1: an empty request and the start (posture 2 announced at once)",
         [] {},
         STRIKE,
         {"61", "294:5,4001[]"},
         {"102:5,4001,0"},
         7},
        {"kind 0 carries the player's target", [] {}, PUNCH, {"294:5,4003[7]"}, {}, 7},
        {"not learned", [] {}, 4999, {}, {}, 0},
        {"cooling down",
         [this] { m_spOwn->m_playerData->m_skills[STRIKE].m_cooldownEnd = ServerNow() + 100.0f; },
         STRIKE,
         {},
         {},
         0},
        {"cannot act (state 4)", [this] { Status(OWN).m_state = 4; }, STRIKE, {}, {}, 0},
        {"no skills (state 8)", [this] { Status(OWN).m_state = 8; }, STRIKE, {}, {}, 0},
        {"auto-attack starts", [] {}, 5715, {"61", "294:5,5715[]"}, {"111:5,0", "102:5,5715,0"}, 7},
        {"5700 without flag 238", [] {}, 5700, {}, {}, 0},
        {"5700: the point 150 ahead, 100 to the side away from a missing partner devil",
         [this] { m_spOwn->m_playerData->m_flagSet[238 / 8] |= uint8_t(1u << (238 % 8)); },
         5700,
         {"61", "294:5,5700[7,-100,150]"},
         {"102:5,5700,0"},
         7},
    };
    for (const Case& kCase : akCases) {
        Restart();
        m_spOwn->m_playerData->m_skills[STRIKE].m_cooldownEnd = 0.0f;
        kCase.kPrepare();
        Use(kCase.iSkill);
        EXPECT_EQ(Seen(), kCase.kToAll) << kCase.pcWhat;
        EXPECT_EQ(Seen(184), kCase.kToUnits) << kCase.pcWhat;
        EXPECT_EQ(Status(OWN).m_actionState, kCase.ucPhase) << kCase.pcWhat;
    }
    // 5700's side: toward +100 when the partner devil leads the second list, else -100; the
    // first list goes before the point.
    m_spPartner->m_devilInfo->m_devilId = 321;
    for (const auto& kSide : {std::make_pair(std::vector<int32_t>({321, 9}), std::string("100")),
                              std::make_pair(std::vector<int32_t>({9, 321}), std::string("-100"))}) {
        Restart();
        RvUseSkillMessage* pkUse = new RvUseSkillMessage(5700, 0, -1, 0);
        pkUse->FirstList() = {44};
        pkUse->SecondList() = kSide.first;
        Post(pkUse);
        EXPECT_EQ(Seen(), Lines({"61", "294:5,5700[7,44," + kSide.second + ",150]"}));
    }
}

// 5700's point falls back to the player's own position when a wall of the zone's collision
// map stands between the player and the point.
TEST_F(RvSkillExecuteTaskTest, TheFusionPointIsThePlayersOwnPlaceBehindAWall)
{
    using talveri::test::CollisionFileNode;
    const std::string kShield = "BinaryData/Shield/";
    catalogue_test::RawRecord kZone(1384);
    kZone.Put<int32_t>(0, 7)
        .PutText(RvZoneField::MODEL_FILE, "zone.nif")
        .PutText(RvZoneField::COLLISION_FILE, "zone.col");
    m_kData.WriteEncrypted(kShield + "ZoneData.bin", catalogue_test::PlainFile({kZone}));
    m_kData.WriteEncrypted(kShield + "ZoneDataFormat.txt", catalogue_test::PlainSchema(1384));
    m_kData.WritePlain("Map/Zone/Model/zone.nif", "");
    // One wall across the way ahead, from (-300, 100) to (300, 100).
    talveri::test::CollisionFileWriter kWriter;
    kWriter.Scale(1.0f).Groups({}).Nodes(
        {CollisionFileNode{1, 2000, 0, 0, {0, 0, 0, 0}, {{0, -300, 100, 300, 100}}, {}}});
    m_kData.WritePlain("Map/Zone/Model/zone.col", kWriter.Bytes());
    StartAll();
    Send(new RvTaskMessage70(1, OTHER));
    m_spOwn->m_playerData->m_flagSet[238 / 8] |= uint8_t(1u << (238 % 8));
    Use(5700);
    EXPECT_EQ(Seen(), Lines({"61", "294:5,5700[7,-100,150]"})) << "no collision map: the point ahead";
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    ASSERT_NE(pkField, nullptr);
    ASSERT_TRUE(pkField->FieldDataChange(7, 0));
    ASSERT_TRUE(pkField->IsCollisionLoaded());
    Restart();
    Use(5700);
    EXPECT_EQ(Seen(), Lines({"61", "294:5,5700[7,0,0]"}));
}

TEST_F(RvSkillExecuteTaskTest, TheSkillStiffOptionIsReadOnceAtConstruction)
{
    StartAll();
    EXPECT_EQ(m_pkTask->GetSkillStiffOption(), -1);
    for (int iValue : {0, 1}) {
        GetOutsideOptions().SetInt("skillstiff", iValue);
        RvSkillExecuteTask kTask;
        EXPECT_EQ(kTask.GetSkillStiffOption(), iValue);
    }
    GetOutsideOptions().Remove("skillstiff");
}

TEST_F(RvSkillExecuteTaskTest, ARequestDuringTheAutoAttackWaitsAndIsReplayedWithTargetZero)
{
    StartAll();
    Use(5715);
    EXPECT_EQ(Status(OWN).m_busy, 1);
    Take();
    Use(STRIKE);
    // One cancel of the running use, and the request waits.
    EXPECT_EQ(Seen(), Lines({"296:5,255"}));
    EXPECT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, STRIKE);
    Use(PUNCH);
    EXPECT_EQ(Seen(), Lines());
    EXPECT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, PUNCH);
    // The end of the auto-attack motion replays the last one; target 0 makes kind 0 use the
    // player's target (none: -1).
    Post(new RvTaskMessage112(OWN));
    EXPECT_EQ(Seen(), Lines({"294:5,4003[-1]"}));
    EXPECT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, 0);
    // A unit that is neither the player nor the partner replays nothing.
    Post(new RvTaskMessage112(OTHER));
    EXPECT_EQ(Seen(), Lines());
}

TEST_F(RvSkillExecuteTaskTest, AnAutoAttackStoppedByTheServerKeepsLaterRequestsWaiting)
{
    StartAll();
    Use(5715);
    CastStart(OWN, 5715, 2, ServerNow() + 10.0f);
    Take();
    Post(new RvTaskMessage304(OWN, 5715, 2, 0.0f, 0, 1.0f, 1));
    EXPECT_EQ(Seen(184), Lines({"111:5,1"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_busy, 3);
    Status(OWN).m_busy = 0;
    Use(STRIKE);
    // The cleared record names sequence 0.
    EXPECT_EQ(Seen(), Lines({"296:5,0"}));
    Post(new RvTaskMessage112(OWN));
    EXPECT_EQ(Seen(), Lines({"61", "294:5,4001[]"}));
}

TEST_F(RvSkillExecuteTaskTest, AnEnchantSkillOpensItsWindowUnlessTheEnchantTaskRuns)
{
    Skill({5721, 1, 0, 1, 0, 0});
    Start({5721});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Use(5721);
    CastStart(OWN, 5721, 6, ServerNow());
    for (int i = 0; i < 5; ++i)
        Tick();
    // The cast end asks again on the caster, which opens the window (interface 77).
    EXPECT_EQ(Seen(17), Lines({"846:77"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 2);
    // Asked again while the enchant task (type 149) runs: nothing.
    Register(new talveri::test::SkillProbe(149), "Enchant", 950);
    Use(5721, 0, OWN);
    EXPECT_EQ(Seen(17), Lines());
    m_pkManager->EndTaskByType(RV_TASK_TYPE_INTERFACE_ENCHANT);
    Tick();
    Use(5721, 0, OWN);
    EXPECT_EQ(Seen(17), Lines({"846:77"}));
}

TEST_F(RvSkillExecuteTaskTest, CastOfAnotherPlayersUnitIsShownWithoutALocalRequest)
{
    StartAll();
    CastStart(OTHER, STRIKE, 3, ServerNow() + 5.0f);
    EXPECT_EQ(Seen(184), Lines({"102:7,4001,0"}));
    const SkillUseEntry* pkEntry = m_pkTask->FindUseEntry(OTHER);
    ASSERT_NE(pkEntry, nullptr);
    EXPECT_EQ(pkEntry->m_state, 1);
    EXPECT_EQ(pkEntry->m_sequence, 3);
    EXPECT_EQ(Status(OTHER).m_actionState, 1);
    // The cast end passes: 106 and the cast-finished phase.
    for (int i = 0; i < 60; ++i)
        Tick(100);
    EXPECT_EQ(Seen(184), Lines({"106:7,4001", "103:7,4001,0"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OTHER)->m_state, 2);
    EXPECT_EQ(Status(OTHER).m_actionState, 2);
}

TEST_F(RvSkillExecuteTaskTest, RequestCastExecuteAndARefusalThatRetriesOnTheCaster)
{
    StartAll();
    Use(HEAL);
    EXPECT_EQ(Seen(), Lines({"61", "294:5,4005[]"}));
    CastStart(OWN, HEAL, 9, ServerNow() + 0.2f);
    for (int i = 0; i < 30; ++i)
        Tick(10);
    // The cast end carries the use on with a new request on the caster itself, which
    // executes at once (distance 0).
    const Lines kSeen = Seen();
    EXPECT_EQ(kSeen, Lines({"82:4005,0,5", "295:5,9,5"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 4);
    // Refused in state 4 with reason 15: retried on the caster; the record goes back to 2.
    Post(new RvTaskMessage307(OWN, HEAL, 9, 0, 15));
    EXPECT_EQ(Seen().front(), "82:4005,0,5");
}

// A cast start of a fusion skill (class 5) stages the devil fusion task; a refusal of the own
// player's skill posts its text to the chat.
TEST_F(RvSkillExecuteTaskTest, AFusionCastStagesItsTaskAndARefusalIsExplained)
{
    Skill({4500, 1, 5, 0, 0, 0});
    SystemText(801, "refused");
    StartAll();
    // One frame: the fusion task is registered; without its fusion record it ends itself later.
    Post(new RvTaskMessage303(OTHER, 4500u, 3, ServerNow() + 5.0f, 1, 0, 1.0f, 2.0f), RV_TASK_TYPE_FIRST);
    const RvSkillDevilFusionTask* pkFusion =
        dynamic_cast<const RvSkillDevilFusionTask*>(m_pkManager->FindTaskByName("DevilFusionTask"));
    ASSERT_NE(pkFusion, nullptr);
    EXPECT_EQ(pkFusion->GetTypeId(), RvSkillDevilFusionTask::TYPE_ID);
    EXPECT_EQ(pkFusion->GetTargetId(), 0);
    Take();
    // The unit manager's own player (the text's rule) against a devil of another player.
    Post(new RvTaskMessage307(m_pkUnits->GetOwnPlayerId(), STRIKE, 1, 0, 21));
    EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), Lines({"40:1:refused"}));
    Post(new RvTaskMessage307(FOE, STRIKE, 1, 0, 21));
    EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), Lines());
}

TEST_F(RvSkillExecuteTaskTest, RefusalsBySummonAndRequestStates)
{
    StartAll();
    Post(new RvTaskMessage87(5704, 0x11, 0x22));
    EXPECT_EQ(Seen(), Lines({"294:5,5704[17,34]", "61"}));
    EXPECT_EQ(Seen(184), Lines({"102:5,5704,1"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 9);
    Post(new RvTaskMessage307(OWN, 5704, 0, 0, 12));
    EXPECT_EQ(Seen(184), Lines({"106:5,5704"}));
    EXPECT_EQ(Seen(), Lines({"89:5,5704,12"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 0);
    // A refused request (state 1) is undone and the unit can act again.
    Use(STRIKE);
    Take();
    Post(new RvTaskMessage307(OWN, STRIKE, 0, 0, 3));
    EXPECT_EQ(Seen(184), Lines({"106:5,4001"}));
    EXPECT_EQ(Status(OWN).m_actionState, 0);
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_skillId, 0);
}

TEST_F(RvSkillExecuteTaskTest, CancelAbandonAndArrivalFollowTheRecordsState)
{
    StartAll();
    Send(new RvTaskMessage70(1, OTHER));
    Use(STRIKE);
    Take();
    // Requested but not yet numbered by the server: nothing to cancel.
    Post(new RvTaskMessage85(1));
    EXPECT_EQ(Seen(), Lines());
    CastStart(OWN, STRIKE, 4, ServerNow() + 1.0f);
    Take();
    struct Case
    {
        RvTaskMessage* pkMessage;
        Lines kToAll;
    };
    const Case akCases[] = {
        {new RvTaskMessage85(2), {}},      {new RvTaskMessage85(0), {"296:5,4"}},  {new RvTaskMessage100(OWN, STRIKE, FOE), {"297"}},
        {new RvTaskMessage100(OTHER, STRIKE, FOE), {}}, {new RvTaskMessage84(OWN, STRIKE, FOE), {}},
    };
    for (const Case& kCase : akCases) {
        Post(kCase.pkMessage);
        EXPECT_EQ(Seen(), kCase.kToAll);
    }
    // After the cast end the arrival in range executes on the record's target.
    for (int i = 0; i < 100; ++i)
        Tick(10);
    Take();
    Post(new RvTaskMessage84(OWN, STRIKE2, FOE));
    EXPECT_EQ(Seen(), Lines());
    Post(new RvTaskMessage84(OWN, STRIKE, FOE));
    EXPECT_EQ(Seen(), Lines({"295:5,4,7"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 4);
}

TEST_F(RvSkillExecuteTaskTest, CastEndByTheServerSetsTheCooldownOfTheWholeGroup)
{
    StartAll();
    Use(GROUPED);
    CastStart(OWN, GROUPED, 4, ServerNow() + 10.0f);
    Take();
    const float fReady = ServerNow() + 30.0f;
    Post(new RvTaskMessage304(OWN, GROUPED, 4, fReady, 0, 1.0f, 1));
    EXPECT_EQ(Seen(184), Lines({"106:5,4006", "103:5,4006,1"}));
    EXPECT_EQ(m_spOwn->m_playerData->m_skills[GROUPED].m_cooldownEnd, fReady);
    EXPECT_EQ(m_spOwn->m_playerData->m_skills[STRIKE2].m_cooldownEnd, fReady);
    EXPECT_EQ(m_spOwn->m_playerData->m_skills[STRIKE].m_cooldownEnd, 0.0f);
    // The group member is now cooling down.
    Use(STRIKE2);
    EXPECT_EQ(Seen(), Lines());
}

TEST_F(RvSkillExecuteTaskTest, ANotFiniteCastEndEndsTheCastAtOnceAndAHugeOneNeverOverflows)
{
    StartAll();
    CastStart(OTHER, STRIKE, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Seen(184), Lines({"102:7,4001,0", "106:7,4001", "103:7,4001,0"}));
    CastStart(FOE, STRIKE, 2, 3.0e38f);
    for (int i = 0; i < 10; ++i)
        Tick(1000);
    EXPECT_EQ(Seen(184), Lines({"102:8,4001,0"}));
    EXPECT_EQ(m_pkTask->FindUseEntry(FOE)->m_state, 1);
}

// The hit side: an activation of the own player and its results on three targets.
class RvSkillHitTest : public RvSkillExecuteTaskTest
{
protected:
    // A presentation with hit count 3 (interval 0), result delay 0.5 s, order mode 0 and the
    // timing mode, interval and maximum given; a shot with the delay when bShot.
    void Presentation(int32_t iSkill, uint8_t ucTiming, float fInterval, float fMaximum, bool bShot = false,
                      float fShotDelay = 0.0f, uint8_t ucOrder = 0)
    {
        catalogue_test::RawRecord& kShow = Show(iSkill);
        kShow.Put<float>(2264, 0.0f)
            .Put<uint8_t>(3684, ucOrder)
            .Put<float>(3680, 0.5f)
            .Put<uint8_t>(3685, ucTiming)
            .Put<float>(3688, fInterval)
            .Put<float>(3692, fMaximum)
            .Put<int32_t>(5220 + 1404 + 28, 3);
        if (bShot)
            kShow.Put<uint8_t>(3672, 1).Put<float>(3676, fShotDelay);
    }
    void Activate(int32_t iSkill, int32_t iTarget)
    {
        RvTaskMessage306* pkMessage = new RvTaskMessage306;
        pkMessage->m_performerId = OWN;
        pkMessage->m_skillId = uint32_t(iSkill);
        pkMessage->m_byte = 1;
        pkMessage->m_value = iTarget;
        pkMessage->m_values[0] = 500;
        // Messages reach the task before its frame step: they see the clock of its last frame.
        m_uiActivation = m_pkTask->GetNow();
        m_pkManager->PostMessage(pkMessage);
        Tick();
        Tick();
    }
    void Results(int32_t iSkill, const std::vector<int32_t>& kTargets, int32_t iHp)
    {
        RvTaskMessage308* pkMessage = new RvTaskMessage308(OWN, uint32_t(iSkill), 1);
        for (int32_t iTarget : kTargets) {
            RvSkillTargetResult kResult;
            kResult.m_value1 = iTarget;
            kResult.m_targetId = iHp;
            kResult.m_byte2 = 2; // no MP number
            pkMessage->GetResult()->m_targets.push_back(kResult);
        }
        m_pkManager->PostMessage(pkMessage);
        Tick();
    }
    // The gauge messages (114) seen on the unit update task until the clock passes the time.
    Lines GaugesUntil(uint32_t uiTime)
    {
        Lines kGauges;
        while (Now() <= uiTime + 20) {
            Tick(10);
            for (const std::string& kSeen : Seen(184))
                if (kSeen.rfind("114:", 0) == 0)
                    kGauges.push_back(kSeen);
        }
        return kGauges;
    }
    std::string Gauge(int32_t iTarget, int32_t iHp, uint32_t uiOffset) const
    {
        return "114:" + std::to_string(iTarget) + "," + std::to_string(iHp) + "@" +
               std::to_string(m_uiActivation + uiOffset);
    }
    uint32_t m_uiActivation = 0;
};

TEST_F(RvSkillHitTest, TimingModesSpaceTheTargetsHits)
{
    struct Case
    {
        uint8_t ucTiming;
        float fInterval, fMaximum;
        uint32_t auiOffsets[3];
    };
    // d = 0.5 s, i = 0.2 s: mode 1 d + i; mode 2 d, d + i, d + 2i; mode 3 with the maximum equal
    // to the interval has no random span: i + d; mode 4 the result index times i / 100 plus d;
    // any other mode d.
    const Case akCases[] = {
        {1, 0.2f, 0.0f, {700, 700, 700}},  {2, 0.2f, 0.0f, {500, 700, 900}}, {3, 0.2f, 0.2f, {700, 700, 700}},
        {4, 20.0f, 0.0f, {500, 700, 900}}, {0, 0.2f, 0.0f, {500, 500, 500}},
    };
    int32_t iSkill = 4100;
    for (const Case& kCase : akCases) {
        Skill({iSkill, 1, 0, 0, 0, 0});
        Presentation(iSkill, kCase.ucTiming, kCase.fInterval, kCase.fMaximum);
        ++iSkill;
    }
    Start();
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    iSkill = 4100;
    for (const Case& kCase : akCases) {
        Activate(iSkill, OTHER);
        Results(iSkill, {OTHER, FOE, PARTNER}, 30);
        const Lines kExpected = {Gauge(OTHER, 30, kCase.auiOffsets[0]), Gauge(FOE, 30, kCase.auiOffsets[1]),
                                 Gauge(PARTNER, 30, kCase.auiOffsets[2])};
        EXPECT_EQ(GaugesUntil(m_uiActivation + 1000), kExpected) << int(kCase.ucTiming);
        ++iSkill;
    }
}

TEST_F(RvSkillHitTest, OrderModesPutTheTargetsInOrder)
{
    // Order 1 (random) with timing 2 gives the three offsets in some order; orders 2 and 3
    // measure at the "h_e_center" nodes, which units without a loaded model lack, so no target
    // gets a place and every hit falls at tick 0.
    Skill({4150, 1, 0, 0, 0, 0});
    Presentation(4150, 2, 0.2f, 0.0f, false, 0.0f, 1);
    Skill({4151, 1, 0, 0, 0, 0});
    Presentation(4151, 2, 0.2f, 0.0f, false, 0.0f, 3);
    Start();
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    plat::testing::SetRandSeed(3);
    Activate(4150, OTHER);
    Results(4150, {OTHER, FOE, PARTNER}, 30);
    std::vector<uint32_t> kOffsets;
    for (const std::string& kGauge : GaugesUntil(m_uiActivation + 1000)) {
        unsigned int uiAt = 0;
        int iUnit = 0;
        ASSERT_EQ(std::sscanf(kGauge.c_str(), "114:%d,30@%u", &iUnit, &uiAt), 2) << kGauge;
        kOffsets.push_back(uiAt - m_uiActivation);
    }
    std::sort(kOffsets.begin(), kOffsets.end());
    EXPECT_EQ(kOffsets, std::vector<uint32_t>({500, 700, 900}));
    Activate(4151, OTHER);
    Results(4151, {OTHER, FOE}, 30);
    EXPECT_EQ(GaugesUntil(m_uiActivation + 1000), Lines({"114:7,30@0", "114:8,30@0"}));
}

TEST_F(RvSkillHitTest, AnHpChangeIsSplitOverTheHitsAndSumsToIt)
{
    Skill({4200, 1, 0, 0, 0, 0});
    Presentation(4200, 0, 0.0f, 0.0f);
    Start();
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    for (unsigned int uiSeed : {1u, 7u, 12345u}) {
        plat::testing::SetRandSeed(uiSeed);
        Activate(4200, OTHER);
        Results(4200, {OTHER}, 100);
        Lines kNumbers;
        for (int i = 0; i < 80; ++i) {
            Tick(10);
            for (const std::string& kSeen : Seen(184))
                if (kSeen.rfind("113:", 0) == 0)
                    kNumbers.push_back(kSeen);
        }
        ASSERT_EQ(kNumbers.size(), 1u) << uiSeed;
        // "113:7[1/a/0,1/b/500,1/c/1000]@t": three HP numbers 500 ms apart that sum to 100.
        int aiValues[3] = {0, 0, 0};
        int aiDelays[3] = {0, 0, 0};
        unsigned int uiStart = 0;
        ASSERT_EQ(std::sscanf(kNumbers[0].c_str(), "113:7[1/%d/%d,1/%d/%d,1/%d/%d]@%u", &aiValues[0], &aiDelays[0],
                              &aiValues[1], &aiDelays[1], &aiValues[2], &aiDelays[2], &uiStart),
                  7)
            << kNumbers[0];
        EXPECT_EQ(aiValues[0] + aiValues[1] + aiValues[2], 100) << kNumbers[0];
        for (int iValue : aiValues)
            EXPECT_GE(iValue, 0);
        EXPECT_EQ(aiDelays[0], 0);
        EXPECT_EQ(aiDelays[1], 500);
        EXPECT_EQ(aiDelays[2], 1000);
        EXPECT_EQ(uiStart, m_uiActivation + 500);
    }
}

TEST_F(RvSkillHitTest, AShotOfSpeedZeroFliesATenthOfASecond)
{
    // Speed 0 in the data: the 0.1 s of a shot over no distance, not a division by zero.
    Skill({4300, 1, 0, 0, 0, 0, 0, 0});
    Presentation(4300, 0, 0.0f, 0.0f, true, 0.1f);
    Start();
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Activate(4300, FOE);
    Results(4300, {FOE}, 40);
    // The units' models are not loaded, so neither node is found: the launch then clears the
    // activation tick and the hit start, and the hit falls at the result delay (500) plus the
    // flight of 0.1 s from tick 0, on the frame of the launch.
    const Lines kGauges = GaugesUntil(m_uiActivation + 1000);
    EXPECT_EQ(kGauges, Lines({"114:8,40@600"}));
}

// A projectile skill launches its shot task at the shot delay; the shot ends itself after its
// flight.
TEST_F(RvSkillHitTest, AShotLaunchesItsProjectileTask)
{
    Skill({4310, 1, 0, 0, 0, 0, 0, 10});
    Presentation(4310, 0, 0.0f, 0.0f, true, 0.2f);
    Start();
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Activate(4310, FOE);
    EXPECT_EQ(m_pkManager->FindTaskByName("SkillShootTask"), nullptr);
    Results(4310, {FOE}, 40);
    bool bLaunched = false;
    while (Now() <= m_uiActivation + 2000) {
        Tick(10);
        const RvTask* pkShot = m_pkManager->FindTaskByName("SkillShootTask");
        if (pkShot && !bLaunched) {
            EXPECT_EQ(pkShot->GetTypeId(), RvSkillShootTask::TYPE_ID);
            EXPECT_GT(Now(), m_uiActivation + 200);
            bLaunched = true;
        }
    }
    EXPECT_TRUE(bLaunched);
    EXPECT_EQ(m_pkManager->FindTaskByName("SkillShootTask"), nullptr);
}

} // namespace

namespace {

// Results of other units' skills on the own units: knocks, stuns, downs and delayed losses.
class RvSkillResultTest : public RvSkillHitTest
{
protected:
    void SetUp() override
    {
        RvSkillHitTest::SetUp();
        Skill({4400, 5, 0, 0, 0, 0});
        Skill({4401, 2, 0, 0, 0, 0});
    }
    // The caster's activation of sequence 1 and one result on the target.
    void HitBy(int32_t iCaster, int32_t iSkill, int32_t iTarget, uint16_t usFlags, int32_t iHp = 10,
               uint8_t ucAfter = 0, int32_t iLoss = 0, float fStunEnd = 0.0f)
    {
        RvTaskMessage306* pkActivation = new RvTaskMessage306;
        pkActivation->m_performerId = iCaster;
        pkActivation->m_skillId = uint32_t(iSkill);
        pkActivation->m_byte = 1;
        pkActivation->m_value = iTarget;
        Post(pkActivation, RV_TASK_TYPE_FIRST);
        RvTaskMessage308* pkResult = new RvTaskMessage308(iCaster, uint32_t(iSkill), 1);
        RvSkillTargetResult kResult;
        kResult.m_value1 = iTarget;
        kResult.m_targetId = iHp;
        kResult.m_byte2 = 2;
        kResult.m_value3 = usFlags;
        kResult.m_byte3 = ucAfter;
        kResult.m_value4 = iLoss;
        kResult.m_floats[5] = fStunEnd;
        pkResult->GetResult()->m_targets.push_back(kResult);
        Post(pkResult, RV_TASK_TYPE_GRAPHICS3D);
    }
};

TEST_F(RvSkillResultTest, AKnockLatchesTheSlotAndSkillStiffDecidesWhichKindsStillPass)
{
    struct Case
    {
        const char* pcOption; // null: the option is absent
        int32_t iSkill;
        bool bPasses;
    };
    const Case akCases[] = {
        {nullptr, STRIKE, false}, {nullptr, 4400, true}, {nullptr, 4401, false}, {"1", STRIKE, true},
        {"1", 4400, true},        {"1", 4401, false},    {"0", 4401, true},
    };
    Start({STRIKE, 4400, 4401});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    for (const Case& kCase : akCases) {
        if (kCase.pcOption)
            GetOutsideOptions().Set("skillstiff", kCase.pcOption);
        else
            GetOutsideOptions().Remove("skillstiff");
        Restart();
        // Effect bit 0: a forced move that knocks the own player (action state 1).
        HitBy(FOE, STRIKE, OWN, 0x0100);
        ASSERT_EQ(m_pkTask->GetSlot(0).m_stiffLatch, 1) << kCase.iSkill;
        EXPECT_EQ(Status(OWN).m_state, 1);
        Take();
        Use(kCase.iSkill);
        bool bRequested = false;
        for (const std::string& kSeen : Seen())
            bRequested = bRequested || kSeen.rfind("294:", 0) == 0;
        EXPECT_EQ(bRequested, kCase.bPasses) << (kCase.pcOption ? kCase.pcOption : "absent") << " " << kCase.iSkill;
    }
    GetOutsideOptions().Remove("skillstiff");
}

TEST_F(RvSkillResultTest, ADownedTargetShowsItsDownAndTakesNoLaterStateChanges)
{
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Status(OTHER).m_busy = 1;
    HitBy(FOE, STRIKE, OTHER, 0x0001, 25);
    Lines kSeen = Seen(184);
    ASSERT_FALSE(kSeen.empty());
    EXPECT_NE(std::find(kSeen.begin(), kSeen.end(), "107"), kSeen.end());
    EXPECT_EQ(Seen(183), Lines({"130:7"}));
    EXPECT_EQ(Status(OTHER).m_state, 6);
    EXPECT_EQ(Status(OTHER).m_busy, 0);
    // A later stun on the downed unit changes nothing of its state.
    HitBy(FOE, STRIKE, OTHER, 0x0000, 5, 0, 0, ServerNow() + 5.0f);
    EXPECT_EQ(Status(OTHER).m_state, 6);
    ASSERT_NE(m_pkTask->FindUnitEntry(OTHER), nullptr);
    EXPECT_EQ(m_pkTask->FindUnitEntry(OTHER)->m_stiff, 0);
}

// A player with no target who takes a blow turns to the attacker; a blow on another unit
// picks no target.
TEST_F(RvSkillResultTest, AnUnguardedBlowOnThePlayerWithoutATargetSelectsTheAttacker)
{
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    HitBy(FOE, STRIKE, OTHER, 0x0000);
    EXPECT_EQ(Seen(RV_TASK_TYPE_SELECT_TARGET), Lines());
    HitBy(FOE, STRIKE, OWN, 0x0000);
    EXPECT_EQ(Seen(RV_TASK_TYPE_SELECT_TARGET), Lines({"71:" + std::to_string(FOE) + ",1"}));
}

TEST_F(RvSkillResultTest, AStunStiffensTheTargetAndItsDelayedLossFallsAtTheStunEnd)
{
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Status(OTHER).m_maxHp = 200;
    Status(OTHER).m_hp = 200;
    const float fStunEnd = ServerNow() + 0.5f;
    const uint32_t uiStunTick = m_pkSystem->ServerTimeToTick(fStunEnd);
    HitBy(FOE, STRIKE, OTHER, 0x0000, 10, 2, 30, fStunEnd);
    const SkillActionSet* pkSet = m_pkTask->FindUnitEntry(OTHER);
    ASSERT_NE(pkSet, nullptr);
    EXPECT_EQ(pkSet->m_stiff, 1);
    EXPECT_EQ(Status(OTHER).m_state, 4);
    Seen(184);
    while (Now() < uiStunTick + 30)
        Tick(10);
    const Lines kSeen = Seen(184);
    EXPECT_NE(std::find(kSeen.begin(), kSeen.end(), "113:7[1/30/0]@0"), kSeen.end());
    EXPECT_EQ(Status(OTHER).m_hp, 170);
    EXPECT_EQ(m_pkTask->FindUnitEntry(OTHER)->m_stiff, 0);
}

TEST_F(RvSkillResultTest, AReplayedRequestThatMustWaitAgainStaysWaiting)
{
    Show(STRIKE);
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Use(STRIKE);
    CastStart(OWN, STRIKE, 1, ServerNow());
    Tick();
    // One charge: the activation holds the slot, and a request meanwhile waits.
    RvTaskMessage306* pkActivation = new RvTaskMessage306;
    pkActivation->m_performerId = OWN;
    pkActivation->m_skillId = STRIKE;
    pkActivation->m_byte = 1;
    pkActivation->m_value = FOE;
    Post(pkActivation, RV_TASK_TYPE_FIRST);
    ASSERT_EQ(m_pkTask->GetSlot(0).m_hold, 1);
    Use(STRIKE);
    ASSERT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, STRIKE);
    // Replayed at the end of an auto-attack motion, it meets the held slot and waits again.
    Post(new RvTaskMessage112(OWN), RV_TASK_TYPE_FIRST);
    EXPECT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, STRIKE);
    EXPECT_EQ(m_pkTask->GetSlot(0).m_hasPending, 1);
}

TEST_F(RvSkillResultTest, ChargesKeepTheCastOpenAndADelayedActivationRunsAtItsArrival)
{
    Show(STRIKE);
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Use(STRIKE);
    CastStart(OWN, STRIKE, 1, ServerNow(), 2);
    Tick();
    HitBy(OWN, STRIKE, FOE, 0x0000);
    // Two charges: the record waits for the next activation and the slot does not hold.
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 2);
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_chargesLeft, 1);
    EXPECT_EQ(m_pkTask->GetSlot(0).m_hold, 0);
    // A delayed activation of the partner: the rush is shown and the slot locked until the
    // arrival, when the activation runs.
    RvTaskMessage306* pkDelayed = new RvTaskMessage306;
    pkDelayed->m_performerId = PARTNER;
    pkDelayed->m_skillId = STRIKE;
    pkDelayed->m_byte = 5;
    pkDelayed->m_value = FOE;
    pkDelayed->m_flag1 = true;
    pkDelayed->m_moreFloats[0] = 900.0f;
    pkDelayed->m_moreFloats[3] = ServerNow();
    pkDelayed->m_moreFloats[4] = ServerNow() + 0.3f;
    Seen(184);
    Post(pkDelayed, RV_TASK_TYPE_FRAME_BEGIN);
    const Lines kSeen = Seen(184);
    ASSERT_EQ(kSeen.size(), 1u);
    EXPECT_EQ(kSeen[0], "115");
    EXPECT_EQ(m_pkTask->GetSlot(1).m_activationLock, 1);
    ASSERT_NE(m_pkTask->FindUnitEntry(PARTNER), nullptr);
    EXPECT_TRUE(m_pkTask->FindUnitEntry(PARTNER)->IsBusy());
    EXPECT_NE(Status(PARTNER).m_actionState, 4);
    for (int i = 0; i < 40; ++i)
        Tick(10);
    EXPECT_EQ(Status(PARTNER).m_actionState, 4);
    EXPECT_EQ(m_pkTask->GetSlot(1).m_activationLock, 0);
}

TEST_F(RvSkillResultTest, RecordsExpireTenMinutesAfterTheyWereLastTouched)
{
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Use(STRIKE);
    Post(new RvTaskMessage307(OWN, STRIKE, 0, 0, 3));
    HitBy(FOE, STRIKE, OTHER, 0x0000);
    ASSERT_NE(m_pkTask->FindUseEntry(OWN), nullptr);
    ASSERT_NE(m_pkTask->FindUnitEntry(OTHER), nullptr);
    Tick(599000);
    EXPECT_NE(m_pkTask->FindUseEntry(OWN), nullptr);
    EXPECT_NE(m_pkTask->FindUnitEntry(OTHER), nullptr);
    Tick(2000);
    EXPECT_EQ(m_pkTask->FindUseEntry(OWN), nullptr);
    EXPECT_EQ(m_pkTask->FindUnitEntry(OTHER), nullptr);
}

TEST_F(RvSkillResultTest, NoticesAreaTextsAndTheIgnoredLooseResult)
{
    SystemText(1453, "%s area %d");
    SystemText(1454, "%s in");
    SystemText(1455, "%s out");
    Start({STRIKE});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    std::snprintf(Status(OTHER).m_name, RvUnitStatus::NAME_SIZE, "Kei");
    struct Case
    {
        int8_t cKind;
        uint32_t uiIndex;
        Lines kChat;
    };
    const Case akCases[] = {
        {0, 3, {"40:7:Kei area 3"}}, {1, 0, {"40:7:Kei in"}}, {1, 1, {"40:7:Kei out"}}, {1, 2, {}}, {2, 0, {}},
    };
    for (const Case& kCase : akCases) {
        Post(new RvTaskMessage309(OTHER, kCase.cKind, kCase.uiIndex), RV_TASK_TYPE_FIRST);
        EXPECT_EQ(Seen(184), Lines({"116"})) << int(kCase.cKind) << kCase.uiIndex;
        // The text comes 2.5 s later.
        Tick(2000);
        EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), Lines()) << int(kCase.cKind) << kCase.uiIndex;
        Tick(600);
        Tick();
        EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), kCase.kChat) << int(kCase.cKind) << kCase.uiIndex;
    }
    // A loose result with a non-zero first byte changes nothing.
    Post(new RvTaskMessage318(1, OWN, STRIKE, OTHER, 0.0f, 5, 5));
    EXPECT_EQ(m_pkTask->GetLooseActionCount(), 0u);
}

TEST(RvSkillTaskMessagesTest, VectorsAreOwnedCopiesAndTheLiveCountReturns)
{
    const int iBefore = RvTaskMessage::GetLiveCount();
    {
        std::vector<int32_t> kDevils = {1, 2, 3};
        RvTaskMessage102 kStart(5, 4001, 1, kDevils);
        kDevils[0] = 99;
        EXPECT_EQ(kStart.GetDevilIds(), std::vector<int32_t>({1, 2, 3}));
        RvTaskMessage113 kNumbers(5, {{1, 10, 0, 0}, {1, 20, 0, 500}}, 77);
        EXPECT_EQ(kNumbers.GetNumbers().size(), 2u);
        EXPECT_EQ(kNumbers.GetNumbers()[1].m_delay, 500);
        RvTaskMessage131 kFusion(1, 8, 5, 3, 0, 0);
        EXPECT_EQ(kFusion.GetParam1(), 1);
        EXPECT_EQ(kFusion.GetParam2(), 8);
        EXPECT_EQ(kFusion.GetSequence(), 3);
        RvProcRequest78Message kOpen(RV_TMES_OPEN_PROCESS, RV_INTERFACE_REPAIR_MAX_ENDURANCE, 4001, 2, 313);
        EXPECT_EQ(kOpen.GetInterfaceNumber(), 78);
        EXPECT_EQ(kOpen.Get<2>(), 313);
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore + 4);
    }
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore);
}

} // namespace

namespace {

TEST_F(RvSkillResultTest, LooseResultsItemResultsAndTheEnabledFlag)
{
    Skill({4500, 1, 2, 6, 0, 0});
    Show(STRIKE);
    Show(4500);
    Start({STRIKE, 4500});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    // 318: the caster pays its costs at once, clamped at 0.
    Status(OWN).m_mp = 3;
    Post(new RvTaskMessage318(0, OWN, STRIKE, OTHER, 0.0f, 20, 5));
    EXPECT_EQ(m_pkTask->GetLooseActionCount(), 1u);
    EXPECT_EQ(Status(OWN).m_hp, 480);
    EXPECT_EQ(Status(OWN).m_mp, 0);
    // An item skill's results (target kind 6) become a loose action that hits on its own.
    RvTaskMessage308* pkItem = new RvTaskMessage308(OWN, 4500, 2);
    RvSkillTargetResult kHeal;
    kHeal.m_value1 = PARTNER;
    kHeal.m_targetId = 50;
    kHeal.m_byte1 = 1;
    kHeal.m_byte2 = 2;
    pkItem->GetResult()->m_targets.push_back(kHeal);
    Seen(184);
    Post(pkItem, RV_TASK_TYPE_DRAW2D);
    const Lines kSeen = Seen(184);
    EXPECT_EQ(std::count_if(kSeen.begin(), kSeen.end(),
                            [](const std::string& kLine) { return kLine.rfind("114:6,50@", 0) == 0; }),
              1);
    EXPECT_EQ(m_pkTask->GetLooseActionCount(), 1u);
    // 310: the own player's skill enabled flag follows bytes 0 and 1 only.
    for (int8_t cByte : {0, 7, 1}) {
        Post(new RvTaskMessage310(OWN, STRIKE, cByte), RV_TASK_TYPE_FIRST);
        EXPECT_EQ(m_spOwn->m_playerData->m_skills[STRIKE].m_usable, cByte == 7 ? 0 : cByte);
    }
    // Refused in state 2 with reason 33: client text 25020 and the window of interface 68.
    Use(STRIKE);
    CastStart(OWN, STRIKE, 8, ServerNow());
    for (int i = 0; i < 3; ++i)
        Tick();
    ASSERT_EQ(m_pkTask->FindUseEntry(OWN)->m_state, 2);
    Take();
    Post(new RvTaskMessage307(OWN, STRIKE, 8, 0, 33));
    EXPECT_EQ(Seen(17), Lines({"846:68"}));
}

} // namespace

namespace {

TEST_F(RvSkillResultTest, AnActivationOfTargetKindFourEndsTheUseAtOnceAlsoWhenDelayed)
{
    Skill({4600, 1, 0, 4, 0, 0});
    Show(4600);
    Start({4600});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    for (bool bDelayed : {false, true}) {
        RvTaskMessage306* pkMessage = new RvTaskMessage306;
        pkMessage->m_performerId = OWN;
        pkMessage->m_skillId = 4600;
        pkMessage->m_byte = bDelayed ? 2 : 1;
        pkMessage->m_value = OWN;
        pkMessage->m_flag1 = bDelayed;
        pkMessage->m_moreFloats[3] = ServerNow();
        pkMessage->m_moreFloats[4] = ServerNow() + 0.1f;
        Post(pkMessage, RV_TASK_TYPE_PLAYER_MOVE_PROC);
        const SkillActionSet* pkSet = m_pkTask->FindUnitEntry(OWN);
        ASSERT_NE(pkSet, nullptr);
        EXPECT_TRUE(pkSet->m_actions.empty()) << bDelayed;
        EXPECT_FALSE(pkSet->IsBusy()) << bDelayed;
        EXPECT_EQ(Status(OWN).m_actionState, 0) << bDelayed;
    }
}

} // namespace

namespace {

TEST_F(RvSkillResultTest, StiffnessAfterAnActivationHoldsTheSlotAndItsEndReplaysTheWaitingRequest)
{
    Show(STRIKE);
    Start({STRIKE, PUNCH});
    m_pkTask = new RvSkillExecuteTask;
    StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    Send(new RvTaskMessage70(1, OTHER));
    RvTaskMessage306* pkMessage = new RvTaskMessage306;
    pkMessage->m_performerId = OWN;
    pkMessage->m_skillId = STRIKE;
    pkMessage->m_byte = 3;
    pkMessage->m_value = OTHER;
    pkMessage->m_floats[1] = ServerNow() + 0.3f;
    pkMessage->m_values[0] = 400;
    const uint32_t uiStiffEnd = m_pkSystem->ServerTimeToTick(pkMessage->m_floats[1]);
    Post(pkMessage, RV_TASK_TYPE_FRAME_BEGIN);
    EXPECT_EQ(Seen(), Lines({"62", "99"}));
    EXPECT_EQ(m_pkTask->GetSlot(0).m_hold, 1);
    EXPECT_EQ(Status(OWN).m_state, 2);
    EXPECT_EQ(Status(OWN).m_actionState, 5);
    EXPECT_EQ(Status(OWN).m_hp, 400);
    // While the slot holds, a request waits.
    Use(PUNCH);
    EXPECT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, PUNCH);
    Take();
    while (Now() < uiStiffEnd + 40)
        Tick(10);
    EXPECT_EQ(Status(OWN).m_state, 0);
    EXPECT_EQ(m_pkTask->GetSlot(0).m_hold, 0);
    EXPECT_EQ(Seen(), Lines({"294:5,4003[7]"}));
    EXPECT_EQ(m_pkTask->GetSlot(0).m_pendingSkill, 0);
}

} // namespace

namespace {

// An item skill's cast end follows the used item's kind: 64 uses the item up (with flag 239)
// and remembers it for the consumed-item notice, 65-68 open their feature windows, any other
// item carries on as a skill on the caster.
class RvSkillItemTest : public RvSkillExecuteTaskTest
{
protected:
    static constexpr int32_t ITEM_SKILL = 4600;
    static constexpr int32_t CONTRACT_SKILL = 4700;
    static constexpr int32_t LOW = 0x1234;
    static constexpr int32_t HIGH = 2;
    static constexpr int64_t OBJECT = (int64_t(HIGH) << 32) | LOW;
    void SetUp() override
    {
        RvSkillExecuteTaskTest::SetUp();
        Skill({ITEM_SKILL, 1, 2, 1, 0, 0});
        Skill({CONTRACT_SKILL, 1, 2, 0, 0, 0, 310});
        for (uint8_t ucKind : {0, 64, 65, 66, 67, 68})
            Item(42100 + ucKind, ucKind, 321, "Item" + std::to_string(ucKind));
        Item(42200, 0, 999, "Other pact");
        Item(42201, 0, 322, "Pact of 322");
        Book(321, 77, 1);
        Book(322, 78, 0);
        for (const auto& kText : std::vector<std::pair<int32_t, std::string>>{{980, "no pact flag"},
                                                                              {982, "partner down"},
                                                                              {983, "already bound"},
                                                                              {984, "no such pact"},
                                                                              {985, "cannot bind"},
                                                                              {1100, "used %s x%d"},
                                                                              {1101, "%s: %d used, %d left"},
                                                                              {1102, "%s is gone"},
                                                                              {1105, "no tank"}})
            SystemText(kText.first, kText.second);
        ClientText(25021, "the item could not be used");
        Start({STRIKE, ITEM_SKILL, CONTRACT_SKILL});
        m_pkTask = new RvSkillExecuteTask;
        StartTask(m_pkTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
    }
    void SetFlag(uint8_t* pucSet, uint32_t uiBit, bool bOn)
    {
        const uint8_t ucMask = uint8_t(1u << (uiBit % 8));
        pucSet[uiBit / 8] = bOn ? uint8_t(pucSet[uiBit / 8] | ucMask) : uint8_t(pucSet[uiBit / 8] & ~ucMask);
    }
    // Uses the item skill with the stack in slot 0 and lets the cast of sequence 4 end.
    void UseAndCast()
    {
        Post(new RvUseItemMessage(ITEM_SKILL, LOW, HIGH, 0));
        Take();
        CastStart(OWN, ITEM_SKILL, 4, ServerNow());
    }
};

TEST_F(RvSkillItemTest, TheCastEndFollowsTheUsedItemsKind)
{
    struct Case
    {
        const char* pcWhat;
        uint32_t uiItem;
        bool bTankFlag;
        Lines kToAll;
        Lines kToManager;
        Lines kToChat;
        uint8_t ucUtilityOpened;
    };
    const std::string kUse = "82:4600,0,5";
    const std::string kExecute = "295:5,4,5";
    const Case akCases[] = {
        {"64: used up", 42164, true, {"746:8589939252", kUse, kExecute}, {}, {}, 0},
        {"64 without flag 239", 42164, false, {"296:5,4"}, {}, {"40:1:no tank"}, 0},
        {"65: disassembly", 42165, true, {}, {"846:90:4,4600,42165,4660,2"}, {}, 1},
        {"66: modification", 42166, true, {}, {"846:92:4,4600,42166,4660,2"}, {}, 1},
        {"67: item ticket", 42167, true, {}, {"846:99:4,4600,42167,4660,2"}, {}, 1},
        {"68: devil ticket", 42168, true, {}, {"846:99:4,4600,42168,4660,2"}, {}, 1},
        {"another kind: on the caster", 42100, true, {kUse, kExecute}, {}, {}, 0},
        {"not in the slots: on the caster", 0, true, {kUse, kExecute}, {}, {}, 0},
    };
    for (const Case& kCase : akCases) {
        Restart();
        m_spOwn->m_status->m_items.clear();
        if (kCase.uiItem != 0)
            OwnItem(0, kCase.uiItem, OBJECT, 5);
        SetFlag(m_spOwn->m_playerData->m_flagSet, 239, kCase.bTankFlag);
        UseAndCast();
        EXPECT_EQ(Seen(), kCase.kToAll) << kCase.pcWhat;
        EXPECT_EQ(Seen(17), kCase.kToManager) << kCase.pcWhat;
        EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), kCase.kToChat) << kCase.pcWhat;
        ASSERT_NE(m_pkTask->FindUseEntry(OWN), nullptr);
        EXPECT_EQ(m_pkTask->FindUseEntry(OWN)->m_utilityOpened, kCase.ucUtilityOpened) << kCase.pcWhat;
    }
}

TEST_F(RvSkillItemTest, TheConsumedItemNoticeNamesTheRememberedItem)
{
    // Nothing is remembered before an item of kind 64 was used.
    Post(new RvTaskMessage771(OBJECT, 0, 3));
    EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), Lines());
    OwnItem(0, 42164, OBJECT, 5);
    SetFlag(m_spOwn->m_playerData->m_flagSet, 239, true);
    UseAndCast();
    Take();
    const struct
    {
        int64_t llItem;
        int32_t iResult;
        int32_t iCount;
        Lines kToChat;
    } akCases[] = {
        {OBJECT, 0, 3, {"40:1:used Item64 x3"}},
        {OBJECT, 4, 2, {"40:1:Item64: 2 used, 3 left"}},
        {OBJECT, 3, 0, {"40:1:Item64 is gone"}},
        {OBJECT, 9, 0, {"40:1:the item could not be used"}},
        {OBJECT + 1, 0, 3, {}},
    };
    for (const auto& kCase : akCases) {
        Post(new RvTaskMessage771(kCase.llItem, kCase.iResult, kCase.iCount));
        EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), kCase.kToChat) << kCase.iResult;
    }
}

// A skill of function 310 binds the partner through a contract item: the selected item must
// be a contract item of the partner's compendium record, which allows a contract, the partner
// must be up and the devil not yet registered.
TEST_F(RvSkillItemTest, TheContractItemTestOfFunction310)
{
    struct Case
    {
        const char* pcWhat;
        std::function<void()> kPrepare;
        Lines kToChat;
        bool bRequested;
    };
    const Case akCases[] = {
        {"no flag 250-254",
         [this] { SetFlag(m_spOwn->m_playerData->m_flagSet, 252, false); },
         {"40:1:no pact flag"},
         false},
        {"a partner devil without a compendium record",
         [this] { m_spPartner->m_devilInfo->m_devilId = 323; },
         {},
         false},
        {"another item selected",
         [this] { m_spOwn->m_status->m_actionItemId = OBJECT + 1; },
         {"40:1:no such pact"},
         false},
        {"the item binds another devil", [this] { OwnItem(0, 42200, OBJECT, 1); }, {"40:1:no such pact"}, false},
        {"the record allows no contract",
         [this] {
             m_spPartner->m_devilInfo->m_devilId = 322;
             OwnItem(0, 42201, OBJECT, 1);
         },
         {"40:1:cannot bind"},
         false},
        {"the partner is down", [this] { Status(PARTNER).m_state = 6; }, {"40:1:partner down"}, false},
        {"the devil is registered already",
         [this] { SetFlag(m_spOwn->m_playerData->m_devilBook, 77, true); },
         {"40:1:already bound"},
         false},
        {"passes", [] {}, {}, true},
    };
    for (const Case& kCase : akCases) {
        Restart();
        SetFlag(m_spOwn->m_playerData->m_flagSet, 252, true);
        SetFlag(m_spOwn->m_playerData->m_devilBook, 77, false);
        m_spPartner->m_devilInfo->m_devilId = 321;
        m_spOwn->m_status->m_items.clear();
        OwnItem(0, 42164, OBJECT, 1);
        m_spOwn->m_status->m_actionItemId = OBJECT;
        kCase.kPrepare();
        Post(new RvUseItemMessage(CONTRACT_SKILL, LOW, HIGH, 0));
        EXPECT_EQ(Seen(RV_TASK_TYPE_INTERFACE_CHAT), kCase.kToChat) << kCase.pcWhat;
        const Lines kToAll = Seen();
        EXPECT_EQ(std::count(kToAll.begin(), kToAll.end(), "294:5,4700[4660,2,0]"), kCase.bRequested ? 1 : 0)
            << kCase.pcWhat;
    }
}

} // namespace
