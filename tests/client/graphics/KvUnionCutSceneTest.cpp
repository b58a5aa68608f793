// The fusion cut-scene: the result message built from its template, starting only once
// initialised and not running, and a two-way run without input from the fade to black through
// the movie to the debut, whose message waits 3 s after the debut stage is ready, and the keys
// that skip the movie and end the debut when the cut-scene is skippable.

#include "client/graphics/KvUnionCutScene.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

#include <chrono>
#include <memory>
#include <thread>

namespace talveri::test {
namespace {

TEST(KvUnionCutSceneMessageTest, TemplatesGiveTheLinesWithTheNameInserted)
{
    struct Case
    {
        const char* pcTemplate;
        const char* pcFirst;
        const char* pcSecond;
    };
    const Case kCases[] = {
        {"%sが誕生した\nよろしく", "ピクシーが誕生した", "よろしく"},
        {"%sが誕生した", "ピクシーが誕生した", ""},
        {"", "ピクシー", ""},
        {"\nよろしく", "ピクシー", ""},           // empty first part: the name alone
        {"a%sb\x07" "c", "aピクシーb", "c"},      // the bell separates too
        {"a\nb\nc", "a", "b"},                    // a second separator stops the reading
        {"a\nb\x07" "c", "a", "b"},
        {"ab\xFF" "cd", "ab", ""},                // an invalid lead byte stops
        {"ab\xC0\x80", "ab", ""},
        {"ab\xF5\x80\x80\x80", "ab", ""},
        {"ab\xE3\x81", "ab", ""},                 // a character past the end stops
        {"\xF0\x9F\x98\x80%s", "\xF0\x9F\x98\x80ピクシー", ""},
        {"%s%s", "ピクシー%s", ""},               // only the first placeholder
        {"%d %s", "%d ピクシー", ""},
        {"\xFF", "ピクシー", ""},
    };
    for (const Case& kCase : kCases) {
        std::string kFirst = "old", kSecond = "old";
        KvUnionCutScene::BuildResultMessage(kCase.pcTemplate, "ピクシー", kFirst, kSecond);
        EXPECT_EQ(kFirst, kCase.pcFirst) << kCase.pcTemplate;
        EXPECT_EQ(kSecond, kCase.pcSecond) << kCase.pcTemplate;
    }
    std::string kFirst, kSecond;
    KvUnionCutScene::BuildResultMessage(nullptr, "x", kFirst, kSecond);
    EXPECT_EQ(kFirst, "x");
    EXPECT_EQ(kSecond, "");
}

TEST(KvUnionCutSceneMessageTest, ResultKindsChooseTheirMessageIds)
{
    const struct
    {
        int32_t iKind;
        int32_t iMessage;
        int32_t iId;
    } akCases[] = {{0, 55, 55}, {0, 0, 0}, {1, 55, 100}, {2, 55, 101}, {3, 55, 120}, {-1, 55, 120}, {7, 100, 120}};
    for (const auto& kCase : akCases)
        EXPECT_EQ(KvUnionCutScene::ResultMessageId(kCase.iKind, kCase.iMessage), kCase.iId) << kCase.iKind;
}

class KvUnionCutSceneTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_pkDirector = std::make_unique<KvPolyMovieDirector>();
        ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
        m_pkScene = std::make_unique<KvUnionCutScene>();
        m_pkInput = std::make_unique<CutSceneInput>(m_spRenderer);
    }
    void TearDown() override
    {
        m_pkScene.reset();
        m_kField.Terminate();
        m_pkInput.reset();
        m_pkDirector.reset();
        CutSceneTest::TearDown();
    }
    bool StartTwoWay(int32_t iKind, const char* pcName, bool bSkippable = true)
    {
        return m_pkScene->Start(1, 2, -1, iKind, 0, 3, bSkippable, pcName, 55, 1.5f, 1.0f, 1.0f, 1.0f);
    }
    // A frame in which a key is pressed.
    void PressFrame(float fStep)
    {
        m_pkInput->Press(DIK_SPACE);
        m_pkInput->Frame();
        Frame(fStep);
        m_pkInput->Release(DIK_SPACE);
        m_pkInput->Frame();
    }
    // A two-way fusion with a movie of 1 s, run from its start to the debut (pressing a key in
    // the movie when asked).
    void RunToDebut(bool bSkippable, bool bPressInMovie);
    // The frames until the debut message shows; the time from the debut stage being ready.
    float RunToMessage();
    void Frame(float fStep)
    {
        m_fNow += fStep;
        InFrame([&] {
            m_pkScene->Update(m_fNow, fStep);
            m_pkDirector->Update(m_fNow);
        });
        UpdateLoadItemCache(m_fNow);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::unique_ptr<KvPolyMovieDirector> m_pkDirector;
    std::unique_ptr<KvUnionCutScene> m_pkScene;
    std::unique_ptr<CutSceneInput> m_pkInput;
    KvWorldRenderer m_kField;
    int m_iZone = -1;
    float m_fNow = 1.0f;
};

TEST_F(KvUnionCutSceneTest, StartsOnlyWhenInitialisedAndIdle)
{
    EXPECT_FALSE(StartTwoWay(0, "a"));
    EXPECT_TRUE(m_pkScene->IsIdle());
    ASSERT_TRUE(m_pkScene->Initialize(nullptr, m_pkDirector.get(), nullptr));
    ASSERT_TRUE(m_pkScene->Initialize(nullptr, nullptr, nullptr)); // already initialised: kept
    EXPECT_TRUE(m_pkScene->IsIdle());
    ASSERT_TRUE(StartTwoWay(0, nullptr));
    EXPECT_FALSE(m_pkScene->IsIdle());
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_INTRO);
    EXPECT_FALSE(StartTwoWay(0, "b")); // running
    m_pkScene->Reset();
    EXPECT_TRUE(m_pkScene->IsIdle());
    EXPECT_TRUE(StartTwoWay(0, "c"));
    m_pkScene->Terminate();
    EXPECT_TRUE(m_pkScene->IsIdle());
    EXPECT_FALSE(StartTwoWay(0, "d"));
}

