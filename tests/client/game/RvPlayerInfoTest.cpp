// The player information task through the real task manager: its message table, control
// switching with message 42, the messages it passes on, the zone stored into the own status
// and friend card, and the accessors through the unit manager (and their defaults without it).

#include "client/game/RvPlayerInfo.h"

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "platform/testing/clock.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace {

// Records the messages the player information task sends: 42, 37, 38 and 19.
class MessageProbe : public RvTask
{
public:
    // The probe takes the type id of the game process manager, so messages addressed to that type
    // reach it and can be read back as text.
    MessageProbe() { SetTypeId(RV_TASK_TYPE_GAME_PROC_MANAGER); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The text is the code, then a colon and the payload: message 42 with flag 0 becomes
        // "42:0", and message 37 with flag 1 and value 3.0 becomes "37:1/3". The cast to int drops
        // fractions, so the tests use whole values.
        std::string kText = std::to_string(pkMessage->GetCode());
        // The first three branches go by the class of the message, not its code. A plain
        // RvTaskMessage carrying code 42 would not be recorded.
        if (const RvTaskMessage42* pkControl = dynamic_cast<const RvTaskMessage42*>(pkMessage))
            kText += ":" + std::to_string(pkControl->GetFlag());
        else if (const RvTaskMessage37* pkMusic = dynamic_cast<const RvTaskMessage37*>(pkMessage))
            kText += ":" + std::to_string(pkMusic->GetFlag()) + "/" + std::to_string(int(pkMusic->GetValue()));
        else if (const RvTaskMessage38* pkPartner = dynamic_cast<const RvTaskMessage38*>(pkMessage))
            kText += ":" + std::to_string(pkPartner->GetFlag()) + "/" + std::to_string(int(pkPartner->GetValue()));
        else if (pkMessage->GetCode() == RV_TMES_END_PROCESS)
            kText += ":" + std::to_string(pkMessage->GetParam1());
        else
            return true;
        // Entries are joined with a space, so two messages in a row would read "42:1 19:20". A
        // comparison with a single entry therefore also fails when an extra message arrives.
        m_kSeen += (m_kSeen.empty() ? "" : " ") + kText;
        return true;
    }
    // Reading also empties the record, so a check sees only what arrived since the previous Take.
    std::string Take()
    {
        std::string kSeen = m_kSeen;
        m_kSeen.clear();
        return kSeen;
    }
    std::string m_kSeen;
};

// Builds the message that announces a unit: the tests use code 222 for the own character and 224
// for the partner. The caller passes the raw pointer straight on to Send and does not delete it.
RvTaskMessage* Pop(uint32_t uiCode, int32_t iUnitId)
{
    RvUnitPopMessage* pkMessage = new RvUnitPopMessage(uiCode, 0x1);
    pkMessage->SetUnitId(iUnitId);
    return pkMessage;
}

