// The unit update task through the real task manager on the fake clock, over the unit
// manager, the player and field information tasks and data tables written by the test: the
// zone stamp and loading gate, creation and devil titles, shows, depops and timers, revival,
// parameters, status effect counters, riding and box values.

#include "client/game/RvUnitInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvTaskMessage137.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvPopupNumber.h"
#include "tests/client/game/CoomonTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using catalogue_test::RawRecord;

namespace {

// Zone id that EnterZone gives the task and that the creation helpers put on their messages by
// default. A test makes a message from another zone by adding to it, such as 78, or moves the task
// itself on to 82.
constexpr int32_t STAMP = 77;
// WriteTables stores this id at offset 0 of the one devil record. A creation that names it gets
// the name "Pixie", family 1 and race 52 from that record.
constexpr int32_t DEVIL_RECORD = 7;
constexpr int32_t OWN_ID = 1;

// The event play task as the unit code sees it.
class EventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    // False by default, so HP losses show their numbers. HpLossRisesAsNumber sets it to true to
    // check that a playing scene suppresses them.
    bool m_bPlaying = false;
};

class UnitUpdateTest : public talveri::test::UnitClassTest
{
protected:
    // The base SetUp has to run first, because the calls after it rely on what it prepares. The
    // chat probe and the event play double are registered before the task under test, and the
    // closing tick gives the manager one turn with all three before a test sends anything.
    void SetUp() override
    {
        talveri::test::UnitClassTest::SetUp();
        m_pkChat = new talveri::test::MessageProbe(44);
        Register(m_pkChat, "InterfaceChat", 3);
        m_pkEvents = new EventPlayDouble;
        Register(m_pkEvents, "EventPlay", 4);
        talveri::test::FillModelRecord(m_kModel, "pixie", 1.0f);
        m_pkTask = new UnitInfoUpdateTask;
        Register(m_pkTask, UnitInfoUpdateTask::TASK_NAME, UnitInfoUpdateTask::RUN_ORDER);
        Tick();
    }
    void TearDown() override
    {
        // The base fixture is torn down first, and only then is the message table singleton
        // deleted, so the next test doesn't inherit the texts of this one.
        talveri::test::UnitClassTest::TearDown();
        RvClientMessageTable::DeleteInstance();
    }
    // Overrides the base fixture's hook and writes the table files the tests read. Nothing in this
    // class calls it. Each data file goes with a format file describing its layout, so a change to
    // a record's size or order has to be made in both.
    void WriteTables() override
    {
        const std::string kShield = "BinaryData/Shield/";
        m_kData.WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        // The letters make the chosen title visible: 10350 and 10351 are the lowest two bond
        // bands, 10356 and 10357 the highest two. 24003 is a plain format string, while 24004 uses
        // numbered tags followed by a literal %d that has to survive into the chat line.
        m_kData.WriteEncrypted(kShield + "CMessageData_Client.bin",
                               catalogue_test::MessageRecordFile({{10350, "A %s"},
                                                                  {10351, "B %s"},
                                                                  {10356, "G %s"},
                                                                  {10357, "H %s"},
                                                                  {24003, "gained %d"},
                                                                  {24004, "<R:1> gained <R:2> %d"}}));
        m_kData.WriteEncrypted(kShield + "CMessageData_System.bin",
                               catalogue_test::MessageRecordFile({{901, "x"}, {915, "%s%ssub %d"}, {916, "%s%srank %d"}}));
        // The singleton may still hold texts loaded earlier. Dropping it here makes the next use
        // read the files just written.
        RvClientMessageTable::DeleteInstance();
        RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, DEVIL_RECORD).PutText(4, "Pixie");
        // Its family (the appear and leave effects' type 1) and race where the fusion rules read them.
        kDevil.Put<int32_t>(108, 3).Put<uint8_t>(RvDevilField::FAMILY, 1).Put<uint8_t>(RvDevilField::RACE, 52);
        m_kData.WriteEncrypted(kShield + "DevilData.bin", catalogue_test::PlainFile({kDevil}));
        m_kData.WriteEncrypted(kShield + "DevilDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvDevilDataRecord)));
        // NPC 5: a human of type 0 with part files 3 and 7; NPC 6 of a type no unit kind has.
        RawRecord kHuman(sizeof(RvHNPCDataRecord));
        kHuman.Put<int32_t>(0, 5).Put<uint8_t>(4, 0).PutText(12, "Guard");
        // Part file names start at offset 124 and take 36 bytes per slot, so slot 3 lies at 124 +
        // 108 = 232 and slot 7 at 124 + 252 = 376. The other slots get no text, and
        // HumanNpcByRecordType expects just these two keys in the NPC's part map.
        kHuman.PutText(124 + 3 * 36, "arm.nif").PutText(124 + 7 * 36, "leg.nif");
        RawRecord kOdd(sizeof(RvHNPCDataRecord));
        kOdd.Put<int32_t>(0, 6).Put<uint8_t>(4, 4);
        m_kData.WriteEncrypted(kShield + "HNPCData.bin", catalogue_test::PlainFile({kHuman, kOdd}));
        m_kData.WriteEncrypted(kShield + "HNPCDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvHNPCDataRecord)));
        // Status 20: flag bits 0x1 and 0x4; status 21 none.
        RvTableFileWriter kStatus(1);
        for (int32_t iId : {20, 21}) {
            RawRecord kRecord(48);
            kRecord.Put<int32_t>(0, iId).Put<uint8_t>(44, iId == 20 ? 0x5 : 0);
            const std::string& kBytes = kRecord.Bytes();
            kStatus.BeginRecord();
            // A status record holds a nested list in the middle, so it is written in pieces: 12
            // head bytes, a list count of 0, then the 24 bytes from offset 24. Bytes 12 to 23 of
            // the 48-byte image are not written, since the list takes their place in the file. The
            // flag byte at 44 therefore ends up at 44 - 24 = 20 within the tail.
            kStatus.AddBytes(kBytes.data(), 12);
            kStatus.AddCount(0);
            kStatus.AddBytes(kBytes.data() + 24, 24);
        }
        m_kData.WriteEncrypted(kShield + "StatusData.bin", kStatus.Bytes());
        // Has to mirror the write order above: 12 bytes, the list, 24 bytes. If the sizes drift
        // apart, the flag byte is read from the wrong place.
        m_kData.WriteEncrypted(kShield + "StatusDataFormat.txt",
                               "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                               "ary\tu8\t24\ttail\n");
    }

    // Delivers straight to the task by its type. The tests check the unit manager right after a
    // call, so the message is handled before this returns. What the task sends on to the probes is
    // read after a Tick. Messages are allocated by the caller and never deleted in the tests.
    void Send(RvTaskMessage* pkMessage) { m_pkManager->SendMessageToType(pkMessage, UnitInfoUpdateTask::TYPE_ID); }
    // The 244 message sets the zone stamp and starts the loading state, and the finish message
    // ends it. With bLoaded false the task stays in loading, which is how a test gets at the gate.
    void EnterZone(int32_t iStamp = STAMP, bool bLoaded = true)
    {
        Send(new RvTaskMessage244(iStamp, 0, 0.0f, 0.0f, 0.0f, 0));
        if (bLoaded)
            Send(new RvTaskMessage(RV_TMES_ZONEDATA_FINISHLOAD));
    }
    // A field devil creation (226) of the devil record.
    void PopFieldDevil(int32_t iId, int32_t iStamp = STAMP)
    {
        RvTaskMessage226* pkPop = new RvTaskMessage226;
        pkPop->SetUnitId(iId);
        pkPop->SetZoneId(iStamp);
        pkPop->GetUnitData()->m_devilInfo->m_devilId = DEVIL_RECORD;
        // HP above zero makes the unit arrive alive. OwnPlayerCorpse sets no HP on its creation,
        // and that unit arrives in state 6.
        pkPop->GetUnitData()->m_status->m_hp = 10;
        pkPop->GetUnitData()->m_status->m_kind = 3;
        Send(pkPop);
    }
    // Another player's devil (225) of the devil record, owned by iOwner.
    void PopPartner(int32_t iId, int32_t iOwner, uint16_t usBond)
    {
        RvTaskMessage225* pkPop = new RvTaskMessage225;
        pkPop->SetUnitId(iId);
        pkPop->SetZoneId(STAMP);
        pkPop->SetOwnerUnitId(iOwner);
        pkPop->GetUnitData()->m_devilInfo->m_devilId = DEVIL_RECORD;
        pkPop->GetUnitData()->m_devilInfo->m_ownerId = iOwner;
        pkPop->GetUnitData()->m_devilInfo->m_bond = usBond;
        pkPop->GetUnitData()->m_status->m_kind = 1;
        pkPop->GetUnitData()->m_status->m_hp = 10;
        Send(pkPop);
    }
    void PopOtherPlayer(int32_t iId, const char* pcName)
    {
        RvTaskMessage223* pkPop = new RvTaskMessage223;
        pkPop->SetUnitId(iId);
        pkPop->SetZoneId(STAMP);
        // The player arrives without a partner. PartnerBeforeOwnerRetriesTitle relies on this: the
        // partner id it later finds on the owner can't have come from this message.
        pkPop->SetPartnerUnitId(-1);
        std::snprintf(pkPop->GetUnitData()->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
        pkPop->GetUnitData()->m_status->m_hp = 10;
        Send(pkPop);
    }
    // Advances the clock in 100 ms ticks rather than one jump, so timers and retries fire near
    // their own time and in order. Adding 0.5 before the cast rounds to the nearest tick, so a
    // product that falls just below a whole number, such as 22.99, still gives 23 ticks.
    void Seconds(float fSeconds)
    {
        for (int i = 0; i < static_cast<int>(fSeconds * 10.0f + 0.5f); ++i)
            Tick(100);
    }
    RvUnitStatus* Status(int32_t iId) const { return m_pkUnits->GetUnitStatus(iId); }

    talveri::test::MessageProbe* m_pkChat = nullptr;
    UnitInfoUpdateTask* m_pkTask = nullptr;
    EventPlayDouble* m_pkEvents = nullptr;
    // Lent by address to units as their model data, so it is a fixture member: it outlives the
    // test body and is still there while TearDown runs.
    RvCModelDataRecord m_kModel{};
};

// The zone stamp and the loading gate: creations of another zone, shows while loading.
TEST_F(UnitUpdateTest, ZoneStampAndLoadingGate)
{
    EnterZone(STAMP, false);
    PopFieldDevil(30, STAMP + 1);
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(30)) << "a creation of another zone";
    // A creation with the right stamp is accepted even while the zone loads. The loading gate
    // holds back shows, not creations.
    PopFieldDevil(31);
    ASSERT_TRUE(m_pkUnits->IsKnownUnit(31));
    EXPECT_STREQ(Status(31)->m_name, "Pixie");
    EXPECT_EQ(Status(31)->m_bodyRadius, 30u);

    Send(new RvTaskMessage(236, 31, 0));
    EXPECT_TRUE(m_pkTask->GetAppearTimers().empty()) << "236 is dropped while the zone loads";
    // Unlike 236, a 233 that arrives during loading is kept in the pending list. The tick after it
    // must leave it there, and the first tick after the finish message works it off.
    Send(new RvTaskMessage(233, 31));
    EXPECT_EQ(m_pkTask->GetPendingShows(), std::vector<int32_t>{31});
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitPopState(31), 255) << "not shown before the zone data is loaded";
    Send(new RvTaskMessage(RV_TMES_ZONEDATA_FINISHLOAD));
    Tick();
    EXPECT_TRUE(m_pkTask->GetPendingShows().empty());
    EXPECT_NE(m_pkUnits->GetUnitPopState(31), 255);

    // A new zone keeps the own units and empties the tables.
    ShowOwnPlayer();
    Send(new RvTaskMessage(233, 31));
    // The stamp moves from 77 to 82. Unit 31 belongs to the old zone and goes, while the own
    // player is carried over.
    EnterZone(STAMP + 5, false);
    EXPECT_EQ(m_pkTask->GetZoneStamp(), STAMP + 5);
    EXPECT_TRUE(m_pkTask->IsZoneLoading());
    EXPECT_TRUE(m_pkUnits->IsKnownUnit(OWN_ID));
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(31));
}

