// Flipbooks from ".p2a" files written here, with DDS textures from the project's writers:
// frames, holds, play-once and looping, the texture folder, the file checks; and an effect
// file with ".par" and ".p2a" elements that becomes ready and plays.

#include "client/graphics/KvFlipbook.h"

#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvParticleSet.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/ParticleTestSupport.h"

#include <string>
#include <vector>

using talveri::test::EffectElementBytes;
using talveri::test::EffectFileBytes;
using talveri::test::FlipFrame;
using talveri::test::GraphicsTest;
using talveri::test::P2aFile;
using talveri::test::ParHeader;
using talveri::test::SheetFrames;

namespace {

class KvFlipbookTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        m_kFolder.Write("fx/tex/b.dds", talveri::test::SmallDds());
        m_spOwner = new NiNode;
    }
    void TearDown() override
    {
        m_spOwner = nullptr;
        GraphicsTest::TearDown();
    }
    // A flipbook of the folder fx/eff/, loaded at once and built.
    std::unique_ptr<KvFlipbook> MakeFlipbook(const std::string& kBytes, bool bLoop)
    {
        auto pkBook = std::make_unique<KvFlipbook>(Path("fx/eff/a.p2a").c_str(), nullptr);
        pkBook->SetLooping(bLoop);
        EXPECT_TRUE(pkBook->Load(m_spOwner, reinterpret_cast<const uint8_t*>(kBytes.data()), kBytes.size(), false,
                                 2, 0));
        EXPECT_TRUE(pkBook->Build());
        pkBook->Restart();
        return pkBook;
    }
    static NiPoint2* UVs(const KvFlipbook& kBook)
    {
        auto* pkShape = NiDynamicCast<NiTriShape>(kBook.GetLayerNode(0)->GetAt(0));
        return pkShape->GetModelData()->GetTextures();
    }

    NiNodePtr m_spOwner;
};

TEST_F(KvFlipbookTest, FramesHoldsAndEnds)
{
    std::vector<FlipFrame> kFrames = SheetFrames();
    kFrames[1].sHold = 3;
    std::string kBytes = P2aFile(kFrames, {"q/b.dds"});

    // Looping: frame number 10 of 8 shows frame 2 and records 2 as the frame offset.
    std::unique_ptr<KvFlipbook> pkLoop = MakeFlipbook(kBytes, true);
    ASSERT_NE(pkLoop->GetLayerNode(0), nullptr);
    EXPECT_TRUE(pkLoop->GetLayerNode(0)->GetAppCulled());
    struct Step
    {
        uint32_t uiFrame;
        int iShown;
    } const akLoop[] = {
        // Frame 1 holds for the call that shows it and the two after it, whatever they pass.
        {0, 0}, {1, 1}, {5, 1}, {6, 1}, {6, 6}, {10, 2},
    };
    for (const Step& kStep : akLoop) {
        pkLoop->Animate(1.0f, kStep.uiFrame, nullptr);
        EXPECT_EQ(pkLoop->GetShownFrame(0), kStep.iShown) << kStep.uiFrame;
    }
    EXPECT_EQ(pkLoop->GetFrameOffset(0), 2);
    EXPECT_FALSE(pkLoop->GetLayerNode(0)->GetAppCulled());
    EXPECT_EQ(pkLoop->GetHoldSum(0), 0); // reset by the loop
    // Frame 2's corners: column 2, row 0 of the sheet.
    NiPoint2* pkUV = UVs(*pkLoop);
    EXPECT_EQ(pkUV[0], NiPoint2(0.5f, 0.0f));
    EXPECT_EQ(pkUV[1], NiPoint2(0.5f, 0.5f));
    EXPECT_EQ(pkUV[2], NiPoint2(0.75f, 0.0f));
    EXPECT_EQ(pkUV[3], NiPoint2(0.75f, 0.5f));

    // Play once: past the last frame the layer hides and stays stopped until a restart.
    std::unique_ptr<KvFlipbook> pkOnce = MakeFlipbook(P2aFile(SheetFrames(), {"q/b.dds"}), false);
    pkOnce->Animate(1.0f, 7, nullptr);
    EXPECT_EQ(pkOnce->GetShownFrame(0), 7);
    pkOnce->Animate(1.1f, 8, nullptr);
    EXPECT_TRUE(pkOnce->GetLayerNode(0)->GetAppCulled());
    EXPECT_EQ(pkOnce->GetLayerState(0), KvFlipbook::STATE_BUILT | KvFlipbook::STATE_STOPPED);
    pkOnce->Animate(1.2f, 3, nullptr);
    EXPECT_TRUE(pkOnce->GetLayerNode(0)->GetAppCulled());
    pkOnce->Restart();
    pkOnce->Animate(1.3f, 3, nullptr);
    EXPECT_FALSE(pkOnce->GetLayerNode(0)->GetAppCulled());
    EXPECT_EQ(pkOnce->GetShownFrame(0), 3);
    pkOnce->Stop();
    EXPECT_TRUE(pkOnce->GetLayerNode(0)->GetAppCulled());
}

