// The fusion cut-scene: the result message built from its template, starting only once
// initialised and not running, and a two-way run without input from the fade to black through
// the movie to the debut, whose message waits 3 s after the debut stage is ready.

#include "client/graphics/KvUnionCutScene.h"
#include "client/graphics/KvPolyMovieDirector.h"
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

class KvUnionCutSceneTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_pkDirector = std::make_unique<KvPolyMovieDirector>();
        ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
        m_pkScene = std::make_unique<KvUnionCutScene>();
    }
    void TearDown() override
    {
        m_pkScene.reset();
        m_pkDirector.reset();
        CutSceneTest::TearDown();
    }
    bool StartTwoWay(int32_t iKind, const char* pcName)
    {
        return m_pkScene->Start(1, 2, -1, iKind, 0, 3, true, pcName, 55, 1.5f, 1.0f, 1.0f, 1.0f);
    }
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

TEST_F(KvUnionCutSceneTest, TwoWayRunFadesPlaysTheMovieAndShowsTheDebutMessageAfterThreeSeconds)
{
    WriteStage("Event/PolygonMovie/Model/stage.nif", {"Camera01"}, {"Devil01", "Devil02"});
    WriteStage("Event/PolygonMovie/Model/charamake_jyakyo.nif", {"Camera01"}, {"Devil_Debut"});
    MovieRecord kMovie;
    kMovie.fLength = 1.0f;
    WriteMovie("Event/PolygonMovie/BinaryData/CMovieData_jyakyo.bin", {kMovie});
    const int iZone = KvSound::PlaySoundById(1, true, false);
    ASSERT_NE(iZone, -1);

    KvWorldRenderer kField;
    ASSERT_TRUE(m_pkScene->Initialize(&kField, m_pkDirector.get(), nullptr));
    m_pkScene->SetShadowFlag(false);
    ASSERT_TRUE(StartTwoWay(1, "ピクシー"));

    // The intro: the zone music found and faded, the screen fading to black for 1 s.
    Frame(0.0f);
    EXPECT_EQ(m_pkScene->GetZoneMusic(), iZone);
    EXPECT_TRUE(m_pkDirector->IsFadeRunning());
    EXPECT_FLOAT_EQ(m_pkDirector->GetFadeDuration(), 1.0f);
    for (int i = 0; i < 9; ++i)
        Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_INTRO);
    EXPECT_TRUE(kField.IsDrawEnabled());
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_MOVIE);
    EXPECT_FALSE(kField.IsDrawEnabled());

    // The movie: the two-way file played, the fusion music once it starts, then the debut.
    bool bMusic = false, bStarted = false;
    ASSERT_TRUE(StepUntil([&] {
        Frame(0.1f);
        if (KvPolyMoviePlayer* pkPlayer = m_pkDirector->GetPlayer())
            bStarted = bStarted || pkPlayer->IsStarted();
        bMusic = bMusic || m_pkScene->GetFusionMusic() != -1;
        return m_pkScene->GetState() == KvUnionCutScene::STATE_DEBUT;
    }));
    EXPECT_TRUE(bStarted); // the two-way file played
    EXPECT_TRUE(bMusic);

    // The debut: the message only 3 s after the stage is ready, then it waits for input.
    RecordingWindows::Lines& kLines = m_pkWindows->Window(KvPolyMovieDirector::MESSAGE_WINDOW);
    float fShownAt = -1.0f, fReadyAt = -1.0f;
    for (int i = 0; i < 80 && fShownAt < 0.0f; ++i) {
        Frame(0.1f);
        if (fReadyAt < 0.0f && m_pkScene->GetDebutScene().IsFieldReady())
            fReadyAt = m_fNow;
        if (!kLines.kLines.empty())
            fShownAt = m_fNow;
    }
    ASSERT_GE(fReadyAt, 0.0f);
    ASSERT_GE(fShownAt, 0.0f);
    EXPECT_NEAR(fShownAt - fReadyAt, 3.0f, 0.25f);
    ASSERT_EQ(kLines.kLines.size(), 1u);
    EXPECT_EQ(kLines.kLines[0].kText, "ピクシー"); // no message table: the name alone
    for (int i = 0; i < 20; ++i)
        Frame(0.1f);
    EXPECT_EQ(m_pkScene->GetState(), KvUnionCutScene::STATE_DEBUT);
    EXPECT_EQ(m_pkScene->GetStep(), 1u);

    // Reset: the zone music fades back in, the fusion music ends at once.
    const int iFusion = m_pkScene->GetFusionMusic();
    m_pkScene->Reset();
    EXPECT_TRUE(m_pkScene->IsIdle());
    EXPECT_EQ(m_pkScene->GetZoneMusic(), -1);
    EXPECT_EQ(Channel(iFusion), nullptr);
    m_pkScene->Terminate();
    kField.Terminate();
}

} // namespace
} // namespace talveri::test