// The title message by bond value; the owner's name is never a format.
TEST_F(UnitUpdateTest, DevilTitleByBond)
{
    struct Case
    {
        uint16_t usBond;
        const char* pcOwner;
        const char* pcTitle;
    };
    // The cases sit on both sides of the band edges: 500 still belongs to the first band and 501
    // opens the second, while 9999 is the last value before the top band and 10000 the first
    // inside it. The bands between have no message in the test table, so they have no case here.
    const Case akCases[] = {
        {500, "Ann", "A Ann"}, {501, "Ann", "B Ann"}, {9999, "Ann", "G Ann"}, {10000, "Ann", "H Ann"},
        {0, "%s%n", "A %s%n"},
    };
    for (const Case& kCase : akCases) {
        char acTitle[RvUnitStatus::TITLE_SIZE] = {};
        EXPECT_TRUE(UnitInfoUpdateTask::MakeDevilTitle(acTitle, kCase.pcOwner, kCase.usBond));
        EXPECT_STREQ(acTitle, kCase.pcTitle) << kCase.usBond;
    }
}

// A partner that arrives before its owner gets its title on a retry every 5 s, ten at most.
TEST_F(UnitUpdateTest, PartnerBeforeOwnerRetriesTitle)
{
    EnterZone();
    // Bond 600 lies above 500, so the title will use message 10351, the "B" text, once the owner's
    // name is known.
    PopPartner(40, 41, 600);
    ASSERT_TRUE(m_pkUnits->IsKnownUnit(40));
    // The devil block's family and race come from its record's family and race.
    EXPECT_EQ(m_pkUnits->GetUnitDevilBlock(40)->m_devilType, 1);
    EXPECT_EQ(m_pkUnits->GetUnitDevilBlock(40)->m_devilType2, 52);
    EXPECT_STREQ(Status(40)->m_titleText, "");
    // With the creation at 0 s, the tries at 5 s and 10 s find no owner. The owner arrives at 12
    // s, the title is still empty at 14 s, and the try at 15 s has set it by 15.5 s. The arrival
    // of the owner doesn't trigger a try by itself.
    Seconds(12.0f);
    PopOtherPlayer(41, "Bo");
    Seconds(2.0f);
    EXPECT_STREQ(Status(40)->m_titleText, "") << "the next try is at 15 s";
    Seconds(1.5f);
    EXPECT_STREQ(Status(40)->m_titleText, "B Bo");
    // The owner came in with partner id -1, so this link was made on the client from the partner's
    // owner id.
    EXPECT_EQ(Status(41)->m_partnerUnitId, 40);

    // Without an owner the tries end after the tenth.
    PopPartner(42, 43, 600);
    // Ten tries at 5 s intervals end at 50 s, so 56 s is past the last one. The 11 s after the
    // owner's arrival would cover two more tries if they still ran.
    Seconds(56.0f);
    PopOtherPlayer(43, "Cy");
    Seconds(11.0f);
    EXPECT_STREQ(Status(42)->m_titleText, "");
}