TEST_F(KvFlipbookTest, TexturesComeFromTheTexFolder)
{
    std::unique_ptr<KvFlipbook> pkBook = MakeFlipbook(P2aFile(SheetFrames(), {"elsewhere/b.dds"}), true);
    // The book's folder fx/eff/ replaces the layer's, and "/eff/" becomes "/tex/".
    ASSERT_NE(pkBook->GetHolder(0), nullptr);
    EXPECT_EQ(std::string(pkBook->GetHolder(0)->GetPath()), Path("fx/tex/b.dds"));
    auto* pkShape = NiDynamicCast<NiTriShape>(pkBook->GetLayerNode(0)->GetAt(0));
    ASSERT_NE(pkShape, nullptr);
    EXPECT_STREQ(pkShape->GetName().c_str(), "pelorinu");
    auto* pkTexturing =
        static_cast<NiTexturingProperty*>(pkShape->GetPropertyOfType(NiProperty::TEXTURING));
    ASSERT_NE(pkTexturing, nullptr);
    EXPECT_NE(pkTexturing->GetBaseMapTexture(), nullptr);
    EXPECT_NE(pkShape->GetExtraData("ModelColor"), nullptr);
    EXPECT_EQ(pkBook->GetLayerNode(0)->GetParent(), m_spOwner.Get());

    // Paths without ".dds" load nothing; a missing texture fails the load.
    KvFlipbook kNoTexture(Path("fx/eff/c.p2a").c_str(), nullptr);
    std::string kPlain = P2aFile(SheetFrames(), {"q/b.tga"});
    EXPECT_TRUE(kNoTexture.Load(m_spOwner, reinterpret_cast<const uint8_t*>(kPlain.data()), kPlain.size(), false, 2, 0));
    EXPECT_EQ(kNoTexture.GetHolder(0), nullptr);
    KvFlipbook kMissing(Path("fx/eff/d.p2a").c_str(), nullptr);
    std::string kGone = P2aFile(SheetFrames(), {"q/gone.dds"});
    EXPECT_FALSE(kMissing.Load(m_spOwner, reinterpret_cast<const uint8_t*>(kGone.data()), kGone.size(), false, 2, 0));
    EXPECT_FALSE(kMissing.Load(nullptr, reinterpret_cast<const uint8_t*>(kPlain.data()), kPlain.size(), false, 2, 0));
}

