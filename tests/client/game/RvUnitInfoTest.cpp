// The unit manager through the real task manager on the fake clock: creation by kind, the
// look-ups, show and the visible filter, depop and removal with pending fades, zone changes,
// riding, the in-view list and the by-id defaults; and the bazaar unit with its clerks and
// title balloons over a zone whose spot table and data tables the test writes.

#include "client/game/RvUnitInfo.h"

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBazaarNpcUnit.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPartBalloonService.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/Kv3dHeadInfo.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "platform/testing/clock.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/BazaarTestSupport.h"
#include "tests/client/game/UnitTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/HeadInfoTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t REFUSED_ID = 666;     // the class refuses to construct it
constexpr int32_t NO_INIT_ID = 667;     // its initialisation fails
constexpr int32_t FAILING_ID = 668;     // its detach fails with a step text
constexpr int32_t SILENT_FAIL_ID = 669; // its detach fails without one

// A character with the nodes the manager looks for (riding, head information, effects).
class RideCharacter : public talveri::test::TestCharacter
{
public:
    // Built without files: ready at its first update.
    bool Load(KvCharacterManager* pkManager, const char*, bool bAsync, bool bDeferred, int iPriority) override
    {
        return KvCharacter::Load(pkManager, nullptr, bAsync, bDeferred, iPriority);
    }
    // False covers two cases, an effect key the model does not have and an effect without that
    // motion, so a test that expects false should also show that the key exists or that another
    // key answers true.
    bool KeyEffectHasMotion(const char* pcKey, int iMotion) const
    {
        auto kFound = m_kTextKeyEffects.find(pcKey);
        return kFound != m_kTextKeyEffects.end() && kFound->second->m_kMotions.count(iMotion);
    }
    // The nodes are empty and hang directly under the root, at its origin. They exist so that
    // look-ups by name succeed: without "h_e_ride" or "h_e_if" a unit would have nothing to mount
    // on or to hang its head information from.
    RideCharacter()
    {
        for (const char* pcName : {"h_e_ride", "h_e_if", "h_e_ifR", "h_e_center"}) {
            NiNodePtr spNode = new NiNode;
            spNode->SetName(pcName);
            m_spRoot->AttachChild(spNode);
        }
    }
};

// A unit whose failures are chosen by its id, so a test picks a failure path just by adding a unit
// under one of the constants above. With other ids it acts as RvBaseUnit does, apart from the
// built model and the step counter.
class ManagedUnit : public RvBaseUnit
{
public:
    ManagedUnit(int32_t iId, RvUnitData* pkData) : RvBaseUnit(iId) { m_unitData = pkData; }
    // Here the object already exists when the failure is reported, unlike REFUSED_ID where
    // CreateUnit gives none. The manager has to drop a unit it has already constructed.
    bool Initialize(int) override { return m_unitId != NO_INIT_ID; }
    bool CreateModel() override
    {
        m_model = new RideCharacter;
        return true;
    }
    // Both failures need a model, so a failing unit that was never shown still detaches through
    // the base class.
    bool DelFieldSystem(float fDelay) override
    {
        if (m_unitId == FAILING_ID && m_model) {
            // The text goes into the unit's own error buffer as "DelField1[4]". Depop appends it
            // to its own step, which DepopReportsAFailedDetachWithItsStep checks.
            std::snprintf(m_lastError, sizeof(m_lastError), "DelField1[%d]", 4);
            return false;
        }
        if (m_unitId == SILENT_FAIL_ID && m_model)
            return false;
        return RvBaseUnit::DelFieldSystem(fDelay);
    }
    // Counts the manager's steps of the unit.
    bool UpdateMove(uint32_t uiNow, bool bInView) override
    {
        // Counted before the base call, so a step counts whatever the base class returns.
        ++m_iSteps;
        return RvBaseUnit::UpdateMove(uiNow, bInView);
    }
    int m_iSteps = 0;
};

// The manager with test units for the kinds whose classes live elsewhere.
class TestUnitInfo : public RvUnitInfo
{
protected:
    // The bazaar is passed on to the real factory method, so the bazaar tests run RvBazaarNpcUnit
    // itself. The other kinds all become ManagedUnit, whatever kind was asked for, so
    // kind-specific results in these tests come from the manager and not from the unit's class.
    RvBaseUnit* CreateUnit(int iKind, int32_t iUnitId, RvUnitData* pkData) override
    {
        if (iKind == RV_UNIT_BAZAAR)
            return RvUnitInfo::CreateUnit(iKind, iUnitId, pkData);
        return iUnitId == REFUSED_ID ? nullptr : new ManagedUnit(iUnitId, pkData);
    }
};

// Stands in for the player task. The type id set in the constructor is what lets a look-up by task
// type find it, and the position is a public field so that a test can move the player between
// frames.
class UnitPlayerDouble : public RvTask, public RvPlayerInfoAccess
{
public:
    UnitPlayerDouble() { SetTypeId(RV_TASK_TYPE_PLAYER_INFO); }
    int32_t GetPlayerUnitId() const override { return 1; }
    NiPoint3 GetPlayerPosition() const override { return m_kPosition; }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.0f, 1.0f, 0.0f); }
    NiPoint3 m_kPosition = NiPoint3(0.0f, 0.0f, 0.0f);
};

// The chat task's part balloons as a record of calls.
class BalloonRecorder : public RvTask, public RvPartBalloonService
{
public:
    // Takes the chat task's type id, so code that looks for the chat task by type reaches this
    // recorder.
    BalloonRecorder() { SetTypeId(RV_TASK_TYPE_INTERFACE_CHAT); }
    bool SetPartBalloon(int32_t iUnitId, int32_t iPart, const char* pcText) override
    {
        // One entry reads like "show 50/11 Fine swords": unit id, part id, then the title. Hide
        // entries have the same form without a text, so a single string comparison covers the
        // calls and their order.
        m_kCalls.push_back("show " + std::to_string(iUnitId) + "/" + std::to_string(iPart) + " " + pcText);
        return true;
    }
    void RemoveBalloon(int32_t iUnitId, int32_t iPart) override
    {
        m_kCalls.push_back("hide " + std::to_string(iUnitId) + "/" + std::to_string(iPart));
    }
    // Joins the calls since the last Take and forgets them, so each check sees just the frames run
    // after the one before it. An empty string means that no balloon call was made.
    std::string Take()
    {
        std::string kAll;
        for (const std::string& kCall : m_kCalls)
            kAll += (kAll.empty() ? "" : ", ") + kCall;
        m_kCalls.clear();
        return kAll;
    }
    std::vector<std::string> m_kCalls;
};

