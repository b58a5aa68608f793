// The field information task through the real task manager: zone changes over data tables
// written by the test (a zone model written with the object-stream writer, a spot table),
// the ready report and the retries, options, the last-login file, the interface locks,
// banners, fog, areas and music over a recording sound task.

#include "client/game/RvFieldInfoTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvEffectBase.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvWorldClock.h"
#include "client/graphics/KvWorldRenderer.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/RecordingSoundTask.h"
#include "tests/client/game/UnitTestSupport.h"
#include "tests/client/graphics/CollisionMapWriter.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;
using talveri::test::RecordingSoundTask;

namespace {

// The own player's id and position.
class PlayerInfoDouble : public RvTask, public RvPlayerInfoAccess
{
public:
    // The type id set here, not the registered name, marks this double as the player information
    // task. The field task can then work with RvPlayerInfoAccess without a complete player behind
    // it.
    PlayerInfoDouble() { SetTypeId(RV_TASK_TYPE_PLAYER_INFO); }
    // MoveTo and the own-unit messages of the tests carry this same id 7. It is also the unit
    // number at the front of the recorded area texts, such as "7:501@150,0". Changing it here
    // alone would turn every tested move into another unit's move.
    int32_t GetPlayerUnitId() const override { return 7; }
    NiPoint3 GetPlayerPosition() const override { return NiPoint3(0.0f, 0.0f, 0.0f); }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.0f, 1.0f, 0.0f); }
};

// Records the codes (and first parameters) of the messages that reach its type.
class ProbeTask : public RvTask
{
public:
    explicit ProbeTask(int32_t iType) { SetTypeId(iType); }
    // Codes 28 and 185 are recorded whatever type they are addressed to, other codes only when
    // addressed to the probe's own type. The answer is true in both cases, whether or not anything
    // was recorded.
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetTargetType() == GetTypeId() || pkMessage->GetCode() == 28 || pkMessage->GetCode() == 185) {
            // m_kCodes and m_kParams grow together, so one index names the same message in both;
            // the interface lock test pairs them that way. m_kTexts grows only for two message
            // classes, so its indices do not match the other two lists.
            m_kCodes.push_back(pkMessage->GetCode());
            m_kParams.push_back(pkMessage->GetParam1());
            // The message class decides here, not the code. The text reads interface number,
            // requester, text and kind, which gives the "19/17/.../1" expected after the last
            // retry.
            if (const RvProcRequestTextMessage* pkText = dynamic_cast<const RvProcRequestTextMessage*>(pkMessage))
                m_kTexts.push_back(std::to_string(pkText->GetInterfaceNumber()) + "/" +
                                   std::to_string(pkText->GetRequester()) + "/" + pkText->GetText() + "/" +
                                   std::to_string(pkText->GetKind()));
            // The position is cut to whole numbers for the text, so an event at (1100, 50) of spot
            // 502 reads "7:502@1100,50".
            if (const RvTaskMessage185* pkArea = dynamic_cast<const RvTaskMessage185*>(pkMessage))
                m_kTexts.push_back(std::to_string(pkArea->GetUnitId()) + ":" + std::to_string(pkArea->GetAreaId()) +
                                   "@" + std::to_string(static_cast<int>(pkArea->GetX())) + "," +
                                   std::to_string(static_cast<int>(pkArea->GetY())));
        }
        return true;
    }
    // Adds the comparison result as 0 or 1 for each recorded code. Messages recorded since the
    // last Clear count, so a test that wants only the effect of one step clears first.
    int Count(uint32_t uiCode) const
    {
        int iCount = 0;
        for (uint32_t uiSeen : m_kCodes)
            iCount += uiSeen == uiCode;
        return iCount;
    }
    // The three lists are emptied together, which keeps codes and parameters aligned by index.
    void Clear()
    {
        m_kCodes.clear();
        m_kParams.clear();
        m_kTexts.clear();
    }
    std::vector<uint32_t> m_kCodes;
    std::vector<int32_t> m_kParams;
    std::vector<std::string> m_kTexts;
};

// The parts of a zone record that differ between the tests' zones. ZoneRecord fills the rest with
// the same values for each zone, so fog, camera distance and collision file do not depend on this.
struct ZoneSpec
{
    int32_t iId;
    const char* pcModel;
    uint8_t ucType;
    // Bit 0 drives the interface locks: zone 1 (0x1) has it set, zones 2 (0x2) and 6 (0x6) have
    // not. Going from zone 2 to 6 therefore changes the flags without changing the locks.
    uint16_t usFlags;
    int32_t iMainMusic;
    // With 0 no second track is loaded: zone 2 yields only the commands for sound 10, while zone 1
    // also loads 11.
    int32_t iSecondMusic;
    const char* pcSpots;
};

// Builds one row of the zone table by writing the fields at their offsets. The fog written here is
// what the fog test reads back after scaling: distances times 100 and colour bytes divided by 256.
RawRecord ZoneRecord(const ZoneSpec& kSpec)
{
    // The size must equal the one given to PlainSchema for ZoneDataFormat.txt, as the schema
    // describes rows of this length. The id goes to offset 0, where MissingModelFailsTheChange
    // reads it back.
    RawRecord kRecord(1384);
    kRecord.Put<int32_t>(0, kSpec.iId).PutText(RvZoneField::NAME, "zone");
    kRecord.Put<uint8_t>(RvZoneField::TYPE, kSpec.ucType).Put<uint16_t>(RvZoneField::FLAGS, kSpec.usFlags);
    kRecord.PutText(RvZoneField::MODEL_FILE, kSpec.pcModel).PutText(RvZoneField::SPOT_FILE, kSpec.pcSpots);
    kRecord.PutText(RvZoneField::NAME_IMAGE, "name.dds").PutText(RvZoneField::COLLISION_FILE, "zone.col");
    // Day fog: on, colour (255, 128, 0), 300 to 1200; night fog: colour (0, 0, 64), 10 to 20.
    kRecord.Put<uint8_t>(RvZoneField::FOG, 1).Put<uint8_t>(RvZoneField::FOG + 1, 255);
    // A fog block takes 12 bytes: a switch byte, three colour bytes, then the start and end
    // distances as floats at +4 and +8. The day's 300 and 1200 become 30000 and 120000 in the
    // scene, and green 128 becomes 0.5.
    kRecord.Put<uint8_t>(RvZoneField::FOG + 2, 128).Put<float>(RvZoneField::FOG + 4, 300.0f);
    kRecord.Put<float>(RvZoneField::FOG + 8, 1200.0f);
    // The night block follows at +12, so its blue byte is at 12 + 3. Its own switch byte is not
    // written here, and the fog test still expects the fog to be enabled at night.
    kRecord.Put<uint8_t>(RvZoneField::FOG + 12 + 3, 64).Put<float>(RvZoneField::FOG + 12 + 4, 10.0f);
    kRecord.Put<float>(RvZoneField::FOG + 12 + 8, 20.0f);
    // The camera takes this times 100, so 50 gives the far plane of 5000 that the ready test
    // expects.
    kRecord.Put<float>(RvZoneField::CAMERA_FAR, 50.0f);
    kRecord.Put<int32_t>(RvZoneField::MAIN_MUSIC, kSpec.iMainMusic);
    kRecord.Put<int32_t>(RvZoneField::SECOND_MUSIC, kSpec.iSecondMusic);
    return kRecord;
}

// Zone 7: glow with 7.9 taps and a lens flare of three layers (on, off, on).
RawRecord DressedZone(RawRecord kRecord)
{
    // The record comes in by value, so the caller's row stays as it was and the returned one can
    // be changed further. Zone 8 uses this to replace the 7.9 taps with 1.0e30.
    kRecord.Put<uint8_t>(RvZoneField::GLOW_FLAG, 1).Put<float>(RvZoneField::GLOW_TAPS, 7.9f);
    kRecord.Put<float>(RvZoneField::GLOW_DEVIATION, 2.0f).Put<float>(RvZoneField::GLOW_BLEND, 0.8f);
    kRecord.Put<uint8_t>(RvZoneField::FLARE_FLAG, 1).Put<float>(RvZoneField::FLARE_INTENSITY, 0.7f);
    // Each layer starts with a switch byte and has four floats from +4 on. The values are 10 * i +
    // j + 1: layer 0 holds 1, 2, 3, 4, and layer 2 holds 21 to 24. Each number is different, so a
    // value read from the wrong layer or place would show.
    for (size_t i = 0; i < 3; ++i) {
        const size_t stLayer = RvZoneField::FLARE_LAYERS + i * RvZoneField::FLARE_LAYER_SIZE;
        // The middle layer is off so that the glow and flare test can see a shown element being
        // hidden by the zone.
        kRecord.Put<uint8_t>(stLayer, i == 1 ? 0 : 1);
        for (size_t j = 0; j < 4; ++j)
            kRecord.Put<float>(stLayer + 4 + 4 * j, static_cast<float>(10 * i + j + 1));
    }
    return kRecord;
}

// One row of a spot table. The kind decides the reaction to the own unit: in these tests 2 and 9
// post message 185, 6 plays a sound, 12 asks for an area name, and 3 does nothing.
struct SpotSpec
{
    int32_t iId;
    uint8_t ucShape;
    uint8_t ucKind;
    // The angle is in radians. For a circle the half height is left 0; for a rectangle the radius
    // is half its length along its own axis and the half height half its width. Spot 502 at x 1000
    // with 100 and 50 thus has a corner at (1100, 50).
    float fX, fY, fAngle, fRadius, fHalfHeight;
    // What the value means depends on the kind: a sound id for kind 6 (77) and a block name id for
    // kind 12 (40 and 41). The kinds that post events leave it 0.
    int32_t iValue;
};

