// Client event directions read from the client event table: elements played in order, waits
// holding back the rest, what an ended event releases, handles, balloons without a speaker, and
// the keys that end a wait for input and close a balloon, and a balloon following its speaker.

#include "client/graphics/KvEventDirector.h"
#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvScreenImage.h"
#include "client/graphics/KvWorldRenderer.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

namespace talveri::test {
namespace {

using Frame = EventFrame;

class KvEventDirectorTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_kFolder.Write("pic.dds", SmallDds());
    }
    void TearDown() override
    {
        KvEventDirector::DestroyInstance();
        KvScreenImageManager::DestroyInstance();
        CutSceneTest::TearDown();
    }
    KvEventDirector* Director()
    {
        KvEventDirector* pkDirector = KvEventDirector::GetInstance();
        if (!pkDirector->GetTable()) {
            EXPECT_TRUE(pkDirector->Initialize());
        }
        return pkDirector;
    }
    void Update(float fClock) { Director()->Update(SceneCamera(), fClock); }
};

TEST_F(KvEventDirectorTest, WaitHoldsBackTheNextLine)
{
    // "あ" and "い" in code page 932; the window shows UTF-8.
    WriteEvents({{10, {{1, {0}, "\x82\xA0"}, {6, {1500}, ""}, {1, {1}, "\x82\xA2"}}}});
    ASSERT_GT(Director()->Play(10, 0), 0);
    Update(3.0f);
    ASSERT_EQ(m_pkWindows->Window(210).kLines.size(), 1u);
    EXPECT_EQ(m_pkWindows->Window(210).kLines[0].kText, "\xE3\x81\x82");
    EXPECT_EQ(m_pkWindows->Window(210).kLines[0].uiColor, 0xFFFFFFFFu);
    EXPECT_EQ(m_pkWindows->Window(210).kLines[0].fSeconds, 5.0f);
    Update(4.4f);
    EXPECT_TRUE(m_pkWindows->Window(211).kLines.empty());
    Update(4.5f); // 1.5 s after the wait began: the second line, red, in window 211
    ASSERT_EQ(m_pkWindows->Window(211).kLines.size(), 1u);
    EXPECT_EQ(m_pkWindows->Window(211).kLines[0].kText, "\xE3\x81\x84");
    EXPECT_EQ(m_pkWindows->Window(211).kLines[0].uiColor, 0xFFFF8080u);
    EXPECT_FALSE(Director()->IsEmpty());
    Update(4.6f); // finished in the update before: gone now
    EXPECT_TRUE(Director()->IsEmpty());
}

TEST_F(KvEventDirectorTest, InstantEventEndsAtOnceAndReleasesWhatItStarted)
{
    KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
    const int iOther = pkImages->CreateImage(DataPath("pic.dds").c_str(), 1, 4, 0, 0, 0);
    ASSERT_GT(iOther, 0);
    WriteEvents({
        {20, {{0, {}, ""}, {1, {0}, "hello"}, {3, {7, 1, 0, 10, 20}, "pic.dds"}, {7, {40}, ""}, {9, {}, "odd"}}},
        {21, {{4, {0}, ""}}}, // every image, also those of other code
        {22, {{4, {7}, ""}}}, // one group
    });
    ASSERT_GT(Director()->Play(20, 0), 0);
    Update(1.0f);
    EXPECT_EQ(pkImages->GetImageCount(), 2u);
    EXPECT_EQ(Channels(0).size(), 1u);
    EXPECT_FALSE(Director()->IsEmpty());
    Update(1.1f); // deleted: its image removed, its sound stopped
    EXPECT_TRUE(Director()->IsEmpty());
    EXPECT_TRUE(Channels(0).empty());
    pkImages->UpdateAll(1.1f);
    EXPECT_EQ(pkImages->GetImageCount(), 1u);
    EXPECT_TRUE(pkImages->HasImage(iOther));

    struct Case
    {
        int32_t iEvent;
        int32_t iTag;
        bool bOtherKept;
    };
    const Case akCases[] = {{22, 7, true}, {22, 4, true}, {21, 4, false}};
    for (const Case& kCase : akCases) {
        const int iImage = pkImages->CreateImage(DataPath("pic.dds").c_str(), 1, kCase.iTag, 0, 0, 0);
        ASSERT_GT(Director()->Play(kCase.iEvent, 0), 0);
        Update(2.0f);
        Update(2.1f);
        pkImages->UpdateAll(2.1f);
        EXPECT_EQ(pkImages->HasImage(iImage), kCase.iTag != 7 && kCase.iEvent == 22) << kCase.iEvent;
        EXPECT_EQ(pkImages->HasImage(iOther), kCase.bOtherKept) << kCase.iEvent;
        if (pkImages->HasImage(iImage))
            pkImages->RemoveImage(iImage);
    }
}