// Shows, depops and the appearance timer.
TEST_F(UnitUpdateTest, AppearanceTimerAndReplacement)
{
    EnterZone();
    PopFieldDevil(50);
    Send(new RvTaskMessage(236, 50, 0));
    ASSERT_EQ(m_pkTask->GetAppearTimers().count(50), 1u);
    // The checks bracket both limits: 9.5 s is before the depop at 10 s and 11.5 s after it, and
    // another 49 s makes 60.5 s, just past the removal at 60 s. Between the two limits the unit is
    // out of sight in pop state 1 but still known to the manager.
    Seconds(9.5f);
    EXPECT_NE(m_pkUnits->GetUnitPopState(50), 1);
    Seconds(2.0f);
    EXPECT_EQ(m_pkUnits->GetUnitPopState(50), 1) << "depopped 10 s after its show";
    EXPECT_TRUE(m_pkUnits->IsKnownUnit(50));
    Seconds(49.0f);
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(50)) << "removed 60 s after its show";

    // A 233 cancels the timer.
    PopFieldDevil(51);
    Send(new RvTaskMessage(236, 51, 0));
    Send(new RvTaskMessage(233, 51));
    // Longer than the 10 s after which the 236 would have depopped the unit, so a timer left
    // running would show up here.
    Seconds(12.0f);
    EXPECT_TRUE(m_pkTask->GetAppearTimers().empty());
    EXPECT_NE(m_pkUnits->GetUnitPopState(51), 1);

    // 234 reason 8 waits for the unit's timer message.
    m_pkUnits->GetUnitData(51)->m_modelData = &m_kModel;
    // The depop is only recorded as a replacement entry under the unit's own id. The unit stays
    // known until message 119 names it, and the 2 s after that give it time to leave.
    Send(new RvTaskMessage(234, 51, 8));
    ASSERT_EQ(m_pkTask->GetReplacements().count(51), 1u);
    EXPECT_TRUE(m_pkUnits->IsKnownUnit(51));
    Send(new RvTaskMessage(119, 51));
    Seconds(2.0f);
    EXPECT_TRUE(m_pkTask->GetReplacements().empty());
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(51));

    // A body for a field devil waits for its timer (136 after 2.5 s) and the show.
    PopFieldDevil(52);
    Send(new RvTaskMessage(233, 52));
    RvTaskMessage227* pkBody = new RvTaskMessage227;
    pkBody->SetUnitId(53);
    pkBody->SetZoneId(STAMP);
    // Value A names the devil to be replaced, and the message's own unit id, 53, is the key of the
    // replacement entry.
    pkBody->SetValueA(52);
    pkBody->SetKind(5);
    Send(pkBody);
    // Id 53 may be unknown or may resolve to the same unit object as 52. What must not exist yet
    // is a separate unit for the body.
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(53) && m_pkUnits->FindUnit(53) != m_pkUnits->FindUnit(52));
    ASSERT_EQ(m_pkTask->GetReplacements().count(53), 1u);
    Send(new RvTaskMessage(233, 53));
    // The early show is remembered in the entry instead of being carried out, because the timer
    // hasn't come yet. After 3 s the 2.5 s timer has passed, both conditions hold and the entry is
    // gone.
    EXPECT_EQ(m_pkTask->GetReplacements().at(53).m_showRequested, 1);
    Seconds(3.0f);
    EXPECT_TRUE(m_pkTask->GetReplacements().empty());
    // The devil was created with kind 3. The body takes over the existing unit, which is still
    // found under id 52, now with kind 2.
    EXPECT_EQ(Status(52)->m_kind, 2);
}