// The 48 bytes must match the PlainSchema(48) written for SpotDataFormat.txt. RvSpotField has no
// constant of its own for y in use here: y is the float that follows x, hence X + 4.
RawRecord SpotRecord(const SpotSpec& kSpec)
{
    RawRecord kRecord(48);
    kRecord.Put<int32_t>(RvSpotField::ID, kSpec.iId).Put<uint8_t>(RvSpotField::SHAPE, kSpec.ucShape);
    kRecord.Put<uint8_t>(RvSpotField::KIND, kSpec.ucKind).Put<float>(RvSpotField::X, kSpec.fX);
    kRecord.Put<float>(RvSpotField::X + 4, kSpec.fY).Put<float>(RvSpotField::ANGLE, kSpec.fAngle);
    kRecord.Put<float>(RvSpotField::RADIUS, kSpec.fRadius).Put<float>(RvSpotField::HALF_HEIGHT, kSpec.fHalfHeight);
    kRecord.Put<int32_t>(RvSpotField::VALUE, kSpec.iValue);
    return kRecord;
}

// Gives each test an initialized field task that has not entered a zone, next to a recording sound
// task, a message probe and a camera. Time moves only through Tick, so waits of 30 s take no real
// time and their limits can be tested closely.
class RvFieldInfoTaskTest : public talveri::test::GraphicsTest
{
protected:
    // The data files and options must be in place before the tasks are registered, because the
    // ticks at the end initialize them. What the start itself sends is thrown away last, so the
    // tests see only their own effects.
    void SetUp() override
    {
        talveri::test::GraphicsTest::SetUp();
        // With the world clock stopped, the time of day keeps the value set next. The 720 minutes
        // are noon, well within the day fog's 360 to 1080, so no fog change starts by itself.
        SetWorldClockRunning(0);
        SetTimeOfDay(720.0f);
        GetInsideOptions().Clear();
        const std::string kShield = "BinaryData/Shield/";
        const std::string kClient = "BinaryData/Client/";
        // Zone 3 names a model that is not written below, and zone 5 one whose content is no
        // model, which gives the two different ways to fail. Zones 1, 2 and 6 share the main music
        // 10 and the spot table. Zones 7 and 8 have glow and flare but neither music nor spots.
        m_kData.WriteEncrypted(kShield + "ZoneData.bin", PlainFile({
                                                             ZoneRecord({1, "zone.nif", 4, 0x1, 10, 11, "Spot1.bin"}),
                                                             ZoneRecord({2, "zone.nif", 0, 0x2, 10, 0, "Spot1.bin"}),
                                                             ZoneRecord({6, "zone.nif", 0, 0x6, 10, 0, "Spot1.bin"}),
                                                             ZoneRecord({3, "missing.nif", 0, 0, 0, 0, ""}),
                                                             ZoneRecord({5, "never.nif", 0, 0, 0, 0, ""}),
                                                             DressedZone(ZoneRecord({7, "zone.nif", 0, 0, 0, 0, ""})),
                                                             DressedZone(ZoneRecord({8, "zone.nif", 0, 0, 0, 0, ""}))
                                                                 .Put<float>(RvZoneField::GLOW_TAPS, 1.0e30f),
                                                         }));
        m_kData.WriteEncrypted(kShield + "ZoneDataFormat.txt", PlainSchema(1384));
        // The ids 40 and 41 are the values of the two area name spots below. Each row is 104
        // bytes: a 16-bit id, 2 bytes of padding and 100 of text, just as CIconDataFormat.txt
        // describes it.
        m_kData.WritePlain(kClient + "CBlockNameData.bin",
                           PlainFile({RawRecord(104).Put<uint16_t>(0, 40).PutText(4, "area40"),
                                      RawRecord(104).Put<uint16_t>(0, 41).PutText(4, "area41")}));
        m_kData.WritePlain(kClient + "CIconDataFormat.txt", "ind\tu16\tid\nary\tu8\t2\tpad\nary\ts8\t100\ttext\n");
        m_kData.WritePlain(kClient + "SpotDataFormat.txt", PlainSchema(48));
        // The areas lie far enough apart that a move enters one at a time, except for 501 and 506,
        // which share their circle. Leaving that circle must still give a single event, as 506 is
        // of a kind that is not tested.
        m_kData.WritePlain(kClient + "Spot1.bin",
                           PlainFile({
                               SpotRecord({501, 0, 9, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0}),        // event circle
                               SpotRecord({502, 1, 2, 1000.0f, 0.0f, 0.0f, 100.0f, 50.0f, 0}),    // event rectangle
                               SpotRecord({503, 0, 6, 0.0f, 2000.0f, 0.0f, 100.0f, 0.0f, 77}),    // ambient sound
                               SpotRecord({504, 0, 12, 0.0f, 4000.0f, 0.0f, 100.0f, 0.0f, 40}),   // area name 40
                               SpotRecord({505, 0, 12, 500.0f, 4000.0f, 0.0f, 100.0f, 0.0f, 41}), // area name 41
                               SpotRecord({506, 0, 3, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0}),        // never tested
                           }));
        // Dynamic map 3 leads to Spot2.bin. That table has one row with an id not found in
        // Spot1.bin, so the count and the id tell which of the two tables was loaded.
        m_kData.WritePlain(kClient + "DynamicMapData.bin",
                           PlainFile({RawRecord(256).Put<int32_t>(0, 3).PutText(4, "Spot2.bin")}));
        m_kData.WritePlain(kClient + "DynamicMapDataFormat.txt", PlainSchema(256));
        m_kData.WritePlain(kClient + "Spot2.bin",
                           PlainFile({SpotRecord({701, 0, 9, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0})}));
        // The file exists but cannot become a scene, so a change to zone 5 starts loading and then
        // waits for a field that does not come. Zone 3, whose file is absent, fails at once
        // instead.
        m_kData.WritePlain("Map/Zone/Model/never.nif", "not a model");
        m_kData.WritePlain("Map/Zone/Model/zone.col", talveri::test::SampleCollisionFile());
        // The empty file is overwritten by the object stream's Save below, which puts a root node
        // with one square in its place.
        m_kData.WritePlain("Map/Zone/Model/zone.nif", "");
        NiNodePtr spRoot = new NiNode;
        spRoot->SetName("zone");
        spRoot->AttachChild(talveri::test::MakeSquare(NiPoint3(0, 0, 0)));
        NiObjectStream kOut;
        kOut.InsertObject(spRoot);
        ASSERT_TRUE(kOut.Save((m_kData.Folder() / "Map/Zone/Model/zone.nif").c_str()));

        // The manager is one shared instance. It has to be activated again for each test, since
        // TearDown shuts it down.
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        Register(new RvGameInfoTask, "GameInfo", 1);
        m_pkSound = new RecordingSoundTask;
        Register(m_pkSound, "Sound", 2);
        Register(new PlayerInfoDouble, "PlayerInfo", 8);
        // The probe takes the type of the game process manager, and so receives what the field
        // task addresses there, such as the retry report (846) and the lock messages (22 and 23).
        m_pkProbe = new ProbeTask(RV_TASK_TYPE_GAME_PROC_MANAGER);
        Register(m_pkProbe, "GameProcManager", 4);
        m_pkUser = new RvUserInfoTask;
        Register(m_pkUser, "UserInfo", 3);
        m_pkCamera = new RvCameraTask;
        Register(m_pkCamera, RvCameraTask::TASK_NAME, 28);
        // The far distance of 1000 differs from the 5000 a zone sets, and the near distance of 10
        // must survive the zone change. The fixture holds its own reference, so the tests can read
        // both.
        m_spController = new KvCameraController(0.5f, 10.0f, 1000.0f, nullptr);
        m_pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        m_pkField = new RvFieldInfoTask;
        // The field task is registered last, when the sound, player, user and camera tasks it
        // works with are already known to the manager.
        ASSERT_NE(m_pkManager->RegisterTask(m_pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER,
                                            0.0f, true, false),
                  0);
        // Nothing here calls Initialize on the field task; the manager does so during these ticks,
        // and the assertion below stops a test that would otherwise run on an uninitialized task.
        Tick();
        Tick();
        ASSERT_TRUE(m_pkField->IsInitialized());
        m_pkSound->Take();
        m_pkProbe->Clear();
    }
    // The manager is shut down first, while the controller, the options and the data folder still
    // exist for the tasks. The base class comes last because the graphics objects released here
    // need what it set up.
    void TearDown() override
    {
        m_pkManager->Shutdown();
        KvHeadInfoManager::DestroyInstance();
        m_spController = nullptr;
        GetInsideOptions().Clear();
        // The login file lies on disk and would outlive the test. Left behind, it could make a
        // later test read "2,5," where no file is expected.
        DeleteFileA(MakeTestDataPath(RvFieldInfoTask::LOGIN_FILE));
        SetWorldClockRunning(1);
        talveri::test::GraphicsTest::TearDown();
    }

    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder)
    {
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, true), 0);
    }
    // The manager takes an absolute time, so the steps are summed in m_fTime. Expectations such as
    // GetRetryTime() == m_fTime + 2 rely on this being the time of the last tick.
    void Tick(float fSeconds = 0.1f)
    {
        m_fTime += fSeconds;
        m_pkManager->Tick(m_fTime);
    }
    // The field task handles such a message during the call, which is why tests can check its
    // state on the next line. What the task posts in response reaches the probe only at a later
    // Tick.
    void Send(RvTaskMessage* pkMessage) { m_pkManager->SendMessageToType(pkMessage, RvFieldInfoTask::TYPE_ID); }
    void ChangeZone(int32_t iZone) { Send(new RvTaskMessage(26, iZone)); }
    // Loads the field in the background until the scene has it, then lets the task see it.
    void WaitUntilFieldReady()
    {
        // Loading needs a camera to update the scene with, but not a particular one, so a default
        // camera will do.
        NiCameraPtr spCamera = new NiCamera;
        // Loading runs in the background, so the scene is updated until it reports ready. A failed
        // assertion leaves only this helper, not the calling test: the Tick below is then skipped
        // and the test goes on.
        ASSERT_TRUE(StepUntil([&] {
            m_pkField->GetFieldSystem()->Update(spCamera, m_fClock);
            return m_pkField->GetFieldSystem()->IsFieldReady();
        }));
        // The scene being ready is not enough: the task notices it in its own update, and only
        // then sends message 28 and activates the spots.
        Tick();
    }
    void EnterZoneReady(int32_t iZone)
    {
        // The entry message comes before the zone change because it sets the start position and
        // the dynamic map. The final -1 names no dynamic map, so the zone's own spot table is
        // used.
        Send(new RvTaskMessage244(iZone, 0, 0.0f, 0.0f, 0.0f, -1));
        ChangeZone(iZone);
        WaitUntilFieldReady();
    }
    // Sends a move of the own unit (7). Only the first two of the seven floats matter to the area
    // test; the result is measured against the position of the previous move.
    void MoveTo(float fX, float fY)
    {
        const float afMove[7] = {fX, fY, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        Send(new RvUnitMoveMessage(169, 7, afMove));
    }
    std::string ReadLoginFile() const
    {
        std::ifstream kIn(MakeTestDataPath(RvFieldInfoTask::LOGIN_FILE), std::ios::binary);
        if (!kIn)
            return "<none>";
        std::ostringstream kOut;
        kOut << kIn.rdbuf();
        return kOut.str();
    }

    datafolder_test::EncryptedDataFolder m_kData;
    RvTaskManager* m_pkManager = nullptr;
    RecordingSoundTask* m_pkSound = nullptr;
    ProbeTask* m_pkProbe = nullptr;
    RvUserInfoTask* m_pkUser = nullptr;
    RvCameraTask* m_pkCamera = nullptr;
    KvCameraControllerPtr m_spController;
    RvFieldInfoTask* m_pkField = nullptr;
    // Time of the task manager, separate from the scene's m_fClock. It starts above 0, and a retry
    // time of -1 means that no wait is running.
    float m_fTime = 1.0f;
};

