// The character scene's stage and the new character's opening, through the real task manager
// with a recording stage: the stage's life with the scene, and the opening between letterbox
// bars ended by the director, key 1 or a lost connection.

#include "client/app/RvCharacterScene.h"

#include "client/app/RvCharacterSceneStage.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

namespace rvcharacterscene_test {

// Calls are logged outside the stage because the scene gets its stage from a factory and the log
// must outlive it: "deleted" is pushed by the destructor itself.
std::vector<std::string> g_kCalls;

// Records every call; the bars and the director's end are set by the test.
class RecordingStage : public RvCharacterSceneStage
{
public:
    // The answer SetLetterbox gives. It is static, like the other settings, so a test can set it
    // without holding the stage object; SetUp puts the values back because statics survive from
    // one test to the next.
    static bool ms_bDirector;
    static bool ms_bBarsVisible;
    static bool ms_bFinished;

    ~RecordingStage() override { g_kCalls.push_back("deleted"); }
    bool Initialize(uint32_t uiWidth, uint32_t uiHeight, bool bMusic) override
    {
        g_kCalls.push_back("Initialize " + std::to_string(uiWidth) + " " + std::to_string(uiHeight) + " " +
                           std::to_string(bMusic));
        return true;
    }
    // Counted rather than logged, otherwise the per-frame calls would fill the exact call lists
    // the tests compare.
    void Update(float, float) override { ++ms_iUpdates; }
    void Draw(float) override { g_kCalls.push_back("Draw"); }
    void DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight) override
    {
        char acLine[96];
        // %g drops trailing zeros, so a level of 1.0f over the whole screen reads
        // "DrawScreenBright 1 0 0 1 1".
        std::snprintf(acLine, sizeof(acLine), "DrawScreenBright %g %g %g %g %g", fLevel, fLeft, fTop, fWidth, fHeight);
        g_kCalls.push_back(acLine);
    }
    bool RemoveAllCharacters() override
    {
        g_kCalls.push_back("RemoveAllCharacters");
        return true;
    }
    void Terminate() override { g_kCalls.push_back("Terminate"); }
    KvCharacterStage* GetStage() override { return nullptr; }
    bool SetLetterbox(bool bShow, bool bAnimate) override
    {
        // std::to_string turns a bool into 1 or 0: "SetLetterbox 1 1" shows the bars with
        // animation, "SetLetterbox 0 1" takes them away with animation.
        g_kCalls.push_back("SetLetterbox " + std::to_string(bShow) + " " + std::to_string(bAnimate));
        return ms_bDirector;
    }
    // Leaves no log entry, so a scene may poll it each frame while the tests still expect an empty
    // call list. IsDirectionFinished is silent for the same reason.
    bool AreBarsVisible() const override { return ms_bBarsVisible; }
    bool StartDirection(int32_t iDirectionId) override
    {
        g_kCalls.push_back("StartDirection " + std::to_string(iDirectionId));
        return true;
    }
    bool IsDirectionFinished() const override { return ms_bFinished; }
    void StopDirection() override { g_kCalls.push_back("StopDirection"); }

    static int ms_iUpdates;
};
bool RecordingStage::ms_bDirector = true;
bool RecordingStage::ms_bBarsVisible = false;
bool RecordingStage::ms_bFinished = false;
int RecordingStage::ms_iUpdates = 0;

// Hands out a plain new object that no test deletes; the "deleted" entry proves that the scene's
// side did.
RvCharacterSceneStage* CreateRecordingStage()
{
    return new RecordingStage;
}

// Records the fade-in requests that reach it.
class FadeProbe : public RvTask
{
public:
    FadeProbe() { SetTypeId(9998); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetCode() == RV_TMES_FADE_IN)
            kFades.push_back(pkMessage->GetParam1());
        return true;
    }
    std::vector<int32_t> kFades;
};