// 249 by type: revival, down state and the getting-up state.
TEST_F(UnitUpdateTest, ChangeUnitState)
{
    EnterZone();
    PopFieldDevil(60);
    Send(new RvTaskMessage(233, 60));
    Status(60)->m_hp = 4;
    // The arguments after the unit are type, HP, MP and experience. The 99 differs from the
    // current HP of 4, so a type that wrote HP by mistake would be noticed.
    Send(new RvTaskMessage249(60, 4, 99, 99, 123));
    EXPECT_TRUE(Status(60)->m_headInfoFlag);
    EXPECT_EQ(Status(60)->m_hp, 4) << "type 4 leaves HP alone";

    // Drops the calls recorded while the unit was created and shown, so the list below holds only
    // what the revival plays.
    m_pkSound->m_kCalls.clear();
    Send(new RvTaskMessage249(60, 2, 8, 5, 300));
    std::vector<int32_t> kPlayed;
    for (const auto& kCall : m_pkSound->m_kCalls)
        if (kCall.m_what == "play")
            kPlayed.push_back(kCall.m_channel);
    EXPECT_EQ(kPlayed, std::vector<int32_t>{63105}) << "the revival sound";
    EXPECT_EQ(Status(60)->m_state, 8);
    EXPECT_EQ(Status(60)->m_hp, 8);
    EXPECT_EQ(Status(60)->m_mp, 5);
    EXPECT_EQ(Status(60)->m_exp, 300);
    EXPECT_FALSE(Status(60)->m_headInfoFlag);
    // The two waits bracket the 1.3 s: at 1.2 s the unit is still in state 8, at 1.5 s it is back
    // in state 0.
    Seconds(1.2f);
    EXPECT_EQ(Status(60)->m_state, 8);
    Seconds(0.3f);
    EXPECT_EQ(Status(60)->m_state, 0) << "a devil gets up after 1.3 s";

    Send(new RvTaskMessage249(60, 6, 1, 1, 500));
    EXPECT_EQ(Status(60)->m_hp, 8) << "type 6 sets the experience only";
    EXPECT_EQ(Status(60)->m_exp, 500);
}

// Parameter maps and the lowering rule; the status effect counters.
TEST_F(UnitUpdateTest, ParametersAndStatusEffects)
{
    EnterZone();
    PopFieldDevil(70);
    Status(70)->m_hp = 50;
    Status(70)->m_mp = 5;
    RvUnitParamTableMessage* pkParams = new RvUnitParamTableMessage(255, 70);
    // Index 6 is the HP maximum and index 7 the MP maximum. With no index 6 the maximum becomes
    // -1, and the HP of 50 is lowered to it. The MP of 5 is below the new maximum of 20 and stays,
    // since the rule lowers values and never raises them. An index absent from the map also reads
    // -1 in the parameter array, as index 1 does.
    pkParams->m_firstValues = {{0, 11}, {7, 20}, {12, 13}};
    pkParams->m_secondValues = {{0, 21}};
    Send(pkParams);
    EXPECT_EQ(Status(70)->m_maxHp, -1) << "no index 6";
    EXPECT_EQ(Status(70)->m_hp, -1);
    EXPECT_EQ(Status(70)->m_maxMp, 20);
    EXPECT_EQ(Status(70)->m_mp, 5);
    EXPECT_EQ(Status(70)->m_params[0].m_value, 11);
    EXPECT_EQ(Status(70)->m_params[0].m_secondValue, 21);
    EXPECT_EQ(Status(70)->m_params[1].m_value, -1);
    EXPECT_EQ(Status(70)->m_params[12].m_value, 13);

    struct Case
    {
        uint32_t uiCode;
        std::vector<uint32_t> kIds;
        int32_t iBit1, iBit2, iBit4;
    };
    // The rows run in order on one unit, each starting from the state the last one left. Adding 20
    // and 21 counts bits 0x1 and 0x4 once, from status 20 alone. Removing 20 brings both back to
    // 0, and the unknown id 99 changes nothing. Removing 20 a second time must not push a counter
    // below zero.
    const Case akCases[] = {
        {316, {20, 21}, 1, 0, 1},
        {316, {20}, 1, 0, 1}, // already there: not counted again
        {317, {20, 99}, 0, 0, 0},
        {317, {20}, 0, 0, 0},
        {316, {20}, 1, 0, 1},
        {281, {21}, 0, 0, 0}, // a new list: counted from nothing
    };
    for (const Case& kCase : akCases) {
        // 281 replaces the whole effect list, while 316 and 317 add to it and take from it. That
        // is why status 20, present after the fifth row, leaves no count after the last one.
        if (kCase.uiCode == 281) {
            RvTaskMessage281* pkReset = new RvTaskMessage281;
            pkReset->m_valueA = 70;
            for (uint32_t uiId : kCase.kIds) {
                RvStatusEffectEntry kEntry;
                kEntry.m_effectId = uiId;
                pkReset->m_effects.push_back(kEntry);
            }
            Send(pkReset);
        } else if (kCase.uiCode == 316) {
            RvTaskMessage316* pkAdded = new RvTaskMessage316(70);
            for (uint32_t uiId : kCase.kIds) {
                RvStatusEffectEntry kEntry;
                kEntry.m_effectId = uiId;
                pkAdded->AddEffect(kEntry);
            }
            Send(pkAdded);
        } else {
            RvTaskMessage317* pkRemoved = new RvTaskMessage317(70);
            for (uint32_t uiId : kCase.kIds)
                pkRemoved->AddEffectId(uiId);
            Send(pkRemoved);
        }
        EXPECT_EQ(Status(70)->m_effectCountBit1, kCase.iBit1) << kCase.uiCode;
        EXPECT_EQ(Status(70)->m_effectCountBit2, kCase.iBit2) << kCase.uiCode;
        EXPECT_EQ(Status(70)->m_effectCountBit4, kCase.iBit4) << kCase.uiCode;
    }
    EXPECT_EQ(Status(70)->m_statusEffects.size(), 1u);
    EXPECT_EQ(Status(70)->m_statusEffects.count(21), 1u);
    EXPECT_EQ(Status(70)->m_statusEffects.at(21).m_endTime, -1.0f) << "no duration, no end";
}