TEST_F(RvFieldInfoTaskTest, RegistersUnderItsTypeAndName)
{
    EXPECT_EQ(m_pkManager->FindTask(RV_TASK_TYPE_FIELD_INFO), m_pkField);
    EXPECT_STREQ(m_pkField->GetName(), "FieldInfo");
    RvFieldInfoTask kFresh;
    // A task that was not registered still has the name from its constructor; "FieldInfo" above
    // was given by RegisterTask.
    EXPECT_STREQ(kFresh.GetName(), "ZoneProc");
    EXPECT_EQ(kFresh.GetCurrentZoneId(), -1);
    EXPECT_TRUE(kFresh.IsQuakeEnabled());
}

TEST_F(RvFieldInfoTaskTest, LoadedZoneReportsReadyAndTheSameZoneReloadsNothing)
{
    EnterZoneReady(1);
    EXPECT_EQ(m_pkField->GetCurrentZoneId(), 1);
    EXPECT_TRUE(m_pkField->IsFieldReady());
    // The ready report goes out once per zone change, not once per update while the field stays
    // ready.
    EXPECT_EQ(m_pkProbe->Count(28), 1);
    EXPECT_TRUE(m_pkField->AreSpotsActive());
    EXPECT_EQ(m_pkField->GetRetryTime(), -1.0f);
    EXPECT_EQ(m_pkField->GetRetryZoneId(), -1);
    // The camera's far plane is 100 times the zone's; its near distance stays.
    EXPECT_FLOAT_EQ(m_spController->GetFar(), 5000.0f);
    EXPECT_FLOAT_EQ(m_spController->GetNear(), 10.0f);
    EXPECT_EQ(m_pkField->GetSpotTable()->GetCount(), 6);
    // The main and second music are loaded silent and halted.
    EXPECT_EQ(m_pkSound->Take(), "play 10, volume 100, halt 100, play 11, volume 101, halt 101");
    EXPECT_TRUE(m_pkField->IsMusicChanged());

    m_pkProbe->Clear();
    // Changing to the current zone resets the ready state and the banner but keeps the scene and
    // the sounds. That is why a single Tick, without WaitUntilFieldReady, is enough for the second
    // report.
    ChangeZone(1);
    EXPECT_FALSE(m_pkField->IsFieldReady());
    EXPECT_FALSE(m_pkField->IsMusicChanged());
    EXPECT_EQ(m_pkField->GetZoneNameImageId(), 0); // banner pending
    EXPECT_EQ(m_pkSound->Take(), "");
    Tick();
    EXPECT_TRUE(m_pkField->IsFieldReady());
    EXPECT_EQ(m_pkProbe->Count(28), 1);
}

TEST_F(RvFieldInfoTaskTest, UnknownZoneIsRetriedFourTimesThenReported)
{
    // Zone 99 has no row in the zone table, so there is no zone data. The failure is treated like
    // a missing model: four retries, 2 s apart.
    ChangeZone(99);
    EXPECT_EQ(m_pkField->GetRetryCount(), 4);
    EXPECT_FLOAT_EQ(m_pkField->GetRetryTime(), m_fTime + 2.0f);
    EXPECT_EQ(m_pkField->GetZoneData(), nullptr);
    // Expiries at 2 s intervals: four reloads, then the report at the fifth.
    const int aiRetriesLeft[] = {3, 2, 1, 0};
    for (int iLeft : aiRetriesLeft) {
        // A step of 2.05 s passes the 2 s wait exactly once, and each expiry starts a new wait
        // from the current time. The count is used up after 8.2 s, and the report follows at 10.25
        // s.
        Tick(2.05f);
        EXPECT_EQ(m_pkField->GetRetryCount(), iLeft);
        EXPECT_GT(m_pkField->GetRetryTime(), m_fTime);
        EXPECT_EQ(m_pkProbe->Count(846), 0);
    }
    Tick(2.05f);
    Tick(0.01f); // the request is delivered at the next dispatch
    ASSERT_EQ(m_pkProbe->Count(846), 1);
    // Interface 19, requester 17, the text of client message 24000 and kind 1, in the probe's
    // format.
    EXPECT_EQ(m_pkProbe->m_kTexts.back(), std::string("19/17/") + GetMessage(24000) + "/1");
    EXPECT_EQ(m_pkField->GetRetryTime(), -1.0f);
    // With the retries used up the wait is switched off (-1), so further time gives neither
    // another reload nor a second report.
    Tick(10.0f);
    EXPECT_EQ(m_pkProbe->Count(846), 1);
    EXPECT_EQ(m_pkProbe->Count(28), 0);
}

TEST_F(RvFieldInfoTaskTest, RestartingTheFieldTimerStartsTheZonesWaitAgain)
{
    // With no zone loading nothing waits, and the restart arms nothing.
    m_pkField->ResetFieldTimer();
    EXPECT_EQ(m_pkField->GetRetryTime(), -1.0f);
    // The field's ready wait of 30 s starts again at the restart: 30.5 s after the change nothing is reloaded.
    ChangeZone(5);
    // 29 s of the 30 s wait are used up, then the restart moves the end to 59 s after the change.
    // The following 1.5 s pass the old end at 30 s, and the retry count still being 1 shows that
    // no reload happened.
    Tick(29.0f);
    m_pkField->ResetFieldTimer();
    EXPECT_FLOAT_EQ(m_pkField->GetRetryTime(), m_fTime + 30.0f);
    Tick(1.5f);
    EXPECT_EQ(m_pkField->GetRetryCount(), 1);
    // A failed load's 2 s wait is restarted as 2 s.
    ChangeZone(99);
    // 1.5 s of the 2 s wait have passed. The restart gives the full 2 s again, not the remaining
    // 0.5 s and not the 30 s of a field that is loading.
    Tick(1.5f);
    m_pkField->ResetFieldTimer();
    EXPECT_FLOAT_EQ(m_pkField->GetRetryTime(), m_fTime + 2.0f);
}

