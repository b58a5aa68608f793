// Poly movies on the Direct3D 9 stand-in: the keys' activity rules, the movie record read
// through its schema, the key pass's choice among exclusive keys, the timeline's sound and
// message calls, and the end of a movie that cannot play.

#include "client/data/RvWorldTables.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

#include "platform/testing/sound.h"

#include <cmath>
#include <memory>

namespace talveri::test {
namespace {

constexpr int LIST_CAMERA = 0;
constexpr int LIST_MESSAGE = 1;
constexpr int LIST_BGM = 2;
constexpr int LIST_SE = 3;
constexpr int LIST_FADE = 5;
constexpr int LIST_GLOW = 6;
constexpr int LIST_FOG = 7;
constexpr int LIST_SCALING = 8;
constexpr int LIST_ATTACH = 9;

ItemBytes<40> CameraItem(float fTime, const std::string& kName)
{
    return ItemBytes<40>().Put(0, fTime).Text(4, kName);
}
ItemBytes<784> MessageItem(float fTime, const std::string& kText, float fSeconds)
{
    return ItemBytes<784>().Put(0, fTime).Text(8, kText).Put(268, fSeconds);
}
ItemBytes<24> BgmItem(float fStart, float fEnd, int32_t iId, float fIn, float fOut, float fVolume)
{
    return ItemBytes<24>().Put(0, fStart).Put(4, fEnd).Put(8, iId).Put(12, fIn).Put(16, fOut).Put(20, fVolume);
}
ItemBytes<12> SeItem(float fTime, int32_t iId, float fVolume)
{
    return ItemBytes<12>().Put(0, fTime).Put(4, iId).Put(8, fVolume);
}
ItemBytes<12> FadeItem(float fTime, uint8_t ucDirection, uint8_t ucColor, float fSeconds)
{
    return ItemBytes<12>().Put(0, fTime).Put(4, ucDirection).Put(5, ucColor).Put(8, fSeconds);
}
ItemBytes<36> GlowItem(float fTime, float fTaps)
{
    return ItemBytes<36>().Put(0, fTime).Put(4, fTaps).Put(8, 0.5f);
}
ItemBytes<20> FogItem(float fTime, uint8_t ucRed, float fStart, float fEnd, float fSeconds)
{
    return ItemBytes<20>().Put(0, fTime).Put(4, ucRed).Put(8, fStart).Put(12, fEnd).Put(16, fSeconds);
}
ItemBytes<40> ScalingItem(const std::string& kNode, float fScale)
{
    return ItemBytes<40>().Text(0, kNode).Put(36, fScale);
}
ItemBytes<112> AttachItem(const std::string& kNode, const std::string& kPath, float fScale, int32_t iMotion)
{
    return ItemBytes<112>().Text(0, kNode).Text(36, kPath).Put(104, fScale).Put(108, iMotion);
}

TEST(KvPolyMovieKeyTest, ActivityFollowsTheKeysEnd)
{
    struct Case
    {
        float fStart;
        float fEnd;
        float fPrevious;
        float fTime;
        bool bActive;
    };
    const Case akCases[] = {
        {2.0f, 0.0f, 1.5f, 2.0f, true},   // an instant key at the end of the pass
        {2.0f, 0.0f, 2.0f, 2.5f, true},   // and at its start: both ends count
        {2.0f, 0.0f, 2.1f, 2.5f, false},  // passed before the pass
        {3.0f, -1.0f, 2.0f, 2.9f, false}, // no end: not yet begun
        {3.0f, -1.0f, 9.0f, 9.5f, true},  // and active at every later time
        {1.0f, 4.0f, 3.9f, 4.1f, true},   // a span still meets the pass
        {1.0f, 4.0f, 4.1f, 4.3f, false},  // and is over after its end
        {1.0f, 4.0f, 0.0f, 0.5f, false},  // before its start
    };
    for (const Case& kCase : akCases) {
        KvPolyMovieKey kKey(KvPolyMovieKey::KIND_NONE, false, kCase.fStart, kCase.fEnd);
        EXPECT_EQ(kKey.IsActive(kCase.fPrevious, kCase.fTime), kCase.bActive)
            << kCase.fStart << " " << kCase.fEnd << " " << kCase.fPrevious << ".." << kCase.fTime;
    }
}

TEST(KvPolyMovieKeyTest, SoundEffectSoundsOnceWhereTwoPassesMeet)
{
    struct Case
    {
        float fStart;
        float fPrevious;
        float fTime;
        bool bActive;
    };
    const Case akCases[] = {
        {0.0f, 0.0f, 0.0f, true},  // the first pass of a movie stands still at 0
        {0.0f, 0.0f, 0.1f, false}, // so the next one does not sound the key again
        {2.0f, 1.5f, 2.0f, true},  // the pass that reaches the key
        {2.0f, 2.0f, 2.5f, false}, // the one that starts on it does not
        {2.0f, 2.0f, 2.0f, true},  // a seek onto the key
        {2.0f, 2.5f, 3.0f, false},
    };
    for (const Case& kCase : akCases) {
        KvPolyMovieSeKey kKey(kCase.fStart, 5, 1.0f);
        EXPECT_EQ(kKey.IsActive(kCase.fPrevious, kCase.fTime), kCase.bActive)
            << kCase.fStart << " " << kCase.fPrevious << ".." << kCase.fTime;
    }
}

TEST(KvPolyMovieKeyTest, MessageTextSplitsAtItsLineFeeds)
{
    struct Case
    {
        const char* pcText;
        const char* pcFirst;
        const char* pcSecond;
    };
    const Case akCases[] = {
        {"one\ntwo", "one", "two"},
        {"one", "one", ""},                // no line feed: an empty second line
        {"a\nb\nc", "a", "b"},             // a second line feed ends the second line
        {"", "", ""},
        {"\nonly second", "", "only second"},
    };
    for (const Case& kCase : akCases) {
        const ItemBytes<784> kBytes = MessageItem(1.0f, kCase.pcText, 3.0f);
        RvPMMsgKeyTblItem kItem;
        std::memcpy(&kItem, kBytes.acBytes, sizeof(kItem));
        KvPolyMovieMessageKey kFromText(kItem);
        EXPECT_EQ(kFromText.GetStart(), 1.0f);
        EXPECT_EQ(kFromText.GetSeconds(), 3.0f);
        EXPECT_EQ(kFromText.GetFirstLine(), kCase.pcFirst) << kCase.pcText;
        EXPECT_EQ(kFromText.GetSecondLine(), kCase.pcSecond) << kCase.pcText;
    }
}

class KvPolyMoviePlayerTest : public CutSceneTest
{
protected:
    static constexpr const char* MOVIE = "Event/PolygonMovie/BinaryData/movie.bin";

    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_pkDirector = std::make_unique<KvPolyMovieDirector>();
        ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
        WriteStage("Event/PolygonMovie/Model/stage.nif", {"Camera01", "Camera02"}, {"Node01", "Big"});
    }
    void TearDown() override
    {
        m_pkPlayer.reset();
        m_pkDirector.reset();
        CutSceneTest::TearDown();
    }