// The status and devil blocks are written straight after construction, and AddShop writes the pick
// contents, so the flags given here must make RvUnitData allocate all three. Dropping one would
// leave a null block for these helpers to write through.
RvUnitDataPtr MakeUnitData(const char* pcName = "", int32_t iDevilId = 0)
{
    RvUnitDataPtr spData = new RvUnitData(0x1 | 0x10 | 0x80);
    // snprintf cuts a long name to the buffer and always terminates it.
    std::snprintf(spData->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
    spData->m_status->m_hp = spData->m_status->m_maxHp = 10;
    spData->m_devilInfo->m_devilId = iDevilId;
    return spData;
}

// The tasks of a game scene over the written tables; Base is the test base under the graphics
// set-up (the renderer's fixture for the head-information entries).
template <class Base> class UnitInfoFixture : public talveri::test::GraphicsTestOn<Base>
{
protected:
    void SetUp() override
    {
        talveri::test::GraphicsTestOn<Base>::SetUp();
        // Runs after the graphics base is up and before any task exists, so a derived fixture can
        // create its device and singletons in time for the tasks that use them.
        PrepareGraphics();
        // The tables are on disk before the game information and field tasks are registered, so
        // those tasks find them whenever they load.
        WriteTables();
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        Register(new RvGameInfoTask, "GameInfo", 1);
        m_pkClock = new RvGameSystem;
        Register(m_pkClock, RvGameSystem::TASK_NAME, 1);
        m_pkCamera = new RvCameraTask;
        Register(m_pkCamera, RvCameraTask::TASK_NAME, 28);
        // The fixture keeps its own reference to the controller and drops it in TearDown after the
        // tasks are shut down, so the camera task never outlives it.
        m_spController = new KvCameraController(0.5f, 10.0f, 1000.0f, nullptr);
        m_pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        m_pkPlayer = new UnitPlayerDouble;
        Register(m_pkPlayer, "PlayerInfo", 8);
        m_pkBalloons = new BalloonRecorder;
        Register(m_pkBalloons, "InterfaceChat", 30);
        m_pkUnits = new TestUnitInfo;
        // Registered without the Register helper, because the last argument differs from the one
        // the helper passes. The field task below does the same.
        ASSERT_NE(m_pkManager->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false),
                  0);
        m_pkField = new RvFieldInfoTask;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER,
                                            0.0f, true, false),
                  0);
        // Two frames run before any test body. m_fTime then stands at 1.2 and the fake clock is
        // 200 ms on, and the registered tasks have had their first updates, so AddUnit finds a
        // field system.
        Tick();
        Tick();
    }
    void TearDown() override
    {
        // The order matters: the tasks go first, while the head information, the controller and
        // the graphics they may still refer to exist. The graphics base is torn down last.
        m_pkManager->Shutdown();
        KvHeadInfoManager::DestroyInstance();
        m_spController = nullptr;
        talveri::test::GraphicsTestOn<Base>::TearDown();
    }
    // A hook that is empty for tests without a device. RvUnitInfoHeadInfoTest overrides it to open
    // a window and load the head-information atlases.
    virtual void PrepareGraphics() {}

    // The records form a chain. Shop 11 with clerk record 5 leads to human NPC 50, from there to
    // devil 300, and so to "clerk.nif" at scale 1.5 playing motion 7. Each of the other records
    // breaks the chain at a different link. In a spot the last number is the facing angle in
    // radians, so spot 12 stands at x = 200 and faces (cos 1.5, sin 1.5).
    void WriteTables()
    {
        using talveri::test::BazaarSpot;
        using talveri::test::ClerkRecord;
        using talveri::test::HumanNpcRecord;
        // The zone model is one large square around the origin, which gives the field something to
        // load and covers the spots at x = 100 to 400.
        NiNodePtr spRoot = new NiNode;
        spRoot->SetName("zone");
        spRoot->AttachChild(talveri::test::MakeSquare(NiPoint3(0, 0, 0), 5000.0f));
        // Three bazaar spots and a spot of another kind with a shop-list id. Clerk 5: human NPC
        // 50 (a devil model, 300), motion 7; clerk 6: human NPC 51 (not a devil model); clerk 8:
        // a human NPC without a record.
        talveri::test::WriteBazaarTables(m_kData,
                                         {BazaarSpot(11, 8, 100.0f, 0.0f, 0.0f), BazaarSpot(12, 8, 200.0f, 0.0f, 1.5f),
                                          BazaarSpot(13, 8, 300.0f, 0.0f, 0.0f), BazaarSpot(14, 9, 400.0f, 0.0f, 0.0f)},
                                         spRoot, {ClerkRecord(5, 50, 7), ClerkRecord(6, 51, 7), ClerkRecord(8, 99, 7)},
                                         {HumanNpcRecord(50, 2, 300), HumanNpcRecord(51, 1, 300)}, 300, "clerk.nif",
                                         1.5f);
    }

    // A failed assertion returns from this helper only, so SetUp carries on, but GoogleTest
    // records it as fatal and does not run the test body.
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder)
    {
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, true), 0);
    }
    // One frame, the game clock a number of milliseconds later.
    void Tick(uint32_t uiMs = 100)
    {
        // Two times advance together: the platform clock in milliseconds and the manager's time in
        // seconds, so 100 ms adds 0.1 to m_fTime. Moving just one would let fades and clock-based
        // movement drift apart.
        plat::testing::AdvanceFakeClock(uiMs);
        m_fTime += static_cast<float>(uiMs) * 0.001f;
        m_pkManager->Tick(m_fTime);
    }
    // A frame whose drawn models are those the scene camera sees.
    void DrawnTick(uint32_t uiMs = 100)
    {
        // The scene is updated before the manager's tick, so the unit manager's update finds the
        // set of drawn models this camera pass left behind.
        Scene()->Update(this->SceneCamera(), m_fTime);
        Tick(uiMs);
    }
    // Asks the field task on each call and keeps no pointer, so it must not be used once a test
    // has ended that task.
    KvWorldRenderer* Scene() const { return m_pkField->GetFieldSystem(); }
    bool Add(int iKind, int32_t iId, const char* pcName = "", RvUnitData* pkData = nullptr,
             NiPoint3 kAt = NiPoint3(0.0f, 0.0f, 0.0f))
    {
        // The temporary made by MakeUnitData lives until the end of this statement, long enough
        // for spData to take its own reference. When a test passes its own data, pcName goes to
        // AddUnit but is not written into the status block.
        RvUnitDataPtr spData = pkData ? pkData : MakeUnitData(pcName).Get();
        const float afAt[3] = {kAt.x, kAt.y, kAt.z};
        return m_pkUnits->AddUnit(iKind, iId, pcName, 0, afAt, 0.0f, spData);
    }
    // The zero fade makes the unit fully shown at once, with pop state 0. With a fade the state
    // would stay at 255 for a while.
    bool AddShown(int iKind, int32_t iId, NiPoint3 kAt = NiPoint3(0.0f, 0.0f, 0.0f), const char* pcName = "")
    {
        return Add(iKind, iId, pcName, nullptr, kAt) && m_pkUnits->ShowInField(iId, 0.0f);
    }
    // Loads zone 1 for real and returns once its spot table can be read. The bazaar tests need
    // this before they add their unit, as the shops take their places from that table.
    void EnterZone()
    {
        // The zone message goes out before the second one, and both are sent to the field task by
        // its type id, so the field task must already be registered.
        m_pkManager->SendMessageToType(new RvTaskMessage244(1, 0, 0.0f, 0.0f, 0.0f, -1), RvFieldInfoTask::TYPE_ID);
        m_pkManager->SendMessageToType(new RvTaskMessage(26, 1), RvFieldInfoTask::TYPE_ID);
        NiCameraPtr spCamera = new NiCamera;
        // Loading takes several scene updates, so the scene is updated again and again until it
        // reports ready. The lambda itself does not tick the task manager, so m_fTime stays where
        // it was.
        ASSERT_TRUE(this->StepUntil([&] {
            Scene()->Update(spCamera, this->m_fClock);
            return Scene()->IsFieldReady();
        }));
        // One manager frame after the scene is ready lets the field task run again before its spot
        // table is checked.
        Tick();
        ASSERT_NE(m_pkField->GetSpotTable(), nullptr);
    }

    // Declared first, so the fake clock is in place before the other members are built and is
    // released after them.
    plat::testing::FakeClockScope m_kFakeClock;
    datafolder_test::EncryptedDataFolder m_kData;
    // The task pointers below are borrowed. The tasks are handed to the manager by registration
    // and the fixture never deletes them, so the pointers must not be used after Shutdown or after
    // a test ends the task.
    RvTaskManager* m_pkManager = nullptr;
    RvGameSystem* m_pkClock = nullptr;
    RvCameraTask* m_pkCamera = nullptr;
    KvCameraControllerPtr m_spController;
    UnitPlayerDouble* m_pkPlayer = nullptr;
    BalloonRecorder* m_pkBalloons = nullptr;
    TestUnitInfo* m_pkUnits = nullptr;
    RvFieldInfoTask* m_pkField = nullptr;
    // The manager's time in seconds. It starts above zero and Tick only adds to it.
    float m_fTime = 1.0f;
};