TEST_F(RvFieldInfoTaskTest, FieldNeverReadyIsReloadedOnceThenReported)
{
    // The model file exists, so the change itself succeeds. This case has its own limits: one
    // reload and a wait of 30 s, against four reloads and 2 s for a failed change.
    ChangeZone(5);
    EXPECT_EQ(m_pkField->GetRetryCount(), 1);
    EXPECT_FLOAT_EQ(m_pkField->GetRetryTime(), m_fTime + 30.0f);
    Tick(29.0f);
    EXPECT_EQ(m_pkField->GetRetryCount(), 1);
    Tick(1.5f); // the reload
    EXPECT_EQ(m_pkField->GetRetryCount(), 0);
    EXPECT_EQ(m_pkField->GetCurrentZoneId(), 5);
    EXPECT_FLOAT_EQ(m_pkField->GetRetryTime(), m_fTime + 30.0f);
    EXPECT_EQ(m_pkProbe->Count(846), 0);
    // The reload started a new wait of 30 s, which ends here, with no reload left. The report is
    // posted in this tick and delivered in the short one after it.
    Tick(30.5f);
    Tick(0.01f);
    EXPECT_EQ(m_pkProbe->Count(846), 1);
    EXPECT_EQ(m_pkProbe->Count(28), 0);
}

TEST_F(RvFieldInfoTaskTest, MissingModelFailsTheChange)
{
    // Unlike the unknown zone 99, zone 3 has a row in the table. The change gets as far as the
    // model and fails there.
    ChangeZone(3);
    EXPECT_FALSE(m_pkField->IsFieldReady());
    EXPECT_EQ(m_pkField->GetRetryCount(), 4);
    // The zone data already names the new zone.
    ASSERT_NE(m_pkField->GetZoneData(), nullptr);
    EXPECT_EQ(m_pkField->GetZoneData()->Get<int32_t>(0), 3);
}

TEST_F(RvFieldInfoTaskTest, OptionsAreClamped)
{
    // One option per case; the others are absent and show their defaults: gamma factor 1,
    // character distance 5000, and bone LOD on at 1000. The gamma factor is the bounded option
    // over 256, so 128 gives 0.5 and 384 gives 1.5.
    struct Case
    {
        const char* pcKey;
        const char* pcValue;
        float fGamma;        // scene gamma factor
        float fCharacter;    // character distance
        bool bBoneLod;       // bone LOD on
        float fBoneDistance; // its switch distance when on
        float fHeadInfo;     // head information draw distance: 0.6 x the character distance
    };
    const Case akCases[] = {
        {"Gamma", "50", 0.5f, 5000.0f, true, 1000.0f, 3000.0f},               // raised to 128
        {"Gamma", "1000", 1.5f, 5000.0f, true, 1000.0f, 3000.0f},             // cut to 384
        {"CharacterDistance", "8000", 1.0f, 5000.0f, true, 1000.0f, 3000.0f}, // cut to 5000
        {"CharacterDistance", "500", 1.0f, 1000.0f, true, 1000.0f, 600.0f},   // raised to 1000
        {"CharacterDistance", "2500", 1.0f, 2500.0f, true, 1000.0f, 1500.0f}, // kept
        {"BoneLodRange", "2", 1.0f, 5000.0f, false, 0.0f, 3000.0f},           // no table value: off
        {"BoneLodRange", "3", 1.0f, 5000.0f, true, 4000.0f, 3000.0f},         // on at 4000
        {"BoneLodRange", "7", 1.0f, 5000.0f, false, 0.0f, 3000.0f},           // cut to 6: off
    };
    // The character and head information managers are shared instances that would carry one case's
    // distances into the next, so each round drops them first. The options are set before the task
    // is constructed, since some are read in its constructor.
    for (const Case& kCase : akCases) {
        GetInsideOptions().Clear();
        GetInsideOptions().Set(kCase.pcKey, kCase.pcValue);
        KvCharacterManager::DestroyInstance();
        KvHeadInfoManager::DestroyInstance();
        // The table is shared and was already doubled by the fixture's own task. A scale replaces
        // the one before it, and so each round expects 2000 and 8000 instead of ever larger
        // values.
        ScaleBoneLodTable(1.0f);
        RvFieldInfoTask kTask;
        kTask.Initialize();
        KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
        EXPECT_FLOAT_EQ(kTask.GetFieldSystem()->GetGammaScale(), kCase.fGamma) << kCase.pcKey << kCase.pcValue;
        EXPECT_FLOAT_EQ(pkCharacters->GetCharacterDistance(), kCase.fCharacter) << kCase.pcKey << kCase.pcValue;
        EXPECT_EQ(pkCharacters->IsBoneLodEnabled(), kCase.bBoneLod) << kCase.pcKey << kCase.pcValue;
        EXPECT_FLOAT_EQ(KvHeadInfoManager::GetInstance()->GetDrawDistance(), kCase.fHeadInfo)
            << kCase.pcKey << kCase.pcValue;
        // The bone LOD table is doubled: rows of 1000 to 4000 become 2000 to 8000.
        EXPECT_FLOAT_EQ(GetBoneLodTableValue(0, 0), 2000.0f);
        EXPECT_FLOAT_EQ(GetBoneLodTableValue(3, 6), 8000.0f);
        // When the bone LOD is off its distance has no meaning; the 0 in those cases is a filler
        // and is not compared.
        if (kCase.bBoneLod) {
            EXPECT_FLOAT_EQ(pkCharacters->GetBoneLodDistance(), kCase.fBoneDistance) << kCase.pcKey << kCase.pcValue;
        }
    }
    GetInsideOptions().Clear();
    GetInsideOptions().Set("EffectDistance", "9000");
    GetInsideOptions().Set("WindowQuake", "false");
    RvFieldInfoTask kTask;
    // The quake option is already in force before Initialize is called. The third argument of
    // StartQuake overrides it: with true the quake starts although the option says false.
    EXPECT_FALSE(kTask.IsQuakeEnabled());
    EXPECT_FALSE(kTask.StartQuake(1.0f, 2.0f, false));
    EXPECT_TRUE(kTask.StartQuake(1.0f, 2.0f, true));
    kTask.Initialize();
    EXPECT_FLOAT_EQ(GetEffectDrawDistance(), 5000.0f);
}

TEST_F(RvFieldInfoTaskTest, LastLoginFileIsWrittenInLoginZonesAndDeletedElsewhere)
{
    RvTaskMessage kSelection(143, 2, 5);
    // The selection is handed straight to the user task, without the manager. Its two values, 2
    // and 5, are what the field task later writes as "2,5,".
    m_pkUser->RecvMsg(&kSelection);
    ChangeZone(1);
    EXPECT_EQ(ReadLoginFile(), "2,5,");
    // A refused logout keeps it, an accepted one deletes it.
    Send(new RvTaskMessage(218, -1));
    EXPECT_EQ(ReadLoginFile(), "2,5,");
    // The first parameter is the result of the logout: -1 leaves the file alone, 0 deletes it,
    // both while the unit is still in zone 1.
    Send(new RvTaskMessage(218, 0));
    EXPECT_EQ(ReadLoginFile(), "<none>");
    // Zone 6 in between makes the return to zone 1 a real change of zone. The user task still
    // holds the selection, so the same text is written again.
    ChangeZone(6);
    ChangeZone(1);
    EXPECT_EQ(ReadLoginFile(), "2,5,");
    ChangeZone(2);
    EXPECT_EQ(ReadLoginFile(), "<none>");
}

TEST_F(RvFieldInfoTaskTest, InterfaceLocksFollowBitZeroOfTheZoneFlags)
{
    // The order counts too: the list is compared as a whole with the parameters in the order in
    // which they arrived.
    const std::vector<int32_t> kInterfaces = {89, 113, 108, 62, 61, 114, 125, 143, 100, 102};
    struct Step
    {
        int32_t iZone;
        uint32_t uiCode; // 0: no lock messages
    };
    const Step akSteps[] = {
        {1, 22}, // from no zone (0) to bit 0 set: locked
        {2, 23}, // bit 0 cleared: unlocked
        {6, 0},  // only other bits differ
    };
    // The steps build on each other, as the locks depend on the flags of the previous zone. In
    // sequence the flags go 0, 0x1, 0x2, 0x6, so bit 0 is set, cleared and then left as it is.
    for (const Step& kStep : akSteps) {
        m_pkProbe->Clear();
        ChangeZone(kStep.iZone);
        // The lock messages are posted during the zone change and reach the probe in this tick.
        Tick();
        if (kStep.uiCode == 0) {
            EXPECT_EQ(m_pkProbe->Count(22) + m_pkProbe->Count(23), 0) << kStep.iZone;
            continue;
        }
        EXPECT_EQ(m_pkProbe->Count(kStep.uiCode), 10) << kStep.iZone;
        std::vector<int32_t> kParams;
        for (size_t i = 0; i < m_pkProbe->m_kCodes.size(); ++i)
            if (m_pkProbe->m_kCodes[i] == kStep.uiCode)
                kParams.push_back(m_pkProbe->m_kParams[i]);
        EXPECT_EQ(kParams, kInterfaces) << kStep.iZone;
    }
    // The last step ended in zone 6 with flags 0x6: bit 2 is set and bit 0 is not.
    EXPECT_TRUE(m_pkField->HasZoneFlag(0x4));
    EXPECT_FALSE(m_pkField->HasZoneFlag(0x1));
}