// Fixture that runs the player task inside the real manager next to the probe. SetUp leaves out
// the unit manager, so a test sees the default answers unless it calls StartUnits first.
class RvPlayerInfoTest : public talveri::test::GraphicsTest
{
protected:
    void SetUp() override
    {
        talveri::test::GraphicsTest::SetUp();
        // The record size must match the 1384 given to the schema below. Offset 0 holds the zone
        // id, so zone 4 is the only one with a name, and zone 9 can serve as the missing one
        // later.
        RawRecord kZone(1384);
        kZone.Put<int32_t>(0, 4).PutText(RvZoneField::NAME, "Shinjuku");
        // The data files are written before any task is registered or ticked, so they are in place
        // when a task first looks for them.
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneData.bin", PlainFile({kZone}));
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneDataFormat.txt", PlainSchema(1384));
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        Register(new RvGameInfoTask, "GameInfo", 1);
        Register(new RvGameSystem, RvGameSystem::TASK_NAME, 1);
        m_pkProbe = new MessageProbe;
        Register(m_pkProbe, "GameProcManager", 2);
        m_pkPlayer = new RvPlayerInfo;
        Register(m_pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER);
        // Together with the next tick this moves m_fTime from 1.0 to about 1.2 before a test body
        // starts.
        Tick();
        Tick();
    }
    void TearDown() override
    {
        // The manager is shut down first, while the head info manager, the camera controller and
        // the graphics set up by the base class still exist. The base TearDown comes last because
        // SetUp called its counterpart first.
        m_pkManager->Shutdown();
        KvHeadInfoManager::DestroyInstance();
        m_spController = nullptr;
        talveri::test::GraphicsTest::TearDown();
    }
    // ASSERT_NE needs a function returning void, so the new task id is checked here and not handed
    // back. A failure ends this helper only, and the caller carries on.
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder, bool bRun = true)
    {
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, bRun), 0);
    }
    // The fake clock and the time given to the manager move forward together, by 100 and 0.1 a
    // tick. Change both or neither.
    void Tick()
    {
        plat::testing::AdvanceFakeClock(100);
        m_fTime += 0.1f;
        m_pkManager->Tick(m_fTime);
    }
    // Addresses the player task by type and runs one tick. The checks after a Send rely on that
    // tick being enough for the message to be handled and for the answer to reach the probe.
    void Send(RvTaskMessage* pkMessage)
    {
        m_pkManager->SendMessageToType(pkMessage, RvPlayerInfo::TYPE_ID);
        Tick();
    }
    // The unit manager over a field task's scene, with the own character (id 5, its player data
    // block) and the partner (id 6) in it.
    void StartUnits()
    {
        RvCameraTask* pkCamera = new RvCameraTask;
        Register(pkCamera, RvCameraTask::TASK_NAME, 28);
        m_spController = new KvCameraController(0.5f, 10.0f, 1000.0f, nullptr);
        pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        m_pkUnits = new RvUnitInfo;
        Register(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, false);
        Register(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, false);
        Tick();
        // The mask decides which blocks the unit data carries: the own player's has m_playerData,
        // while the partner's below has m_partnerInfo and no player data.
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        std::snprintf(m_spOwn->m_status->m_name, RvUnitStatus::NAME_SIZE, "Aoi");
        // This id needs 37 bits, so an accessor that cut it to 32 bits would fail the later
        // comparison.
        m_spOwn->m_playerData->m_partnerObjectId = 0x1234567890LL;
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        // Set to a nonzero value so that the clearing on removal can be seen.
        m_spPartner->m_partnerInfo->m_detailFlag = 1;
        const float afOwn[3] = {10.0f, 20.0f, 0.0f};
        const float afPartner[3] = {30.0f, 40.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(1, 5, "Aoi", 0, afOwn, 0.0f, m_spOwn));
        // The angle is a quarter turn, for which the accessor test expects a facing with y = 1.
        ASSERT_TRUE(m_pkUnits->AddUnit(4, 6, "", 0, afPartner, 1.5707964f, m_spPartner));
        // Adding units to the unit manager is not enough: the player task learns the ids 5 and 6
        // from these two messages.
        Send(Pop(222, 5));
        Send(Pop(224, 6));
        // Drops the "42:1" that the own character's appearance causes, so a test starts with an
        // empty record.
        m_pkProbe->Take();
    }

    // Declared first, so the fake clock is in force before the other members are built and until
    // after they are destroyed.
    plat::testing::FakeClockScope m_kFakeClock;
    datafolder_test::EncryptedDataFolder m_kData;
    RvTaskManager* m_pkManager = nullptr;
    MessageProbe* m_pkProbe = nullptr;
    RvPlayerInfo* m_pkPlayer = nullptr;
    RvUnitInfo* m_pkUnits = nullptr;
    KvCameraControllerPtr m_spController;
    // The fixture holds its own references to the unit data, so a test can still inspect the
    // partner's block after the partner has been removed.
    RvUnitDataPtr m_spOwn;
    RvUnitDataPtr m_spPartner;
    float m_fTime = 1.0f;
};

TEST_F(RvPlayerInfoTest, StartsWithoutIdsAndAnswersDefaultsWithoutTheUnitManager)
{
    EXPECT_EQ(m_pkManager->FindTask(RV_TASK_TYPE_PLAYER_INFO), m_pkPlayer);
    EXPECT_STREQ(m_pkPlayer->GetName(), "PlayerInfo");
    EXPECT_EQ(m_pkPlayer->GetPlayerUnitId(), -1);
    EXPECT_EQ(m_pkPlayer->GetPartnerUnitId(), -1);
    EXPECT_EQ(m_pkPlayer->GetZoneId(), -1);
    EXPECT_EQ(m_pkPlayer->GetZoneSubId(), -1);
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetId(), -1);
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetId(false), -1);
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), -1);
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetInReach(), -1);
    EXPECT_TRUE(m_pkPlayer->IsPlayerControlled());
    // The name text has a non-empty fallback, unlike GetPlayerName below, which returns null
    // without a unit.
    EXPECT_FALSE(m_pkPlayer->GetNameText().empty());
    EXPECT_EQ(m_pkPlayer->GetPlayerPosition(), NiPoint3(0.0f, 0.0f, 0.0f));
    // The default facing is a unit vector along +y and not zero, so callers get a usable direction
    // even without a unit.
    EXPECT_EQ(m_pkPlayer->GetPlayerFacing(), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_pkPlayer->GetPartnerFacing(), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_pkPlayer->GetPlayerStatus(), nullptr);
    EXPECT_EQ(m_pkPlayer->GetPlayerName(), nullptr);
    EXPECT_EQ(m_pkPlayer->GetPartnerObjectId(), -1);
    // Message 41 without a partner neither switches nor posts.
    Send(new RvTaskMessage(41));
    EXPECT_TRUE(m_pkPlayer->IsPlayerControlled());
    EXPECT_EQ(m_pkProbe->Take(), "");
    // A zone is stored even without the own unit.
    Send(new RvTaskMessage(26, 4, 2));
    EXPECT_EQ(m_pkPlayer->GetZoneId(), 4);
    EXPECT_EQ(m_pkPlayer->GetZoneSubId(), 2);
}