class RvUnitInfoTest : public UnitInfoFixture<::testing::Test>
{
};

TEST_F(RvUnitInfoTest, RegistersUnderItsTypeAndStartsEmpty)
{
    EXPECT_EQ(RvUnitInfo::Find(), m_pkUnits);
    EXPECT_STREQ(m_pkUnits->GetName(), "UnitInfo");
    EXPECT_EQ(m_pkUnits->GetOwnPlayerId(), -1);
    EXPECT_EQ(m_pkUnits->GetPartnerUnitIdOfOwn(), -1);
    EXPECT_TRUE(m_pkUnits->GetShowAll());
    EXPECT_EQ(m_pkUnits->GetNameDisplay(), 1);
    // The task the client registers for the game scene is the manager itself.
    RegisterUnitInfoTask();
    RvTask* pkMade = RvTaskFactory::Create(RvUnitInfo::TYPE_ID, nullptr);
    ASSERT_NE(dynamic_cast<RvUnitInfo*>(pkMade), nullptr);
    EXPECT_STREQ(pkMade->GetName(), "UnitInfo");
    delete pkMade;
    RvTaskFactory::Unregister(RvUnitInfo::TYPE_ID);
}

// A valid kind is one bit from 1 to 256. 3 is two kinds at once, 512 lies past the table and 0
// names none, so all three are refused. The last two rows have a valid kind but fail in the class
// or in its initialisation.
TEST_F(RvUnitInfoTest, AddUnitTakesTheKindTableOnly)
{
    struct Case
    {
        int iKind;
        int32_t iId;
        bool bAdded;
    };
    const Case akCases[] = {{1, 10, true},          {2, 11, true},         {4, 12, true},    {8, 13, true},
                            {16, 14, true},         {32, 15, true},        {64, 16, true},   {128, 17, true},
                            {256, 18, true},        {3, 19, false},        {512, 20, false}, {0, 21, false},
                            {2, REFUSED_ID, false}, {2, NO_INIT_ID, false}};
    for (const Case& c : akCases) {
        // Packs both numbers into the trace shown on a failure: kind 2 with id 11 reads 2011.
        SCOPED_TRACE(c.iKind * 1000 + c.iId);
        EXPECT_EQ(Add(c.iKind, c.iId, ("n" + std::to_string(c.iId)).c_str()), c.bAdded);
        EXPECT_EQ(m_pkUnits->IsKnownUnit(c.iId), c.bAdded);
        EXPECT_EQ(m_pkUnits->GetUnitKindById(c.iId), c.bAdded ? c.iKind : 0);
        EXPECT_EQ(m_pkUnits->FindUnit(c.iId) != nullptr, c.bAdded);
    }
    // Nine rows are accepted, one for each bit from 1 to 256. The refused ones must leave no entry
    // in the count.
    EXPECT_EQ(m_pkUnits->GetUnitCount(), 9);
    // The kind alone fills these two ids: the kind 1 row has id 10 and the kind 4 row has id 12.
    EXPECT_EQ(m_pkUnits->GetOwnPlayerId(), 10);
    EXPECT_EQ(m_pkUnits->GetPartnerUnitIdOfOwn(), 12);
    EXPECT_EQ(m_pkUnits->FindUnitIdByName("n11"), 11);
    // A refused player leaves no name behind.
    EXPECT_EQ(m_pkUnits->FindUnitIdByName(("n" + std::to_string(NO_INIT_ID)).c_str()), -1);
    // Units start where they popped, with no model until shown.
    EXPECT_EQ(m_pkUnits->GetModelCount(), 0);
    // The argument is a mask of kinds and the map gives each matching id its kind. Ids 12, 13, 14
    // and 16 match, while 15 with kind 32 is left out because its bit is not in the mask.
    std::map<int32_t, int> kDevils;
    EXPECT_EQ(m_pkUnits->CollectKinds(4 | 8 | 16 | 64, kDevils), 4);
    EXPECT_EQ(kDevils, (std::map<int32_t, int>{{12, 4}, {13, 8}, {14, 16}, {16, 64}}));
}

TEST_F(RvUnitInfoTest, AUnitUnderAKnownIdReplacesTheOldOne)
{
    ASSERT_TRUE(AddShown(2, 10, NiPoint3(0, 0, 0), "old"));
    // After the replacement this pointer serves only as a key for the look-up and must not be
    // dereferenced, since the old model has left with its unit.
    const KvCharacterBase* pkOldModel = m_pkUnits->GetUnitModel(10);
    ASSERT_TRUE(Add(128, 10));
    EXPECT_EQ(m_pkUnits->GetUnitKindById(10), 128);
    EXPECT_EQ(m_pkUnits->GetUnitModel(10), nullptr);
    EXPECT_EQ(m_pkUnits->GetUnitIdByModel(pkOldModel), -1);
    std::map<int32_t, int> kPlayers;
    // The id was a player before and has kind 128 now. A zero here shows that the old entry left
    // the per-kind lists too and not just the main map.
    EXPECT_EQ(m_pkUnits->CollectKinds(1 | 2, kPlayers), 0);
    EXPECT_EQ(m_pkUnits->GetUnitCount(), 1);
}

TEST_F(RvUnitInfoTest, AddUnitNeedsTheFieldSystem)
{
    ASSERT_TRUE(Add(2, 31));
    Tick();
    auto* pkKnown = dynamic_cast<ManagedUnit*>(m_pkUnits->FindUnit(31));
    ASSERT_NE(pkKnown, nullptr);
    // The check above zero matters: it proves that the unit is stepped while the field system
    // exists. Without it the equality at the end would also hold for a unit that is never stepped
    // at all.
    const int iSteps = pkKnown->m_iSteps;
    EXPECT_GT(iSteps, 0);
    // Ending by serial is followed by a tick, so the manager has processed the end before AddUnit
    // is tried.
    m_pkManager->EndTaskBySerial(m_pkField->GetSerial());
    Tick();
    EXPECT_FALSE(Add(2, 30));
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(30));
    // The update does nothing without it: the unit it holds is not stepped.
    const int iAfterEnd = pkKnown->m_iSteps;
    Tick();
    Tick();
    EXPECT_EQ(pkKnown->m_iSteps, iAfterEnd);
}

// The own id is stored before the class is asked for a unit and is not taken back on failure. A
// set own player id therefore does not prove that the unit exists, and callers must still look it
// up.
TEST_F(RvUnitInfoTest, AnOwnPlayerIdIsKeptEvenWhenItsClassRefuses)
{
    EXPECT_FALSE(Add(1, REFUSED_ID));
    EXPECT_EQ(m_pkUnits->GetOwnPlayerId(), REFUSED_ID);
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(REFUSED_ID));
}

// An alias is a second id that FindUnit, IsKnownUnit and RemoveUnit resolve to the real unit. The
// kind look-up works on real ids alone and answers 0 for an alias. A unit holds one alias at a
// time, and an unknown unit such as 11 cannot get one.
TEST_F(RvUnitInfoTest, AliasFindsTheUnitButHasNoKind)
{
    ASSERT_TRUE(Add(2, 10));
    EXPECT_TRUE(m_pkUnits->SetUnitAlias(10, 99));
    EXPECT_EQ(m_pkUnits->FindUnit(99), m_pkUnits->FindUnit(10));
    EXPECT_TRUE(m_pkUnits->IsKnownUnit(99));
    EXPECT_EQ(m_pkUnits->GetUnitKindById(99), 0);
    EXPECT_EQ(m_pkUnits->GetUnitAlias(10), 99);
    // A new alias replaces the old one.
    EXPECT_TRUE(m_pkUnits->SetUnitAlias(10, 98));
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(99));
    EXPECT_EQ(m_pkUnits->FindUnit(98), m_pkUnits->FindUnit(10));
    EXPECT_FALSE(m_pkUnits->SetUnitAlias(11, 97));
    // Removal through the alias removes the unit and the alias.
    EXPECT_TRUE(m_pkUnits->RemoveUnit(98));
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(10));
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(98));
}