TEST_F(RvFieldInfoTaskTest, AreaNamesWaitForTheBanner)
{
    EnterZoneReady(1);
    // The banner is pending after the zone change: the area name waits.
    MoveTo(0.0f, 4000.0f);
    // The pending id is the value of spot 504, not the spot's own id.
    EXPECT_EQ(m_pkField->GetPendingAreaNameId(), 40);
    Tick();
    EXPECT_EQ(m_pkField->GetPendingAreaNameId(), 40);
    // The banner's images do not exist in the test folder, so it ends at once.
    Send(new RvTaskMessage(34, 1));
    // Message 34 starts the banner. After these ticks the image id has gone from 0 (pending) to -1
    // (over), and the waiting area name has moved from pending to last shown.
    Tick();
    Tick();
    EXPECT_EQ(m_pkField->GetZoneNameImageId(), -1);
    EXPECT_EQ(m_pkField->GetPendingAreaNameId(), -1);
    EXPECT_EQ(m_pkField->GetLastAreaNameId(), 40);
    // Leaving and entering the same area again requests nothing; another area does.
    MoveTo(0.0f, 0.0f);
    MoveTo(0.0f, 4000.0f);
    EXPECT_EQ(m_pkField->GetPendingAreaNameId(), -1);
    MoveTo(500.0f, 4000.0f);
    EXPECT_EQ(m_pkField->GetPendingAreaNameId(), 41);
    // No tick lies between this move and the one before, so 41 has not been shown yet. The request
    // for 40 takes its place although 40 was the last name shown.
    MoveTo(0.0f, 4000.0f);
    EXPECT_EQ(m_pkField->GetPendingAreaNameId(), 40);
}

TEST_F(RvFieldInfoTaskTest, EventAndSoundAreasReactOnEnteringAndLeaving)
{
    EnterZoneReady(1);
    Tick();
    m_pkProbe->Clear();
    m_pkSound->Take();
    struct Step
    {
        float fX, fY;
        const char* pcEvents; // message 185 posted, "unit:spot@x,y"
        const char* pcSounds;
    };
    // Each step starts where the one before ended, so the order matters. An event is posted when
    // the unit is inside an area at one end of a move and outside at the other. Edges count as
    // inside: 100 from the centre of a circle of radius 100 is still in it.
    const Step akSteps[] = {
        {0.0f, 0.0f, "", ""},                                            // standing still inside the circle: nothing
        {150.0f, 0.0f, "7:501@150,0", ""},                               // walking out of the kind-9 circle
        {1100.0f, 50.0f, "7:502@1100,50", ""},                           // onto the rectangle's corner: inside
        {1101.0f, 0.0f, "7:502@1101,0", ""},                             // just past its edge
        {0.0f, 1950.0f, "", "play 77, position 102, distances 102 100"}, // the sound area
        {0.0f, 2000.0f, "", ""},                                         // still inside: started once
        {0.0f, 3000.0f, "", "stopafter 102 1000"},                       // leaving stops it a second later
        {100.4f, -0.4f, "7:501@100,0", ""},                              // rounded to (100, 0): on the circle
    };
    for (const Step& kStep : akSteps) {
        // The sound commands and the events are both collected after one Tick. The ambient sound
        // gets handle 102, since 100 and 101 belong to the zone's two tracks.
        MoveTo(kStep.fX, kStep.fY);
        Tick();
        std::string kEvents;
        for (const std::string& kText : m_pkProbe->m_kTexts)
            kEvents += kText;
        EXPECT_EQ(kEvents, kStep.pcEvents) << kStep.fX << "," << kStep.fY;
        EXPECT_EQ(m_pkSound->Take(), kStep.pcSounds) << kStep.fX << "," << kStep.fY;
        m_pkProbe->Clear();
    }
}

TEST_F(RvFieldInfoTaskTest, ZoneEntryNamesTheDynamicMapAndSpotsWaitForTheField)
{
    // The entry position is (10.4, -20.5) and the last argument names dynamic map 3. Both the
    // previous and the current position start at this point, rounded to (10, -21), so the first
    // move has a defined start.
    Send(new RvTaskMessage244(1, 0, 10.4f, -20.5f, 0.0f, 3));
    EXPECT_EQ(m_pkField->GetDynamicMapId(), 3);
    int32_t aiPrevious[2], aiCurrent[2];
    m_pkField->GetPositions(aiPrevious, aiCurrent);
    EXPECT_EQ(aiPrevious[0], 10); // rounded half away from zero
    EXPECT_EQ(aiCurrent[1], -21);
    ChangeZone(1);
    // The dynamic map's spot table replaces the zone's.
    ASSERT_NE(m_pkField->GetSpotTable(), nullptr);
    ASSERT_EQ(m_pkField->GetSpotTable()->GetCount(), 1);
    EXPECT_EQ(m_pkField->GetSpotTable()->GetRecord(0)->Get<int32_t>(RvSpotField::ID), 701);
    // No area events before the field is ready.
    EXPECT_FALSE(m_pkField->AreSpotsActive());
    // From (10, -21) to (500, 0) the unit leaves the circle of spot 701, which would be an event
    // with the spots active.
    MoveTo(500.0f, 0.0f);
    Tick();
    EXPECT_EQ(m_pkProbe->Count(185), 0);
    WaitUntilFieldReady();
    EXPECT_TRUE(m_pkField->AreSpotsActive());
    // The fade-in reports the area the unit stands in as entered.
    MoveTo(0.0f, 0.0f);
    Tick();
    // This event shows that the move to (500, 0) was recorded although it was not tested: only
    // from there does (0, 0) count as entering.
    EXPECT_EQ(m_pkProbe->Count(185), 1);
    m_pkProbe->Clear();
    // The unit has not moved since the last event. Message 27 still reports the area, because it
    // treats the unit as arriving from outside.
    Send(new RvTaskMessage(27));
    Tick();
    EXPECT_EQ(m_pkProbe->Count(185), 1);
}

TEST_F(RvFieldInfoTaskTest, RectanglesUseTheQuickRejectAndTheRotatedEdges)
{
    // The spot table is read at the zone change, so the new content must be written before
    // EnterZoneReady. Spot 601 is an unturned square of 200 by 200, and 602 a strip of 200 by 20
    // turned by 45 degrees.
    m_kData.WritePlain(
        "BinaryData/Client/Spot1.bin",
        PlainFile({SpotRecord({601, 1, 2, 0.0f, 0.0f, 0.0f, 100.0f, 100.0f, 0}),
                   SpotRecord({602, 1, 2, 0.0f, 5000.0f, static_cast<float>(M_PI / 4.0), 100.0f, 10.0f, 0})}));
    EnterZoneReady(1);
    struct Case
    {
        float fX, fY;
        bool bInside601, bInside602;
    };
    // Relative to the centre of 602, (60, 5060) is (60, 60): turned back by 45 degrees it lies
    // about 85 along the strip and 0 across, within 100 and 10. The point (60, 4940) gives 0 along
    // and 85 across, so it is outside.
    const Case akCases[] = {
        {0.0f, 0.0f, true, false},      // the centre
        {120.0f, 0.0f, false, false},   // within the quick-reject distance but outside the edges
        {150.0f, 150.0f, false, false}, // fails the quick reject
        {100.0f, 100.0f, true, false},  // the corner
        {60.0f, 5060.0f, false, true},  // on the 45-degree axis of the turned one
        {60.0f, 4940.0f, false, false}, // across it
    };
    // The move starts far outside both rectangles, so an event is posted exactly for those that
    // contain the end point.
    const int32_t aiOutside[2] = {-100000, -100000};
    for (const Case& kCase : akCases) {
        m_pkProbe->Clear();
        const int32_t aiPoint[2] = {static_cast<int32_t>(kCase.fX), static_cast<int32_t>(kCase.fY)};
        // Calling CheckSpots directly gives each case its own start point. The unit's recorded
        // position and the result of the previous case play no part.
        m_pkField->CheckSpots(aiOutside, aiPoint, true, 0.0f);
        Tick();
        std::string kEvents;
        // Cuts the text at '@' and keeps unit and spot id, as the position is the same for both
        // rectangles.
        for (const std::string& kText : m_pkProbe->m_kTexts)
            kEvents += kText.substr(0, kText.find('@')) + ";";
        std::string kExpected = std::string(kCase.bInside601 ? "7:601;" : "") + (kCase.bInside602 ? "7:602;" : "");
        EXPECT_EQ(kEvents, kExpected) << kCase.fX << "," << kCase.fY;
    }
}

TEST_F(RvFieldInfoTaskTest, UnconvertiblePacketPositionsSkipTheAreaTest)
{
    EnterZoneReady(1);
    MoveTo(150.0f, 0.0f);
    Tick();
    m_pkProbe->Clear();
    const float afBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0e9f,
                           -3.0e9f};
    // NaN, infinity and values beyond about 2.1e9 cannot be converted to a 32-bit integer; in C++
    // such a conversion is undefined. Each value is tried once as x and once as y.
    for (float fBad : afBad) {
        MoveTo(fBad, 0.0f);
        MoveTo(0.0f, fBad);
        Tick();
        int32_t aiPrevious[2], aiCurrent[2];
        m_pkField->GetPositions(aiPrevious, aiCurrent);
        // The last valid position stays in place, so the next good move is compared with (150, 0)
        // and not with a made-up point.
        EXPECT_EQ(aiCurrent[0], 150) << fBad;
        EXPECT_EQ(aiCurrent[1], 0) << fBad;
    }
    EXPECT_EQ(m_pkProbe->Count(185), 0);
    // The move messages of other units are not tested.
    const float afMove[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The same move to (0, 0) by unit 7 would enter the circle of spot 501 and post an event; here
    // it belongs to unit 8.
    Send(new RvTaskMessage239(239, 8, afMove));
    Tick();
    EXPECT_EQ(m_pkProbe->Count(185), 0);
}