// Puts a scene with a recording stage and a fade probe into a real task manager. The loop and the
// last part of the no-director test call SetUp and TearDown by hand, so both must work more than
// once on the same fixture object.
class RvCharacterSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_kCalls.clear();
        RecordingStage::ms_bDirector = true;
        RecordingStage::ms_bBarsVisible = false;
        RecordingStage::ms_bFinished = false;
        RecordingStage::ms_iUpdates = 0;
        RvKeyInputState::GetInstance()->Clear();
        // Must come before the scene is registered, since the scene takes its stage from this
        // factory while it starts.
        SetCharacterSceneStageFactory(&CreateRecordingStage);
        m_kManager.SetActive(true);
        m_pkFades = new FadeProbe;
        ASSERT_NE(m_kManager.RegisterTask(m_pkFades, "FadeProbe", 1, 0.0f, true, true), 0);
        ASSERT_NE(m_kManager.RegisterTask(new RvCharacterScene, RvCharacterScene::SCENE_NAME, 5, 0.0f, true, false), 0);
        // After these two ticks the scene can be found by type and has already initialised its
        // stage.
        Tick();
        Tick();
        m_pkScene = dynamic_cast<RvCharacterScene*>(m_kManager.FindTask(RvCharacterScene::TYPE_ID));
        ASSERT_NE(m_pkScene, nullptr);
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        // The stage factory, the key states and the task factory are program-wide, so they are
        // reset here or they would leak into the next test.
        SetCharacterSceneStageFactory(nullptr);
        RvKeyInputState::GetInstance()->Clear();
        RvTaskFactory::UnregisterAll();
    }
    // Time moves on 16 ms before each tick. SetUp does not reset it, so the manager's clock keeps
    // rising when a test rebuilds the scene.
    void Tick() { m_kManager.Tick(m_fTime += 0.016f); }
    // Posts to the scene's type alone, unlike SendMessage, which the tests use to reach every
    // task. A posted message waits for a tick, so two ticks run before the caller checks the
    // result.
    void ToScene(uint32_t uiCode, int32_t iParam1 = 0)
    {
        m_kManager.PostMessageToType(new RvTaskMessage(uiCode, iParam1), RvCharacterScene::TYPE_ID);
        Tick();
        Tick();
    }
    bool InGame() { return m_kManager.FindTask(RV_TASK_TYPE_GAME_SCENE) != nullptr; }
    // Empties the log as it returns it, so each check covers just the calls made since the
    // previous one.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> kOut;
        kOut.swap(g_kCalls);
        return kOut;
    }

    RvTaskManager m_kManager;
    FadeProbe* m_pkFades = nullptr;
    RvCharacterScene* m_pkScene = nullptr;
    float m_fTime = 0.0f;
};

TEST_F(RvCharacterSceneTest, TheStageLivesWithTheScene)
{
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Initialize 0 0 1"}));
    ASSERT_NE(m_pkScene->GetStage(), nullptr);
    // The ticks in SetUp may already have counted updates, so the test compares against this
    // starting value.
    const int iUpdates = RecordingStage::ms_iUpdates;
    Tick();
    Tick();
    EXPECT_EQ(RecordingStage::ms_iUpdates, iUpdates + 2); // once a frame

    // SendMessage delivers at once: the calls are checked below without a tick in between.
    m_kManager.SendMessage(new RvTaskMessage(RV_TMES_DRAW_OFFSCREEN));
    m_kManager.SendMessage(new RvTaskMessage(RV_TMES_DRAW_2D));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Draw", "DrawScreenBright 1 0 0 1 1"}));

    // Entering the game without the opening empties, terminates and deletes the stage.
    ToScene(7, 0);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"RemoveAllCharacters", "Terminate", "deleted"}));
    // The fade-in belongs to the opening; with a parameter of 0 none is asked for.
    EXPECT_TRUE(m_pkFades->kFades.empty());
}

TEST_F(RvCharacterSceneTest, TheOpeningPlaysBetweenTheBarsUntilItEnds)
{
    struct Case
    {
        const char* pcName;
        int iEnd; // 0 director finished, 1 key 1, 2 another key then key 1, 3 lobby lost, 4 game server lost
    };
    const Case akCases[] = {
        {"director finished", 0}, {"key 1", 1}, {"another key does not skip", 2}, {"lobby lost", 3},
        {"game server lost", 4},
    };
    for (const Case& kCase : akCases) {
        // The first case uses the scene from the fixture's own SetUp. Later cases find the pointer
        // cleared and rebuild everything, which also sets the bars and the finished flag back to
        // false.
        if (!m_pkScene) {
            TearDown();
            SetUp();
        }
        TakeCalls();
        ToScene(7, 1);
        // The characters go at once, but there is no "Terminate" here: the stage must stay alive
        // to play the opening.
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"RemoveAllCharacters", "SetLetterbox 1 1"})) << kCase.pcName;
        EXPECT_EQ(m_pkFades->kFades, std::vector<int32_t>{1000}) << kCase.pcName;
        // Nothing starts before the bars are in.
        for (int i = 0; i < 5; ++i)
            Tick();
        EXPECT_TRUE(TakeCalls().empty()) << kCase.pcName;
        RecordingStage::ms_bBarsVisible = true;
        Tick();
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"StartDirection 1001"})) << kCase.pcName;
        // One more tick with the director unfinished must neither restart the direction nor enter
        // the game.
        Tick();
        EXPECT_FALSE(InGame()) << kCase.pcName;
        EXPECT_EQ(m_pkScene->GetOpening(), RvCharacterScene::OPENING_PLAYING) << kCase.pcName;

        RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
        switch (kCase.iEnd) {
        case 0:
            RecordingStage::ms_bFinished = true;
            Tick();
            break;
        case 2:
            // Key 2 goes down for a full tick and must change nothing. It is released before
            // falling through, so key 1 alone ends the opening.
            pkKeys->SetKeyState(2, true, false);
            Tick();
            EXPECT_TRUE(TakeCalls().empty()) << kCase.pcName;
            pkKeys->SetKeyState(2, false, false);
            [[fallthrough]];
        case 1:
            pkKeys->SetKeyState(RvCharacterScene::SKIP_KEY, true, false);
            Tick();
            pkKeys->Clear();
            break;
        case 3:
            // The two lost connections arrive as broadcasts, not as messages addressed to the
            // scene.
            m_kManager.SendMessage(new RvTaskMessage(139));
            break;
        default:
            m_kManager.SendMessage(new RvTaskMessage(161));
            break;
        }
        Tick();
        Tick();
        // All five endings must give the same calls in this order. StopDirection comes even when
        // the director finished by itself, and the characters are not removed again because that
        // was done when the opening began.
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"StopDirection", "SetLetterbox 0 1", "Terminate", "deleted"}))
            << kCase.pcName;
        EXPECT_TRUE(InGame()) << kCase.pcName;
        // The game has begun and the stage is deleted, so the old scene pointer is dropped; null
        // also tells the next round to rebuild.
        m_pkScene = nullptr;
    }
}