// The rows run in order against one player task, and the expected columns hold the state built up
// so far. Target 77 from the third row, for example, stays to the end, so moving or removing a row
// changes what later rows must expect.
TEST_F(RvPlayerInfoTest, MessageTable)
{
    struct Case
    {
        const char* pcWhat;
        RvTaskMessage* pkMessage;
        // An empty string means that nothing may be posted.
        const char* pcPosted;
        int32_t iPlayerTarget, iPartnerTarget, iPartner;
        bool bControlled;
    };
    const float afPlace[5] = {1.0f, 2.0f, 0.0f, 0.0f, 0.0f};
    // Messages 312 and 313 differ in the flag passed on, 1 and 0, and the unit id picks the
    // outgoing code: unit 5 gives 37, unit 6 gives 38, and unit 9 gives nothing. Message 232 is
    // matched against the partner's target and the partner itself, so 88 clears the target and 6
    // clears the partner.
    Case akCases[] = {
        {"own character appears: control announced, flag untouched", Pop(222, 5), "42:1", -1, -1, -1, true},
        {"partner appears", Pop(224, 6), "", -1, -1, 6, true},
        {"player target", new RvTaskMessage70(1, 77), "", 77, -1, 6, true},
        {"partner target", new RvTaskMessage70(0, 88), "", 77, 88, 6, true},
        {"the player's target leaving keeps the player target", new RvTaskMessage(232, 77), "", 77, 88, 6, true},
        {"the partner's target leaving clears it", new RvTaskMessage(232, 88), "", 77, -1, 6, true},
        {"control to the partner", new RvTaskMessage(41), "42:0", 77, -1, 6, false},
        {"own unit placed: its move process ends", new RvTaskMessage243(243, 5, afPlace), "19:20", 77, -1, 6, false},
        {"partner placed", new RvTaskMessage243(243, 6, afPlace), "19:26", 77, -1, 6, false},
        {"another unit placed", new RvTaskMessage243(243, 9, afPlace), "", 77, -1, 6, false},
        {"own notice on", new RvTaskMessage312(5, 3.0f), "37:1/3", 77, -1, 6, false},
        {"partner notice off", new RvTaskMessage313(6, 4.0f), "38:0/4", 77, -1, 6, false},
        {"another unit's notice", new RvTaskMessage312(9, 1.0f), "", 77, -1, 6, false},
        {"the steered partner leaves: control back to the player", new RvTaskMessage(232, 6), "42:1", 77, -1, -1, true},
        {"an unknown code", new RvTaskMessage(999, 5), "", 77, -1, -1, true},
    };
    for (Case& kCase : akCases) {
        Send(kCase.pkMessage);
        // The record is taken once per row, so a message left over from one row cannot count for
        // the next.
        EXPECT_EQ(m_pkProbe->Take(), kCase.pcPosted) << kCase.pcWhat;
        EXPECT_EQ(m_pkPlayer->GetPlayerTargetId(), kCase.iPlayerTarget) << kCase.pcWhat;
        EXPECT_EQ(m_pkPlayer->GetPartnerTargetId(false), kCase.iPartnerTarget) << kCase.pcWhat;
        EXPECT_EQ(m_pkPlayer->GetPartnerUnitId(), kCase.iPartner) << kCase.pcWhat;
        EXPECT_EQ(m_pkPlayer->IsPlayerControlled(), kCase.bControlled) << kCase.pcWhat;
    }
    // The table has no column for the own id. It was set to 5 by the first row and must have
    // survived the rest.
    EXPECT_EQ(m_pkPlayer->GetPlayerUnitId(), 5);
    // The partner's target falls back to the player's when asked to, for 0 and -1.
    for (int32_t iPartnerTarget : {0, -1}) {
        Send(new RvTaskMessage70(0, iPartnerTarget));
        // With true, both 0 and -1 count as no target and give the player's 77. With false, the
        // stored value comes back unchanged.
        EXPECT_EQ(m_pkPlayer->GetPartnerTargetId(true), 77) << iPartnerTarget;
        EXPECT_EQ(m_pkPlayer->GetPartnerTargetId(false), iPartnerTarget) << iPartnerTarget;
    }
    Send(new RvTaskMessage70(0, 12));
    // A real partner target wins over the fallback, so 12 is returned and not 77.
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetId(true), 12);
    // Different ids are used for the two setters, so a mix-up between player and partner would
    // show.
    m_pkPlayer->SetPlayerTargetInReach(77);
    m_pkPlayer->SetPartnerTargetInReach(12);
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), 77);
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetInReach(), 12);
}