TEST_F(RvUnitInfoTest, ShowInFieldRegistersTheModelAndFollowsTheFilter)
{
    ASSERT_TRUE(Add(2, 5));
    ASSERT_TRUE(Add(2, 6));
    ASSERT_TRUE(Add(2, 7));
    // Not shown yet: the blocking pop state.
    EXPECT_EQ(m_pkUnits->GetUnitPopState(5), 255);
    // The filter is set before any unit is shown, so ShowInField itself has to apply it: 5 is in
    // the set and appears, 6 is not and comes up hidden.
    m_pkUnits->SetVisibleFilter(false, {5});
    ASSERT_TRUE(m_pkUnits->ShowInField(5, 0.0f));
    ASSERT_TRUE(m_pkUnits->ShowInField(6, 0.0f));
    // A fade keeps the pop state until the unit update task sets it.
    ASSERT_TRUE(m_pkUnits->ShowInField(7, 0.5f));
    EXPECT_EQ(m_pkUnits->GetUnitPopState(5), 0);
    EXPECT_EQ(m_pkUnits->GetUnitPopState(7), 255);
    EXPECT_TRUE(m_pkUnits->IsUnitVisible(5));
    EXPECT_FALSE(m_pkUnits->IsUnitVisible(6));
    // A hidden unit plays no sound, so the answer is the same -1 as for a failed or absent one.
    EXPECT_EQ(m_pkUnits->PlayUnitSound(6, 100, 0, true, true), -1);
    // Hidden and fading units count too: the filter changes visibility and does not take a model
    // out of the field.
    EXPECT_EQ(m_pkUnits->GetModelCount(), 3);
    KvCharacter* pkModel = m_pkUnits->GetUnitModel(6);
    ASSERT_NE(pkModel, nullptr);
    EXPECT_EQ(m_pkUnits->GetUnitIdByModel(pkModel), 6);
    // Showing everything again shows every unit.
    m_pkUnits->SetVisibleFilter(true, {});
    EXPECT_TRUE(m_pkUnits->IsUnitVisible(6));
    EXPECT_FALSE(m_pkUnits->ShowInField(42, 0.0f));
}

// The step count rises by exactly one per frame, which also rules out a unit being stepped twice
// by two lists that hold it.
TEST_F(RvUnitInfoTest, AUnitNeverShownIsSteppedAndFound)
{
    ASSERT_TRUE(Add(128, 20));
    auto* pkUnit = dynamic_cast<ManagedUnit*>(m_pkUnits->FindUnit(20));
    ASSERT_NE(pkUnit, nullptr);
    const int iSteps = pkUnit->m_iSteps;
    Tick();
    Tick();
    EXPECT_EQ(pkUnit->m_iSteps, iSteps + 2); // once per update, without a model
    EXPECT_EQ(m_pkUnits->FindUnit(20), pkUnit);
    EXPECT_EQ(m_pkUnits->GetUnitModel(20), nullptr);
}

TEST_F(RvUnitInfoTest, DepopWithAFadeRemovesAfterTheModelIsGone)
{
    ASSERT_TRUE(AddShown(2, 10));
    ASSERT_TRUE(AddShown(2, 11));
    Tick();
    // The two depops differ in state and fade. Unit 10 fades for one second and can be removed
    // once its model is gone. Unit 11 uses state 3, which keeps both unit and model, so its
    // removal request succeeds without doing anything.
    ASSERT_TRUE(m_pkUnits->Depop(10, 2, 1.0f));
    ASSERT_TRUE(m_pkUnits->Depop(11, 3, 0.0f));
    EXPECT_TRUE(m_pkUnits->RemoveUnit(10));
    EXPECT_TRUE(m_pkUnits->RemoveUnit(11));
    // The faded unit waits for its model's deletion; the unit kept by state 3 stays.
    EXPECT_EQ(m_pkUnits->GetPendingRemovals(), std::vector<int32_t>{10});
    // A one-second fade takes ten frames of 100 ms. After eight frames the unit must still be
    // there and after thirteen it must be gone, so the test leaves room on both sides and does not
    // depend on the exact frame.
    for (int i = 0; i < 8; ++i)
        Tick();
    EXPECT_TRUE(m_pkUnits->IsKnownUnit(10));
    EXPECT_NE(m_pkUnits->GetUnitModel(10), nullptr);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(10));
    EXPECT_TRUE(m_pkUnits->GetPendingRemovals().empty());
    EXPECT_TRUE(m_pkUnits->IsKnownUnit(11));
    EXPECT_EQ(m_pkUnits->GetUnitPopState(11), 3);
    EXPECT_EQ(m_pkUnits->GetModelCount(), 1) << "state 3 keeps the model in the field";
}

TEST_F(RvUnitInfoTest, PendingRemovalsOfGoneUnitsLeaveAtTheNextUpdate)
{
    ASSERT_TRUE(AddShown(2, 10));
    Tick();
    ASSERT_TRUE(m_pkUnits->Depop(10, 2, 1.0f));
    ASSERT_TRUE(m_pkUnits->RemoveUnit(10));
    // A zone change releases the unit before its fade ends.
    m_pkUnits->ClearUnits(false);
    EXPECT_EQ(m_pkUnits->GetPendingRemovals().size(), 1u);
    Tick();
    EXPECT_TRUE(m_pkUnits->GetPendingRemovals().empty());
    // A second removal request of the same fading unit queues it once.
    ASSERT_TRUE(AddShown(2, 12));
    ASSERT_TRUE(m_pkUnits->Depop(12, 2, 1.0f));
    m_pkUnits->RemoveUnit(12);
    m_pkUnits->RemoveUnit(12);
    EXPECT_EQ(m_pkUnits->GetPendingRemovals(), std::vector<int32_t>{12});
}

TEST_F(RvUnitInfoTest, DepopReportsAFailedDetachWithItsStep)
{
    // Both must be shown first, because their detach fails only while they have a model.
    ASSERT_TRUE(AddShown(2, FAILING_ID));
    ASSERT_TRUE(AddShown(2, SILENT_FAIL_ID));
    RvDepopFailure kFailure;
    EXPECT_FALSE(m_pkUnits->Depop(FAILING_ID, 1, 0.0f, &kFailure));
    // The first part is the step in Depop and the second is the unit's own error text. Without
    // such a text, as for the silent unit, the first part stands alone with no trailing space.
    EXPECT_STREQ(kFailure.m_acText, "DepopChar[5] DelField1[4]");
    RvDepopFailure kSilent;
    EXPECT_FALSE(m_pkUnits->Depop(SILENT_FAIL_ID, 1, 0.0f, &kSilent));
    EXPECT_STREQ(kSilent.m_acText, "DepopChar[5]");
    // The pop state is not stored after a failure; an unknown unit fails without a text.
    EXPECT_EQ(m_pkUnits->GetUnitPopState(FAILING_ID), 0);
    RvDepopFailure kUnknown;
    EXPECT_FALSE(m_pkUnits->Depop(42, 1, 0.0f, &kUnknown));
    EXPECT_STREQ(kUnknown.m_acText, "");
}