TEST_F(RvFieldInfoTaskTest, MusicSuspensionsAndTheSecondMusic)
{
    EnterZoneReady(1);
    m_pkSound->Take();
    Send(new RvTaskMessage(27));
    // Message 27 is the fade-in after a zone change. The main track was loaded silent and halted,
    // so it is restarted and then faded in over 4000 ms.
    EXPECT_EQ(m_pkSound->Take(), "halt 100, restart 100, volume 100, fadein 100 4000");
    // Two suspensions and one resume leave the music suspended.
    Send(new RvTaskMessage35(0, 1, 1000.0f));
    EXPECT_EQ(m_pkSound->Take(), "volume 101, fadeout 100 1000");
    // The first argument raises the suspension count with 0 and lowers it with 1. Over the four
    // messages the count goes 1, 2, 1, 0, and only the last one brings music back.
    Send(new RvTaskMessage35(0, 1, 1000.0f));
    m_pkSound->Take();
    // The second music switched on while suspended is only recorded ...
    Send(new RvTaskMessage37(1, 0.0f));
    EXPECT_TRUE(m_pkField->IsSecondMusicActive());
    EXPECT_EQ(m_pkSound->Take(), "");
    // The count falls from 2 to 1, so the music stays suspended. The fade-out now goes to 101,
    // because the second track has become the active one in the meantime.
    Send(new RvTaskMessage35(1, 1, 2000.0f));
    EXPECT_EQ(m_pkField->GetSuspensionCount(), 1);
    EXPECT_EQ(m_pkSound->Take(), "volume 100, fadeout 101 2000");
    // ... and is the one faded in by the last resume.
    Send(new RvTaskMessage35(1, 0, 2000.0f));
    EXPECT_EQ(m_pkField->GetSuspensionCount(), 0);
    EXPECT_EQ(m_pkSound->Take(), "halt 101, restart 101, volume 101, fadein 101 2000");
    // Off: cross-fade back, the second halted 3 s later.
    Send(new RvTaskMessage37(0, 0.0f));
    EXPECT_EQ(m_pkSound->Take(), "volume 100, crossout 101 3000, crossin 100 3000");
    // 2 s after the switch the cross-fade of 3 s is still running, so the second track must not be
    // halted yet. After another 1.5 s the 3 s have passed and it is.
    Tick(2.0f);
    EXPECT_EQ(m_pkSound->Take(), "");
    Tick(1.5f);
    EXPECT_EQ(m_pkSound->Take(), "halt 101");
    // On again: the second cross-fades in.
    Send(new RvTaskMessage37(1, 0.0f));
    // The halted track is restarted before it fades in. The fade times differ by direction: 1000
    // ms out and 500 ms in here, against 3000 ms for both on the way back.
    EXPECT_EQ(m_pkSound->Take(), "restart 101, volume 101, crossout 100 1000, crossin 101 500");
}

TEST_F(RvFieldInfoTaskTest, ZonesWithTheSameMainMusicKeepIt)
{
    EnterZoneReady(2);
    EXPECT_EQ(m_pkSound->Take(), "play 10, volume 100, halt 100");
    // The music is settled during the zone change itself, so the check does not wait for the field
    // to load.
    ChangeZone(6);
    // Same main music, no second music: neither faded nor replaced.
    EXPECT_EQ(m_pkSound->Take(), "");
    EXPECT_FALSE(m_pkField->IsMusicChanged());
    ChangeZone(1);
    // Zone 1 also has main track 10, which keeps playing under handle 100. Only its second track
    // 11 is new and gets loaded.
    EXPECT_EQ(m_pkSound->Take(), "play 11, volume 101, halt 101");
}

TEST_F(RvFieldInfoTaskTest, FogFollowsTheTimeOfDay)
{
    struct Case
    {
        float fMinutes;
        bool bDay;
    };
    // The day runs from minute 360 to 1080 with both ends included, 6:00 to 18:00. The cases sit
    // right at and next to these limits.
    const Case akCases[] = {{359.0f, false}, {360.0f, true}, {1080.0f, true}, {1081.0f, false}};
    ChangeZone(1);
    KvFog& kFog = m_pkField->GetFieldSystem()->GetFog();
    for (const Case& kCase : akCases) {
        SetTimeOfDay(kCase.fMinutes);
        // A blend time of 0 sets the fog at once, so the values can be read without updating the
        // scene.
        ASSERT_TRUE(m_pkField->ApplyFog(0.0f));
        EXPECT_TRUE(kFog.IsEnabled());
        if (kCase.bDay) {
            // Colour bytes are divided by 256, not 255: full red 255 gives about 0.996, and the
            // night's blue 64 gives exactly 0.25.
            EXPECT_FLOAT_EQ(kFog.GetColor().r, 255.0f / 256.0f) << kCase.fMinutes;
            EXPECT_FLOAT_EQ(kFog.GetColor().g, 0.5f) << kCase.fMinutes;
            EXPECT_FLOAT_EQ(kFog.GetStart(), 30000.0f) << kCase.fMinutes;
            EXPECT_FLOAT_EQ(kFog.GetEnd(), 120000.0f) << kCase.fMinutes;
        } else {
            EXPECT_FLOAT_EQ(kFog.GetColor().b, 0.25f) << kCase.fMinutes;
            EXPECT_FLOAT_EQ(kFog.GetStart(), 1000.0f) << kCase.fMinutes;
        }
    }
    // The update blends over 30 s when the day turns, and not while it stays.
    SetTimeOfDay(1000.0f);
    // Sets the day fog for minute 1000 as the starting state. Minute 1070 is still day and starts
    // nothing; 1090 is past 1080 and starts the blend to night.
    m_pkField->ApplyFog(0.0f);
    Tick();
    EXPECT_FALSE(kFog.IsBlending());
    SetTimeOfDay(1070.0f);
    Tick();
    EXPECT_FALSE(kFog.IsBlending());
    SetTimeOfDay(1090.0f);
    Tick();
    EXPECT_TRUE(kFog.IsBlending());
    // 1000 s are far more than the 30 s of the blend, so the fog must have arrived at the night
    // colour and not gone beyond it.
    kFog.Update(1000.0f);
    EXPECT_FLOAT_EQ(kFog.GetColor().b, 0.25f);
}

TEST_F(RvFieldInfoTaskTest, GlowAndLensFlareComeFromTheZone)
{
    KvWorldRenderer* pkScene = m_pkField->GetFieldSystem();
    KvLensFlare& kFlare = pkScene->GetLensFlare();
    // The scene has flare elements 0 and 1 (1 shown); it lacks element 2.
    kFlare.GetSlot(0).m_bUsed = true;
    // Elements 0 and 1 count as present once marked used, without a flare being loaded. Element 1
    // starts out shown, so the zone's layer 1, which is off, has something to hide.
    kFlare.GetSlot(1).m_bUsed = true;
    kFlare.GetSlot(1).m_bShown = true;
    ChangeZone(7);
    EXPECT_TRUE(pkScene->GetGlow().IsEnabled());
    // The tap count is stored as a float and cut to a whole number: 7.9 gives 7, not 8.
    EXPECT_EQ(pkScene->GetGlow().GetKernel().m_iTaps, 7);
    EXPECT_FLOAT_EQ(pkScene->GetGlowBlend(), 0.8f);
    EXPECT_FLOAT_EQ(pkScene->GetLensFlareIntensity(), 0.7f);
    EXPECT_TRUE(kFlare.GetSlot(0).m_bShown);
    EXPECT_FLOAT_EQ(kFlare.GetSlot(0).m_fPosition, 1.0f);
    // Of the layer's four floats 1, 2, 3, 4 the first is the position and the last the alpha.
    EXPECT_FLOAT_EQ(kFlare.GetSlot(0).m_fAlpha, 4.0f);
    EXPECT_FALSE(kFlare.GetSlot(1).m_bShown);
    EXPECT_FALSE(kFlare.GetSlot(2).m_bShown);
    // The record switches layer 2 on and gives it position 21. The scene has no such element, so
    // the slot keeps 0 and is not written at all.
    EXPECT_FLOAT_EQ(kFlare.GetSlot(2).m_fPosition, 0.0f);
    // A zone without glow switches it off; without a flare it leaves the flare as it was.
    ChangeZone(2);
    EXPECT_FALSE(pkScene->GetGlow().IsEnabled());
    EXPECT_FLOAT_EQ(pkScene->GetLensFlareIntensity(), 0.7f);
    EXPECT_TRUE(kFlare.GetSlot(0).m_bShown);
    // A tap count no blur can draw (or an integer hold) is bounded to 256.
    ChangeZone(8);
    EXPECT_TRUE(pkScene->GetGlow().IsEnabled());
    EXPECT_EQ(pkScene->GetGlow().GetKernel().m_iTaps, 256);
}