// A rank-up names the rank or the sub-rank; a mount without the riding effect does nothing.
TEST_F(UnitUpdateTest, ExpertRankAndRiding)
{
    EnterZone();
    ShowOwnPlayer();
    // Clears what the probe saw during the own player's setup, so that the two rank messages
    // account for every line counted below.
    m_pkChat->m_kSeen.clear();
    // The value carries rank and sub-rank in one number: 30 is reported as rank 3 through message
    // 916, and 31 as sub-rank 1 through message 915.
    Send(new RvTaskMessage426(OWN_ID, 0, 30));
    Send(new RvTaskMessage426(OWN_ID, 0, 31));
    Tick();
    const std::vector<std::string> kLines = m_pkChat->ChatLines();
    ASSERT_EQ(kLines.size(), 2u);
    EXPECT_NE(kLines[0].find("rank 3"), std::string::npos) << kLines[0];
    EXPECT_NE(kLines[1].find("sub 1"), std::string::npos) << kLines[1];

    PopFieldDevil(80);
    // Neither the player nor the devil carries the riding effect, so the mount is dropped
    // outright. It must not be kept as a pending ride either.
    Send(new RvTaskMessage137(OWN_ID, 80, 1, 0));
    EXPECT_TRUE(m_pkTask->GetPendingRides().empty());
    EXPECT_TRUE(m_pkTask->GetFadeBackTimes().empty());
}

// A box's float value becomes the int32 value toward zero, saturated, NaN as 0.
TEST_F(UnitUpdateTest, BoxValueSaturates)
{
    struct Case
    {
        float fValue;
        int32_t iExpected;
    };
    // 12.9 and -12.9 tell truncation from rounding down, which would give -13. Converting NaN or a
    // float outside the int32 range is undefined in C++, so these values need handling before the
    // cast. Neighbouring rows expect different results, so a message that failed to write would
    // leave the previous row's value and be caught.
    const Case akCases[] = {
        {12.9f, 12},
        {-12.9f, -12},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, std::numeric_limits<int32_t>::max()},
        {-1e20f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
    };
    EnterZone();
    ShowOwnPlayer();
    PopFieldDevil(90);
    for (const Case& kCase : akCases) {
        // Checks the conversion alone first, then the path through message 266, which stores the
        // result on the chest's unit and not on the opener's.
        EXPECT_EQ(UnitInfoUpdateTask::ItemsValueOf(kCase.fValue), kCase.iExpected) << kCase.fValue;
        RvTaskMessage266* pkBox = new RvTaskMessage266;
        pkBox->m_openerId = OWN_ID;
        pkBox->m_chestId = 90;
        pkBox->m_value = kCase.fValue;
        Send(pkBox);
        EXPECT_EQ(Status(90)->m_itemsValue, kCase.iExpected) << kCase.fValue;
    }
}

// A pick point's contents (781) keep each slot's item id beside its count, for the pick window; taken slots
// (782) lose both, and a refused take changes nothing.
TEST_F(UnitUpdateTest, PickContentsKeepTheItemIdsOfTheirSlots)
{
    EnterZone();
    // The test keeps its own shared pointer, so it can read the pick contents directly after the
    // manager has taken the unit in.
    RvUnitDataPtr spPoint = new RvUnitData(RV_MASK_FIELD_OBJECT);
    const float afAt[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_PICKING, 70, "Point", 0, afAt, 0.0f, spPoint));
    // Creates the entry with key 1, which the 781 and 782 messages below name again.
    ASSERT_TRUE(m_pkUnits->SetPickEntry(70, 1, 3, 10.0f, 0.0f, 0.0f));
    RvTaskMessage781* pkContents = new RvTaskMessage781;
    pkContents->m_unitId = 70;
    pkContents->m_entryKey = 1;
    pkContents->m_time = 55.0f;
    // The index in the item array is the slot. Only slots 0 and 6 are filled, and the maps must
    // hold exactly these two keys, so empty slots are not stored.
    pkContents->m_items[0].m_itemId = 900;
    pkContents->m_items[0].m_count = 4;
    pkContents->m_items[6].m_itemId = 1201;
    pkContents->m_items[6].m_count = 1;
    Send(pkContents);
    // This reference is read again after both 782 messages, so the entry has to be changed in
    // place and not swapped for a new one.
    const RvPickEntry& kEntry = spPoint->m_pickContents->m_entries.at(1);
    EXPECT_EQ(kEntry.m_contentsValue, 55.0f);
    EXPECT_EQ(kEntry.m_items, (std::map<int32_t, uint16_t>{{0, 4}, {6, 1}}));
    EXPECT_EQ(kEntry.m_itemIds, (std::map<int32_t, int32_t>{{0, 900}, {6, 1201}}));
    // Flag 1 is the refused take and 0 the accepted one. The refused one has to come first: once
    // slot 6 is gone, there would be nothing left to show that a refusal keeps it.
    for (int32_t iFlag : {1, 0}) {
        RvTaskMessage782* pkTaken = new RvTaskMessage782;
        pkTaken->m_unitId = 70;
        pkTaken->m_entryKey = 1;
        pkTaken->m_flag = iFlag;
        pkTaken->m_values = {{6, 1}};
        Send(pkTaken);
        EXPECT_EQ(kEntry.m_itemIds.count(6), iFlag != 0 ? 1u : 0u) << iFlag;
    }
    EXPECT_EQ(kEntry.m_items, (std::map<int32_t, uint16_t>{{0, 4}}));
    EXPECT_EQ(kEntry.m_itemIds, (std::map<int32_t, int32_t>{{0, 900}}));
}