void KvUnionCutSceneTest::RunToDebut(bool bSkippable, bool bPressInMovie)
{
    WriteStage("Event/PolygonMovie/Model/stage.nif", {"Camera01"}, {"Devil01", "Devil02"});
    WriteStage("Event/PolygonMovie/Model/charamake_jyakyo.nif", {"Camera01"}, {"Devil_Debut", "&eff_Smoke01"});
    // The debut's smoke: 4 s long, once.
    m_kFolder.Write("effect/eff/P005_07_P00_01H.eff",
                    EffectFileBytes(120, 0, {EffectElementBytes(1, "effect/eff/smoke.dds")}));
    MovieRecord kMovie;
    kMovie.fLength = 1.0f;
    WriteMovie("Event/PolygonMovie/BinaryData/CMovieData_jyakyo.bin", {kMovie});
    m_iZone = KvSound::PlaySoundById(1, true, false);
    ASSERT_NE(m_iZone, -1);
    KvCharacterManager::GetInstance()->SetBoneLodRange(1.25f);

    ASSERT_TRUE(m_pkScene->Initialize(&m_kField, m_pkDirector.get(), nullptr));
    m_pkScene->SetShadowFlag(false);
    ASSERT_TRUE(StartTwoWay(1, "ピクシー", bSkippable));

    // The intro: the zone music found and faded, the screen fading to black for 1 s.
    Frame(0.0f);
    EXPECT_EQ(m_pkScene->GetZoneMusic(), m_iZone);
    EXPECT_TRUE(m_pkDirector->IsFadeRunning());
    EXPECT_FLOAT_EQ(m_pkDirector->GetFadeDuration(), 1.0f);
    EXPECT_FLOAT_EQ(KvCharacterManager::GetInstance()->GetBoneLodRange(), 3.0f);
    for (int i = 0; i < 9; ++i)
        Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_INTRO);
    EXPECT_TRUE(m_kField.IsDrawEnabled());
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_MOVIE);
    EXPECT_FALSE(m_kField.IsDrawEnabled());
    if (bPressInMovie) {
        // Before step 2 of the timeline a key is ignored.
        ASSERT_LT(m_pkScene->GetStep(), 2u);
        PressFrame(0.05f);
        EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_MOVIE);
    }

    // The movie: the two-way file played, the fusion music once it starts, then the debut.
    bool bStarted = false;
    ASSERT_TRUE(StepUntil([&] {
        Frame(0.05f);
        if (KvPolyMoviePlayer* pkPlayer = m_pkDirector->GetPlayer())
            bStarted = bStarted || pkPlayer->IsStarted();
        return m_pkScene->GetStep() >= 2 || m_pkScene->GetState() != KvUnionCutScene::STATE_MOVIE;
    }));
    EXPECT_TRUE(bStarted);
    EXPECT_NE(m_pkScene->GetFusionMusic(), -1);
    ASSERT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_MOVIE);
    if (bPressInMovie) {
        PressFrame(0.05f);
        const bool bSkipped = m_pkScene->GetState() == KvUnionCutScene::STATE_DEBUT;
        EXPECT_EQ(bSkipped, bSkippable);
        if (bSkipped) {
            EXPECT_EQ(m_pkDirector->GetPlayer(), nullptr); // stopped
            EXPECT_FLOAT_EQ(m_pkDirector->GetFadeColor().r, 1.0f); // white at once
            EXPECT_FLOAT_EQ(m_pkDirector->GetFadeColor().a, 1.0f);
            return;
        }
    }
    ASSERT_TRUE(StepUntil([&] {
        Frame(0.1f);
        return m_pkScene->GetState() == KvUnionCutScene::STATE_DEBUT;
    }));
}