TEST_F(KvEventDirectorTest, HandlesAndUnknownEvents)
{
    EXPECT_EQ(KvEventDirector::GetInstance()->Play(30, 0), -1); // no table yet
    WriteEvents({{30, {{6, {100000}, ""}}}});
    ASSERT_EQ(Director()->Play(30, 0), 1);
    EXPECT_EQ(Director()->Play(31, 0), -1);
    Director()->SetHandleCounter(0x7FFFFFF7);
    EXPECT_EQ(Director()->Play(30, 0), 0x7FFFFFF8);
    EXPECT_EQ(Director()->Play(30, 0), 1); // the counter restarts
    EXPECT_FALSE(Director()->IsFinished(1));
    EXPECT_TRUE(Director()->IsFinished(0));
    EXPECT_TRUE(Director()->IsFinished(12345));
    EXPECT_TRUE(Director()->Remove(1));
    EXPECT_FALSE(Director()->Remove(1));
    Director()->ClearAll();
    EXPECT_TRUE(Director()->IsEmpty());
}

TEST_F(KvEventDirectorTest, BalloonWithoutSpeakerModelStillWaits)
{
    WriteEvents({{40, {{2, {}, "\x82\xA0"}, {1, {0}, "after"}}}});
    // Speaker 0: no balloon opens and the event goes on.
    ASSERT_GT(Director()->Play(40, 0), 0);
    Update(1.0f);
    EXPECT_EQ(m_pkWindows->iBalloonOpens, 0);
    EXPECT_EQ(m_pkWindows->Window(210).kLines.size(), 1u);
    Update(1.1f);
    // A speaker without a model: an empty balloon that waits for the player.
    ASSERT_GT(Director()->Play(40, 77), 0);
    for (float fClock : {2.0f, 2.1f, 2.2f})
        Update(fClock);
    EXPECT_EQ(m_pkWindows->iBalloonOpens, 1);
    EXPECT_TRUE(m_pkWindows->bBalloonOpen);
    EXPECT_TRUE(m_pkWindows->kBalloon.kText.empty());
    EXPECT_EQ(m_pkWindows->Window(210).kLines.size(), 1u);
    EXPECT_FALSE(Director()->IsEmpty());
    Director()->ClearAll(); // ending the event closes its balloon
    EXPECT_FALSE(m_pkWindows->bBalloonOpen);
    EXPECT_EQ(m_pkWindows->iBalloonCloses, 1);
}