// A drop object for a field devil: the devil leaves and the object shows on the second of its
// timer (136) and the server's show (233), in either order.
TEST_F(UnitUpdateTest, DropObjectWaitsForTimerAndShow)
{
    EnterZone();
    // Each pass uses its own pair of ids, 100 and 101 or 110 and 111, so the second order starts
    // with fresh units.
    for (bool bShowFirst : {false, true}) {
        const int32_t iDevil = bShowFirst ? 110 : 100;
        const int32_t iDrop = iDevil + 1;
        PopFieldDevil(iDevil);
        Send(new RvTaskMessage(233, iDevil));
        m_pkUnits->GetUnitData(iDevil)->m_modelData = &m_kModel;
        RvTaskMessage227* pkDrop = new RvTaskMessage227;
        pkDrop->SetUnitId(iDrop);
        pkDrop->SetZoneId(STAMP);
        pkDrop->SetValueA(iDevil);
        // Kind 7 gives the drop a unit of its own straight away, recorded with reason 5. The kind
        // 5 body in AppearanceTimerAndReplacement takes over the devil's unit instead.
        pkDrop->SetKind(7);
        Send(pkDrop);
        ASSERT_TRUE(m_pkUnits->IsKnownUnit(iDrop));
        ASSERT_EQ(m_pkTask->GetReplacements().at(iDrop).m_reason, 5);
        // The test sends 136 itself rather than letting time pass, so it decides which of the two
        // conditions is met first. The drop stays in pop state 255 until both are in.
        Send(new RvTaskMessage(bShowFirst ? 233 : 136, iDrop));
        EXPECT_TRUE(m_pkUnits->IsKnownUnit(iDevil)) << "one of the two is not enough";
        EXPECT_EQ(m_pkUnits->GetUnitPopState(iDrop), 255);
        Send(new RvTaskMessage(bShowFirst ? 136 : 233, iDrop));
        Seconds(2.0f);
        EXPECT_FALSE(m_pkUnits->IsKnownUnit(iDevil)) << bShowFirst;
        EXPECT_NE(m_pkUnits->GetUnitPopState(iDrop), 255) << bShowFirst;
        EXPECT_TRUE(m_pkTask->GetReplacements().empty());
    }
}

// The own player created dead opens the defeat process and keeps its corpse until it revives.
TEST_F(UnitUpdateTest, OwnPlayerCorpse)
{
    // Registered before the creation, because the message that opens the process follows from it
    // and would otherwise find no receiver.
    talveri::test::MessageProbe* pkProc = new talveri::test::MessageProbe(17);
    Register(pkProc, "GameProc", 5);
    EnterZone();
    RvTaskMessage222* pkPop = new RvTaskMessage222;
    // Neither a zone id nor HP is set on this creation. The own player is made all the same, and
    // it starts in state 6.
    pkPop->SetUnitId(OWN_ID);
    std::snprintf(pkPop->GetUnitData()->m_status->m_name, RvUnitStatus::NAME_SIZE, "Me");
    m_pkManager->SendMessage(pkPop);
    ASSERT_TRUE(m_pkUnits->IsKnownUnit(OWN_ID));
    EXPECT_EQ(Status(OWN_ID)->m_state, 6);
    EXPECT_EQ(Status(OWN_ID)->m_bodyRadius, 100u) << "no PCData record";
    Tick();
    std::vector<int32_t> kOpened;
    for (const talveri::test::SeenMessage& kSeen : pkProc->m_kSeen)
        if (kSeen.uiCode == RV_TMES_OPEN_PROCESS)
            kOpened.push_back(kSeen.iParam1);
    // Comparing the whole list also checks that the process is opened once and not again.
    EXPECT_EQ(kOpened, std::vector<int32_t>{3});

    Send(new RvTaskMessage(233, OWN_ID));
    EXPECT_EQ(m_pkTask->GetCorpses().count(OWN_ID), 1u) << "its model is not ready";
    Seconds(2.0f);
    EXPECT_EQ(m_pkTask->GetCorpses().count(OWN_ID), 1u) << "retried each second";
    // Type 0 with HP 30 revives the player: the corpse entry goes at once and the state is 0
    // without a wait. The devil revived by type 2 in ChangeUnitState passes through state 8 first.
    Send(new RvTaskMessage249(OWN_ID, 0, 30, 10, 0));
    EXPECT_TRUE(m_pkTask->GetCorpses().empty());
    EXPECT_EQ(Status(OWN_ID)->m_hp, 30);
    EXPECT_EQ(Status(OWN_ID)->m_state, 0);
}

// A mount that cannot be done yet waits while both carry the riding effect.
TEST_F(UnitUpdateTest, PendingRide)
{
    EnterZone();
    PopOtherPlayer(120, "Di");
    PopPartner(121, 120, 0);
    // Both units receive effect 801, the riding effect. No mount message is sent in this test, so
    // the pending ride comes from the effects alone.
    for (int32_t iId : {120, 121}) {
        RvTaskMessage316* pkRide = new RvTaskMessage316(iId);
        RvStatusEffectEntry kEntry;
        kEntry.m_effectId = 801;
        pkRide->AddEffect(kEntry);
        Send(pkRide);
    }
    Tick();
    Tick();
    ASSERT_EQ(m_pkTask->GetPendingRides().count(120), 1u) << "neither model is ready";
    // The table is keyed by the rider and holds the mount: 120 rides 121.
    EXPECT_EQ(m_pkTask->GetPendingRides().at(120), 121);
    Seconds(1.0f);
    EXPECT_EQ(m_pkTask->GetPendingRides().count(120), 1u);
    // The effects are erased directly from the status, without a 317 message, so the task has to
    // notice on its next tick that the condition no longer holds.
    Status(120)->m_statusEffects.erase(801);
    Status(121)->m_statusEffects.erase(801);
    Tick();
    EXPECT_TRUE(m_pkTask->GetPendingRides().empty());
}

// Placing and turning take their angle and time from the message's own float.
TEST_F(UnitUpdateTest, PlaceTakesTheAngleOfItsMessage)
{
    EnterZone();
    PopFieldDevil(130);
    // The fourth float is the angle in radians. A quarter turn gives the direction (cos, sin) =
    // (0, 1), and the half turn sent with 179 below gives (-1, 0). The tolerance is there because
    // float angles only approximate these.
    const float afPlace[5] = {10.0f, 20.0f, 0.0f, 1.5707964f, 0.0f};
    Send(new RvTaskMessage243(243, 130, afPlace));
    EXPECT_NEAR(m_pkUnits->GetUnitPosition(130).x, 10.0f, 1e-4f);
    EXPECT_NEAR(m_pkUnits->GetUnitPosition(130).y, 20.0f, 1e-4f);
    EXPECT_NEAR(m_pkUnits->GetUnitDirection(130).x, 0.0f, 1e-4f);
    EXPECT_NEAR(m_pkUnits->GetUnitDirection(130).y, 1.0f, 1e-4f);
    Send(new RvTaskMessage179(130, 5.0f, 6.0f, 3.1415927f));
    EXPECT_NEAR(m_pkUnits->GetUnitDirection(130).x, -1.0f, 1e-4f);
    EXPECT_NEAR(m_pkUnits->GetUnitPosition(130).x, 5.0f, 1e-4f);
}