TEST_F(RvFieldInfoTaskTest, OwnMovesPostAreaEventsAfterTheirServerDelay)
{
    // The server times in the messages are measured against this clock, so it is registered here
    // and ticked once before the first message is built.
    RvGameSystem* pkClock = new RvGameSystem;
    Register(pkClock, RvGameSystem::TASK_NAME, 1);
    Tick();
    EnterZoneReady(1);
    m_pkProbe->Clear();
    struct Case
    {
        const char* pcWhat;
        // Each message is built when its case runs, because the server time it carries is taken
        // from the clock at that moment.
        std::function<RvTaskMessage*(float fX, float fServerTime)> kMake;
        bool bTested;
    };
    const Case akCases[] = {
        {"239 of the own unit",
         [](float fX, float fTime) {
             // The message kinds keep the server time in different places: index 4 in the floats
             // of 239 and 306, index 5 in a target record of 308. The x position is at index 0 in
             // all three.
             const float afMove[6] = {fX, 0.0f, 0.0f, 0.0f, fTime, 0.0f};
             return new RvTaskMessage239(239, 7, afMove);
         },
         true},
        {"306 with its flag",
         [](float fX, float fTime) {
             RvTaskMessage306* pkMove = new RvTaskMessage306;
             pkMove->m_performerId = 7;
             pkMove->m_flag1 = true;
             pkMove->m_moreFloats[0] = fX;
             pkMove->m_moreFloats[4] = fTime;
             return pkMove;
         },
         true},
        {"306 without its flag",
         [](float fX, float fTime) {
             RvTaskMessage306* pkMove = new RvTaskMessage306;
             pkMove->m_performerId = 7;
             pkMove->m_moreFloats[0] = fX;
             pkMove->m_moreFloats[4] = fTime;
             return pkMove;
         },
         false},
        {"308 with a record of flag bit 6",
         [](float fX, float fTime) {
             // Unit 8's record comes first and has bit 0x40 set as well. The own unit's record
             // must therefore be found by its target id, not by its place in the list or the bit
             // alone.
             RvTaskMessage308* pkList = new RvTaskMessage308(1, 2, 0);
             RvSkillTargetResult kOther, kOwn;
             kOther.m_targetId = 8;
             kOther.m_byte1 = 0x41;
             kOwn.m_targetId = 7;
             kOwn.m_byte1 = 0x40;
             kOwn.m_floats[0] = fX;
             kOwn.m_floats[5] = fTime;
             pkList->GetResult()->m_targets = {kOther, kOwn};
             return pkList;
         },
         true},
    };
    float fX = 0.0f;
    for (const Case& kCase : akCases) {
        // Each tested move crosses the circle's edge at x = 100 once.
        const float fNext = fX == 0.0f ? 150.0f : 0.0f;
        // The move is due 1.5 s from now. After 0.5 s nothing may have been posted; after 1.7 s in
        // all the event must have arrived.
        Send(kCase.kMake(fNext, pkClock->GetServerTime() + 1.5f));
        Tick(0.5f);
        EXPECT_EQ(m_pkProbe->Count(185), 0) << kCase.pcWhat;
        Tick(1.2f);
        EXPECT_EQ(m_pkProbe->Count(185), kCase.bTested ? 1 : 0) << kCase.pcWhat;
        // A move that is not tested leaves the unit where it was, so fX keeps its value. The
        // targets run 150, 0, 150, 150: after the unflagged 306 the unit is still at 0, and the
        // 308 crosses the edge from there.
        if (kCase.bTested)
            fX = fNext;
        m_pkProbe->Clear();
    }
}

TEST_F(RvFieldInfoTaskTest, SkyLayerRequestsOutsideTheLayersAreRefused)
{
    EXPECT_FALSE(m_pkField->SetSkyLayer(9, "cloud.nif"));
    EXPECT_FALSE(m_pkField->SetSkyLayer(1, nullptr));
    EXPECT_FALSE(m_pkField->SetSkyLayer(0, "")); // an empty dome name changes nothing
    // SetUp writes no star.nif, so true means that the request for the layer was accepted, not
    // that the model has been loaded.
    EXPECT_TRUE(m_pkField->SetSkyLayer(1, "star.nif"));
}

TEST_F(RvFieldInfoTaskTest, CollisionMapAnswersSegmentsAndPaths)
{
    // The collision file is loaded during the zone change itself, so there is no wait for the
    // field.
    ChangeZone(1);
    ASSERT_TRUE(m_pkField->IsCollisionLoaded());
    EXPECT_EQ(m_pkField->GetCollisionMap().GetSearchRange(), 10000u);
    // The plain wall across x = 0 from y -300 to 300.
    NiPoint3 kWallStart, kWallEnd, kHit;
    // The answer is true for a free segment and false for a blocked one. When blocked, the wall's
    // two ends and the crossing point are filled in.
    EXPECT_FALSE(m_pkField->TestSegment(-100, 0, 100, 0, &kWallStart, &kWallEnd, &kHit));
    EXPECT_EQ(kWallStart, NiPoint3(0.0f, -300.0f, 0.0f));
    EXPECT_EQ(kWallEnd, NiPoint3(0.0f, 300.0f, 0.0f));
    EXPECT_EQ(kHit, NiPoint3(0.0f, 0.0f, 0.0f));
    // At y = 500 the segment passes the end of the wall at y = 300. Null is accepted for the three
    // results when only the answer is wanted.
    EXPECT_TRUE(m_pkField->TestSegment(-100, 500, 100, 500, nullptr, nullptr, nullptr));
    // A path around it replaces what the list held; every leg is free.
    std::list<NiPoint3> kPath = {NiPoint3(1, 2, 3)};
    ASSERT_TRUE(m_pkField->FindPath(-100, 350, 100, 350, kPath));
    ASSERT_FALSE(kPath.empty());
    EXPECT_NE(kPath.front(), NiPoint3(1, 2, 3));
    NiPoint3 kFrom(-100.0f, 350.0f, 0.0f);
    // Each leg runs from the previous point to the next, beginning at the start given to FindPath.
    // TestSegment takes whole coordinates, hence the casts.
    for (const NiPoint3& kPoint : kPath) {
        EXPECT_EQ(kPoint.z, 0.0f);
        EXPECT_TRUE(m_pkField->TestSegment(static_cast<int32_t>(kFrom.x), static_cast<int32_t>(kFrom.y),
                                           static_cast<int32_t>(kPoint.x), static_cast<int32_t>(kPoint.y), nullptr,
                                           nullptr, nullptr));
        kFrom = kPoint;
    }
    // A lower limit stays in force until it is reset, and the reset brings back the 10000 that the
    // zone started with.
    m_pkField->SetPathSearchLimit(50);
    EXPECT_EQ(m_pkField->GetCollisionMap().GetSearchRange(), 50u);
    m_pkField->ResetPathSearchLimit();
    EXPECT_EQ(m_pkField->GetCollisionMap().GetSearchRange(), 10000u);
}

TEST_F(RvFieldInfoTaskTest, WithoutCollisionSegmentsAreFreeAndPathsFail)
{
    ChangeZone(3); // fails at the model: the collision map is not loaded
    EXPECT_FALSE(m_pkField->IsCollisionLoaded());
    std::list<NiPoint3> kPath = {NiPoint3(1, 2, 3)};
    // A failed search leaves the list as it was: the old point is still in it. The caller has to
    // go by the result, not by whether the list is empty.
    EXPECT_FALSE(m_pkField->FindPath(0, 0, 100, 100, kPath));
    EXPECT_EQ(kPath.size(), 1u);
    EXPECT_TRUE(m_pkField->TestSegment(0, 0, 100, 100, nullptr, nullptr, nullptr));
}

TEST(RvCameraTaskTest, AnswersTheControllerAndTheCutSceneCamera)
{
    // Declared first so that it outlives the camera objects created below, as locals are destroyed
    // in reverse order.
    NiTestEngine kEngine;
    RvCameraTask kTask;
    EXPECT_EQ(kTask.GetTypeId(), 177);
    EXPECT_EQ(kTask.GetCameraController(), nullptr);
    EXPECT_EQ(kTask.GetCamera(), nullptr);
    KvCameraControllerPtr spController = new KvCameraController(0.5f, 1.0f, 100.0f, nullptr);
    kTask.SetCameraController(static_cast<KvCameraController*>(spController));
    EXPECT_EQ(kTask.GetCameraController(), spController);
    EXPECT_EQ(kTask.GetCamera(), spController->GetCamera());
    NiCameraPtr spCutScene = new NiCamera;
    // A cut scene camera takes precedence over the controller's. Setting it to null gives the view
    // back to the controller, which was kept all the while.
    kTask.SetCutSceneCamera(spCutScene);
    EXPECT_EQ(kTask.GetCamera(), spCutScene);
    kTask.SetCutSceneCamera(nullptr);
    EXPECT_EQ(kTask.GetCamera(), spController->GetCamera());
    // The task keeps its own reference.
    const unsigned int uiCount = spController->GetRefCount();
    // The type has to be named because nullptr gives the template nothing to deduce it from.
    // Setting null releases the task's reference, so the count falls by exactly one.
    kTask.SetCameraController<KvCameraController>(nullptr);
    EXPECT_EQ(spController->GetRefCount(), uiCount - 1);
}