TEST_F(RvUnitInfoTest, ClearUnitsKeepsTheOwnCharactersUnlessEverything)
{
    // The number of live reference-counted objects before any unit exists. Comparing with it at
    // the end catches a unit, model or data block that some map still holds after the full clear.
    const unsigned int uiLiveAtStart = NiRefObject::GetTotalObjectCount();
    ASSERT_TRUE(AddShown(1, 10, NiPoint3(0, 0, 0), "me"));
    ASSERT_TRUE(Add(4, 12, "", MakeUnitData("", 2000)));
    ASSERT_TRUE(m_pkUnits->ShowInField(12, 0.0f));
    ASSERT_TRUE(AddShown(2, 11, NiPoint3(0, 0, 0), "other"));
    ASSERT_TRUE(AddShown(16, 14));
    // 10 is the rider and 12 the mount. These are the two units that survive a partial clear, as
    // kinds 1 and 4, so their link can be checked afterwards.
    ASSERT_TRUE(m_pkUnits->Ride(10, 12, true));
    ASSERT_TRUE(m_pkUnits->SetUnitAction(10, 50));

    m_pkUnits->ClearUnits(false);
    EXPECT_EQ(m_pkUnits->GetUnitCount(), 2);
    EXPECT_EQ(m_pkUnits->GetUnitKindById(10), 1);
    EXPECT_EQ(m_pkUnits->GetUnitKindById(12), 4);
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(11));
    // The name look-up has to follow the units: the kept player is still found by name, the
    // released one is not.
    EXPECT_EQ(m_pkUnits->FindUnitIdByName("me"), 10);
    EXPECT_EQ(m_pkUnits->FindUnitIdByName("other"), -1);
    // Without their models and actions; the ride link survives.
    EXPECT_EQ(m_pkUnits->GetUnitModel(10), nullptr);
    EXPECT_EQ(m_pkUnits->GetUnitModel(12), nullptr);
    EXPECT_EQ(m_pkUnits->GetUnitAction(10), -1);
    EXPECT_EQ(m_pkUnits->GetModelCount(), 0);
    // Both units need new models, as the clear took the old ones. Taking the rider out then has to
    // reach the mount through the ride link kept from before the clear, which turns the mount's
    // head information back on.
    ASSERT_TRUE(m_pkUnits->ShowInField(10, 0.0f));
    ASSERT_TRUE(m_pkUnits->ShowInField(12, 0.0f));
    ASSERT_TRUE(m_pkUnits->Depop(10, 1, 0.0f));
    EXPECT_TRUE(m_pkUnits->IsUnitHeadInfoEnabled(12)) << "the kept link dismounts the rider";

    // With true the own characters go too, and both remembered ids fall back to -1.
    m_pkUnits->ClearUnits(true);
    EXPECT_EQ(m_pkUnits->GetUnitCount(), 0);
    EXPECT_EQ(m_pkUnits->GetOwnPlayerId(), -1);
    EXPECT_EQ(m_pkUnits->GetPartnerUnitIdOfOwn(), -1);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveAtStart);
}

TEST_F(RvUnitInfoTest, MountingChoosesTheRidingMotionsByDevil)
{
    struct Case
    {
        int32_t iDevil;
        int iRest, iMove;
    };
    // Each row gives a devil id with the rider's motions for resting and moving. The groups do not
    // follow the order of the ids: 1887 shares its pair with 1838 and 1839, while its neighbours
    // 1886 and 1888 share another. The last row is an id with the general pair 73 and 76.
    const Case akCases[] = {{1835, 19, 20}, {1836, 19, 20}, {1837, 21, 22}, {1838, 17, 18}, {1839, 17, 18},
                            {1887, 17, 18}, {1840, 23, 24}, {1955, 23, 24}, {1884, 25, 26}, {1885, 25, 26},
                            {1886, 27, 28}, {1888, 27, 28}, {2000, 73, 76}};
    ASSERT_TRUE(AddShown(2, 10, NiPoint3(50.0f, 60.0f, 0.0f)));
    RvBaseUnit* pkRider = m_pkUnits->FindUnit(10);
    // Each row gets a new mount id, 100 to 112, so no state of an earlier mount carries over. The
    // ids 200 and 201 used at the end are therefore free.
    int32_t iMount = 100;
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iDevil);
        // The mount starts away from the rider, so the position check below can pass only if Ride
        // moved it.
        ASSERT_TRUE(Add(8, iMount, "", MakeUnitData("", c.iDevil), NiPoint3(-300.0f, 0.0f, 0.0f)));
        ASSERT_TRUE(m_pkUnits->ShowInField(iMount, 0.0f));
        ASSERT_TRUE(m_pkUnits->Ride(10, iMount, true));
        EXPECT_EQ(pkRider->GetMotion(5), c.iRest);
        EXPECT_EQ(pkRider->GetMotion(6), c.iMove);
        // The mount stands where the rider stands and hides its own head information.
        EXPECT_EQ(m_pkUnits->GetUnitPosition(iMount), NiPoint3(50.0f, 60.0f, 0.0f));
        EXPECT_FALSE(m_pkUnits->IsUnitHeadInfoEnabled(iMount));
        EXPECT_EQ(pkRider->GetModel()->GetMountModel(), m_pkUnits->GetUnitModel(iMount));
        // Taking the mount out of the field dismounts the rider (through the mount's owner).
        m_pkUnits->GetUnitDevilBlock(iMount)->m_ownerId = 10;
        ASSERT_TRUE(m_pkUnits->Depop(iMount, 1, 0.0f));
        EXPECT_EQ(pkRider->GetModel()->GetMountModel(), nullptr);
        EXPECT_TRUE(m_pkUnits->IsUnitHeadInfoEnabled(iMount));
        ++iMount;
    }
    // Riding needs both models.
    ASSERT_TRUE(Add(8, 200));
    EXPECT_FALSE(m_pkUnits->Ride(10, 200, true));
    EXPECT_FALSE(m_pkUnits->Ride(10, 201, true));
}