// Experience lines: the own player's through its format, the partner's through its tags; a
// "%" in the partner's name is shown as it is.
TEST_F(UnitUpdateTest, ExperienceLines)
{
    EnterZone();
    ShowOwnPlayer();
    RvTaskMessage224* pkPartner = new RvTaskMessage224;
    pkPartner->SetUnitId(140);
    pkPartner->SetZoneId(STAMP);
    pkPartner->GetUnitData()->m_devilInfo->m_devilId = DEVIL_RECORD;
    pkPartner->GetUnitData()->m_status->m_hp = 10;
    pkPartner->GetUnitData()->m_partnerInfo->m_slot = 0;
    Send(pkPartner);
    ASSERT_EQ(m_pkUnits->GetPartnerUnitIdOfOwn(), 140);
    EXPECT_STREQ(Status(140)->m_titleText, "H Me") << "the own player owns it; bond 65535";
    // The doubled percent signs are for this snprintf, so the stored name is "P%s%n". If the name
    // were ever used as a format, it would no longer come out unchanged in the chat line.
    std::snprintf(Status(140)->m_name, RvUnitStatus::NAME_SIZE, "P%%s%%n");
    m_pkChat->m_kSeen.clear();
    // The second argument is the new experience total and the last one the amount gained: the
    // total goes into the status, the gain into the chat line.
    Send(new RvTaskMessage252(OWN_ID, 900, 0, 5));
    Send(new RvTaskMessage252(140, 400, 0, 7));
    Tick();
    EXPECT_EQ(Status(OWN_ID)->m_exp, 900);
    EXPECT_EQ(Status(140)->m_exp, 400);
    // The partner's line comes from the tagged text, where <R:1> is the name and <R:2> the gain.
    // The trailing %d is not a tag and stays as it is.
    EXPECT_EQ(m_pkChat->ChatLines(), (std::vector<std::string>{"8:gained 5", "9:P%s%n gained 7 %d"}));
}

// 291's two int16 values are the HP and MP maxima; its display record waits for 290's details.
TEST_F(UnitUpdateTest, EquipmentChangeAndDetails)
{
    EnterZone();
    PopOtherPlayer(150, "Eve");
    Status(150)->m_hp = 50;
    Status(150)->m_mp = 10;
    // Slot 3 gets item 500, with maxima of 40 HP and 30 MP. HP falls from 50 to 40, while the MP
    // of 10 is under its maximum and stays.
    Send(new RvTaskMessage291(150, 3, 500, 40, 30));
    EXPECT_EQ(Status(150)->m_maxHp, 40);
    EXPECT_EQ(Status(150)->m_hp, 40) << "lowered to the new maximum";
    EXPECT_EQ(Status(150)->m_maxMp, 30);
    EXPECT_EQ(Status(150)->m_mp, 10);
    RvUnitAppearance* pkLooks = m_pkUnits->GetUnitAppearance(150);
    ASSERT_EQ(pkLooks->m_equipmentDisplay.count(3), 1u);
    EXPECT_EQ(pkLooks->m_equipmentDisplay.at(3).m_itemId, 500);
    EXPECT_EQ(pkLooks->m_equipmentDisplay.at(3).m_detailA, 0);
    EXPECT_EQ(pkLooks->m_equipment.at(3), 500u);

    // Set by hand to mark the slot as waiting for its details. The 290 below fills it, clears the
    // mark and sets the ready flag.
    pkLooks->m_equipmentDisplay.at(3).m_waiting = 1;
    RvTaskMessage290* pkDetails = new RvTaskMessage290;
    pkDetails->m_unitId = 150;
    RvSlotDetail kDetail;
    kDetail.m_slot = 3;
    kDetail.m_enchantIds[0] = 7;
    kDetail.m_enchantIds[1] = 8;
    kDetail.m_values[4] = 9;
    pkDetails->m_details.push_back(kDetail);
    // The same details are sent again for slot 4, which has no display record. They must be
    // ignored and not create one.
    kDetail.m_slot = 4;
    pkDetails->m_details.push_back(kDetail);
    Send(pkDetails);
    const RvEquipmentDisplay& kShown = pkLooks->m_equipmentDisplay.at(3);
    EXPECT_EQ(kShown.m_detailA, 7);
    EXPECT_EQ(kShown.m_detailB, 8);
    EXPECT_EQ(kShown.m_bytes[4], 9);
    EXPECT_EQ(kShown.m_waiting, 0);
    EXPECT_EQ(kShown.m_ready, 1);
    EXPECT_EQ(pkLooks->m_equipmentDisplay.count(4), 0u) << "a slot nobody asked for";

    // An item id of -1 empties the slot and removes both of its records. kShown refers to one of
    // them, so it must not be read after this message.
    Send(new RvTaskMessage291(150, 3, static_cast<uint32_t>(-1), 40, 30));
    EXPECT_EQ(pkLooks->m_equipment.count(3), 0u);
    EXPECT_EQ(pkLooks->m_equipmentDisplay.count(3), 0u);
}

// NPCs by their record's type; a type without a unit kind, or no record, makes nothing.
TEST_F(UnitUpdateTest, HumanNpcByRecordType)
{
    EnterZone();
    struct Case
    {
        int32_t iUnitId;
        int32_t iRecord;
        int iKind; // 0: not created
    };
    const Case akCases[] = {{160, 5, 32}, {161, 6, 0}, {162, 99, 0}};
    for (const Case& kCase : akCases) {
        RvTaskMessage228* pkPop = new RvTaskMessage228;
        pkPop->SetUnitId(kCase.iUnitId);
        pkPop->SetZoneId(STAMP);
        // Value A is the id of the NPC record, which is separate from the unit id: unit 160 is
        // built from record 5.
        pkPop->SetValueA(kCase.iRecord);
        Send(pkPop);
        EXPECT_EQ(m_pkUnits->IsKnownUnit(kCase.iUnitId), kCase.iKind != 0) << kCase.iRecord;
        if (kCase.iKind) {
            EXPECT_EQ(m_pkUnits->GetUnitKindById(kCase.iUnitId), kCase.iKind);
        }
    }
    const RvUnitNpcInfo* pkNpc = m_pkUnits->GetUnitBlock40(160);
    ASSERT_NE(pkNpc, nullptr);
    // The record's type byte is 0, yet the NPC block holds 1, so the two numberings must not be
    // mixed up.
    EXPECT_EQ(pkNpc->m_npcType, 1);
    EXPECT_EQ(pkNpc->m_partFiles, (std::map<int32_t, std::string>{{3, "arm.nif"}, {7, "leg.nif"}}));
    EXPECT_STREQ(Status(160)->m_name, "Guard");
    // The creation message sets no HP, so this 10 is filled in by the client.
    EXPECT_EQ(Status(160)->m_hp, 10);
}

