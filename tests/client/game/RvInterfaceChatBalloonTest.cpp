// Speech balloons over units of the real unit manager: anchors projected through a test camera,
// the own unit's dead zone and the one-pixel steps, reveal with and without loop, expiry on the
// game clock, event scenes, and the part balloons over a bazaar clerk.

#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBazaarNpcUnit.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "tests/client/game/BazaarTestSupport.h"
#include "tests/client/game/ChatTestSupport.h"
#include "tests/client/game/UnitTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"
#include "tests/support/ScratchFolder.h"
#include "client/game/RvInterfaceMessages.h"

#include <filesystem>

namespace {

using talveri::test::BalloonDouble;

constexpr int32_t OWN_ID = 1;
constexpr int32_t OTHER_ID = 20;

class BalloonCharacter : public talveri::test::TestCharacter
{
public:
    BalloonCharacter()
    {
        NiNodePtr spNode = new NiNode;
        spNode->SetName("h_e_if");
        m_spRoot->AttachChild(spNode);
    }
    bool Load(KvCharacterManager* pkManager, const char*, bool bAsync, bool bDeferred, int iPriority) override
    {
        return KvCharacter::Load(pkManager, nullptr, bAsync, bDeferred, iPriority);
    }
};

class BalloonUnit : public RvBaseUnit
{
public:
    BalloonUnit(int32_t iId, RvUnitData* pkData) : RvBaseUnit(iId) { m_unitData = pkData; }
    bool Initialize(int) override { return true; }
    bool CreateModel() override
    {
        m_model = new BalloonCharacter;
        return true;
    }
};

class BalloonUnitInfo : public RvUnitInfo
{
protected:
    RvBaseUnit* CreateUnit(int iKind, int32_t iUnitId, RvUnitData* pkData) override
    {
        return iKind == RV_UNIT_BAZAAR ? RvUnitInfo::CreateUnit(iKind, iUnitId, pkData)
                                       : new BalloonUnit(iUnitId, pkData);
    }
};

// The camera manager with the test's camera.
class BalloonCameraTask : public RvCameraTask
{
public:
    NiCamera* GetCamera() const override { return m_spCamera; }
    NiCameraPtr m_spCamera;
};

class ChatEventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    ChatEventPlayDouble() { SetTypeId(RV_TASK_TYPE_EVENT_PLAY); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = false;
};

// A renderer whose back buffer is 800 by 600.
class BalloonRenderer : public talveri::test::NiTestRenderer
{
public:
    BalloonRenderer()
        : m_spBuffer(Ni2DBuffer::Create(800, 600, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)))
    {
    }
    Ni2DBuffer* GetDefaultBackBuffer() const override { return m_spBuffer; }
    Ni2DBufferPtr m_spBuffer;
};

