// The image control's animations over the UI manager's frames: frames of the bitmap list, the colour
// pulse, the clock shade (its quarters in operations and on the screen) and the finish messages.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <vector>

namespace ui_test {
namespace {

// A parent that counts the finish messages of its image children.
class FinishSpy : public GCtrl
{
public:
    FinishSpy() : GCtrl(0x1100, GRect{0, 0, 99, 99}, 0, 0, 0) {}
    bool HandleMessage(const GMessage& kMessage) override
    {
        if (kMessage.id == MID_Image_FinishBitmapAnimation || kMessage.id == MID_Image_FinishColorAnimation ||
            kMessage.id == MID_Image_FinishOnPaintAnimation)
            m_kFinished.emplace_back(kMessage.id, kMessage.param[0]);
        return GCtrl::HandleMessage(kMessage);
    }
    std::vector<std::pair<uint16_t, intptr_t>> m_kFinished;
};

class KvUI_ImageCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        for (int32_t iId : {62082, 62083, 62084, 62085})
            WriteUIImage(iId, 8, 8, 0xFFFFFFFFu);
        for (int32_t iId = 62076; iId <= 62079; ++iId)
            WriteUIImage(iId, 4, 4, 0xFF000000u | static_cast<uint32_t>(iId));
        StartUi();
        m_pkParent = new FinishSpy();
        m_pkImage = new KvUI_ImageCtrl();
        m_pkImage->SetPlacement(0, 0, 0, 40, 40);
        m_pkParent->AddChild(m_pkImage);
        m_pkImage->Release();
        KvUI_GFCManager::Update(10.0f); // the UI clock at 10 s
    }
    void TearDown() override
    {
        m_pkParent->Release();
        UiTest::TearDown();
    }
    FinishSpy* m_pkParent = nullptr;
    KvUI_ImageCtrl* m_pkImage = nullptr;
};

TEST_F(KvUI_ImageCtrlTest, TheClockShadeCoversWhatTheHandHasNotPassed)
{
    m_pkImage->SetPaintAnimation(2, 4.0f);
    m_pkImage->StartPaintAnimation(false, 1.5f); // 1.5 of 4 s: the hand at 0.375
    KvUI_GFCManager::Update(10.0f);
    EXPECT_FLOAT_EQ(m_pkImage->GetPaintValue(), 0.375f);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 99, 99});
    m_pkImage->OnPaint(kContext, GRect{0, 0, 39, 39});
    std::vector<GDrawOp> kShade;
    for (const GDrawOp& kOp : kContext.Operations())
        if (kOp.type == GDrawOpType::StretchBlit || kOp.type == GDrawOpType::Fill)
            kShade.push_back(kOp);
    ASSERT_GE(kShade.size(), 3u) << kContext.Describe(); // the shade first, then the kit's image
    // the bottom-right quarter's corner image over the whole quarter, then the two left quarters filled
    EXPECT_EQ(kShade[0].type, GDrawOpType::StretchBlit);
    EXPECT_EQ(kShade[0].rect, (GRect{20, 20, 39, 39}));
    EXPECT_EQ(kShade[0].bitmap, KvUI_ImageCtrl::GetQuadrantImage(2));
    EXPECT_EQ(kShade[1].rect, (GRect{0, 20, 19, 39}));
    EXPECT_EQ(kShade[2].rect, (GRect{0, 0, 19, 19}));
    EXPECT_EQ(kShade[1].color, 0xB200005Au);

    // on the screen: the left half shaded, the top-right quarter (passed) left alone
    m_pkImage->AddRef();
    m_pkParent->RemoveChild(m_pkImage);
    KvUI_GFCManager::RegisterControl(m_pkImage, 3);
    m_pkImage->Release();
    m_pkImage->SetPlacement(0, 100, 100, 40, 40);
    host->Frame();
    GBitmap* pkScreen = host->Screen();
    ASSERT_NE(pkScreen, nullptr);
    EXPECT_NE(pkScreen->GetPixel(105, 130), 0xFF000000u) << host->SaveScreenPng("clock_shade");
    EXPECT_EQ(pkScreen->GetPixel(135, 105), 0xFF000000u) << host->SaveScreenPng("clock_shade");
    EXPECT_EQ(pkScreen->GetPixel(105, 105), pkScreen->GetPixel(105, 130));
}

TEST_F(KvUI_ImageCtrlTest, AtAQuarterBothNeighbouringQuartersAreFilledWhole)
{
    m_pkImage->SetPaintAnimation(1, 4.0f);
    m_pkImage->StartPaintAnimation(false, 1.0f); // exactly 0.25
    KvUI_GFCManager::Update(10.0f);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 99, 99});
    m_pkImage->OnPaint(kContext, GRect{0, 0, 39, 39});
    std::vector<GRect> kFills;
    for (const GDrawOp& kOp : kContext.Operations())
        if (kOp.type == GDrawOpType::Fill)
            kFills.push_back(kOp.rect);
    const std::vector<GRect> kExpected = {{20, 0, 39, 19}, {20, 20, 39, 39}, {0, 20, 19, 39}, {0, 0, 19, 19}};
    ASSERT_GE(kFills.size(), kExpected.size());
    kFills.resize(kExpected.size()); // the shade first, then the kit's image
    EXPECT_EQ(kFills, kExpected);
}