float KvUnionCutSceneTest::RunToMessage()
{
    RecordingWindows::Lines& kLines = m_pkWindows->Window(KvPolyMovieDirector::MESSAGE_WINDOW);
    float fShownAt = -1.0f, fReadyAt = -1.0f;
    for (int i = 0; i < 80 && fShownAt < 0.0f; ++i) {
        Frame(0.1f);
        if (fReadyAt < 0.0f && m_pkScene->GetDebutScene().IsFieldReady())
            fReadyAt = m_fNow;
        if (!kLines.kLines.empty())
            fShownAt = m_fNow;
    }
    EXPECT_GE(fReadyAt, 0.0f);
    EXPECT_GE(fShownAt, 0.0f);
    return fShownAt - fReadyAt;
}

TEST_F(KvUnionCutSceneTest, DebutMessageComesThreeSecondsAfterTheStageAndAKeyEndsTheCutScene)
{
    // Result kind 1 takes message 100.
    RvTableFileWriter kMessages(0);
    for (const auto& kMessage : std::vector<std::pair<int32_t, std::string>>{
             {55, "unused %s"}, {100, "%sが仲魔になった\nよろしく"}, {101, "other"}}) {
        kMessages.BeginRecord();
        kMessages.AddInt32(kMessage.first);
        kMessages.AddText(kMessage.second);
    }
    m_kFolder.Write("BinaryData/Client/CMessageData_yorosiku.bin", kMessages.Bytes());
    m_kFolder.Write("BinaryData/Client/CMessageDataFormat.txt", "ind\ts32\tid\nstring\ttext\n");
    RunToDebut(true, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(RunToMessage(), 3.0f, 0.25f);
    RecordingWindows::Lines& kLines = m_pkWindows->Window(KvPolyMovieDirector::MESSAGE_WINDOW);
    ASSERT_EQ(kLines.kLines.size(), 1u);
    EXPECT_EQ(kLines.kLines[0].kText, "ピクシーが仲魔になった\nよろしく");
    EXPECT_EQ(m_pkScene->GetDebutModel(), nullptr); // the plain model is not in the data
    // The smoke rose on its node when the stage was ready and still plays with the message, 3 s into its 4 s,
    // although the scene is drawn at the game's clock, far from the debut's own time.
    ASSERT_GT(m_fNow, 6.0f);
    const KvEffectList& kEffects = m_pkScene->GetDebutScene().GetRenderContext().GetEffectList();
    ASSERT_EQ(kEffects.GetCount(), 1u);
    EXPECT_EQ(kEffects.GetAt(0)->GetId(), 65534);
    EXPECT_TRUE(kEffects.GetAt(0)->TestEffectFlags(KvExpandEffect::EFLAG_STARTED));
    EXPECT_FALSE(kEffects.GetAt(0)->TestEffectFlags(KvExpandEffect::EFLAG_DEAD));
    for (int i = 0; i < 20; ++i)
        Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetStep(), 1u); // waits for a key

    // A key: the message closes, black over 1 s, then the end and the return to the field.
    const int iFusion = m_pkScene->GetFusionMusic();
    const int iClears = kLines.iClears;
    PressFrame(0.1f);
    EXPECT_EQ(m_pkScene->GetStep(), 2u);
    EXPECT_EQ(kLines.iClears, iClears + 1);
    EXPECT_FLOAT_EQ(m_pkDirector->GetFadeDuration(), 1.0f);
    for (int i = 0; i < 8; ++i)
        Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_DEBUT);
    for (int i = 0; i < 5 && !m_pkScene->IsIdle(); ++i)
        Frame(0.1f);
    EXPECT_TRUE(m_pkScene->IsIdle());
    EXPECT_TRUE(m_kField.IsDrawEnabled());
    EXPECT_FLOAT_EQ(KvCharacterManager::GetInstance()->GetBoneLodRange(), 1.25f);
    ASSERT_NE(Channel(iFusion), nullptr); // its stop is timed, not cut short
    EXPECT_TRUE(Channel(iFusion)->m_bTimedStop);
    EXPECT_EQ(m_pkScene->GetZoneMusic(), -1);
}