class ChatBalloonTest : public talveri::test::GraphicsTestOn<talveri::test::ChatTest>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn::SetUp();
        WriteData();
        m_upApp = std::make_unique<NiAppFramework>("BalloonTest");
        m_pkManager->RegisterTask(new RvGameInfoTask, "GameInfo", 1, 0.0f, true, true);
        m_pkClock = new RvGameSystem;
        m_pkManager->RegisterTask(m_pkClock, RvGameSystem::TASK_NAME, 2, 0.0f, true, true);
        m_pkCamera = new BalloonCameraTask;
        m_pkCamera->m_spCamera = SceneCamera();
        m_pkManager->RegisterTask(m_pkCamera, RvCameraTask::TASK_NAME, 28, 0.0f, true, true);
        m_pkEvents = new ChatEventPlayDouble;
        m_pkManager->RegisterTask(m_pkEvents, "EventPlay", 21, 0.0f, true, true);
        m_pkUnits = new BalloonUnitInfo;
        m_pkManager->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false);
        m_pkField = new RvFieldInfoTask;
        m_pkManager->RegisterTask(m_pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f, true,
                                  false);
        StartChat();
        ASSERT_TRUE(AddUnit(RV_UNIT_OWN_PLAYER, OWN_ID, "Hero"));
        ASSERT_TRUE(AddUnit(RV_UNIT_OTHER_PLAYER, OTHER_ID, "alice"));
        Frame(0);
    }
    // Tables the game information task reads when it starts.
    virtual void WriteData() {}
    void TearDown() override
    {
        m_pkChat->GetChatLog().Close();
        m_pkManager->Shutdown();
        m_pkChat = nullptr;
        m_upApp.reset();
        GraphicsTestOn::TearDown();
    }
    bool AddUnit(int iKind, int32_t iId, const char* pcName)
    {
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
        snprintf(spData->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        return m_pkUnits->AddUnit(iKind, iId, pcName, 0, afAt, 0.0f, spData) && m_pkUnits->ShowInField(iId, 0.0f);
    }
    // Moves a unit and runs a frame of the given milliseconds; the balloons update (message 8).
    void Frame(uint32_t uiMs)
    {
        plat::testing::AdvanceFakeClock(uiMs);
        Tick(static_cast<float>(uiMs) * 0.001f);
        m_pkField->GetFieldSystem()->Update(SceneCamera(), m_fTime);
        Send(new RvTaskMessage(8));
    }
    void MoveUnit(int32_t iId, float fRight, float fUp)
    {
        // The camera looks along +x from x = -1000: y is up on screen, z to the right.
        m_pkUnits->PlaceUnitAt(iId, NiPoint3(0.0f, fUp, fRight));
    }
    BalloonDouble* BalloonOf(int32_t iUnitId)
    {
        for (const auto& kBalloon : m_pkChat->GetBalloons())
            if (kBalloon.iUnitId == iUnitId)
                return dynamic_cast<BalloonDouble*>(KvUI_GFCManager::GetWindowCtrl(kBalloon.iWindowHandle));
        return nullptr;
    }

    BalloonRenderer m_kRenderer;
    std::unique_ptr<NiAppFramework> m_upApp;
    RvGameSystem* m_pkClock = nullptr;
    BalloonCameraTask* m_pkCamera = nullptr;
    ChatEventPlayDouble* m_pkEvents = nullptr;
    BalloonUnitInfo* m_pkUnits = nullptr;
    RvFieldInfoTask* m_pkField = nullptr;
};

TEST_F(ChatBalloonTest, SayChatShowsABalloonOverTheSpeakerUntilItExpires)
{
    Receive(4, "alice", "hello", -1);
    BalloonDouble* pkBalloon = BalloonOf(OTHER_ID);
    ASSERT_NE(pkBalloon, nullptr);
    // The unit at the origin sits in the middle of the 800 by 600 screen.
    EXPECT_EQ(pkBalloon->m_kAnchors.back(), std::make_pair(400, 300));
    EXPECT_EQ(pkBalloon->m_kTexts, std::vector<std::string>{"hello"});
    EXPECT_FALSE(pkBalloon->IsClosed());
    // A speaker without a unit has no balloon.
    Receive(4, "nobody", "hi", -1);
    EXPECT_EQ(m_pkChat->GetBalloons().size(), 1u);
    Frame(9999);
    EXPECT_EQ(m_pkChat->GetBalloons().size(), 1u);
    Frame(2);
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
    EXPECT_TRUE(pkBalloon->IsClosed());
}