// 234 by reason: the pop state the unit is left in (255: removed or never shown).
TEST_F(UnitUpdateTest, DepopByReason)
{
    EnterZone();
    struct Case
    {
        int32_t iReason;
        uint8_t ucDevilType;
        uint8_t ucPopState;
    };
    // With devil type 1, reasons 4 and 6 leave pop state 3, reasons 9, 16 and 3 leave 1, and
    // reasons 2 and 7 leave 2. Reason 2 also depends on the devil type: types 0 and 13 end in
    // state 0.
    const Case akCases[] = {
        {4, 1, 3}, {6, 1, 3}, {9, 1, 1}, {16, 1, 1}, {3, 1, 1}, {2, 1, 2}, {7, 1, 2}, {2, 0, 0}, {2, 13, 0},
    };
    int32_t iId = 170;
    for (const Case& kCase : akCases) {
        PopFieldDevil(iId);
        Send(new RvTaskMessage(233, iId));
        m_pkUnits->GetUnitData(iId)->m_modelData = &m_kModel;
        // The record gives each of these devils type 1, so the case's own type is written over it
        // after creation and before the depop.
        m_pkUnits->GetUnitDevilBlock(iId)->m_devilType = kCase.ucDevilType;
        Send(new RvTaskMessage(234, iId, kCase.iReason));
        EXPECT_EQ(m_pkUnits->GetUnitPopState(iId), kCase.ucPopState)
            << "reason " << kCase.iReason << ", devil type " << int(kCase.ucDevilType);
        ++iId;
    }
}

// An HP loss rises as a number above the unit's head, unless an event scene plays.
TEST_F(UnitUpdateTest, HpLossRisesAsNumber)
{
    EnterZone();
    PopFieldDevil(180);
    Send(new RvTaskMessage(233, 180));
    Status(180)->m_hp = 30;
    Status(180)->m_mp = 5;
    KvPopupNumberManager* pkNumbers = KvPopupNumberManager::GetInstance();
    ASSERT_NE(pkNumbers, nullptr);
    ASSERT_TRUE(pkNumbers->Initialize(Path("IF.dds").c_str()));
    // Counted before the hit, so the checks measure what this test adds and don't assume an empty
    // manager.
    const size_t stBefore = pkNumbers->GetNumberCount();
    // The message carries changes, not totals: HP 30 - 12 = 18 and MP 5 + 2 = 7. The number above
    // the head shows the loss without its sign, 12.
    Send(new RvTaskMessage315(180, -12, 2));
    EXPECT_EQ(Status(180)->m_hp, 18);
    EXPECT_EQ(Status(180)->m_mp, 7);
    ASSERT_EQ(pkNumbers->GetNumberCount(), stBefore + 1);
    const KvPopupNumber* pkNumber = pkNumbers->Find(pkNumbers->GetLastId());
    ASSERT_NE(pkNumber, nullptr);
    EXPECT_EQ(pkNumber->m_iValue, 12);
    EXPECT_EQ(pkNumber->m_kAnchorNode, "h_e_head");

    // While an event scene plays, HP still changes, 18 - 3 = 15, but the count of numbers stays as
    // it was.
    m_pkEvents->m_bPlaying = true;
    Send(new RvTaskMessage315(180, -3, 0));
    EXPECT_EQ(Status(180)->m_hp, 15);
    EXPECT_EQ(pkNumbers->GetNumberCount(), stBefore + 1);
    Send(new RvTaskMessage315(180, 4, 0));
    EXPECT_EQ(Status(180)->m_hp, 19);
    // Neither this class's SetUp nor its TearDown handles the number manager, so the test that
    // initialised it also removes it.
    KvPopupNumberManager::DestroyInstance();
}

// A skill message creates a skill play task that plays it: a hit (105) puts the target in its
// light hit motion until the deadline, then the task ends itself.
TEST_F(UnitUpdateTest, SkillMessagePlaysThroughTheSkillPlayTask)
{
    EnterZone();
    for (int32_t iId : {180, 181}) {
        PopFieldDevil(iId);
        Send(new RvTaskMessage(233, iId));
        m_pkUnits->GetUnitData(iId)->m_modelData = &m_kModel;
    }
    Tick(100);
    // The hit's deadline is given on this clock, in milliseconds, so it has to be read just before
    // the message is built.
    const uint32_t uiNow = RvGameSystem::Find()->GetElapsedSinceSync();
    Send(new RvTaskMessage105(180, 181, 0, 0, 0, 1, 0, 2, 1, uiNow + 500, 0u, 0, 0, 0));
    const RvTask* pkPlay = m_pkManager->FindTaskByName("SkillPerform");
    ASSERT_NE(pkPlay, nullptr);
    EXPECT_EQ(pkPlay->GetTypeId(), 183);
    // The serial is copied because the task ends itself: pkPlay may not be used after that, while
    // the serial can still be looked up.
    const int32_t iSerial = pkPlay->GetSerial();
    Tick(100); // the task starts running
    Tick(100); // and presents the hit
    EXPECT_EQ(m_pkUnits->GetUnitAction(181), 106);
    EXPECT_TRUE(m_pkManager->TaskExistsBySerial(iSerial));
    // At the check above, 200 ms of the 500 ms have passed and the motion still holds. Another
    // second goes well past the deadline, so both the motion and the task must be gone.
    Seconds(1.0f);
    EXPECT_NE(m_pkUnits->GetUnitAction(181), 106);
    EXPECT_FALSE(m_pkManager->TaskExistsBySerial(iSerial));
}

} // namespace
