// The title opening: the steps' timing, the title music, the scroll's range and ease, the text
// alphas held within 0-1, the final layout, and a missing opening picture.

#include "client/graphics/KvTitleOpening.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

#include <map>

namespace talveri::test {
namespace {

class KvTitleOpeningTest : public CutSceneTest
{
protected:
    // Every picture 64 x 64, the opening picture of the size given.
    void WritePictures(uint32_t uiWidth, uint32_t uiHeight, bool bOpening = true)
    {
        for (int i = 0; i < KvTitleOpening::PICTURE_COUNT; ++i) {
            if (i == KvTitleOpening::PICTURE_OPENING && !bOpening)
                continue;
            m_kFolder.Write(std::string("Title/") + KvTitleOpening::PictureName(i),
                            i == KvTitleOpening::PICTURE_OPENING ? DdsOfSize(uiWidth, uiHeight) : DdsOfSize(64, 64));
        }
    }
    void Load(bool bSkippable = true)
    {
        ASSERT_TRUE(m_kOpening.Load(DataPath("Title/").c_str(), true, bSkippable));
    }
    // Updates by 0.1 s and draws; the draw calls of the frame.
    size_t Frame()
    {
        m_fNow += 0.1f;
        m_kOpening.Update(m_fNow, 0.1f);
        const size_t stBefore = sim::CallCount(sim::Method::DrawPrimitive) + sim::CallCount(sim::Method::DrawIndexedPrimitive);
        OnScreen([&] { m_kOpening.Draw(); });
        return sim::CallCount(sim::Method::DrawPrimitive) + sim::CallCount(sim::Method::DrawIndexedPrimitive) - stBefore;
    }

    void TearDown() override
    {
        m_kOpening.Terminate();
        CutSceneTest::TearDown();
    }