TEST_F(ChatBalloonTest, OwnBalloonIgnoresSmallMovesAndOthersStepOnePixel)
{
    ASSERT_TRUE(m_pkChat->SayBalloonById(OWN_ID, "me", 100000, false, 0, true));
    ASSERT_TRUE(m_pkChat->SayBalloonById(OTHER_ID, "you", 100000, false, 0, true));
    BalloonDouble* pkOwn = BalloonOf(OWN_ID);
    BalloonDouble* pkOther = BalloonOf(OTHER_ID);
    ASSERT_TRUE(pkOwn && pkOther);
    // 0.2 pixels a unit across, 0.15 up: (12, 18) is 2 pixels right and 3 up, (102, 0) 20 right.
    struct Step
    {
        const char* pcWhat;
        float fRight, fUp;
        std::pair<int, int> kOwn, kOther;
    };
    const Step akSteps[] = {
        {"within the own dead zone", 12.0f, 18.0f, {400, 300}, {401, 299}},
        {"still there", 12.0f, 18.0f, {400, 300}, {402, 298}},
        {"the others arrive", 12.0f, 18.0f, {400, 300}, {402, 297}},
        {"five right: one pixel a frame", 25.0f, 18.0f, {401, 299}, {403, 297}},
        {"a jump beyond six pixels, a step back down", 102.0f, 0.0f, {420, 300}, {420, 298}},
    };
    for (const Step& c : akSteps) {
        MoveUnit(OWN_ID, c.fRight, c.fUp);
        MoveUnit(OTHER_ID, c.fRight, c.fUp);
        Frame(10);
        EXPECT_EQ(pkOwn->m_kAnchors.back(), c.kOwn) << c.pcWhat;
        EXPECT_EQ(pkOther->m_kAnchors.back(), c.kOther) << c.pcWhat;
    }
    // During an event scene every balloon has no place.
    m_pkEvents->m_bPlaying = true;
    Frame(10);
    EXPECT_EQ(pkOwn->m_kAnchors.back(), std::make_pair(-1, -1));
    EXPECT_EQ(pkOther->m_kAnchors.back(), std::make_pair(-1, -1));
    EXPECT_GT(pkOther->m_iPlaced, 0);
}

TEST_F(ChatBalloonTest, RevealShowsOneMoreColumnEachStep)
{
    for (bool bLoop : {true, false}) {
        ASSERT_TRUE(m_pkChat->SayBalloonById(OTHER_ID, "abcdef", 100000, true, 100, bLoop));
        BalloonDouble* pkBalloon = BalloonOf(OTHER_ID);
        ASSERT_NE(pkBalloon, nullptr);
        pkBalloon->m_kTexts.clear();
        for (int i = 0; i < 9; ++i)
            Frame(101);
        const std::vector<std::string> kExpected =
            bLoop ? std::vector<std::string>{"a", "ab", "abc", "abcd", "abcde", "abcdef", "", "a", "ab"}
                  : std::vector<std::string>{"a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdef", "abcdef", "abcdef"};
        EXPECT_EQ(pkBalloon->m_kTexts, kExpected) << bLoop;
    }
    // A wide character takes two columns: the step that has one column left pads with a blank.
    ASSERT_TRUE(m_pkChat->SayBalloonById(OTHER_ID, "\xE7\x8C\xAB", 100000, true, 100, false));
    BalloonDouble* pkBalloon = BalloonOf(OTHER_ID);
    pkBalloon->m_kTexts.clear();
    Frame(101);
    Frame(101);
    EXPECT_EQ(pkBalloon->m_kTexts, (std::vector<std::string>{" ", "\xE7\x8C\xAB"}));
}

TEST_F(ChatBalloonTest, TextsAreCutOnACharacterBoundaryAndGoneUnitsLoseTheirBalloons)
{
    std::string kLong;
    for (int i = 0; i < 300; ++i)
        kLong += "\xE7\x8C\xAB"; // 900 bytes
    ASSERT_TRUE(m_pkChat->SayBalloon("alice", kLong.c_str(), 100000, false, 0, true));
    EXPECT_EQ(m_pkChat->GetBalloons().front().kText, kLong.substr(0, 765));
    EXPECT_FALSE(m_pkChat->SayBalloon("nobody", "x", 100, false, 0, true));
    EXPECT_FALSE(m_pkChat->SayBalloonById(0, "x", 100, false, 0, true));
    BalloonDouble* pkBalloon = BalloonOf(OTHER_ID);
    ASSERT_TRUE(m_pkUnits->RemoveUnit(OTHER_ID));
    Frame(10);
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
    EXPECT_TRUE(pkBalloon->IsClosed());
}