    // A player of the movie, run until its stage is ready and its timeline started.
    void Load(const MovieRecord& kRecord, bool bShadows = false)
    {
        WriteMovie(MOVIE, {kRecord});
        m_pkPlayer = std::make_unique<KvPolyMoviePlayer>();
        m_pkPlayer->SetShadowFlag(bShadows);
        ASSERT_TRUE(m_pkPlayer->Initialize(0, 0));
        ASSERT_TRUE(m_pkPlayer->LoadPolygonMovie(DataPath(MOVIE).c_str()));
        m_pkPlayer->SetDirector(m_pkDirector.get());
        ASSERT_TRUE(StepUntil([this] {
            Update(m_fMovieClock);
            return m_pkPlayer->IsStarted();
        }));
        // The first update of the timeline takes a step of 0 and runs the keys at 0.
        Update(m_fMovieClock);
    }
    void Update(float fClock)
    {
        InFrame([&] { m_pkPlayer->Update(fClock); });
    }
    // Advances the movie clock by dt and updates.
    void Advance(float fDelta)
    {
        m_fMovieClock += fDelta;
        Update(m_fMovieClock);
    }

    std::unique_ptr<KvPolyMovieDirector> m_pkDirector;
    std::unique_ptr<KvPolyMoviePlayer> m_pkPlayer;
    float m_fMovieClock = 5.0f;
};

TEST_F(KvPolyMoviePlayerTest, RecordGivesColourLengthLightAndKeysInListOrder)
{
    MovieRecord kRecord;
    kRecord.aucColor[0] = 200; // signed: -56
    kRecord.aucColor[1] = 51;
    kRecord.aucColor[2] = 0;
    kRecord.fLength = -5.0f;
    kRecord.Add(LIST_FADE, FadeItem(1.0f, 0, 1, 1.0f))
        .Add(LIST_CAMERA, CameraItem(0.0f, "Camera01"))
        .Add(LIST_SE, SeItem(0.5f, 7, 0.5f))
        .Add(LIST_MESSAGE, MessageItem(0.0f, "a\nb", 2.0f))
        .Add(LIST_ATTACH, AttachItem("Node01", "Avatar/none", 0.0f, 1)) // scale 0 is refused
        .Add(LIST_ATTACH, AttachItem("Missing", "Avatar/none", 1.0f, 1))
        .Add(LIST_SCALING, ScalingItem("Big", -2.5f))
        .Add(LIST_SCALING, ScalingItem("Missing", 2.0f));
    WriteMovie(MOVIE, {kRecord});
    KvPolyMoviePlayer kPlayer;
    kPlayer.SetShadowFlag(false);
    ASSERT_TRUE(kPlayer.Initialize(0, 0));
    EXPECT_FLOAT_EQ(kPlayer.GetAspect(), 800.0f / 600.0f);
    ASSERT_TRUE(kPlayer.LoadPolygonMovie(DataPath(MOVIE).c_str()));

    EXPECT_FLOAT_EQ(kPlayer.GetBackgroundColor().r, -56.0f / 255.0f);
    EXPECT_FLOAT_EQ(kPlayer.GetBackgroundColor().g, 0.2f);
    EXPECT_FLOAT_EQ(kPlayer.GetBackgroundColor().a, 1.0f);
    EXPECT_EQ(kPlayer.GetEndTime(), 0.0f);
    ASSERT_EQ(kPlayer.GetKeys().size(), 4u);
    const int aiKinds[] = {KvPolyMovieKey::KIND_CAMERA, KvPolyMovieKey::KIND_MESSAGE, KvPolyMovieKey::KIND_SE,
                           KvPolyMovieKey::KIND_FADE};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(kPlayer.GetKeys()[i]->GetKind(), aiKinds[i]) << i;
    EXPECT_EQ(kPlayer.GetAttachRecords().size(), 1u);
    EXPECT_EQ(kPlayer.GetScalingRecords().size(), 1u); // -2.5 refused; "Missing" kept until the stage is ready

    // With the stage ready the missing nodes are dropped and the scale taken as it is.
    ASSERT_TRUE(StepUntil([&] {
        InFrame([&] { kPlayer.Update(m_fClock); });
        return kPlayer.IsStarted();
    }));
    EXPECT_EQ(kPlayer.GetAttachRecords()[0], nullptr);
    EXPECT_EQ(kPlayer.GetScalingRecords()[0], nullptr);
    // The stage's objects by name, as the attach step finds them.
    KvFieldData* pkStage = kPlayer.GetStage();
    ASSERT_NE(pkStage, nullptr);
    ASSERT_NE(pkStage->FindObject("Camera01"), nullptr);
    EXPECT_EQ(pkStage->FindObject("Camera01"), pkStage->GetRootNode()->GetObjectByName("Camera01"));
    EXPECT_EQ(pkStage->FindObject("Missing"), nullptr);
    EXPECT_EQ(pkStage->FindObject(nullptr), nullptr);
    const NiRefHandle<KvModelBase> spPlain = new KvModelBase;
    EXPECT_EQ(spPlain->FindObject("Camera01"), nullptr); // no root
    // A length below 0 ends the movie at its first step; the keys at 0 still run once.
    InFrame([&] { kPlayer.Update(m_fClock + 1.0f); });
    InFrame([&] { kPlayer.Update(m_fClock + 2.0f); });
    EXPECT_TRUE(kPlayer.IsEnded());
    ASSERT_EQ(m_pkWindows->Window(212).kLines.size(), 0u); // the player has no director
}

TEST_F(KvPolyMoviePlayerTest, ShadowLightDirectionComesFromTheRecordOrItsDefault)
{
    struct Case
    {
        bool bShadows;
        float afLight[3];
        NiPoint3 kExpected;
    };
    const NiPoint3 kUntouched = KvShadowMap().GetLightDirection();
    const Case akCases[] = {
        {true, {0.0f, 0.0f, 0.0f}, NiPoint3(-0.4f, -0.4f, -1.0f)}, // all zero keeps the movie default
        {true, {0.0f, 1.0f, 0.0f}, NiPoint3(0.0f, 1.0f, 0.0f)},
        {false, {0.0f, 1.0f, 0.0f}, kUntouched}, // without shadows the direction is not touched
    };
    for (const Case& kCase : akCases) {
        MovieRecord kRecord;
        std::copy(kCase.afLight, kCase.afLight + 3, kRecord.afLight);
        WriteMovie(MOVIE, {kRecord});
        KvPolyMoviePlayer kPlayer;
        kPlayer.SetShadowFlag(kCase.bShadows);
        ASSERT_TRUE(kPlayer.Initialize(0, 0));
        ASSERT_TRUE(kPlayer.LoadPolygonMovie(DataPath(MOVIE).c_str()));
        const NiPoint3& kLight = kPlayer.GetScene().GetShadowMap().GetLightDirection();
        EXPECT_EQ(kLight, kCase.kExpected) << kCase.bShadows;
    }
}

TEST_F(KvPolyMoviePlayerTest, LatestExclusiveKeyWinsAndTheOldOneLeaves)
{
    MovieRecord kRecord;
    kRecord.Add(LIST_CAMERA, CameraItem(2.0f, "Camera01"))
        .Add(LIST_CAMERA, CameraItem(5.0f, "Camera02"))
        .Add(LIST_FOG, FogItem(1.0f, 255, 10.0f, 20.0f, 3.0f))
        .Add(LIST_FOG, FogItem(1.0f, 51, 30.0f, 40.0f, 3.0f)); // a tie: the later key wins
    Load(kRecord);
    Advance(3.0f);
    EXPECT_EQ(m_pkPlayer->GetCamera()->GetTranslate(), NiPoint3(100.0f, 0.0f, 0.0f));
    auto* pkFog = static_cast<KvPolyMovieFogKey*>(m_pkPlayer->GetCurrentExclusiveKey(KvPolyMovieKey::KIND_FOG));
    ASSERT_NE(pkFog, nullptr);
    EXPECT_EQ(pkFog->GetFogStart(), 3000.0f);
    EXPECT_FLOAT_EQ(pkFog->GetColor().r, 0.2f);
    EXPECT_TRUE(m_pkPlayer->GetScene().GetFog().IsEnabled());

    // At 6 s both camera keys are active: the one from 5 s cuts, with its frustum made for 4:3.
    Advance(3.0f);
    NiCamera* pkCamera = m_pkPlayer->GetCamera();
    EXPECT_EQ(pkCamera->GetTranslate(), NiPoint3(200.0f, 0.0f, 0.0f));
    EXPECT_NEAR(pkCamera->GetViewFrustum().GetTop(), 0.4f * 1.33333f / (800.0f / 600.0f), 1e-5f);
    EXPECT_NEAR(pkCamera->GetViewFrustum().GetLeft(), -0.5f, 1e-6f);
    EXPECT_EQ(m_pkPlayer->GetCurrentExclusiveKey(KvPolyMovieKey::KIND_CAMERA)->GetStart(), 5.0f);

    // Seeking to the processed time runs no key; past the end it is held at the end.
    m_pkPlayer->GetCamera()->SetTranslate(0.0f, 0.0f, 0.0f);
    m_pkPlayer->Seek(6.0f);
    EXPECT_EQ(m_pkPlayer->GetCamera()->GetTranslate(), NiPoint3(0.0f, 0.0f, 0.0f));
    m_pkPlayer->Seek(500.0f);
    EXPECT_EQ(m_pkPlayer->GetTime(), 10.0f);
    EXPECT_EQ(m_pkPlayer->GetCamera()->GetTranslate(), NiPoint3(200.0f, 0.0f, 0.0f));
}

// A glow key's tap count is a float of the movie, used as an integer: truncated, and bounded (no tap count the glow
// could not draw, no conversion of a number an integer cannot hold).
TEST_F(KvPolyMoviePlayerTest, AGlowKeysTapCountIsTruncatedAndBounded)
{
    const struct
    {
        float fTaps;
        int iTaps;
    } akCases[] = {
        {12.9f, 12}, {256.5f, 256}, {1.0e30f, 256}, {7.0e22f, 256}, {-3.0f, 0}, {std::nanf(""), 0},
        {INFINITY, 256},
    };
    MovieRecord kRecord;
    float fTime = 1.0f;
    for (const auto& kCase : akCases)
        kRecord.Add(LIST_GLOW, GlowItem(fTime++, kCase.fTaps));
    Load(kRecord);
    for (const auto& kCase : akCases) {
        Advance(1.0f);
        EXPECT_TRUE(m_pkPlayer->GetScene().GetGlow().IsEnabled()) << kCase.fTaps;
        EXPECT_EQ(m_pkPlayer->GetScene().GetGlow().GetKernel().m_iTaps, kCase.iTaps) << kCase.fTaps;
        EXPECT_FLOAT_EQ(m_pkPlayer->GetScene().GetGlow().GetKernel().m_fScale, 0.5f) << kCase.fTaps;
    }
}

TEST_F(KvPolyMoviePlayerTest, TimelineShowsMessagesAndFadesOnce)
{
    MovieRecord kRecord;
    kRecord.Add(LIST_MESSAGE, MessageItem(2.0f, "first\nsecond", 0.0f))
        .Add(LIST_MESSAGE, MessageItem(3.0f, "one line", 4.0f))
        .Add(LIST_FADE, FadeItem(2.0f, 0, 1, 1.0f));
    Load(kRecord);
    Advance(1.0f);
    EXPECT_TRUE(m_pkWindows->Window(212).kLines.empty());
    Advance(1.5f); // 2.5: the message until closed, and the fade from opaque white
    ASSERT_EQ(m_pkWindows->Window(212).kLines.size(), 1u);
    EXPECT_EQ(m_pkWindows->Window(212).kLines[0].kText, "first\nsecond");
    EXPECT_EQ(m_pkWindows->Window(212).kLines[0].fSeconds, 10000000.0f);
    EXPECT_EQ(m_pkWindows->Window(212).kLines[0].uiColor, 0xFFDCFFFFu);
    EXPECT_EQ(m_pkDirector->GetFadeColor(), NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(m_pkDirector->IsFadeRunning());
    Advance(1.0f); // 3.5: the second message, its empty second line still behind a line feed
    ASSERT_EQ(m_pkWindows->Window(212).kLines.size(), 2u);
    EXPECT_EQ(m_pkWindows->Window(212).kLines[1].kText, "one line\n");
    EXPECT_EQ(m_pkWindows->Window(212).kLines[1].fSeconds, 4.0f);
    Advance(1.0f);
    EXPECT_EQ(m_pkWindows->Window(212).kLines.size(), 2u); // neither was shown twice

    // Terminating closes the message line.
    m_pkPlayer->Terminate();
    EXPECT_TRUE(m_pkWindows->Window(212).kLines.empty());
}

TEST_F(KvPolyMoviePlayerTest, TimelinePlaysMusicAndSoundEffects)
{
    MovieRecord kRecord;
    kRecord.Add(LIST_BGM, BgmItem(1.0f, 4.0f, 30, 0.0f, 1.5f, 0.8f)).Add(LIST_SE, SeItem(0.0f, 40, 0.5f));
    Load(kRecord);
    // The first pass stands still at 0: the sound effect at 0 sounds once, not again after it.
    ASSERT_EQ(Channels(0).size(), 1u);
    const int iEffect = Channels(0)[0];
    EXPECT_EQ(Channel(iEffect)->m_iSoundId, 40);
    EXPECT_FLOAT_EQ(Channel(iEffect)->m_fVolume, 0.5f);
    Advance(0.5f);
    EXPECT_EQ(Channels(0).size(), 1u);
    EXPECT_TRUE(Channels(1).empty());

    Advance(1.0f); // 1.5: the music at its volume
    ASSERT_EQ(Channels(1).size(), 1u);
    const int iMusic = Channels(1)[0];
    EXPECT_EQ(Channel(iMusic)->m_iSoundId, 30);
    EXPECT_FLOAT_EQ(Channel(iMusic)->m_fVolume, 0.8f);
    Advance(2.4f); // 3.9
    Advance(0.2f); // 4.1: the pass 3.9..4.1 still meets the span up to 4
    EXPECT_FALSE(Channel(iMusic)->m_bTimedStop);
    Advance(0.2f); // 4.3: left, faded out and stopped after its fade-out time
    ASSERT_NE(Channel(iMusic), nullptr);
    EXPECT_TRUE(Channel(iMusic)->m_bTimedStop);
    EXPECT_EQ(Channel(iMusic)->m_fVolume, 0.0f);
    EXPECT_EQ(Channels(1).size(), 1u); // not started again

    // Terminating stops the effect's channel, which still plays the key's sound.
    m_pkPlayer->Terminate();
    EXPECT_TRUE(Channels(0).empty());
}

TEST_F(KvPolyMoviePlayerTest, MusicThatCannotPlayRetriesAndSoundOffStopsIt)
{
    MovieRecord kRecord;
    kRecord.Add(LIST_BGM, BgmItem(0.5f, -1.0f, 31, 2.0f, 0.0f, 1.0f));
    plat::testing::SetSoundStreamOpenFails(true);
    Load(kRecord);
    Advance(1.0f);
    Advance(1.0f);
    EXPECT_TRUE(Channels(1).empty());
    EXPECT_FALSE(m_pkPlayer->GetKeys()[0]->IsFired()); // it tries again in the next pass
    plat::testing::SetSoundStreamOpenFails(false);
    plat::testing::ClearSoundCallLog();
    Advance(1.0f);
    ASSERT_EQ(Channels(1).size(), 1u);
    const int iMusic = Channels(1)[0];
    EXPECT_TRUE(m_pkPlayer->GetKeys()[0]->IsFired());
    // A fade-in starts from silence and ramps over its seconds.
    const std::vector<std::string> kRamps = plat::testing::SoundCallsOf("AIL_sample_stage_property");
    ASSERT_GE(kRamps.size(), 4u);
    EXPECT_NE(kRamps[kRamps.size() - 4].find("\"Ramp Time\""), std::string::npos);
    EXPECT_EQ(kRamps[kRamps.size() - 3].substr(kRamps[kRamps.size() - 3].rfind(' ') + 1), "0");
    EXPECT_EQ(kRamps[kRamps.size() - 2].substr(kRamps[kRamps.size() - 2].rfind(' ') + 1), "2000");

    m_pkPlayer->SetSoundEnabled(false);
    EXPECT_TRUE(Channel(iMusic)->m_bTimedStop);
    EXPECT_FALSE(m_pkPlayer->GetKeys()[0]->IsFired());
    Advance(1.0f); // no music while switched off
    EXPECT_EQ(Channels(1).size(), 1u);
    EXPECT_FALSE(m_pkPlayer->GetKeys()[0]->IsFired());
}

TEST_F(KvPolyMoviePlayerTest, MovieWithoutRecordOrStageEndsAtOnce)
{
    struct Case
    {
        bool bRecord;
        const char* pcStage;
    };
    const Case akCases[] = {
        {false, "stage.nif"},   // an empty table
        {true, "missing.nif"},  // a stage file that is not there
        {true, "broken.nif"},   // one that does not load
    };
    m_kFolder.Write("Event/PolygonMovie/Model/broken.nif", "not a scene");
    for (const Case& kCase : akCases) {
        MovieRecord kRecord;
        kRecord.kStage = kCase.pcStage;
        WriteMovie(MOVIE, kCase.bRecord ? std::vector<MovieRecord>{kRecord} : std::vector<MovieRecord>{});
        KvPolyMoviePlayer kPlayer;
        ASSERT_TRUE(kPlayer.Initialize(0, 0));
        ASSERT_TRUE(kPlayer.LoadPolygonMovie(DataPath(MOVIE).c_str()));
        EXPECT_TRUE(StepUntil([&] {
            InFrame([&] { kPlayer.Update(m_fClock); });
            return kPlayer.IsEnded();
        })) << kCase.pcStage;
        EXPECT_FALSE(kPlayer.IsStarted());
    }
}

} // namespace
} // namespace talveri::test