    KvTitleOpening m_kOpening;
    float m_fNow = 0.0f;
};

TEST_F(KvTitleOpeningTest, StepsFollowTheirTimesAndTheMusicStartsWithTheScroll)
{
    WritePictures(256, 256);
    Load();
    std::map<int, int> kFrames; // frames spent in each step
    std::map<int, size_t> kDraws;
    int iMusicStep = -1;
    for (int i = 0; i < 400 && m_kOpening.GetStep() != KvTitleOpening::STEP_FINAL; ++i) {
        const size_t stDraws = Frame();
        ++kFrames[m_kOpening.GetStep()];
        kDraws[m_kOpening.GetStep()] = stDraws;
        if (iMusicStep < 0 && m_kOpening.GetMusicChannel() != -1)
            iMusicStep = m_kOpening.GetStep();
    }
    ASSERT_TRUE(m_kOpening.IsFinished());
    // 2.5 s for each logo, one update of pause, 25 s of scroll (one frame either way for float sums).
    EXPECT_NEAR(kFrames[1], 26, 1);
    EXPECT_NEAR(kFrames[2], 26, 1);
    EXPECT_EQ(kFrames[3], 1);
    EXPECT_NEAR(kFrames[4], 251, 1);
    EXPECT_EQ(kDraws[1], 1u);
    EXPECT_EQ(kDraws[3], 0u);
    EXPECT_EQ(kDraws[4], 4u); // the picture, the shadow, the white and the red text
    EXPECT_EQ(kDraws[5], 2u); // the picture and the small logo
    EXPECT_EQ(iMusicStep, KvTitleOpening::STEP_SCROLL);
    ASSERT_NE(Channel(m_kOpening.GetMusicChannel()), nullptr);
    EXPECT_EQ(Channel(m_kOpening.GetMusicChannel())->m_iSoundId, 1);

    // Ending fades the music out over 2 s and forgets it.
    const int iMusic = m_kOpening.GetMusicChannel();
    m_kOpening.Terminate();
    EXPECT_EQ(m_kOpening.GetMusicChannel(), -1);
    EXPECT_TRUE(Channel(iMusic)->m_bTimedStop);
    EXPECT_EQ(Frame(), 0u);
}

TEST_F(KvTitleOpeningTest, ScrollEasesToItsRangeAndAlphasStayInRange)
{
    WritePictures(256, 256); // as tall as wide on the 800 x 600 screen
    Load();
    while (m_kOpening.GetStep() != KvTitleOpening::STEP_SCROLL)
        Frame();
    EXPECT_NEAR(m_kOpening.GetScrollRange(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(m_kOpening.GetScrollSpeed(), 1.0f / 60.0f, 1e-6f);
    float fLast = 0.0f;
    float fSpeedAt18 = 0.0f;
    std::map<int, float> kRedAt, kWhiteAt, kShadowAt;
    for (;;) {
        Frame();
        if (m_kOpening.GetStep() != KvTitleOpening::STEP_SCROLL)
            break;
        const float fTime = m_kOpening.GetTime();
        EXPECT_GE(m_kOpening.GetScrollPosition(), fLast);
        EXPECT_LE(m_kOpening.GetScrollPosition(), m_kOpening.GetScrollRange());
        EXPECT_GE(m_kOpening.GetScrollSpeed(), 0.001f);
        fLast = m_kOpening.GetScrollPosition();
        if (fTime < 18.0f)
            fSpeedAt18 = m_kOpening.GetScrollSpeed();
        for (int i : {KvTitleOpening::PICTURE_OPENING, KvTitleOpening::PICTURE_SHADOW, KvTitleOpening::PICTURE_WHITE,
                      KvTitleOpening::PICTURE_RED}) {
            EXPECT_GE(m_kOpening.GetAlpha(i), 0.0f) << fTime;
            EXPECT_LE(m_kOpening.GetAlpha(i), 1.0f) << fTime;
        }
        const int iTenths = static_cast<int>(fTime * 10.0f + 0.5f);
        kRedAt[iTenths] = m_kOpening.GetAlpha(KvTitleOpening::PICTURE_RED);
        kWhiteAt[iTenths] = m_kOpening.GetAlpha(KvTitleOpening::PICTURE_WHITE);
        kShadowAt[iTenths] = m_kOpening.GetAlpha(KvTitleOpening::PICTURE_SHADOW);
    }
    // The last 10 % slows the scroll down.
    EXPECT_LT(m_kOpening.GetScrollSpeed(), fSpeedAt18);
    EXPECT_NEAR(fSpeedAt18, 1.0f / 60.0f, 1e-6f);
    struct Case
    {
        int iTenths;
        float fShadow;
        float fWhite;
        float fRed;
    };
    const Case akCases[] = {
        {35, 0.5f, 0.0f, 0.0f},          // h = 0.5: the shadow first; the others' formulas are negative
        {80, 1.0f, 1.0f / 3.0f, 0.5f},   // h = 5
        {200, 1.0f, 1.0f, 1.0f},         // h = 17... the white one fades from h = 16
        {240, 0.0f, 0.0f, 0.0f},         // h = 21: all faded, held at 0
    };
    for (const Case& kCase : akCases) {
        const float fH = kCase.iTenths / 10.0f - 3.0f;
        const float fWhite = kCase.iTenths == 200 ? 1.0f - (fH - 16.0f) * 0.6667f : kCase.fWhite;
        const float fShadow = kCase.iTenths == 200 ? 1.0f - (fH - 16.0f) * 0.25f : kCase.fShadow;
        EXPECT_NEAR(kShadowAt[kCase.iTenths], fShadow, 2e-3f) << kCase.iTenths;
        EXPECT_NEAR(kWhiteAt[kCase.iTenths], fWhite, 2e-3f) << kCase.iTenths;
        EXPECT_NEAR(kRedAt[kCase.iTenths], kCase.fRed, 2e-3f) << kCase.iTenths;
    }

    // At the end the picture rests at the end of its range with the small logo bottom left.
    ASSERT_TRUE(m_kOpening.IsFinished());
    Frame();
    EXPECT_NEAR(m_kOpening.GetQuad(KvTitleOpening::PICTURE_OPENING)->GetTranslate().y, -1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(m_kOpening.GetAlpha(KvTitleOpening::PICTURE_OPENING), 1.0f);
    EXPECT_EQ(m_kOpening.GetQuad(KvTitleOpening::PICTURE_SMALL_LOGO)->GetTranslate(),
              NiPoint3(0.01f, 0.9359375f, 0.0f));
}

TEST_F(KvTitleOpeningTest, MissingOpeningPictureKeepsTheTimesWithoutDrawing)
{
    WritePictures(0, 0, false);
    Load();
    std::map<int, size_t> kDraws;
    int iFrames = 0;
    for (; iFrames < 400 && !m_kOpening.IsFinished(); ++iFrames)
        kDraws[m_kOpening.GetStep()] += Frame();
    EXPECT_TRUE(m_kOpening.IsFinished());
    EXPECT_EQ(kDraws[4], 0u);
    EXPECT_EQ(Frame(), 0u);
    EXPECT_NEAR(iFrames, 26 + 26 + 1 + 251, 3);
    EXPECT_NE(m_kOpening.GetMusicChannel(), -1); // the music plays without the picture
}

TEST_F(KvTitleOpeningTest, AKeySkipsToTheFinalLayoutWithTheMusicWhenSkippingIsAllowed)
{
    struct Case
    {
        int iPressIn; // the step the key is pressed in
        bool bSkippable;
        int iStepAfter;
    };
    const Case akCases[] = {
        {KvTitleOpening::STEP_MAKER_LOGO, true, KvTitleOpening::STEP_FINAL},
        {KvTitleOpening::STEP_PUBLISHER_LOGO, true, KvTitleOpening::STEP_FINAL},
        {KvTitleOpening::STEP_SCROLL, true, KvTitleOpening::STEP_FINAL},
        {KvTitleOpening::STEP_MAKER_LOGO, false, KvTitleOpening::STEP_MAKER_LOGO},
        {KvTitleOpening::STEP_SCROLL, false, KvTitleOpening::STEP_SCROLL},
    };
    WritePictures(256, 256);
    CutSceneInput kInput(m_spRenderer);
    for (const Case& kCase : akCases) {
        m_kOpening.Terminate();
        Load(kCase.bSkippable);
        for (int i = 0; i < 400 && m_kOpening.GetStep() != kCase.iPressIn; ++i)
            Frame();
        Frame(); // a frame into the step
        ASSERT_EQ(m_kOpening.GetStep(), kCase.iPressIn);
        kInput.Press(DIK_SPACE);
        kInput.Frame();
        Frame(); // the step ends here; the next update enters the following one
        kInput.Release(DIK_SPACE);
        kInput.Frame();
        Frame();
        EXPECT_EQ(m_kOpening.GetStep(), kCase.iStepAfter) << kCase.iPressIn << " " << kCase.bSkippable;
        if (kCase.iStepAfter == KvTitleOpening::STEP_FINAL) {
            EXPECT_NE(m_kOpening.GetMusicChannel(), -1) << kCase.iPressIn;
        }
    }
}

} // namespace
} // namespace talveri::test