TEST_F(ChatBalloonTest, PartBalloonsHaveNoTimeLimitAndGoWithoutTheirPart)
{
    // Removing what does not exist changes nothing.
    EXPECT_TRUE(m_pkChat->SetPartBalloon(OTHER_ID, 3, ""));
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
    ASSERT_TRUE(SetPartBalloon(OTHER_ID, 3, "shop"));
    ASSERT_EQ(m_pkChat->GetBalloons().size(), 1u);
    const auto& kEntry = m_pkChat->GetBalloons().front();
    EXPECT_EQ(kEntry.iPart, 3);
    EXPECT_EQ(kEntry.uiExpiry, 0u);
    BalloonDouble* pkBalloon = BalloonOf(OTHER_ID);
    EXPECT_EQ(pkBalloon->m_iStyle, 1);
    EXPECT_EQ(pkBalloon->m_kTexts, std::vector<std::string>{"shop"});
    // A player has no parts: the first update closes it.
    Frame(10);
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
    EXPECT_TRUE(pkBalloon->IsClosed());
    // Removal through the service.
    ASSERT_TRUE(SetPartBalloon(OTHER_ID, 4, "again"));
    EXPECT_TRUE(RemoveBalloon(OTHER_ID, 4));
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
}

// A bazaar in a written zone whose one open shop stands on spot 11 at (0, 0, 42) with a clerk
// (clerk record 5, human NPC 50, devil model 300 "clerk" at scale 1.5). The clerk's model path
// has no test-data prefix, so the test works in a folder of its own that holds the model.
class ChatClerkBalloonTest : public ChatBalloonTest
{
protected:
    static constexpr int32_t SHOP = 50;
    static constexpr int32_t CLERK = 11;

    void SetUp() override
    {
        m_kOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_kWorkFolder.Path());
        ChatBalloonTest::SetUp();
        m_pkManager->SendMessageToType(new RvTaskMessage244(1, 0, 0.0f, 0.0f, 0.0f, -1), RvFieldInfoTask::TYPE_ID);
        m_pkManager->SendMessageToType(new RvTaskMessage(26, 1), RvFieldInfoTask::TYPE_ID);
        ASSERT_TRUE(StepUntil([&] {
            m_pkField->GetFieldSystem()->Update(SceneCamera(), m_fClock);
            return m_pkField->GetFieldSystem()->IsFieldReady();
        }));
        Frame(10);
        ASSERT_NE(m_pkField->GetSpotTable(), nullptr);
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS | 0x80);
        snprintf(spData->m_status->m_name, RvUnitStatus::NAME_SIZE, "bazaar");
        spData->m_status->m_zoneId = 1;
        RvPickKey kShop;
        kShop.m_key = CLERK;
        kShop.m_valueP = 5;
        kShop.m_valueQ = 1;
        kShop.m_text = "Fine swords";
        spData->m_pickContents->m_keys[CLERK] = kShop;
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_BAZAAR, SHOP, "bazaar", 0, afAt, 0.0f, spData));
        ASSERT_TRUE(m_pkUnits->ShowInField(SHOP, 0.0f));
        m_pkShop = dynamic_cast<RvBazaarNpcUnit*>(m_pkUnits->FindUnit(SHOP));
        ASSERT_NE(m_pkShop, nullptr);
        ASSERT_NE(m_pkShop->GetClerkModel(CLERK), nullptr);
        ASSERT_TRUE(StepUntil([&] {
            m_pkField->GetFieldSystem()->Update(SceneCamera(), m_fClock);
            return m_pkShop->GetClerkModel(CLERK)->IsReady();
        }));
        Frame(10);
    }
    void TearDown() override
    {
        ChatBalloonTest::TearDown();
        std::filesystem::current_path(m_kOldFolder);
    }
    void WriteData() override
    {
        SaveClerkModel();
        NiNodePtr spZone = new NiNode;
        spZone->SetName("zone");
        talveri::test::WriteBazaarTables(*m_upData, {talveri::test::BazaarSpot(CLERK, 8, 0.0f, 0.0f, 0.0f, 42.0f)},
                                         spZone, {talveri::test::ClerkRecord(5, 50, 7)},
                                         {talveri::test::HumanNpcRecord(50, 2, 300)}, 300, "clerk", 1.5f);
    }
    // The clerk's head node 40 units above its root: 60 at the model's scale.
    void SaveClerkModel() { talveri::test::SaveClerkModel(m_kWorkFolder, "clerk"); }

    talveri::test::ScratchFolder m_kWorkFolder;
    std::filesystem::path m_kOldFolder;
    RvBazaarNpcUnit* m_pkShop = nullptr;
};