TEST_F(KvUnionCutSceneTest, WithoutSkippingTheDebutWaitsAndAResetEndsTheMusic)
{
    RunToDebut(false, true); // the key in the movie is ignored
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(RunToMessage(), 3.0f, 0.25f);
    PressFrame(0.1f);
    for (int i = 0; i < 20; ++i)
        Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_DEBUT);
    EXPECT_EQ(m_pkScene->GetStep(), 1u);
    RecordingWindows::Lines& kLines = m_pkWindows->Window(KvPolyMovieDirector::MESSAGE_WINDOW);
    ASSERT_EQ(kLines.kLines.size(), 1u);
    EXPECT_EQ(kLines.kLines[0].kText, "ピクシー"); // no message table: the name alone

    const int iFusion = m_pkScene->GetFusionMusic();
    m_pkScene->Reset();
    EXPECT_TRUE(m_pkScene->IsIdle());
    EXPECT_EQ(m_pkScene->GetZoneMusic(), -1);
    EXPECT_EQ(Channel(iFusion), nullptr); // ended at once
    ASSERT_NE(Channel(m_iZone), nullptr);
}

TEST_F(KvUnionCutSceneTest, ThreeWayFusionPlaysItsOwnMovieAndTurnsWhiteAtItsEnd)
{
    WriteStage("Event/PolygonMovie/Model/stage.nif", {"Camera01"}, {"Devil01", "Devil02", "Devil03"});
    MovieRecord kMovie;
    kMovie.fLength = 26.5f;
    WriteMovie("Event/PolygonMovie/BinaryData/CMovieData_3-unioon.bin", {kMovie});
    ASSERT_TRUE(m_pkScene->Initialize(&m_kField, m_pkDirector.get(), nullptr));
    m_pkScene->SetShadowFlag(false);
    ASSERT_TRUE(m_pkScene->Start(1, 2, 3, 0, 0, 4, true, "x", 55, 1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(StepUntil([&] {
        Frame(0.1f);
        return m_pkScene->GetState() == KvUnionCutScene::STATE_MOVIE && m_pkScene->GetStep() >= 2;
    }));
    KvPolyMoviePlayer* pkPlayer = m_pkDirector->GetPlayer();
    ASSERT_NE(pkPlayer, nullptr);
    EXPECT_FLOAT_EQ(pkPlayer->GetEndTime(), 26.5f); // the three-way file
    // The timeline's steps pass one a frame; its last one turns the screen white over 0.5 s
    // once the movie reaches 25.9 s.
    float fWhiteAt = -1.0f;
    for (int i = 0; i < 200 && fWhiteAt < 0.0f && m_pkScene->GetState() == KvUnionCutScene::STATE_MOVIE; ++i) {
        Frame(0.25f);
        if (m_pkDirector->GetFadeColor().r == 1.0f && m_pkDirector->IsFadeRunning() && m_pkDirector->GetPlayer())
            fWhiteAt = m_pkDirector->GetPlayer()->GetTime();
    }
    EXPECT_GE(fWhiteAt, 25.9f);
    EXPECT_LT(fWhiteAt, 26.5f);
    EXPECT_FLOAT_EQ(m_pkDirector->GetFadeDuration(), 0.5f);
}

TEST_F(KvUnionCutSceneTest, AKeyInTheMovieSkipsToTheDebut)
{
    RunToDebut(true, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_DEBUT);
    EXPECT_NEAR(RunToMessage(), 3.0f, 0.25f);
}

} // namespace
} // namespace talveri::test