// Counterpart to the table row in which the steered partner leaves. Here control never left the
// player, so the id is cleared but no message 42 is due.
TEST_F(RvPlayerInfoTest, PartnerRemovalWhilePlayerSteersPostsNothing)
{
    Send(Pop(224, 6));
    Send(new RvTaskMessage(232, 6));
    EXPECT_EQ(m_pkPlayer->GetPartnerUnitId(), -1);
    EXPECT_TRUE(m_pkPlayer->IsPlayerControlled());
    EXPECT_EQ(m_pkProbe->Take(), "");
}

TEST_F(RvPlayerInfoTest, AccessorsGoThroughTheUnitManager)
{
    StartUnits();
    EXPECT_EQ(m_pkPlayer->GetPlayerPosition(), NiPoint3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(m_pkPlayer->GetPartnerPosition(), NiPoint3(30.0f, 40.0f, 0.0f));
    EXPECT_NEAR(m_pkPlayer->GetPartnerFacing().y, 1.0f, 1e-6f);
    // The accessors must hand out the same data the fixture gave to AddUnit, so changes made
    // through one side are visible on the other.
    EXPECT_EQ(m_pkPlayer->GetPlayerUnitData(), m_spOwn);
    EXPECT_EQ(m_pkPlayer->GetPlayerStatus(), m_spOwn->m_status);
    EXPECT_EQ(m_pkPlayer->GetPlayerServerIds(), m_spOwn->m_serverIds);
    EXPECT_EQ(m_pkPlayer->GetPlayerAppearance(), m_spOwn->m_appearance);
    EXPECT_EQ(m_pkPlayer->GetPlayerData(), m_spOwn->m_playerData);
    EXPECT_EQ(m_pkPlayer->GetPlayerBlock100(), m_spOwn->m_uiState);
    EXPECT_EQ(m_pkPlayer->GetPartnerUnitData(), m_spPartner);
    EXPECT_EQ(m_pkPlayer->GetPartnerStatusBlock(), m_spPartner->m_status);
    EXPECT_EQ(m_pkPlayer->GetPartnerDevilBlock(), m_spPartner->m_devilInfo);
    EXPECT_EQ(m_pkPlayer->GetPartnerBlock20(), m_spPartner->m_partnerInfo);
    // The partner's data has no player data block, and the accessor passes that on as null.
    EXPECT_EQ(m_pkPlayer->GetPartnerPlayerData(), nullptr);
    EXPECT_STREQ(m_pkPlayer->GetPlayerName(), "Aoi");
    EXPECT_EQ(m_pkPlayer->GetPartnerObjectId(), 0x1234567890LL);
    EXPECT_EQ(m_pkPlayer->GetControlledUnitId(), 5);

    // The zone goes into the own status and friend card, with its name from ZoneData.
    Send(new RvTaskMessage(26, 4, 3));
    EXPECT_EQ(m_spOwn->m_status->m_zoneId, 4);
    EXPECT_EQ(m_spOwn->m_status->m_zoneSubId, 3);
    EXPECT_EQ(m_spOwn->m_playerData->m_friendCard.m_zoneId, 4);
    EXPECT_EQ(m_spOwn->m_playerData->m_friendCard.m_zoneName, "Shinjuku");
    // A zone without a record empties the name and still stores the id.
    Send(new RvTaskMessage(26, 9, 0));
    EXPECT_EQ(m_pkPlayer->GetZoneId(), 9);
    EXPECT_EQ(m_spOwn->m_playerData->m_friendCard.m_zoneId, 9);
    EXPECT_EQ(m_spOwn->m_playerData->m_friendCard.m_zoneName, "");

    // Steering the partner, then its removal: the partner list data and object id are cleared.
    Send(new RvTaskMessage(41));
    EXPECT_EQ(m_pkPlayer->GetControlledUnitId(), 6);
    EXPECT_EQ(m_pkProbe->Take(), "42:0");
    Send(new RvTaskMessage(232, 6));
    // Removal resets data on both sides: the flag in the partner's own block, and the object id,
    // which is kept in the player's data.
    EXPECT_EQ(m_spPartner->m_partnerInfo->m_detailFlag, 0);
    EXPECT_EQ(m_spOwn->m_playerData->m_partnerObjectId, -1);
    EXPECT_EQ(m_pkPlayer->GetPartnerObjectId(), -1);
    EXPECT_EQ(m_pkProbe->Take(), "42:1");
    // With control back at the player, the controlled id is 5 again and not the id of the removed
    // partner.
    EXPECT_EQ(m_pkPlayer->GetControlledUnitId(), 5);
}

} // namespace