TEST_F(ChatClerkBalloonTest, PartBalloonStandsOverTheClerkWhileItIsShown)
{
    ASSERT_TRUE(m_pkChat->SetPartBalloon(SHOP, CLERK, "Fine swords"));
    BalloonDouble* pkBalloon = BalloonOf(SHOP);
    ASSERT_NE(pkBalloon, nullptr);
    ASSERT_EQ(m_pkChat->GetBalloons().size(), 1u);
    EXPECT_EQ(m_pkChat->GetBalloons().front().iPart, CLERK);
    // The head node at 42 + 1.5 * 40 = 102 units to the right: 20 pixels right of the middle.
    EXPECT_EQ(pkBalloon->m_kAnchors.back(), std::make_pair(420, 300));
    EXPECT_EQ(pkBalloon->m_kTexts, std::vector<std::string>{"Fine swords"});
    Frame(10);
    EXPECT_EQ(pkBalloon->m_kAnchors.back(), std::make_pair(420, 300));
    EXPECT_FALSE(pkBalloon->IsClosed());
    // A hidden clerk's balloon has no place; shown again, it is back over the clerk.
    m_pkUnits->SetBazaarClerkVisible(CLERK, false);
    Frame(10);
    EXPECT_EQ(pkBalloon->m_kAnchors.back(), std::make_pair(-1, -1));
    m_pkUnits->SetBazaarClerkVisible(CLERK, true);
    Frame(10);
    EXPECT_EQ(pkBalloon->m_kAnchors.back(), std::make_pair(420, 300));
    // An empty text removes the balloon.
    ASSERT_TRUE(m_pkChat->SetPartBalloon(SHOP, CLERK, ""));
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
    EXPECT_TRUE(pkBalloon->IsClosed());
    // When the shop's clerk goes away its balloon closes at the next update.
    ASSERT_TRUE(m_pkChat->SetPartBalloon(SHOP, CLERK, "Fine swords"));
    pkBalloon = BalloonOf(SHOP);
    ASSERT_NE(pkBalloon, nullptr);
    ASSERT_TRUE(m_pkUnits->UpdateBazaarClerk(SHOP, CLERK, 6, 1, "No clerk"));
    Frame(10);
    EXPECT_TRUE(m_pkChat->GetBalloons().empty());
    EXPECT_TRUE(pkBalloon->IsClosed());
}