TEST_F(KvEventDirectorTest, KeysEndAWaitForInputAndOnlyTheConfirmKeysCloseABalloon)
{
    CutSceneInput kInput(m_spRenderer);
    auto Press = [&](unsigned char ucKey, float fClock) {
        kInput.Press(ucKey);
        kInput.Frame();
        Update(fClock);
        kInput.Release(ucKey);
        kInput.Frame();
    };
    // Wait for input, then a line.
    WriteEvents({{50, {{5, {}, ""}, {1, {0}, "after"}}}, {60, {{2, {}, "\x82\xA0"}, {1, {0}, "closed"}}}});
    ASSERT_GT(Director()->Play(50, 0), 0);
    for (float fClock : {1.0f, 1.1f, 1.2f})
        Update(fClock);
    EXPECT_TRUE(m_pkWindows->Window(210).kLines.empty());
    Press(DIK_A, 1.3f);
    ASSERT_EQ(m_pkWindows->Window(210).kLines.size(), 1u);
    EXPECT_EQ(m_pkWindows->Window(210).kLines[0].kText, "after");
    Update(1.4f);
    EXPECT_TRUE(Director()->IsEmpty());

    struct Case
    {
        unsigned char ucKey;
        bool bCloses;
    };
    const Case akCases[] = {{DIK_RETURN, true}, {DIK_NUMPADENTER, true}, {DIK_SPACE, true}, {DIK_A, false},
                            {DIK_MULTIPLY, false}};
    float fClock = 2.0f;
    for (const Case& kCase : akCases) {
        m_pkWindows->Window(210).kLines.clear();
        ASSERT_GT(Director()->Play(60, 77), 0);
        for (int i = 0; i < 3; ++i)
            Update(fClock += 0.1f);
        ASSERT_TRUE(m_pkWindows->bBalloonOpen) << int(kCase.ucKey);
        Press(kCase.ucKey, fClock += 0.1f);
        EXPECT_EQ(!m_pkWindows->bBalloonOpen, kCase.bCloses) << int(kCase.ucKey);
        EXPECT_EQ(m_pkWindows->Window(210).kLines.size(), kCase.bCloses ? 1u : 0u) << int(kCase.ucKey);
        Director()->ClearAll();
        Update(fClock += 0.1f);
    }
}

TEST_F(KvEventDirectorTest, BalloonFollowsTheSpeakersNodeWithinTheScreenBand)
{
    NiNodePtr spModel = MakeCharacter();
    NiNode* pkAnchor = new NiNode;
    pkAnchor->SetName("h_e_if");
    spModel->AttachChild(pkAnchor);
    ASSERT_TRUE(SaveNif("chr/speaker.nif", {spModel}));
    KvWorldRenderer kScene;
    KvCharacterPtr spSpeaker = new KvCharacter;
    ASSERT_TRUE(kScene.AddModel(spSpeaker, DataPath("chr/speaker").c_str(), false, 2));
    ASSERT_TRUE(StepUntil([&] {
        kScene.Update(SceneCamera(), m_fClock);
        return spSpeaker->IsReady();
    }));

    // The scene camera stands 1000 before the origin with a frustum of +-2 at depth 1: a
    // height h shows at (h / 1000 + 2) / 4 up the 800 x 600 screen, kept within 0.15..0.74.
    struct Case
    {
        float fHeight;
        int32_t iY;
    };
    const Case akCases[] = {
        {0.0f, 300},
        {500.0f, 225},
        {2000.0f, 156}, // 0.74 at the top
        {-2000.0f, 510}, // 0.15 at the bottom
        {-1500.0f, 510}, // 0.125: also the bottom
    };
    WriteEvents({{70, {{2, {}, "\x82\xA0"}}}});
    ASSERT_GT(Director()->Play(70, spSpeaker->GetManagerId()), 0);
    float fClock = 2.0f;
    for (const Case& kCase : akCases) {
        spSpeaker->SetPosition(NiPoint3(0.0f, kCase.fHeight, 0.0f));
        kScene.Update(SceneCamera(), fClock);
        Update(fClock += 0.1f);
        ASSERT_FALSE(m_pkWindows->kBalloon.kAnchors.empty());
        EXPECT_EQ(m_pkWindows->kBalloon.kAnchors.back().first, 400) << kCase.fHeight;
        EXPECT_NEAR(m_pkWindows->kBalloon.kAnchors.back().second, kCase.iY, 1) << kCase.fHeight;
    }
    // Moved only when the anchor changes: the two heights clamped to the bottom give one move.
    EXPECT_EQ(m_pkWindows->kBalloon.kAnchors.size(), 4u);
    EXPECT_TRUE(m_pkWindows->kBalloon.bDimmed);
    EXPECT_EQ(m_pkWindows->kBalloon.iModeSet, 1);
    EXPECT_EQ(m_pkWindows->kBalloon.kText, u"\u3042");
    Director()->ClearAll();
    kScene.RemoveAllModels();
}

} // namespace
} // namespace talveri::test