TEST_F(RvUnitInfoTest, TheUpdateStepsUnitsInViewOfTheLastFrame)
{
    // The scene camera stands at x = -1000 looking along +x.
    ASSERT_TRUE(AddShown(2, 10, NiPoint3(200.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(AddShown(2, 11, NiPoint3(-5000.0f, 0.0f, 0.0f)));
    // Units are stepped on the clock of the previous frame, so the second frame moves them.
    DrawnTick();
    DrawnTick();
    EXPECT_EQ(m_pkUnits->GetInViewCount(), 1);
    EXPECT_TRUE(m_pkUnits->IsUnitInView(10));
    EXPECT_FALSE(m_pkUnits->IsUnitInView(11));
    // Every unit gets the manager's name display each frame.
    m_pkUnits->SetNameDisplay(0);
    Tick();
    EXPECT_EQ(m_pkUnits->FindUnit(11)->GetNameDisplay(), 0);
}

TEST_F(RvUnitInfoTest, AStandingFieldDevilTurnsToItsTarget)
{
    // The target stands along +y from the devil, which is made to face +x. The turn therefore
    // swaps the two components: (1, 0) becomes (0, 1).
    ASSERT_TRUE(AddShown(2, 10, NiPoint3(0.0f, 500.0f, 0.0f)));
    RvUnitDataPtr spData = MakeUnitData();
    spData->m_status->m_targetId = 10;
    ASSERT_TRUE(Add(16, 20, "", spData, NiPoint3(0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(m_pkUnits->ShowInField(20, 0.0f));
    ASSERT_TRUE(m_pkUnits->SetUnitFacing(20, NiPoint3(1.0f, 0.0f, 0.0f)));
    // Two frames, because units are stepped on the clock of the frame before.
    Tick();
    Tick();
    const NiPoint3 kDirection = m_pkUnits->GetUnitDirection(20);
    EXPECT_NEAR(kDirection.x, 0.0f, 1e-5f);
    EXPECT_NEAR(kDirection.y, 1.0f, 1e-5f);
    // A field devil in another state does not turn.
    spData->m_status->m_state = 6;
    ASSERT_TRUE(m_pkUnits->SetUnitFacing(20, NiPoint3(1.0f, 0.0f, 0.0f)));
    Tick();
    EXPECT_NEAR(m_pkUnits->GetUnitDirection(20).x, 1.0f, 1e-5f);
}

// Shows the value each accessor gives when there is no unit, so callers need no check of their own
// first. Note the mixed defaults: a direction is +y and never zero, a position is the origin, ids
// and actions are -1, and the pop state is 255 because 0 means shown.
TEST_F(RvUnitInfoTest, AccessorsOfAnAbsentUnitAnswerTheirDefaults)
{
    const int32_t iId = 4242;
    NiPoint3 kNode(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(m_pkUnits->GetUnitPopState(iId), 255);
    EXPECT_EQ(m_pkUnits->GetUnitPosition(iId), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_pkUnits->GetUnitDirection(iId), NiPoint3(0.0f, 1.0f, 0.0f));
    // The own-player versions must fall back in the same way, since no unit of kind 1 was added
    // and the own id is still -1.
    EXPECT_EQ(m_pkUnits->GetOwnPlayerPosition(), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_pkUnits->GetOwnPlayerDirection(), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_pkUnits->GetUnitMoveSpeed(iId, 2), 0.0f);
    EXPECT_EQ(m_pkUnits->GetUnitAction(iId), -1);
    EXPECT_EQ(m_pkUnits->GetUnitCharacterId(iId), -1);
    EXPECT_EQ(m_pkUnits->GetUnitAlias(iId), -1);
    EXPECT_EQ(m_pkUnits->GetUnitAlpha(iId), 0.0f);
    EXPECT_EQ(m_pkUnits->GetUnitModelAlpha(iId), 0.0f);
    EXPECT_EQ(m_pkUnits->GetUnitSegment(iId), nullptr);
    EXPECT_EQ(m_pkUnits->GetUnitStatus(iId), nullptr);
    EXPECT_EQ(m_pkUnits->RefreshUnit(iId), nullptr);
    EXPECT_FALSE(m_pkUnits->PlaceUnitAt(iId, kNode));
    EXPECT_FALSE(m_pkUnits->SlideUnit(iId, kNode, 10));
    EXPECT_FALSE(m_pkUnits->SetUnitSpeed(iId, 100.0f, 2));
    EXPECT_FALSE(m_pkUnits->PlayUnitCastMotion(iId, 1, 2));
    EXPECT_FALSE(m_pkUnits->IsUnitVisible(iId));
    EXPECT_FALSE(m_pkUnits->IsUnitPartShown(iId, 11));
    EXPECT_FALSE(m_pkUnits->GetUnitNodePosition(iId, "h_e_if", kNode));
    EXPECT_FALSE(m_pkUnits->PlayDeathEffect(iId));
    EXPECT_EQ(m_pkUnits->PlayUnitSound(iId, 1, 0, false, false), -1);
    EXPECT_EQ(m_pkUnits->GetUnitIdByModel(nullptr), -1);
    // Spot 11 is in the written table, but this test never enters the zone, so no spot table is
    // loaded and the defaults apply.
    EXPECT_EQ(m_pkUnits->GetBazaarSpotPosition(11), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_pkUnits->GetBazaarClerkDirection(11), NiPoint3(0.0f, 1.0f, 0.0f));
    // Removing an absent unit succeeds, as the wanted result already holds. The return value
    // therefore does not tell whether a unit was there.
    EXPECT_TRUE(m_pkUnits->RemoveUnit(iId));
}

TEST_F(RvUnitInfoTest, AccessorsForwardToTheUnit)
{
    ASSERT_TRUE(AddShown(2, 10));
    ASSERT_TRUE(m_pkUnits->SetUnitSpeed(10, 450.0f, 2));
    EXPECT_EQ(m_pkUnits->GetUnitMoveSpeed(10, 2), 450.0f);
    // The resting speed of 120 takes the place of the 450 set before for the same speed slot.
    m_pkUnits->SetUnitRest(10, true, 120.0f);
    EXPECT_TRUE(m_pkUnits->GetUnitStatus(10)->m_resting);
    EXPECT_EQ(m_pkUnits->GetUnitMoveSpeed(10, 2), 120.0f);
    // An alpha of 0.04 already counts as hidden, so callers must not compare with zero to find a
    // faded-out unit.
    m_pkUnits->SetUnitFade(10, 0.04f, 0.0f);
    EXPECT_TRUE(m_pkUnits->IsUnitHidden(10));
    EXPECT_EQ(m_pkUnits->PlayUnitSound(10, 1, 0, false, false), -1) << "a faded-out unit plays nothing";
    ASSERT_TRUE(m_pkUnits->PlayUnitCastMotion(10, 300, 301));
    EXPECT_EQ(m_pkUnits->GetUnitAction(10), 108);
    ASSERT_TRUE(m_pkUnits->ClearUnitAction(10));
    EXPECT_EQ(m_pkUnits->GetUnitAction(10), -1);
    ASSERT_TRUE(m_pkUnits->PlayUnitEffect(10, 400, false, false, false, true));
    EXPECT_EQ(m_pkUnits->GetUnitAction(10), 111);
    // With the muzzle flag the motion joins the effects at the model's "muzzle" node.
    RideCharacter* pkModel = static_cast<RideCharacter*>(m_pkUnits->GetUnitModel(10));
    pkModel->AddTextKeyEffect("shot", "shot.eff", "muzzle");
    pkModel->AddTextKeyEffect("swing", "swing.eff", "hand");
    ASSERT_TRUE(m_pkUnits->PlayUnitEffect(10, 401, false, true, true, false));
    EXPECT_EQ(m_pkUnits->GetUnitAction(10), 115);
    // Motion 401 joins "shot", which sits at the muzzle, and not "swing", which sits at the hand.
    // Motion 400 was played without the muzzle flag, and before these effects existed, so it must
    // not appear.
    EXPECT_TRUE(pkModel->KeyEffectHasMotion("shot", 401));
    EXPECT_FALSE(pkModel->KeyEffectHasMotion("swing", 401));
    EXPECT_FALSE(pkModel->KeyEffectHasMotion("shot", 400));
    // A slide runs from the game clock's now to the end time.
    const uint32_t uiNow = m_pkClock->GetElapsedSinceSync();
    ASSERT_TRUE(m_pkUnits->DashUnit(10, NiPoint3(100.0f, 0.0f, 0.0f), uiNow + 500));
    ASSERT_EQ(m_pkUnits->FindUnit(10)->GetPathQueue().size(), 1u);
    const RvPathSegment* pkSegment = m_pkUnits->FindUnit(10)->GetPathQueue().front();
    EXPECT_EQ(pkSegment->m_kind, 4);
    EXPECT_EQ(pkSegment->m_startTime, uiNow);
    EXPECT_EQ(pkSegment->m_endTime, uiNow + 500);
    // A player's name and a unit's parts: only a bazaar has parts.
    NiPoint3 kPart;
    // The call fails but still writes a usable point, the unit's own position. Callers must test
    // the result to know whether they got the node.
    EXPECT_FALSE(m_pkUnits->GetUnitPartNodePosition(10, 11, "h_e_if", kPart));
    EXPECT_EQ(kPart, m_pkUnits->GetUnitPosition(10));
}

// The bazaar over the written zone: shops on spots 11 (open, clerk record 5), 12 (stall only,
// clerk record 5) and 13 (open, clerk record 6 whose human NPC is not a devil model).
class RvBazaarTest : public RvUnitInfoTest
{
protected:
    // The unit id of the bazaar. It has nothing to do with human NPC record 50, which merely has
    // the same number.
    static constexpr int32_t SHOP = 50;

    void SetUp() override
    {
        RvUnitInfoTest::SetUp();
        // Must come before AddUnit: the shops are placed by the zone's spot table, which exists
        // only once the zone is loaded.
        EnterZone();
        RvUnitDataPtr spData = MakeUnitData("bazaar");
        // The same zone number that EnterZone asks for.
        spData->m_status->m_zoneId = 1;
        // The arguments are the spot, the clerk record, the state and the title. State 0 gives a
        // stall without a clerk, while 1 and 2 are open. Shop 13 is open and still gets no clerk,
        // because record 6 does not lead to a devil model.
        AddShop(spData, 11, 5, 1, "Fine swords");
        AddShop(spData, 12, 5, 0, "Closed");
        AddShop(spData, 13, 6, 2, "No clerk");
        AddShop(spData, 14, 5, 1, "Not a bazaar spot");
        // Kept so that tests can see what a clerk change writes back into the unit's data.
        m_spData = spData;
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_BAZAAR, SHOP, "bazaar", 0, afAt, 0.0f, spData));
        ASSERT_TRUE(m_pkUnits->ShowInField(SHOP, 0.0f));
        m_pkShop = dynamic_cast<RvBazaarNpcUnit*>(m_pkUnits->FindUnit(SHOP));
        ASSERT_NE(m_pkShop, nullptr);
    }
    // The spot id is both the map key and the key inside the entry, and the two must agree. A
    // second shop on the same spot replaces the first.
    static void AddShop(RvUnitData* pkData, int32_t iSpot, int32_t iRecord, int32_t iState, const char* pcTitle)
    {
        RvPickKey kEntry;
        kEntry.m_key = static_cast<uint32_t>(iSpot);
        kEntry.m_valueP = iRecord;
        kEntry.m_valueQ = iState;
        kEntry.m_text = pcTitle;
        pkData->m_pickContents->m_keys[iSpot] = kEntry;
    }
    // The player that far from clerk 11 along +y.
    void PlayerAt(float fDistance)
    {
        // Measured from the clerk itself, with x and z equal, so the distance is exactly the
        // number given and tests can step just inside and outside the limit.
        const NiPoint3 kClerk = m_pkShop->GetClerkPosition(11);
        m_pkPlayer->m_kPosition = NiPoint3(kClerk.x, kClerk.y + fDistance, kClerk.z);
    }

    RvUnitDataPtr m_spData;
    RvBazaarNpcUnit* m_pkShop = nullptr;
};

TEST_F(RvBazaarTest, ShopsGetStallsAndOpenShopsOfDevilClerksGetClerks)
{
    EXPECT_STREQ(m_pkShop->GetClassInfo()->GetName(), "RvBazaarNpcUnit");
    // The bazaar has no model of its own. Its stalls and clerks are separate models, so a picked
    // model has to be mapped back to a unit and a clerk id.
    EXPECT_EQ(m_pkShop->GetModel(), nullptr);
    EXPECT_EQ(m_pkShop->GetClerks().size(), 3u) << "spot 14 is not a bazaar spot";
    struct Case
    {
        int32_t iClerk;
        bool bClerk;
    };
    for (const Case& c : {Case{11, true}, Case{12, false}, Case{13, false}}) {
        SCOPED_TRACE(c.iClerk);
        ASSERT_NE(m_pkShop->GetStallModel(c.iClerk), nullptr);
        EXPECT_EQ(m_pkShop->GetClerkModel(c.iClerk) != nullptr, c.bClerk);
        EXPECT_EQ(m_pkUnits->GetBazaarIdByClerk(c.iClerk), SHOP);
        // Start at -1 so that a look-up which returns true without filling them in would still
        // fail the checks below.
        int32_t iShop = -1, iClerk = -1;
        EXPECT_TRUE(m_pkUnits->GetBazaarClerkByModel(m_pkShop->GetStallModel(c.iClerk), iShop, iClerk));
        EXPECT_EQ(iShop, SHOP);
        EXPECT_EQ(iClerk, c.iClerk);
    }
    // The clerk stands on its spot, faces its angle and plays its record's motion.
    EXPECT_EQ(m_pkUnits->GetBazaarSpotPosition(12).x, 200.0f);
    EXPECT_NEAR(m_pkUnits->GetBazaarClerkDirection(12).x, std::cos(1.5f), 1e-6f);
    EXPECT_NEAR(m_pkUnits->GetBazaarClerkDirection(12).y, std::sin(1.5f), 1e-6f);
    KvDevil* pkClerk = m_pkShop->GetClerkModel(11);
    ASSERT_NE(pkClerk, nullptr);
    EXPECT_EQ(m_pkUnits->GetBazaarClerkIdByModel(pkClerk), 11);
    EXPECT_EQ(m_pkUnits->GetBazaarClerkModel(11), pkClerk);
    // Shop 12 has no clerk, so the general look-up falls back to the stall's model. Callers that
    // need a real clerk have to ask the unit for it.
    EXPECT_EQ(m_pkUnits->GetBazaarClerkModel(12), m_pkShop->GetStallModel(12));
    EXPECT_FLOAT_EQ(pkClerk->GetScale(), 1.5f);
    EXPECT_EQ(pkClerk->GetMotionSlot(0).m_iRequested, 7);
    EXPECT_EQ(pkClerk->GetPosition().x, 100.0f);
    // The clerk is the bazaar's part for balloons.
    EXPECT_TRUE(m_pkUnits->IsUnitPartShown(SHOP, 11));
    EXPECT_FALSE(m_pkUnits->IsUnitPartShown(SHOP, 12));
}

TEST_F(RvBazaarTest, AClerkChangeCreatesTheClerkAndKeepsTheMapsInStep)
{
    // The change is accepted although the record leads to no devil model, so true does not mean
    // that a clerk now stands there.
    ASSERT_TRUE(m_pkUnits->UpdateBazaarClerk(SHOP, 12, 6, 1, "Still no devil"));
    EXPECT_EQ(m_pkShop->GetClerkModel(12), nullptr);
    ASSERT_TRUE(m_pkUnits->UpdateBazaarClerk(SHOP, 12, 5, 1, "Open now"));
    KvDevil* pkClerk = m_pkShop->GetClerkModel(12);
    ASSERT_NE(pkClerk, nullptr);
    // The new model must be in the reverse map as well. The next change removes the clerk again,
    // and from then on pkClerk is only a key that must no longer be found.
    EXPECT_EQ(m_pkUnits->GetBazaarIdByClerkModel(pkClerk), SHOP);
    // The change also lands in the shared unit data, so a later rebuild from that data would use
    // the new title and record.
    EXPECT_EQ(m_spData->m_pickContents->m_keys[12].m_text, "Open now");
    EXPECT_EQ(m_spData->m_pickContents->m_keys[12].m_valueP, 5);
    // A clerk record without a human NPC leaves the shop without a clerk.
    ASSERT_TRUE(m_pkUnits->UpdateBazaarClerk(SHOP, 12, 8, 1, "Gone"));
    EXPECT_EQ(m_pkShop->GetClerkModel(12), nullptr);
    EXPECT_EQ(m_pkUnits->GetBazaarIdByClerkModel(pkClerk), -1);
    EXPECT_FALSE(m_pkUnits->UpdateBazaarClerk(SHOP, 99, 5, 1, "no such shop"));
}

TEST_F(RvBazaarTest, TheTitleShowsNearAClerkInViewAndWhileTouched)
{
    // The clerk models load from the game folder, so the frames here mark the clerk in view.
    uint32_t uiNow = 10000;
    auto fnFrame = [&](uint32_t uiMs) {
        uiNow += uiMs;
        // The mark is set anew before each update, and the unit's own in-view argument stays
        // false, so it is the clerk's mark that lets the title appear.
        m_pkShop->SetClerkInView(11, true);
        EXPECT_TRUE(m_pkShop->UpdateMove(uiNow, false));
    };
    // The limit lies between 1599 and 1601. The title is sent once when the player comes inside it
    // and hidden once on leaving. The quiet frame between them shows that nothing is repeated
    // while the state stays the same.
    PlayerAt(1599.0f);
    fnFrame(100);
    EXPECT_EQ(m_pkBalloons->Take(), "show 50/11 Fine swords");
    fnFrame(100);
    EXPECT_EQ(m_pkBalloons->Take(), "");
    PlayerAt(1601.0f);
    fnFrame(100);
    EXPECT_EQ(m_pkBalloons->Take(), "hide 50/11");
    // Touched, the title shows at any distance for 500 ms.
    ASSERT_TRUE(m_pkUnits->TouchBazaarClerk(11, true));
    fnFrame(100);
    EXPECT_EQ(m_pkBalloons->Take(), "show 50/11 Fine swords");
    fnFrame(300);
    EXPECT_EQ(m_pkBalloons->Take(), "");
    fnFrame(100);
    EXPECT_EQ(m_pkBalloons->Take(), "hide 50/11");
    // Out of view nothing changes; a hidden clerk says nothing either.
    PlayerAt(0.0f);
    // Written out by hand because fnFrame would mark the clerk as in view. The player is right at
    // the clerk, so distance cannot be what keeps the title away. The single check below covers
    // this frame and the hidden-clerk frame together.
    uiNow += 100;
    m_pkShop->SetClerkInView(11, false);
    EXPECT_TRUE(m_pkShop->UpdateMove(uiNow, false));
    m_pkShop->SetClerkVisible(11, false);
    fnFrame(100);
    EXPECT_EQ(m_pkBalloons->Take(), "");
    EXPECT_FALSE(m_pkUnits->TouchBazaarClerk(99, true));
    // Without the chat task the unit cannot run its frame.
    m_pkManager->EndTaskBySerial(m_pkBalloons->GetSerial());
    Tick();
    EXPECT_FALSE(m_pkShop->UpdateMove(uiNow + 100, false));
}

TEST_F(RvBazaarTest, HidingTheBazaarHidesClerksButNotStalls)
{
    m_pkUnits->SetUnitVisible(SHOP, false);
    EXPECT_FALSE(m_pkUnits->IsBazaarClerkVisible(11));
    // The qualified name calls the base version directly and skips any override, so the check
    // reads the stall model's plain visibility.
    EXPECT_TRUE(m_pkShop->GetStallModel(11)->KvCharacterBase::IsVisible());
    // A clerk can be shown on its own while the bazaar stays hidden, so the two settings are not
    // tied together after the call.
    m_pkUnits->SetBazaarClerkVisible(11, true);
    EXPECT_TRUE(m_pkUnits->IsBazaarClerkVisible(11));
    EXPECT_TRUE(m_pkUnits->PlayBazaarClerkMotion(11, 9));
    EXPECT_EQ(m_pkShop->GetClerkModel(11)->GetMotionSlot(0).m_iRequested, 9);
    EXPECT_FALSE(m_pkUnits->PlayBazaarClerkMotion(12, 9)) << "a stall without a clerk plays nothing";
}

TEST_F(RvBazaarTest, DepopAndRemovalReleaseEveryShopModel)
{
    // Taken before the depop because the clerk entry is gone afterwards. From then on it is only a
    // key for the scene's model set.
    KvDevil* pkClerk = m_pkShop->GetClerkModel(11);
    ASSERT_TRUE(m_pkUnits->Depop(SHOP, 1, 1.0f));
    EXPECT_TRUE(m_pkShop->GetClerks().empty()) << "the delay is not used";
    EXPECT_EQ(Scene()->GetModels().count(pkClerk), 0u);
    // With no fade under way the removal is immediate: no tick is needed before the unit and its
    // clerk links are gone.
    ASSERT_TRUE(m_pkUnits->RemoveUnit(SHOP));
    EXPECT_EQ(m_pkUnits->GetBazaarIdByClerk(11), -1);
    EXPECT_FALSE(m_pkUnits->IsKnownUnit(SHOP));
}

// Head-information entries through the real manager over atlases the D3DX stand-in saved.
class RvUnitInfoHeadInfoTest : public UnitInfoFixture<talveri::test::DX9RendererFixture>
{
protected:
    void PrepareGraphics() override
    {
        // The device comes first, since the shaders and the saved atlases need it. The assertion
        // stops the hook here if no window can be made.
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_pkShaders = std::make_unique<talveri::test::TestShaderLibrary>();
        plat::testing::ResetGdi();
        plat::testing::SetGdiFakeFont("", talveri::test::HeadInfoFakeFont());
        for (const char* pcAtlas : {"IF.dds", "clanem_00.dds"}) {
            m_kFolder.Write(pcAtlas, "");
            talveri::test::SaveBlankAtlas(Device(), Path(pcAtlas));
        }
        // The manager is set up before the tasks are registered, so a unit shown later finds it
        // ready and gets an entry. The base TearDown destroys this instance again.
        KvHeadInfoManager* pkManager = KvHeadInfoManager::GetInstance();
        ASSERT_TRUE(pkManager->Initialize(nullptr, 0, Path("IF.dds").c_str(), 12, nullptr));
        ASSERT_TRUE(pkManager->LoadEmblemTexture(Path("clanem_00.dds").c_str()));
    }
    void TearDown() override
    {
        // The base goes first because it shuts down the tasks and the head-information manager.
        // The pick manager, the fake fonts and the shaders they may still use are released after
        // that.
        UnitInfoFixture<talveri::test::DX9RendererFixture>::TearDown();
        KvScreenPickManager::DestroyInstance();
        plat::testing::ResetGdi();
        m_pkShaders.reset();
    }
    static int AnchorOf(int32_t iHeadInfoId)
    {
        // Gives -1 for a missing entry. The tests compare with character ids, which the test below
        // first checks for a value above zero, so a lost entry cannot pass as a match.
        Kv3dHeadInfo* pkEntry = KvHeadInfoManager::GetInstance()->Find(iHeadInfoId);
        return pkEntry ? pkEntry->GetAnchorModelId() : -1;
    }

    std::unique_ptr<talveri::test::TestShaderLibrary> m_pkShaders;
};

TEST_F(RvUnitInfoHeadInfoTest, EntriesFindTheirUnitsAndFollowTheRider)
{
    ASSERT_TRUE(AddShown(2, 10));
    ASSERT_TRUE(Add(8, 20, "", MakeUnitData("", 1837)));
    ASSERT_TRUE(m_pkUnits->ShowInField(20, 0.0f));
    // An entry exists once the unit is shown, and its id is above zero. It is read before the ride
    // and stays valid through it, as riding moves the entry to another model and does not replace
    // it.
    const int32_t iRiderEntry = m_pkUnits->FindUnit(10)->GetHeadInfoId();
    ASSERT_GT(iRiderEntry, 0);
    EXPECT_EQ(m_pkUnits->GetUnitIdByHeadInfo(iRiderEntry), 10);
    EXPECT_EQ(m_pkUnits->GetUnitIdByHeadInfo(m_pkUnits->FindUnit(20)->GetHeadInfoId()), 20);
    // Mounted, the rider's entry sits on the mount's model; dismounted, on its own again.
    ASSERT_GT(m_pkUnits->GetUnitCharacterId(20), 0);
    // The two ids must differ, or the anchor checks below could not tell the mount from the rider.
    ASSERT_NE(m_pkUnits->GetUnitCharacterId(20), m_pkUnits->GetUnitCharacterId(10));
    ASSERT_TRUE(m_pkUnits->Ride(10, 20, true));
    EXPECT_EQ(AnchorOf(iRiderEntry), m_pkUnits->GetUnitCharacterId(20));
    ASSERT_TRUE(m_pkUnits->Ride(10, 20, false));
    EXPECT_EQ(AnchorOf(iRiderEntry), m_pkUnits->GetUnitCharacterId(10));
    EXPECT_TRUE(m_pkUnits->IsUnitHeadInfoEnabled(20));
    // Taken out of the field, the entry no longer names the unit.
    ASSERT_TRUE(m_pkUnits->Depop(10, 1, 0.0f));
    EXPECT_EQ(m_pkUnits->GetUnitIdByHeadInfo(iRiderEntry), -1);
}

} // namespace