TEST_F(KvUI_ImageCtrlTest, AnimationsFinishOnceAndLoopsNever)
{
    // started with its whole duration gone: finished at the first step, the shade never drawn
    m_pkImage->SetPaintAnimation(1, 2.0f);
    m_pkImage->StartPaintAnimation(false, 2.0f);
    KvUI_GFCManager::Update(10.0f);
    KvUI_GFCManager::Update(10.1f);
    ASSERT_EQ(m_pkParent->m_kFinished.size(), 1u);
    EXPECT_EQ(m_pkParent->m_kFinished[0], (std::pair<uint16_t, intptr_t>{MID_Image_FinishOnPaintAnimation, 1}));
    EXPECT_EQ(m_pkImage->GetPaintAnimType(), 0);
    EXPECT_EQ(m_pkImage->GetPaintValue(), 0.0f);

    // a looping colour pulse changes the colours and never finishes
    m_pkImage->SetColorAnimation(1, 1.0f);
    m_pkImage->StartColorAnimation(true, 0.0f);
    for (float fNow : {10.2f, 10.45f, 11.7f, 13.05f})
        KvUI_GFCManager::Update(fNow);
    EXPECT_EQ(m_pkParent->m_kFinished.size(), 1u);
    EXPECT_EQ(m_pkImage->GetColorAnimType(), 1);
    GColor uiInner = 0;
    m_pkImage->GetPropertyColor(GFC_Control_Image_Color_Inner, uiInner);
    // started at 10.1 s: at 13.05 s 0.95 of a pass, 0.9 of the way from 51 (at 0.5) back to 178
    EXPECT_EQ(uiInner >> 24, 165u);
    m_pkImage->StopColorAnimation();
    m_pkImage->GetPropertyColor(GFC_Control_Image_Color_Inner, uiInner);
    EXPECT_EQ(uiInner, 0u);

    // frames hold from key to key; setting the kind again keeps only the second
    m_pkImage->SetBitmapAnimation(2, 1.0f);
    m_pkImage->SetBitmapAnimation(1, 1.0f);
    EXPECT_EQ(m_pkImage->GetBitmapAnimType(), 1);
    m_pkImage->StartBitmapAnimation(false, 0.0f);
    KvUI_GFCManager::Update(13.4f);
    EXPECT_EQ(m_pkImage->GetShownFrame(), 1);
    KvUI_GFCManager::Update(14.1f);
    ASSERT_EQ(m_pkParent->m_kFinished.size(), 2u);
    EXPECT_EQ(m_pkParent->m_kFinished[1], (std::pair<uint16_t, intptr_t>{MID_Image_FinishBitmapAnimation, 1}));
    EXPECT_EQ(m_pkImage->GetBitmapAnimType(), 0);

    // a kind without keys gives no value and never finishes
    m_pkImage->SetBitmapAnimation(5, 1.0f);
    m_pkImage->StartBitmapAnimation(false, 0.0f);
    KvUI_GFCManager::Update(20.0f);
    EXPECT_EQ(m_pkImage->GetBitmapAnimType(), 5);
    EXPECT_EQ(m_pkParent->m_kFinished.size(), 2u);
    m_pkImage->StopAllAnimations();
    EXPECT_EQ(m_pkImage->GetBitmapAnim(), nullptr);
}

TEST_F(KvUI_ImageCtrlTest, TheIconsImageChildrenFollowHoverSelectionAndOverlay)
{
    KvUI_IconCtrl kIcon(0, false, -1);
    kIcon.SetMouseState(1);
    ASSERT_NE(kIcon.GetHoverImage(), nullptr);
    EXPECT_EQ(kIcon.GetHoverImage()->GetBitmapAnimType(), 1);
    kIcon.SetMouseState(0);
    EXPECT_EQ(kIcon.GetHoverImage(), nullptr);
    kIcon.SetOverlayType(2, false);
    kIcon.SetOverlayValues(3.0f, 1.0f);
    kIcon.ApplyOverlay();
    ASSERT_NE(kIcon.GetOverlayImage(), nullptr);
    EXPECT_EQ(kIcon.GetOverlayImage()->GetPaintAnimType(), 1);
    kIcon.SetSecondOverlayValues(-2.0f, 0.0f); // negative but not -1: still the clock
    kIcon.ApplySecondOverlay();
    ASSERT_NE(kIcon.GetSecondOverlayImage(), nullptr);
    kIcon.SetSecondOverlayValues(-1.0f, 0.0f);
    kIcon.ApplySecondOverlay();
    EXPECT_EQ(kIcon.GetSecondOverlayImage(), nullptr);
    kIcon.SetOverlayType(0, true);
    EXPECT_EQ(kIcon.GetOverlayImage(), nullptr);
    EXPECT_EQ(kIcon.GetChildCount(), 0);
}

} // namespace
} // namespace ui_test
