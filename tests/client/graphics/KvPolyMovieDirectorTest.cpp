// The cut-scene director: its fade layer and letterbox bars on the Direct3D 9 stand-in, the
// message line of window 212, queuing a direction's movie files, and playing them one after
// another, also when a movie cannot play.

#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/system/NiMemory.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

#include <memory>
#include <new>

namespace talveri::test {
namespace {

class KvPolyMovieDirectorTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_pkDirector = std::make_unique<KvPolyMovieDirector>();
    }
    void TearDown() override
    {
        m_pkDirector.reset();
        CutSceneTest::TearDown();
    }
    void Draw(float fFrameTime)
    {
        OnScreen([&] { m_pkDirector->Draw(fFrameTime, 1.0f); });
    }
    // Draws issued by the fade quad during one director draw.
    unsigned int DrawsOf(float fFrameTime)
    {
        const size_t stBefore = DrawCalls();
        Draw(fFrameTime);
        return static_cast<unsigned int>(DrawCalls() - stBefore);
    }

    static size_t DrawCalls()
    {
        return sim::CallCount(sim::Method::DrawPrimitive) + sim::CallCount(sim::Method::DrawIndexedPrimitive);
    }

    std::unique_ptr<KvPolyMovieDirector> m_pkDirector;
};

TEST_F(KvPolyMovieDirectorTest, FadesRunOverTheirSecondsAndEndExactly)
{
    ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
    struct Step
    {
        float fFrame;
        float fAlpha;
        bool bRunning;
    };
    struct Case
    {
        const char* pcName;
        bool bOut;
        float fSeconds;
        std::vector<Step> kSteps;
    };
    const Case akCases[] = {
        // 0.4 s steps of a 1 s fade end at 1.0 with the end colour, not beyond.
        {"out over 1 s", true, 1.0f, {{0.4f, 0.4f, true}, {0.4f, 0.8f, true}, {0.4f, 1.0f, false}}},
        {"in over 2 s", false, 2.0f, {{0.5f, 0.75f, true}, {2.0f, 0.0f, false}}},
        // 0 s: the end at once, without a timed fade.
        {"out at once", true, 0.0f, {{0.1f, 1.0f, false}}},
        {"in at once", false, 0.0f, {{0.1f, 0.0f, false}}},
    };
    for (const Case& kCase : akCases) {
        const NiColor kColor(0.2f, 0.4f, 0.6f);
        if (kCase.bOut)
            m_pkDirector->FadeOut(kColor, kCase.fSeconds);
        else
            m_pkDirector->FadeIn(kColor, kCase.fSeconds);
        EXPECT_EQ(m_pkDirector->IsFadeRunning(), kCase.fSeconds != 0.0f) << kCase.pcName;
        for (const Step& kStep : kCase.kSteps) {
            Draw(kStep.fFrame);
            EXPECT_NEAR(m_pkDirector->GetFadeColor().a, kStep.fAlpha, 1e-6f) << kCase.pcName;
            EXPECT_EQ(m_pkDirector->IsFadeRunning(), kStep.bRunning) << kCase.pcName;
            EXPECT_FLOAT_EQ(m_pkDirector->GetFadeColor().b, 0.6f) << kCase.pcName;
        }
    }
    // From the current colour: half-way to black, then back to clear from there.
    m_pkDirector->FadeOut(NiColor(0.0f, 0.0f, 0.0f), 1.0f);
    Draw(0.5f);
    m_pkDirector->FadeInFromCurrent(1.0f);
    Draw(0.5f);
    EXPECT_NEAR(m_pkDirector->GetFadeColor().a, 0.25f, 1e-6f);
    m_pkDirector->FadeOutFromCurrent(0.0f);
    EXPECT_EQ(m_pkDirector->GetFadeColor().a, 1.0f);
}