TEST_F(KvFlipbookTest, FilesThatDoNotHoldTogetherAreRefused)
{
    std::string kGood = P2aFile(SheetFrames(), {"q/b.dds", "q/c.dds"});
    auto PutU32 = [](std::string kBytes, size_t stAt, uint32_t uiValue) {
        memcpy(&kBytes[stAt], &uiValue, 4);
        return kBytes;
    };
    uint32_t uiTable;
    memcpy(&uiTable, kGood.data(), 4);
    std::string kNoNul = P2aFile(SheetFrames(), {std::string(300, 'p')});
    kNoNul.pop_back();
    struct Case
    {
        std::string kBytes;
        bool bParsed;
        uint16_t usLayers;
    } const akCases[] = {
        {kGood, true, 2},
        // The layer table outside the file.
        {PutU32(kGood, 0, static_cast<uint32_t>(kGood.size()) - 2), false, 0},
        {PutU32(kGood, 0, 0xfffffff0u), false, 0},
        // Frames past the end, and no frames at all.
        {PutU32(kGood, 20, 9), false, 0},
        {PutU32(kGood, 20, 0x08000001u), false, 0},
        {PutU32(kGood, 20, 0), false, 0},
        // Path offsets that do not ascend, or run past the end.
        {PutU32(kGood, uiTable + 8, uiTable + 4), false, 0},
        {PutU32(kGood, uiTable + 8, static_cast<uint32_t>(kGood.size()) + 1), false, 0},
        // A path without a NUL in its first 256 bytes.
        {kNoNul, false, 0},
        // Fewer tracks than layers, or none: every layer still gets its track.
        {P2aFile(SheetFrames(), {"q/b.dds", "q/c.dds"}, 2, 1, 1), true, 2},
        {P2aFile(SheetFrames(), {"q/b.dds", "q/c.dds"}, 2, 1, 0), true, 2},
        // A layer count of 3 is two layers with three offsets.
        {P2aFile(SheetFrames(), {"q/b.dds", "q/c.dds"}, 3), true, 2},
        {P2aFile(SheetFrames(), {"q/b.dds"}, 1, 1, 1), true, 1},
        // Shorter than the header.
        {kGood.substr(0, 20), false, 0},
    };
    for (const Case& kCase : akCases) {
        KvFlipbook kBook(Path("fx/eff/a.p2a").c_str(), nullptr);
        EXPECT_EQ(kBook.Parse(reinterpret_cast<const uint8_t*>(kCase.kBytes.data()), kCase.kBytes.size()),
                  kCase.bParsed)
            << &kCase - akCases;
        EXPECT_EQ(kBook.GetLayerCount(), kCase.usLayers) << &kCase - akCases;
        if (kCase.bParsed) {
            EXPECT_STREQ(kBook.GetLayerPath(0), "q/b.dds");
            // One track per layer is kept, whatever the file's count.
            EXPECT_NE(kBook.GetTrack(kCase.usLayers - 1), nullptr) << &kCase - akCases;
            EXPECT_EQ(kBook.GetTrack(kCase.usLayers), nullptr) << &kCase - akCases;
        }
    }

    // Path splits that do not fit the fields leave the book without a path.
    const std::string kLongOverride(192, 'd');
    struct SplitCase
    {
        std::string kPath;
        const char* pcOverride;
        bool bValid;
    } const akSplits[] = {
        {"fx/eff/a.p2a", nullptr, true},
        {"a.p2a", nullptr, true},
        {std::string(191, 'd') + "/a.p2a", nullptr, false},
        {"fx/" + std::string(64, 'n'), nullptr, false},
        {"a.p2a", "fx/eff/", true},
        {std::string(64, 'n'), "fx/eff/", false},
        {"a.p2a", kLongOverride.c_str(), false},
    };
    for (const SplitCase& kCase : akSplits)
        EXPECT_EQ(KvFlipbook(kCase.kPath.c_str(), kCase.pcOverride).IsPathValid(), kCase.bValid) << kCase.kPath;
}