TEST_F(RvCharacterSceneTest, WithoutADirectorOrAStageTheGameBeginsAtOnce)
{
    // No director: the bars cannot come, and the game begins without waiting.
    RecordingStage::ms_bDirector = false;
    ToScene(7, 1);
    EXPECT_TRUE(InGame());
    // The fade-in is not requested either when SetLetterbox answers false.
    EXPECT_TRUE(m_pkFades->kFades.empty());
    TearDown();

    // No stage registered at all.
    SetUp();
    // SetUp has just built a scene with the recording stage. The manager is emptied and the
    // factory removed first, so that the scene registered below starts without one. The fixture's
    // task pointers are stale from here on, hence the local pkScene.
    m_kManager.Shutdown();
    SetCharacterSceneStageFactory(nullptr);
    m_kManager.SetActive(true);
    ASSERT_NE(m_kManager.RegisterTask(new RvCharacterScene, RvCharacterScene::SCENE_NAME, 5, 0.0f, true, false), 0);
    Tick();
    Tick();
    auto* pkScene = dynamic_cast<RvCharacterScene*>(m_kManager.FindTask(RvCharacterScene::TYPE_ID));
    ASSERT_NE(pkScene, nullptr);
    EXPECT_EQ(pkScene->GetStage(), nullptr);
    m_kManager.SendMessage(new RvTaskMessage(RV_TMES_DRAW_2D)); // nothing to draw, no crash
    ToScene(7, 1);
    EXPECT_TRUE(InGame());
}

} // namespace rvcharacterscene_test

namespace rvcharacterscene_forward_test {

// Every message a task of the creation task's type is given.
class MakeProbe : public RvTask
{
public:
    MakeProbe()
    {
        // Takes the creation task's type, so whatever the scene forwards to that type arrives
        // here.
        SetTypeId(RV_TASK_TYPE_CHARA_MAKE);
        SetName("MakeProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // Broadcasts reach this task too; checking the target type keeps them out of the list.
        if (pkMessage->GetTargetType() == RV_TASK_TYPE_CHARA_MAKE)
            m_kCodes.push_back(pkMessage->GetCode());
        return true;
    }
    std::vector<uint32_t> m_kCodes;
};

} // namespace rvcharacterscene_forward_test

namespace rvcharacterscene_test {

TEST_F(RvCharacterSceneTest, MessageSixToTheSceneOpensCreationAndTheBroadcastStillDraws)
{
    auto* pkMake = new rvcharacterscene_forward_test::MakeProbe;
    ASSERT_NE(m_kManager.RegisterTask(pkMake, "MakeProbe", 6, 0.0f, true, true), 0);
    Tick();
    TakeCalls();
    // Addressed to the scene, 6 is the selection's "open creation": forwarded to the creation task, not drawn.
    ToScene(6);
    EXPECT_EQ(pkMake->m_kCodes, (std::vector<uint32_t>{6}));
    // Other calls are allowed here; the test rules out just the 2D draw.
    for (const std::string& kCall : TakeCalls())
        EXPECT_EQ(kCall.find("DrawScreenBright"), std::string::npos) << kCall;
    // Sent to every task, 6 is the frame's 2D draw.
    m_kManager.SendMessage(new RvTaskMessage(6));
    const std::vector<std::string> kCalls = TakeCalls();
    EXPECT_NE(std::find(kCalls.begin(), kCalls.end(), "DrawScreenBright 1 0 0 1 1"), kCalls.end());
    // Still the one forwarded message: the broadcast 6 carried no creation target and was not
    // forwarded.
    EXPECT_EQ(pkMake->m_kCodes.size(), 1u);
}

} // namespace rvcharacterscene_test