// The chat over the real player information task: the own blocks come through the unit manager.
class ChatWithPlayerTaskTest : public ChatBalloonTest
{
protected:
    ChatWithPlayerTaskTest() { m_bPlayerDouble = false; }
    void SetUp() override
    {
        ChatBalloonTest::SetUp();
        m_spOwn = new RvUnitData(RV_UNIT_STATUS | RV_UNIT_PLAYER_DATA);
        snprintf(m_spOwn->m_status->m_name, RvUnitStatus::NAME_SIZE, "Hero");
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OWN_PLAYER, OWN_ID, "Hero", 0, afAt, 0.0f, m_spOwn));
        m_pkPlayerInfo = new RvPlayerInfo;
        m_pkManager->RegisterTask(m_pkPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        Tick(); // initialised
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(222, 0x1);
        pkPop->SetUnitId(OWN_ID);
        m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        ASSERT_EQ(m_pkPlayerInfo->GetPlayerUnitId(), OWN_ID);
        m_spOwn->m_playerData->m_skills[5901].m_usable = 1; // basic command 14
        m_spOwn->m_playerData->m_skills[5910].m_usable = 1; // basic command 36
        Tick();
        TakeLog();
        TakeCalls();
    }
    // The skill-use requests (message 82) that an emote-menu entry posted; the menu is open before.
    std::vector<int32_t> UsedSkillsOf(int32_t iEntry)
    {
        Send(new RvTaskMessage(RvTaskMessage957::CODE,
                               RvUI_InterfaceManager::GetWindow(RvInterfaceChatTask::CHAT_WINDOW), 5));
        EXPECT_TRUE(m_pkChat->IsEmoteMenuOpen()) << iEntry;
        m_kUsed.clear();
        Send(new RvTaskMessage(RvTaskMessage957::CODE,
                               RvUI_InterfaceManager::GetWindow(RvInterfaceChatTask::POPUP_WINDOW), iEntry));
        EXPECT_FALSE(m_pkChat->IsEmoteMenuOpen()) << iEntry;
        Tick();
        TakeLog();
        return m_kUsed;
    }

    RvUnitDataPtr m_spOwn;
    RvPlayerInfo* m_pkPlayerInfo = nullptr;
    std::vector<int32_t> m_kUsed;
};

TEST_F(ChatWithPlayerTaskTest, EmoteMenuEntriesRunTheirBasicCommandsWhenUsable)
{
    // A recorder of skill-use requests in place of the skill task.
    class SkillRecorder : public RvTask
    {
    public:
        explicit SkillRecorder(std::vector<int32_t>* pkUsed) : m_pkUsed(pkUsed) { SetTypeId(900); }
        bool RecvMsg(RvTaskMessage* pkMessage) override
        {
            if (const auto* pkUse = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
                m_pkUsed->push_back(pkUse->GetSkillId());
            return true;
        }
        std::vector<int32_t>* m_pkUsed;
    };
    m_pkManager->RegisterTask(new SkillRecorder(&m_kUsed), "SkillRecorder", 950, 0.0f, true, true);
    Tick();

    struct Case
    {
        int32_t iEntry;
        bool bPlaying;
        std::vector<int32_t> kSkills;
    };
    const Case akCases[] = {
        {17, false, {5901}}, // command 14
        {26, false, {5910}}, // command 36
        {18, false, {}},     // command 15: its skill is not usable
        {16, false, {}},     // not a command entry
        {29, false, {}},     // past the command entries
        {17, true, {}},      // no basic command during an event scene
    };
    for (const Case& kCase : akCases) {
        m_pkEvents->m_bPlaying = kCase.bPlaying;
        EXPECT_EQ(UsedSkillsOf(kCase.iEntry), kCase.kSkills) << kCase.iEntry << " " << kCase.bPlaying;
    }
}

TEST_F(ChatWithPlayerTaskTest, TabsFollowTheOwnPlayerDataOfThePlayerTask)
{
    RvPlayerData* pkData = m_spOwn->m_playerData;
    pkData->m_clanId = -1;
    Chat()->m_iTab = 3;
    Send(new RvTaskMessage(361));
    Send(new RvTaskMessage(490));
    Tick();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"part 2 off", "part 3 off", "tab 0"}));
    pkData->m_party[5];
    pkData->m_clanId = 4;
    Send(new RvTaskMessage(366));
    Send(new RvTaskMessage(504));
    Tick();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"part 2 on", "part 3 on"}));
}

} // namespace