TEST_F(KvFlipbookTest, EffectWithParticleAndFlipbookElementsPlays)
{
    // The effect's elements: effect/par/s.par (a quad of effect/tex/p.dds) and
    // effect/tex/f.p2a (two layers of effect/tex/f.dds).
    m_kFolder.Write("effect/tex/p.dds", talveri::test::SmallDds());
    m_kFolder.Write("effect/tex/f.dds", talveri::test::SmallDds());
    ParHeader kPar;
    kPar.SetU32(4, 6).SetU32(8, 2).SetU32(12, 60).SetU32(20, 5).SetU32(16, 40).SetU8(1, 2);
    kPar.SetConstTrack(524, 1).SetConstTrack(584, 1);
    m_kFolder.Write("effect/par/s.par", kPar.Bytes());
    m_kFolder.Write("effect/tex/f.p2a", P2aFile(SheetFrames(), {"z/f.dds", "z/f.dds"}));
    EffectElementBytes kParElement(2, "x/eff/s.par");
    kParElement.SetU8(258, 2);
    EffectElementBytes kFlipElement(3, "x/eff/f.p2a");
    m_kFolder.Write("effect/eff/e.eff", EffectFileBytes(90, 2, {kParElement, kFlipElement}));

    KvExpandEffectPtr spEffect = new KvExpandEffect;
    ASSERT_TRUE(spEffect->Load(Path("effect/eff/e.eff").c_str(), 2, 1, false));
    spEffect->SetPlayMode(0);
    for (int iFrame = 0; iFrame < 20; ++iFrame)
        spEffect->Update(3.0f + static_cast<float>(iFrame) / 30.0f + 0.001f, SceneCamera(), true);
    ASSERT_TRUE(spEffect->IsReady());
    EXPECT_TRUE(spEffect->IsPlaying());
    KvEffectElement* pkParElement = spEffect->GetElement(0);
    KvEffectElement* pkFlipElement = spEffect->GetElement(1);
    ASSERT_TRUE(pkParElement->IsActive());
    ASSERT_TRUE(pkFlipElement->IsActive());

    KvParticleSet* pkSet = pkParElement->GetParticleSet();
    ASSERT_NE(pkSet, nullptr);
    EXPECT_EQ(pkSet->GetState(), KvParticleSet::STATE_RUNNING);
    // The owning element's blend mode and colour reach the set; bursts at 0, 5, 10 and 15.
    EXPECT_EQ(pkSet->GetHeader()[3], 2);
    EXPECT_TRUE(pkSet->UsesOwnColour());
    EXPECT_EQ(pkSet->GetActiveCount(), 6u);
    EXPECT_FALSE(pkSet->GetElement(0)->GetNode()->GetAppCulled());
    EXPECT_EQ(pkSet->GetElement(0)->GetNode()->GetParent(), pkParElement->GetEffectNode().GetNode());

    KvFlipbook* pkBook = pkFlipElement->GetFlipbook();
    ASSERT_NE(pkBook, nullptr);
    EXPECT_EQ(pkBook->GetLayerCount(), 2u);
    EXPECT_EQ(std::string(pkBook->GetHolder(1)->GetPath()), Path("effect/tex/f.dds"));
    EXPECT_FALSE(pkBook->GetLayerNode(0)->GetAppCulled());
    EXPECT_EQ(pkBook->GetShownFrame(0) % 8, pkFlipElement->GetLocalFrame() % 8);

    // Stopping the effect finishes the set and stops the book.
    spEffect->SetPlayMode(1);
    EXPECT_EQ(pkSet->GetState(), KvParticleSet::STATE_IDLE);
    EXPECT_TRUE(pkSet->GetElement(0)->GetNode()->GetAppCulled());
    EXPECT_TRUE(pkBook->GetLayerNode(0)->GetAppCulled());

    // A flipbook file that does not hold together makes its element inactive; the effect
    // plays without it.
    m_kFolder.Write("effect/tex/g.p2a", std::string(40, '\x01'));
    m_kFolder.Write("effect/eff/g.eff", EffectFileBytes(90, 2, {EffectElementBytes(3, "x/eff/g.p2a")}));
    KvExpandEffectPtr spBad = new KvExpandEffect;
    ASSERT_TRUE(spBad->Load(Path("effect/eff/g.eff").c_str(), 2, 1, false));
    // Not ready on the step that finds the file bad, ready without the element on the next.
    spBad->Update(1.0f, nullptr, true);
    EXPECT_FALSE(spBad->IsReady());
    spBad->Update(1.1f, nullptr, true);
    EXPECT_TRUE(spBad->IsReady());
    EXPECT_FALSE(spBad->GetElement(0)->IsActive());
}

} // namespace