// An event draws with a camera of its own, begun at the controller's view: the controller camera, which the camera
// control task goes on placing behind the player, neither takes the event's moves nor undoes them; once the move
// back has ended the controller camera draws again.
TEST(RvCameraTaskTest, AnEventDrawsWithItsOwnCameraUntilItsMoveBackHasEnded)
{
    NiTestEngine kEngine;
    RvCameraTask kTask;
    KvCameraControllerPtr spController = new KvCameraController(0.5f, 1.0f, 100.0f, nullptr);
    kTask.SetCameraController(static_cast<KvCameraController*>(spController));
    NiCamera* pkController = spController->GetCamera();
    const NiPoint3 kBehind(0.0f, -300.0f, 200.0f);
    spController->LookAt(kBehind, NiPoint3(0.0f, 0.0f, 100.0f));
    const NiPoint3 kControllerView = pkController->GetWorldDirection();

    kTask.BeginEventCamera();
    NiCamera* pkEvent = kTask.GetCamera();
    ASSERT_NE(pkEvent, nullptr);
    // The event must have a camera of its own: with a shared one, the controller's LookAt below
    // would overwrite the event's move.
    EXPECT_NE(pkEvent, pkController);
    // It starts where the controller camera stands, with its frustum.
    EXPECT_FLOAT_EQ(pkEvent->GetTranslate().y, kBehind.y);
    EXPECT_FLOAT_EQ(pkEvent->GetTranslate().z, kBehind.z);
    EXPECT_FLOAT_EQ(pkEvent->GetViewFrustum().m_fNear, pkController->GetViewFrustum().m_fNear);
    EXPECT_FLOAT_EQ(pkEvent->GetViewFrustum().m_fFar, pkController->GetViewFrustum().m_fFar);
    // A move without time (a head framed from +x: the eye 180 along x, 10 above) takes the event camera at the next
    // update, whatever the controller is told.
    ASSERT_TRUE(kTask.FrameModel(NiPoint3(0.0f, 0.0f, 150.0f), NiPoint3(1.0f, 0.0f, 0.0f), 0.0f));
    spController->LookAt(kBehind, NiPoint3(0.0f, 0.0f, 100.0f));
    // FrameModel only queues the move; Update carries it out. The controller was told to look
    // elsewhere in between, and the event camera still ends up at x = 180.
    ASSERT_TRUE(kTask.Update());
    EXPECT_FLOAT_EQ(pkEvent->GetTranslate().x, 180.0f);
    EXPECT_NEAR(pkEvent->GetWorldDirection().x, -1.0f, 0.01f);
    EXPECT_FLOAT_EQ(pkController->GetTranslate().y, kBehind.y);
    // The frustum follows the controller's (the zone's far plane).
    spController->SetNearFar(2.0f, 500.0f);
    // The controller's frustum is taken over in each Update, not only when the event begins, so a
    // far plane changed during the event also applies to its camera.
    ASSERT_TRUE(kTask.Update());
    EXPECT_FLOAT_EQ(pkEvent->GetViewFrustum().m_fFar, pkController->GetViewFrustum().m_fFar);
    // The move back, at once: the event camera stands at the kept view, then the controller camera draws again.
    kTask.EndEventCamera(0.0f);
    // Ending the event only queues the way back. The event camera goes on drawing until that move
    // has been carried out.
    EXPECT_EQ(kTask.GetCamera(), pkEvent);
    ASSERT_TRUE(kTask.Update());
    EXPECT_FLOAT_EQ(pkEvent->GetTranslate().y, kBehind.y);
    EXPECT_NEAR(pkEvent->GetWorldDirection().y, kControllerView.y, 0.001f);
    // The update before put the event camera at the kept view; this one finds no move left and
    // hands the drawing back to the controller camera.
    ASSERT_TRUE(kTask.Update());
    EXPECT_EQ(kTask.GetCamera(), pkController);
}

// Framing a model (a bazaar's clerk): the framing under way is dropped, the head is framed from in front along
// the model's direction, and an event's kept view stays to return to.
TEST(RvCameraTaskTest, FramingAModelDropsTheMovesUnderWayAndFramesItsHeadFromTheFront)
{
    NiTestEngine kEngine;
    RvCameraTask kTask;
    const NiPoint3 kHead(100.0f, 0.0f, 150.0f);
    // Without a camera nothing takes effect.
    EXPECT_FALSE(kTask.DropFraming());
    // Without a camera a framing is refused and not queued for later, which the empty list
    // confirms.
    EXPECT_FALSE(kTask.FrameModel(kHead, NiPoint3(0.0f, 2.0f, 0.0f), 0.5f));
    EXPECT_TRUE(kTask.GetCameraMoves().empty());

    NiCameraPtr spCamera = new NiCamera;
    kTask.SetCutSceneCamera(spCamera);
    kTask.BeginEventCamera();
    // Direction length and height do not count. From the head at (100, 0, 150), (0, 2, 0) gives
    // the eye at (100, 180, 160), and (-3, 0, 5) gives x = 100 - 180 = -80. A purely vertical
    // direction has nothing left after flattening and falls back to +x, so x = 280.
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kDirection;
        bool bSetUp;
        NiPoint3 kEye; // the head + 180 along the flattened direction + 10 up
    } akCases[] = {
        {"a visit along +y", NiPoint3(0.0f, 2.0f, 0.0f), false, NiPoint3(100.0f, 180.0f, 160.0f)},
        {"the set-up variant along -x, the direction's height ignored", NiPoint3(-3.0f, 0.0f, 5.0f), true,
         NiPoint3(-80.0f, 0.0f, 160.0f)},
        {"no direction on the ground frames along +x", NiPoint3(0.0f, 0.0f, 1.0f), false,
         NiPoint3(280.0f, 0.0f, 160.0f)},
    };
    for (const Case& k : akCases) {
        // A move already queued is dropped first.
        ASSERT_TRUE(kTask.FrameModel(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), 3.0f)) << k.pcWhat;
        ASSERT_TRUE(kTask.DropFraming()) << k.pcWhat;
        EXPECT_TRUE(kTask.GetCameraMoves().empty()) << k.pcWhat;
        ASSERT_TRUE(k.bSetUp ? kTask.FrameModel(kHead, k.kDirection, 0.5f, false)
                             : kTask.FrameModel(kHead, k.kDirection, 0.5f))
            << k.pcWhat;
        // The dropped 3 s move must not be in the list any more, so the new framing is its only
        // entry.
        ASSERT_EQ(kTask.GetCameraMoves().size(), 1u) << k.pcWhat;
        const RvCameraTask::CameraMove& kMove = kTask.GetCameraMoves().front();
        EXPECT_FLOAT_EQ(kMove.kEye.x, k.kEye.x) << k.pcWhat;
        EXPECT_FLOAT_EQ(kMove.kEye.y, k.kEye.y) << k.pcWhat;
        EXPECT_FLOAT_EQ(kMove.kEye.z, k.kEye.z) << k.pcWhat;
        EXPECT_FLOAT_EQ(kMove.kTarget.x, kHead.x) << k.pcWhat;
        EXPECT_FLOAT_EQ(kMove.kTarget.z, kHead.z) << k.pcWhat;
        EXPECT_FLOAT_EQ(kMove.fSeconds, 0.5f) << k.pcWhat;
        EXPECT_FALSE(kMove.bReturn) << k.pcWhat;
        // Clears the queue for the next case, and after the last one for the check of the move
        // back.
        ASSERT_TRUE(kTask.DropFraming());
    }
    // Dropping a framing leaves the event's view to return to.
    EXPECT_TRUE(kTask.IsEventCamera());
    kTask.EndEventCamera(0.5f);
    // The single move is the one back to the view kept by BeginEventCamera, marked with bReturn.
    // DropFraming removed framings but did not end the event.
    ASSERT_EQ(kTask.GetCameraMoves().size(), 1u);
    EXPECT_TRUE(kTask.GetCameraMoves().front().bReturn);
}

TEST(RvSoundPlayerTest, WithoutASoundTaskNothingIsPlayed)
{
    // This test has no fixture and registers no sound task, so the lookup finds nothing. Playing
    // then answers -1 in place of a sound handle, and the other calls answer false.
    EXPECT_EQ(FindSoundService(), nullptr);
    EXPECT_EQ(PlaySoundById(5, 1, 0), -1);
    EXPECT_FALSE(StopSoundAfter(3, 100.0f));
    EXPECT_FALSE(IsSoundPlaying(3));
}

TEST_F(RvFieldInfoTaskTest, UnitsAttachTheirModelsToTheFieldScene)
{
    EnterZoneReady(6);
    KvWorldRenderer* pkScene = m_pkField->GetFieldSystem();
    talveri::test::TestUnitPtr spUnit = new talveri::test::TestUnit(12);
    ASSERT_TRUE(spUnit->SetFieldSystem(pkScene));
    spUnit->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, 1000);
    // Only now does the unit get its model, which the scene owns and lists, along with a head
    // information id of 0 or more.
    ASSERT_TRUE(spUnit->AddFieldSystem(0.0f));
    KvCharacterBase* pkModel = spUnit->GetModel();
    ASSERT_NE(pkModel, nullptr);
    EXPECT_EQ(pkModel->GetOwner(), pkScene);
    EXPECT_EQ(pkScene->GetModels().count(pkModel), 1u);
    EXPECT_GE(spUnit->GetHeadInfoId(), 0);
    // A zone change keeps the unit's model in the scene; detaching takes it out.
    ChangeZone(7);
    // The new zone's field replaces the old one here. The unit's model is not part of the zone's
    // model, so it must still be listed exactly once.
    WaitUntilFieldReady();
    EXPECT_EQ(pkScene->GetModels().count(pkModel), 1u);
    EXPECT_TRUE(spUnit->DelFieldSystem(0.0f));
    EXPECT_EQ(spUnit->GetModel(), nullptr);
    // After detaching, pkModel serves only as a key to look up. It must not be dereferenced here,
    // since the unit has given up its model.
    EXPECT_EQ(pkScene->GetModels().count(pkModel), 0u);
    EXPECT_EQ(spUnit->GetHeadInfoId(), -1);
}

} // namespace