TEST_F(KvPolyMovieDirectorTest, FadeQuadIsDrawnOnlyWhileItsAlphaIsNotZero)
{
    ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
    EXPECT_EQ(DrawsOf(0.1f), 0u); // clear after construction
    m_pkDirector->FadeOut(NiColor(1.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(DrawsOf(0.0f), 0u); // still at alpha 0
    EXPECT_EQ(DrawsOf(0.5f), 1u);
    EXPECT_TRUE(m_pkDirector->IsFadeVisible());
    const auto* pkMaterial = static_cast<NiMaterialProperty*>(
        m_pkDirector->GetFadeQuad()->GetPropertyOfType(NiProperty::MATERIAL));
    ASSERT_NE(pkMaterial, nullptr);
    EXPECT_FLOAT_EQ(pkMaterial->GetAlpha(), 0.5f);
    m_pkDirector->FadeIn(NiColor(1.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(DrawsOf(0.1f), 0u);
    EXPECT_FALSE(m_pkDirector->IsFadeVisible());
}

TEST_F(KvPolyMovieDirectorTest, LetterboxSlidesAndHidingClosesTheMessage)
{
    ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
    struct Case
    {
        const char* pcName;
        bool bShow;
        bool bAnimate;
        float fFrame;
        float fPosition;
        bool bVisible;
        bool bMoving;
    };
    const Case akCases[] = {
        {"slide in, one step", true, true, 0.1f, 0.2f, true, true},
        {"a long frame clamps at the target", true, true, 1.0f, 1.0f, true, false},
        {"slide out keeps them visible", false, true, 0.1f, 0.8f, true, true},
        {"until the position is 0", false, true, 1.0f, 0.0f, false, false},
        {"in at once", true, false, 0.0f, 1.0f, true, false},
        {"out at once", false, false, 0.0f, 0.0f, false, false},
    };
    for (const Case& kCase : akCases) {
        m_pkDirector->SetLetterbox(kCase.bShow, kCase.bAnimate);
        Draw(kCase.fFrame);
        EXPECT_NEAR(m_pkDirector->GetBarsPosition(), kCase.fPosition, 1e-6f) << kCase.pcName;
        EXPECT_EQ(m_pkDirector->AreBarsVisible(), kCase.bVisible) << kCase.pcName;
        EXPECT_EQ(m_pkDirector->AreBarsMoving(), kCase.bMoving) << kCase.pcName;
    }
    // Placed by the position: the top bar hangs from above, the bottom one rises from below.
    m_pkDirector->SetLetterbox(true, false);
    Draw(0.0f);
    EXPECT_NEAR(m_pkDirector->GetTopBar()->GetTranslate().y, 0.0f, 1e-6f);
    EXPECT_NEAR(m_pkDirector->GetBottomBar()->GetTranslate().y, 0.87f, 1e-6f);

    m_pkDirector->ShowMessage("line", nullptr, 3.0f);
    EXPECT_EQ(m_pkDirector->GetMessageTime(), 3.0f);
    m_pkDirector->SetLetterbox(false, true);
    EXPECT_TRUE(m_pkWindows->Window(212).kLines.empty());
    EXPECT_EQ(m_pkWindows->Window(212).iClears, 1);
    EXPECT_EQ(m_pkDirector->GetMessageTime(), 0.0f);
}

TEST_F(KvPolyMovieDirectorTest, MessageLineGoesToWindow212)
{
    ASSERT_TRUE(m_pkDirector->Initialize(nullptr));
    m_pkDirector->CloseMessage(); // no window yet: nothing is created to be cleared
    EXPECT_FALSE(m_pkWindows->Window(212).bExists);
    m_pkDirector->ShowMessage("text", nullptr, 0.0f);
    m_pkDirector->ShowMessage("text", "second", 2.5f);
    const auto& kLines = m_pkWindows->Window(212).kLines;
    ASSERT_EQ(kLines.size(), 2u);
    EXPECT_EQ(kLines[0].kText, "text");
    EXPECT_EQ(kLines[0].fSeconds, 10000000.0f);
    EXPECT_EQ(kLines[1].kText, "text\nsecond");
    EXPECT_EQ(kLines[1].fSeconds, 2.5f);
    EXPECT_EQ(kLines[1].uiColor, 0xFFDCFFFFu);

    // Without the window the cut-scene goes on.
    delete m_pkWindows;
    m_pkWindows = nullptr;
    m_pkDirector->ShowMessage("lost", nullptr, 1.0f);
    EXPECT_EQ(m_pkDirector->GetMessageTime(), 1.0f);
    m_pkWindows = new RecordingWindows;
}

TEST_F(KvPolyMovieDirectorTest, StartQueuesTheNamedFilesUpToTheFirstEmptySlot)
{
    std::vector<std::string> kSixteen;
    for (int i = 0; i < 16; ++i)
        kSixteen.push_back("m" + std::to_string(i) + ".bin");
    WriteDirections({{1, kSixteen},
                     {2, {"a.bin", "", "c.bin"}},
                     {3, {}},
                     {4, {std::string(36, 'x')}}}); // a name filling its slot
    ASSERT_TRUE(m_pkDirector->Initialize(DataPath(KvPolyMovieDirector::TABLE_PATH).c_str()));
    struct Case
    {
        int32_t iId;
        bool bStarted;
        size_t stFiles;
        bool bFinished;
    };
    const Case akCases[] = {
        {1, true, 16, false},
        {2, true, 1, false},  // names after an empty slot are ignored
        {3, true, 0, true},   // no file: over at once
        {4, true, 1, false},
        {99, false, 0, true}, // unknown: over at once too
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(m_pkDirector->Start(kCase.iId), kCase.bStarted) << kCase.iId;
        EXPECT_EQ(m_pkDirector->GetMovieFiles().size(), kCase.stFiles) << kCase.iId;
        EXPECT_EQ(m_pkDirector->IsFinished(), kCase.bFinished) << kCase.iId;
        EXPECT_EQ(m_pkDirector->GetDirectionId(), kCase.bStarted ? kCase.iId : 0) << kCase.iId;
    }
    ASSERT_TRUE(m_pkDirector->Start(1));
    EXPECT_EQ(m_pkDirector->GetMovieFiles()[15], DataPath("Event/PolygonMovie/BinaryData/m15.bin"));
    ASSERT_TRUE(m_pkDirector->Start(4));
    EXPECT_EQ(m_pkDirector->GetMovieFiles()[0], DataPath("Event/PolygonMovie/BinaryData/" + std::string(36, 'x')));
}

TEST_F(KvPolyMovieDirectorTest, MoviesPlayInTurnAndTheLastHoldsItsFrame)
{
    WriteStage("Event/PolygonMovie/Model/stage.nif", {"Camera01"}, {});
    MovieRecord kShort;
    kShort.fLength = 0.5f;
    WriteMovie("Event/PolygonMovie/BinaryData/one.bin", {kShort});
    WriteMovie("Event/PolygonMovie/BinaryData/empty.bin", {}); // no record: skipped
    WriteMovie("Event/PolygonMovie/BinaryData/two.bin", {kShort});
    WriteDirections({{7, {"one.bin", "empty.bin", "two.bin"}}});
    ASSERT_TRUE(m_pkDirector->Initialize(DataPath(KvPolyMovieDirector::TABLE_PATH).c_str()));
    ASSERT_TRUE(m_pkDirector->Start(7));
    m_pkDirector->SetShadowFlag(false);
    m_pkDirector->SetPlaying();

    std::vector<unsigned int> kIndices;
    float fClock = 2.0f;
    ASSERT_TRUE(StepUntil([&] {
        fClock += 0.1f;
        InFrame([&] { m_pkDirector->Update(fClock); });
        if (kIndices.empty() || kIndices.back() != m_pkDirector->GetFileIndex())
            kIndices.push_back(m_pkDirector->GetFileIndex());
        return m_pkDirector->IsFinished();
    }));
    EXPECT_EQ(kIndices, (std::vector<unsigned int>{0, 1, 2, 3})); // past the last file: finished
    ASSERT_NE(m_pkDirector->GetPlayer(), nullptr);
    EXPECT_TRUE(m_pkDirector->GetPlayer()->IsEnded());
    EXPECT_EQ(m_pkDirector->GetPlayer()->GetDirector(), m_pkDirector.get());
    // The last movie keeps its final frame until the director stops.
    InFrame([&] { m_pkDirector->Update(fClock + 1.0f); });
    EXPECT_NE(m_pkDirector->GetPlayer(), nullptr);
    EXPECT_NE(m_pkDirector->GetPlayerRenderTexture(), nullptr);
    m_pkDirector->Stop();
    EXPECT_EQ(m_pkDirector->GetPlayer(), nullptr);
    EXPECT_FALSE(m_pkDirector->IsFinished());
    EXPECT_FALSE(m_pkDirector->IsPlaying());
}

// The director makes each movie's player as it reaches its file: a set-up that runs out of memory half way leaves
// nothing of the player behind, in the engine's heap or on the device (the movie names no stage, so nothing loads
// on the workers).
TEST_F(KvPolyMovieDirectorTest, APlayerWhoseSetUpRunsOutOfMemoryLeavesNothingBehind)
{
    MovieRecord kStageless;
    kStageless.kStage = "none.nif";
    kStageless.fLength = 0.5f;
    WriteMovie("Event/PolygonMovie/BinaryData/one.bin", {kStageless});
    WriteDirections({{7, {"one.bin"}}});
    ASSERT_TRUE(m_pkDirector->Initialize(DataPath(KvPolyMovieDirector::TABLE_PATH).c_str()));
    m_pkDirector->SetShadowFlag(false);
    float fClock = 2.0f;
    // One update makes the player; returns the allocations it took, or -1 once no failure was met.
    auto firstUpdate = [&](long lFail) {
        EXPECT_TRUE(m_pkDirector->Start(7));
        m_pkDirector->SetPlaying();
        EXPECT_TRUE(m_spRenderer->BeginFrame());
        const uint64_t ullBefore = NiMemoryAllocationCount();
        NiMemorySetFailAfter(lFail);
        try {
            m_pkDirector->Update(fClock += 0.1f);
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        const uint64_t ullTaken = NiMemoryAllocationCount() - ullBefore;
        if (m_spRenderer->IsRenderTargetGroupActive())
            m_spRenderer->EndUsingRenderTargetGroup();
        EXPECT_TRUE(m_spRenderer->EndFrame());
        EXPECT_TRUE(m_spRenderer->PresentFrame());
        m_pkDirector->Stop();
        return ullTaken;
    };
    firstUpdate(-1); // what lives as long as the renderer is made once
    const uint64_t ullAllocations = firstUpdate(-1);
    ASSERT_GT(ullAllocations, 10u);
    const int64_t llBlocks = NiMemoryLiveBlocks();
    const size_t stDeviceObjects = sim::LiveObjects().size();
    for (uint64_t ullFail = 0; ullFail < ullAllocations; ++ullFail) {
        firstUpdate(static_cast<long>(ullFail));
        EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks) << "failing allocation " << ullFail;
        EXPECT_EQ(sim::LiveObjects().size(), stDeviceObjects) << "failing allocation " << ullFail;
    }
}

} // namespace
} // namespace talveri::test
