// Head information over atlases that the D3DX stand-in saved, the glyph-cache font over the GDI
// area's fake font of exact metrics and characters of the character manager: ids, removal at the next
// update, dirty flags, the gauge animation on the cache clock, the quads of gauge, mark and
// emblem, the text lines, the draw distance with the pick entries and the constant-pixel scale.

#include "client/graphics/KvHeadInfoManager.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPoint2.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/HeadInfoTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/support/DX9RendererFixture.h"

#include <d3dx9tex.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

constexpr int ADVANCE = HEAD_INFO_ADVANCE;
constexpr int CELL_HEIGHT = HEAD_INFO_CELL_HEIGHT;

// At a location, looking along +x (up +y, right +z), 90 degrees wide, 4:3.
NiCameraPtr MakeCamera(const NiPoint3& kAt)
{
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 0.5f, 20000.0f, false));
    spCamera->SetTranslate(kAt);
    spCamera->Update(0.0f);
    return spCamera;
}

struct QuadCorners
{
    bool bShown;
    std::vector<NiPoint3> kVertices;
    std::vector<NiPoint2> kUVs;
};

QuadCorners Corners(NiTriShape* pkQuad)
{
    QuadCorners kOut{!pkQuad->GetAppCulled(), {}, {}};
    NiGeometryData* pkData = pkQuad->GetModelData();
    for (int i = 0; i < 4; ++i) {
        kOut.kVertices.push_back(pkData->GetVertices()[i]);
        kOut.kUVs.push_back(pkData->GetTextures()[i]);
    }
    return kOut;
}

// The corner order of every quad: left top, left bottom, right top, right bottom.
void ExpectQuad(NiTriShape* pkQuad, float fX0, float fYTop, float fX1, float fYBottom, float fU0, float fV0, float fU1,
                float fV1, float fZ = 0.0f)
{
    QuadCorners kQuad = Corners(pkQuad);
    ASSERT_TRUE(kQuad.bShown);
    const float afX[4] = {fX0, fX0, fX1, fX1}, afY[4] = {fYTop, fYBottom, fYTop, fYBottom};
    const float afU[4] = {fU0, fU0, fU1, fU1}, afV[4] = {fV0, fV1, fV0, fV1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(kQuad.kVertices[i].x, afX[i], 1e-4f);
        EXPECT_NEAR(kQuad.kVertices[i].y, afY[i], 1e-4f);
        EXPECT_NEAR(kQuad.kVertices[i].z, fZ, 1e-6f);
        EXPECT_NEAR(kQuad.kUVs[i].x, afU[i], 1e-6f);
        EXPECT_NEAR(kQuad.kUVs[i].y, afV[i], 1e-6f);
    }
}

class KvHeadInfoTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_pkShaders = std::make_unique<TestShaderLibrary>();
        plat::testing::ResetGdi();
        plat::testing::SetGdiFakeFont("", HeadInfoFakeFont());
        SaveAtlas("interface/dds/IF.dds");
        SaveAtlas("interface/dds/clanem_00.dds");
        NiNodePtr spModel = MakeCharacter();
        NiNode* pkAnchor = new NiNode;
        pkAnchor->SetName("h_e_if");
        pkAnchor->SetTranslate(0.0f, 50.0f, 0.0f);
        spModel->AttachChild(pkAnchor);
        ASSERT_TRUE(SaveNif("chr/plain.nif", {spModel}));
    }
    void TearDown() override
    {
        KvHeadInfoManager::DestroyInstance();
        KvScreenPickManager::DestroyInstance();
        m_spCharacter = nullptr;
        m_kScene.RemoveAllModels();
        plat::testing::ResetGdi();
        m_pkShaders.reset();
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }

    // A 512 x 512 atlas written by the D3DX saver.
    void SaveAtlas(const std::string& kName)
    {
        m_kFolder.Write(kName, "");
        SaveBlankAtlas(Device(), Path(kName));
    }

    static KvHeadInfoManager* Manager() { return KvHeadInfoManager::GetInstance(); }
    static KvScreenPickManager* Picks() { return KvScreenPickManager::GetInstance(); }

    bool Initialize(KvWorldRenderer* pkScene = nullptr)
    {
        return Manager()->Initialize(pkScene, 1, Path("interface/dds/IF.dds").c_str(), 12, nullptr) &&
               Manager()->LoadEmblemTexture(Path("interface/dds/clanem_00.dds").c_str());
    }

    // A ready character at the origin whose "h_e_if" node is 50 above it.
    int PlaceCharacter()
    {
        m_spCharacter = new KvCharacter;
        EXPECT_TRUE(m_kScene.AddModel(m_spCharacter, Path("chr/plain").c_str(), false, 2));
        EXPECT_TRUE(StepUntil([&] {
            m_kScene.Update(SceneCamera(), m_fClock);
            return m_spCharacter->IsReady();
        }));
        return m_spCharacter->GetManagerId();
    }

    static void Frame(Kv3dHeadInfo* pkObject, NiCamera* pkCamera, int iCount = 1)
    {
        for (int i = 0; i < iCount; ++i)
            pkObject->UpdateFrame(0.0f, pkCamera, true);
    }

    static bool Enabled(int iPick) { return Picks()->Find(iPick) && Picks()->Find(iPick)->m_bEnabled; }

    std::unique_ptr<TestShaderLibrary> m_pkShaders;
    KvWorldRenderer m_kScene;
    KvCharacterPtr m_spCharacter;
};

TEST_F(KvHeadInfoTest, IdsRemovalAndSetUp)
{
    // Without the atlases nothing is made and no id is used.
    EXPECT_EQ(Manager()->Create(), 0);
    EXPECT_FALSE(Manager()->Initialize(nullptr, 1, Path("interface/dds/none.dds").c_str(), 12, nullptr));
    EXPECT_EQ(Manager()->Create(), 0);
    EXPECT_EQ(Manager()->GetLastId(), 0);
    KvHeadInfoManager::DestroyInstance();

    ASSERT_TRUE(Initialize(&m_kScene));
    ASSERT_EQ(Manager()->GetFonts().size(), 1u);
    EXPECT_EQ(Manager()->GetFontSize(), 12);
    EXPECT_EQ(Manager()->GetFont()->GetWeight(), 400);
    EXPECT_FALSE(Manager()->GetFont()->IsAntialiased());
    // A second set-up keeps the first font and size.
    EXPECT_TRUE(Manager()->Initialize(nullptr, 0, Path("interface/dds/IF.dds").c_str(), 20, "Other"));
    EXPECT_EQ(Manager()->GetFonts().size(), 1u);
    EXPECT_EQ(Manager()->GetFontSize(), 12);
    EXPECT_TRUE(Manager()->IsPickEnabled());
    EXPECT_EQ(Manager()->GetDrawDistance(), 3000.0f);

    const int iFirst = Manager()->Create();
    EXPECT_EQ(iFirst, 1);
    Kv3dHeadInfo* pkFirst = Manager()->Find(iFirst);
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(pkFirst->GetOwner(), &m_kScene);
    EXPECT_EQ(m_kScene.GetModels().count(pkFirst), 1u);
    // What a new object shows until it is told otherwise.
    for (int iPart = 0; iPart < HEADINFO_PART_COUNT; ++iPart)
        EXPECT_EQ(Manager()->IsPartVisible(iFirst, iPart), 1);
    EXPECT_EQ(Manager()->IsVisible(iFirst), 1);
    EXPECT_EQ(pkFirst->GetMaxValue(), 500u);
    EXPECT_EQ(pkFirst->GetDisplayedValue(), 200u);
    EXPECT_EQ(pkFirst->GetMark(), 3);
    EXPECT_EQ(pkFirst->GetDrawOrder(), 2000);
    EXPECT_TRUE(pkFirst->TestFlags(KvCharacterBase::FLAG_HIDDEN));
    EXPECT_EQ(NiSharedString(pkFirst->GetRootNode()->GetName()), NiSharedString("ZEV_HeadInformation"));
    // Gauge, mark and emblem register at once, with first value 1 and the id.
    EXPECT_EQ(Picks()->GetEntryCount(), 3u);
    for (int iPart : {HEADINFO_GAUGE, HEADINFO_MARK, HEADINFO_EMBLEM}) {
        ASSERT_NE(Picks()->Find(pkFirst->GetPickId(iPart)), nullptr);
        EXPECT_EQ(Picks()->Find(pkFirst->GetPickId(iPart))->m_iUserA, 1);
        EXPECT_EQ(Picks()->Find(pkFirst->GetPickId(iPart))->m_iUserB, iFirst);
    }

    // Removed: the setters still find it until the next update, which deletes it.
    const int iSecond = Manager()->Create();
    EXPECT_EQ(iSecond, 2);
    Kv3dHeadInfo* pkSecond = Manager()->Find(iSecond);
    EXPECT_TRUE(Manager()->Remove(iSecond));
    EXPECT_TRUE(Manager()->SetName(iSecond, "late"));
    EXPECT_TRUE(Manager()->SetMark(iSecond, 2));
    NiPoint3 kPlace(10.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Manager()->SetPosition(iSecond, &kPlace));
    NiCameraPtr spCamera = MakeCamera(NiPoint3(0, 0, 0));
    Frame(pkSecond, spCamera);
    EXPECT_TRUE(pkSecond->TestFlags(KvCharacterBase::FLAG_HIDDEN));
    // Nothing was rebuilt for the removed object.
    EXPECT_EQ(pkSecond->GetRootNode()->GetTranslate(), NiPoint3(0, 0, 0));
    EXPECT_EQ(pkSecond->GetNameMesh(), nullptr);
    Manager()->Update(1.0f);
    EXPECT_EQ(Manager()->Find(iSecond), nullptr);
    EXPECT_FALSE(Manager()->SetName(iSecond, "gone"));
    EXPECT_FALSE(Manager()->Remove(iSecond));
    EXPECT_EQ(m_kScene.GetModels().size(), 1u);
    EXPECT_EQ(Picks()->GetEntryCount(), 3u);
    EXPECT_NE(Manager()->Find(iFirst), nullptr);

    // Id 0, negative ids and unknown ids are no object.
    const float afWhite[4] = {1, 1, 1, 1};
    for (int iBad : {0, -1, 99}) {
        SCOPED_TRACE(iBad);
        EXPECT_EQ(Manager()->Find(iBad), nullptr);
        EXPECT_FALSE(Manager()->SetMaxValue(iBad, 1));
        EXPECT_FALSE(Manager()->SetValue(iBad, 1));
        EXPECT_FALSE(Manager()->SetEmblemColors(iBad, afWhite, afWhite));
        EXPECT_FALSE(Manager()->SetAnchor(iBad, 1, "h_e_if"));
        EXPECT_FALSE(Manager()->SetNameColor(iBad, afWhite));
        EXPECT_FALSE(Manager()->SetVisible(iBad, 0));
        EXPECT_EQ(Manager()->IsVisible(iBad), 0);
        EXPECT_EQ(Manager()->IsPartVisible(iBad, 0), 0);
    }

    // The id after 2147483640 is 1: a caller still holding 1 reaches the new object.
    Manager()->SetLastId(2147483639);
    EXPECT_EQ(Manager()->Create(), 2147483640);
    const int iWrapped = Manager()->Create();
    EXPECT_EQ(iWrapped, 1);
    EXPECT_NE(Manager()->Find(1), pkFirst);
    EXPECT_EQ(Manager()->Find(1)->GetId(), 1);
    EXPECT_EQ(Manager()->GetObjectCount(), 2u);
    EXPECT_EQ(m_kScene.GetModels().size(), 2u);

    // The manager takes the pick registry with it.
    KvHeadInfoManager::DestroyInstance();
    EXPECT_EQ(KvScreenPickManager::PeekInstance(), nullptr);
    EXPECT_TRUE(m_kScene.GetModels().empty());
}

TEST_F(KvHeadInfoTest, SettersMarkOnlyWhatChanged)
{
    ASSERT_TRUE(Initialize());
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    ASSERT_NE(pkObject, nullptr);
    NiCameraPtr spCamera = MakeCamera(NiPoint3(-500.0f, 0.0f, 0.0f));
    const float afRed[4] = {1, 0, 0, 1}, afBlue[4] = {0, 0, 1, 0.5f};
    using D = Kv3dHeadInfo;
    struct Case
    {
        const char* pcWhat;
        std::function<void()> kSet;
        uint8_t ucDirty;
    } const akCases[] = {
        {"gauge off", [&] { Manager()->SetPartVisible(iId, 2, 0); }, D::DIRTY_GEOMETRY | D::DIRTY_VISIBILITY},
        {"gauge off again", [&] { Manager()->SetPartVisible(iId, 2, 0); }, 0},
        {"part 5 does not exist", [&] { Manager()->SetPartVisible(iId, 5, 0); }, 0},
        {"all parts on", [&] { Manager()->SetAllPartsVisible(iId, 1); }, D::DIRTY_GEOMETRY | D::DIRTY_VISIBILITY},
        {"all parts on again", [&] { Manager()->SetAllPartsVisible(iId, 1); }, 0},
        {"mark", [&] { Manager()->SetMark(iId, 13); }, D::DIRTY_GEOMETRY},
        {"emblem", [&] { Manager()->SetEmblem(iId, 4, 9); }, D::DIRTY_GEOMETRY},
        {"emblem colours", [&] { Manager()->SetEmblemColors(iId, afRed, afBlue); }, D::DIRTY_EMBLEM_COLOR},
        {"name", [&] { Manager()->SetName(iId, "ab"); }, D::DIRTY_TEXT},
        {"the same name", [&] { Manager()->SetName(iId, "ab"); }, 0},
        {"sub name", [&] { Manager()->SetSubName(iId, "cd"); }, D::DIRTY_TEXT},
        {"name colour", [&] { Manager()->SetNameColor(iId, afRed); }, D::DIRTY_TEXT_COLOR},
        {"sub name colour", [&] { Manager()->SetSubNameColor(iId, afBlue); }, D::DIRTY_TEXT_COLOR},
        {"value", [&] { Manager()->SetValue(iId, 100); }, D::DIRTY_GEOMETRY},
        {"maximum", [&] { Manager()->SetMaxValue(iId, 50); }, D::DIRTY_GEOMETRY},
        {"master off", [&] { Manager()->SetVisible(iId, 0); }, D::DIRTY_VISIBILITY},
        {"position",
         [&] {
             NiPoint3 k(1, 2, 3);
             Manager()->SetPosition(iId, &k);
         },
         0},
        {"anchor", [&] { Manager()->SetAnchor(iId, 7, "h_e_if"); }, 0},
    };
    Frame(pkObject, spCamera);
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ASSERT_EQ(pkObject->GetDirtyFlags(), 0);
        kCase.kSet();
        EXPECT_EQ(pkObject->GetDirtyFlags(), kCase.ucDirty);
        Frame(pkObject, spCamera);
    }
    // A maximum below the displayed value cuts it at once, before any animation step.
    EXPECT_EQ(pkObject->GetMaxValue(), 50u);
    EXPECT_EQ(pkObject->GetDisplayedValue(), 50u);
    EXPECT_EQ(pkObject->GetAnchorModelId(), 7);
    NiPoint3 kFixed(4, 5, 6);
    Manager()->SetPosition(iId, &kFixed);
    EXPECT_EQ(pkObject->GetAnchorModelId(), 0);
    EXPECT_EQ(pkObject->GetPosition(), kFixed);

    // Marks and emblem cells outside their tables count as 0.
    struct Table
    {
        int iMark, iBase, iPattern;
        int iMarkSeen, iBaseSeen, iPatternSeen;
    } const akTable[] = {
        {14, 32, 223, 14, 32, 223},
        {15, 33, 224, 0, 0, 0},
        {-1, -1, -1, 0, 0, 0},
        {1000, 5, 2147483647, 0, 5, 0},
    };
    for (const Table& kRow : akTable) {
        SCOPED_TRACE(kRow.iMark);
        Manager()->SetMark(iId, kRow.iMark);
        Manager()->SetEmblem(iId, kRow.iBase, kRow.iPattern);
        EXPECT_EQ(pkObject->GetMark(), kRow.iMarkSeen);
        EXPECT_EQ(pkObject->GetEmblemBaseCell(), kRow.iBaseSeen);
        EXPECT_EQ(pkObject->GetEmblemPatternCell(), kRow.iPatternSeen);
        Frame(pkObject, spCamera);
    }
}

TEST_F(KvHeadInfoTest, GaugeAnimationOnTheCacheClock)
{
    ASSERT_TRUE(Initialize());
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    const float fStart = 8.0f;
    UpdateLoadItemCache(fStart);
    ASSERT_TRUE(Manager()->SetValue(iId, 400));
    EXPECT_TRUE(pkObject->IsAnimating());
    // The eased value of the animation from 200 to 400 over 0.6 s: k = (1 - t)^6, 0 once 60 % passed.
    auto kEased = [](double t) {
        double k = 1.0 - t;
        k = k < 0.4 ? 0.0 : std::pow(k, 6.0);
        return static_cast<uint32_t>((1.0 - k) * 400.0 + k * 200.0);
    };
    for (double t : {0.0, 0.25, 0.5, 0.59, 0.61, 0.9}) {
        SCOPED_TRACE(t);
        Manager()->Update(fStart + static_cast<float>(0.6 * t));
        EXPECT_EQ(pkObject->GetDisplayedValue(), kEased(t));
        EXPECT_TRUE(pkObject->IsAnimating());
    }
    EXPECT_EQ(kEased(0.25), 364u);
    EXPECT_EQ(kEased(0.61), 400u);
    // The same request again changes nothing, even while the animation runs.
    UpdateLoadItemCache(fStart + 0.3f);
    Manager()->SetValue(iId, 400);
    Manager()->Update(fStart + 0.6f);
    EXPECT_EQ(pkObject->GetDisplayedValue(), 400u);
    EXPECT_FALSE(pkObject->IsAnimating());

    // Above the maximum: animates to the maximum. Down to 0 in 0.6 s from the new clock.
    UpdateLoadItemCache(20.0f);
    Manager()->SetValue(iId, 900);
    Manager()->Update(20.6f);
    EXPECT_EQ(pkObject->GetDisplayedValue(), 500u);
    EXPECT_EQ(pkObject->GetRequestedValue(), 900u);
    UpdateLoadItemCache(20.6f);
    Manager()->SetValue(iId, 0);
    Manager()->Update(20.9f);
    EXPECT_EQ(pkObject->GetDisplayedValue(), static_cast<uint32_t>(500.0 * std::pow(0.5, 6.0)));
    Manager()->Update(21.3f);
    EXPECT_FALSE(pkObject->IsAnimating());
    EXPECT_EQ(pkObject->GetDisplayedValue(), 0u);
    // A duration of 0 sets the value at once.
    pkObject->AnimateValueTo(123, 0.0f);
    EXPECT_EQ(pkObject->GetDisplayedValue(), 123u);
    EXPECT_FALSE(pkObject->IsAnimating());
}

TEST_F(KvHeadInfoTest, GaugeMarkAndEmblemQuads)
{
    ASSERT_TRUE(Initialize());
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    NiCameraPtr spCamera = MakeCamera(NiPoint3(-500.0f, 0.0f, 0.0f));
    Frame(pkObject, spCamera);
    // The frame over the texels u 163.5-283, v 0.5-9.
    ExpectQuad(pkObject->GetFrameQuad(), -60, 9, 60, 0, 163.5f / 512, 0.5f / 512, 283.0f / 512, 9.0f / 512);
    EXPECT_EQ(pkObject->GetFrameQuad()->GetShader()->GetName(), NiSharedString("ZEV_Effecter"));

    struct Case
    {
        uint32_t uiMax, uiValue;
        bool bBar;
        float fStrip; // colour column of the filled bar
        bool bRest;
    } const akCases[] = {
        {500, 200, true, 169.5f, true}, // 40 %
        {100, 50, true, 164.5f, true},   {100, 49, true, 169.5f, true},
        {100, 25, true, 169.5f, true},   {100, 24, true, 175.5f, true},
        {100, 1, true, 175.5f, true},    {100, 0, false, 0.0f, true}, // empty: the rest spans the gauge
        {100, 100, true, 164.5f, false},                              // full: no rest
        {0, 0, false, 0.0f, true},                                    // no maximum: the rest spans the gauge too
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.uiValue << "/" << kCase.uiMax);
        pkObject->SetMaxValue(kCase.uiMax);
        pkObject->AnimateValueTo(kCase.uiValue, 0.0f);
        Frame(pkObject, spCamera);
        const float fEdge = kCase.uiMax ? float(kCase.uiValue) / float(kCase.uiMax) * 118.0f - 59.0f : -59.0f;
        EXPECT_EQ(Corners(pkObject->GetBarQuad()).bShown, kCase.bBar);
        if (kCase.bBar)
            ExpectQuad(pkObject->GetBarQuad(), -59, 8, fEdge, 1, kCase.fStrip / 512, 11.5f / 512, kCase.fStrip / 512,
                       17.5f / 512);
        EXPECT_EQ(Corners(pkObject->GetRestQuad()).bShown, kCase.bRest);
        if (kCase.bRest)
            ExpectQuad(pkObject->GetRestQuad(), fEdge, 8, 59, 1, 181.5f / 512, 11.5f / 512, 181.5f / 512, 17.5f / 512);
        pkObject->AnimateValueTo(0xFFFFFFFFu - kCase.uiValue, 0.0f); // a new request for the next row
    }
    // The gauge switched off hides all three.
    Manager()->SetPartVisible(iId, HEADINFO_GAUGE, 0);
    Frame(pkObject, spCamera);
    EXPECT_FALSE(Corners(pkObject->GetFrameQuad()).bShown);
    EXPECT_FALSE(Corners(pkObject->GetRestQuad()).bShown);

    // Mark 3 (0.5, 425.5, 32 x 32) sits left of a name of 4 characters, centred 21 above the anchor.
    Manager()->SetName(iId, "abcd");
    Frame(pkObject, spCamera);
    const float fNameWidth = 4.0f * ADVANCE;
    const float fMarkX = -32.0f - fNameWidth / 2.0f, fMarkY = -21.0f - 16.0f;
    ExpectQuad(pkObject->GetMarkQuad(), fMarkX, -fMarkY, fMarkX + 31.5f, -(fMarkY + 31.5f), 0.5f / 512, 425.5f / 512,
               31.5f / 512, 456.5f / 512);
    Manager()->SetMark(iId, 0);
    Frame(pkObject, spCamera);
    EXPECT_FALSE(Corners(pkObject->GetMarkQuad()).bShown);

    // Emblem base cell 17 is (0, 32), pattern cell 18 (32, 96); above both lines, left of the sub line.
    Manager()->SetSubName(iId, "xy");
    Manager()->SetEmblem(iId, 17, 18);
    const float afBase[4] = {0.25f, 0.5f, 0.75f, 1.0f}, afPattern[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    Manager()->SetEmblemColors(iId, afBase, afPattern);
    Frame(pkObject, spCamera);
    const float fEmblemX = -32.0f - (2.0f * ADVANCE) / 2.0f - 4.0f;
    const float fEmblemY = -32.0f - 2.0f * CELL_HEIGHT - 2.0f;
    ExpectQuad(pkObject->GetEmblemBaseQuad(), fEmblemX, -fEmblemY, fEmblemX + 31.5f, -(fEmblemY + 31.5f), 0.0f,
               32.0f / 512, 31.0f / 512, 63.0f / 512);
    ExpectQuad(pkObject->GetEmblemPatternQuad(), fEmblemX, -fEmblemY, fEmblemX + 31.5f, -(fEmblemY + 31.5f),
               32.0f / 512, 96.0f / 512, 63.0f / 512, 127.0f / 512, 0.01f);
    EXPECT_EQ(pkObject->GetEmblemBaseQuad()->GetModelData()->GetColors()[3], NiColorA(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(pkObject->GetEmblemPatternQuad()->GetModelData()->GetColors()[0], NiColorA(1.0f, 0.0f, 0.0f, 0.5f));
    // The empty cell of both tables is (480, 480).
    EXPECT_EQ(pkObject->GetEmblemBaseCellRect(0).u, 480.0f);
    EXPECT_EQ(pkObject->GetEmblemPatternCellRect(0).v, 480.0f);
    // Pattern cell 223 is the last but one of atlas row 15.
    EXPECT_EQ(pkObject->GetEmblemPatternCellRect(223).u, 32.0f * 14);
    EXPECT_EQ(pkObject->GetEmblemPatternCellRect(223).v, 64.0f + 32.0f * 13);
}

TEST_F(KvHeadInfoTest, TextLinesAndTheirPickEntries)
{
    ASSERT_TRUE(Initialize());
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    NiCameraPtr spCamera = MakeCamera(NiPoint3(-500.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Manager()->SetName(iId, "abc"));
    const float afRed[4] = {1, 0, 0, 1};
    ASSERT_TRUE(Manager()->SetNameColor(iId, afRed));
    Frame(pkObject, spCamera);

    // Three glyphs of 8 from (-12, 27) down by the glyph height.
    NiTriShape* pkName = pkObject->GetNameMesh();
    ASSERT_NE(pkName, nullptr);
    EXPECT_EQ(pkName->GetShader()->GetName(), NiSharedString("ZEV_String"));
    NiGeometryData* pkData = pkName->GetModelData();
    ASSERT_EQ(pkData->GetVertexCount(), 12);
    EXPECT_EQ(pkData->GetTriangleCount(), 6);
    EXPECT_NEAR(pkData->GetVertices()[0].x, -12.0f, 1e-5f);
    EXPECT_NEAR(pkData->GetVertices()[0].y, 27.0f, 1e-5f);
    EXPECT_NEAR(pkData->GetVertices()[11].x, 12.0f, 1e-5f);
    auto* pkColor = NiDynamicCast<NiColorExtraData>(pkName->GetExtraData("ZEV_String_Color1"));
    ASSERT_NE(pkColor, nullptr);
    EXPECT_EQ(pkColor->GetValue(), NiColorA(1, 0, 0, 1));
    auto* pkPos = NiDynamicCast<NiColorExtraData>(pkName->GetExtraData("ZEV_String_Pos1"));
    ASSERT_NE(pkPos, nullptr);
    EXPECT_EQ(pkPos->GetValue(), NiColorA(-1.0f / 512, -1.0f / 512, 0, 0));

    // The name's pick entry has the line's size; at the projected anchor (the view centre) with
    // the line's offset.
    const int iNamePick = pkObject->GetPickId(HEADINFO_NAME);
    ASSERT_NE(iNamePick, 0);
    int iX = 0, iY = 0, iW = 0, iH = 0;
    float fDepth = 0.0f;
    ASSERT_TRUE(Picks()->GetSize(iNamePick, &iW, &iH));
    EXPECT_EQ(iW, 24);
    EXPECT_EQ(iH, CELL_HEIGHT);
    ASSERT_TRUE(Picks()->GetRect(iNamePick, &iX, &iY, &fDepth));
    EXPECT_EQ(iX, 320 - 12);
    EXPECT_EQ(iY, 240 - 27);
    ASSERT_TRUE(Picks()->GetRect(pkObject->GetPickId(HEADINFO_GAUGE), &iX, &iY, &fDepth));
    EXPECT_EQ(iX, 320 - 60);
    EXPECT_EQ(iY, 240 - 9);
    ASSERT_TRUE(Picks()->GetSize(pkObject->GetPickId(HEADINFO_GAUGE), &iW, &iH));
    EXPECT_EQ(iW, 120);
    EXPECT_EQ(iH, 9);
    std::vector<int> kA, kB;
    EXPECT_TRUE(Picks()->Pick(320, 240 - 20, kA, kB, spCamera));
    EXPECT_EQ(kB, std::vector<int>{iId});

    // An empty name drops the line, its entry and the part; new text does not bring the part back.
    Manager()->SetName(iId, nullptr);
    Frame(pkObject, spCamera);
    EXPECT_EQ(pkObject->GetNameMesh(), nullptr);
    EXPECT_EQ(pkObject->GetPickId(HEADINFO_NAME), 0);
    EXPECT_EQ(Picks()->Find(iNamePick), nullptr);
    EXPECT_EQ(Manager()->IsPartVisible(iId, HEADINFO_NAME), 0);
    Manager()->SetName(iId, "again");
    Frame(pkObject, spCamera);
    EXPECT_EQ(Manager()->IsPartVisible(iId, HEADINFO_NAME), 0);
    ASSERT_NE(pkObject->GetNameMesh(), nullptr);
    EXPECT_TRUE(pkObject->GetNameMesh()->GetAppCulled());
    Manager()->SetPartVisible(iId, HEADINFO_NAME, 1);
    Frame(pkObject, spCamera);
    EXPECT_FALSE(pkObject->GetNameMesh()->GetAppCulled());
    EXPECT_EQ(pkObject->GetNameMesh()->GetModelData()->GetVertexCount(), 20);
}

TEST_F(KvHeadInfoTest, AnchorDrawDistanceAndPickEntries)
{
    ASSERT_TRUE(Initialize());
    const int iCharacter = PlaceCharacter();
    ASSERT_GT(iCharacter, 0);
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    // As units set it up: gauge off, no mark, anchored at "h_e_if", a name.
    Manager()->SetPartVisible(iId, HEADINFO_GAUGE, 0);
    Manager()->SetMark(iId, 0);
    Manager()->SetAnchor(iId, iCharacter, "h_e_if");
    Manager()->SetName(iId, "unit");
    const NiPoint3 kAnchor(0.0f, 50.0f, 0.0f);

    // The plate shows once the anchor was found more than three times.
    NiCameraPtr spNear = MakeCamera(kAnchor - NiPoint3(2999.0f, 0.0f, 0.0f));
    for (int iFrame = 1; iFrame <= 4; ++iFrame) {
        SCOPED_TRACE(iFrame);
        Frame(pkObject, spNear);
        EXPECT_EQ(pkObject->GetFoundCount(), iFrame);
        EXPECT_EQ(pkObject->IsVisible(), iFrame > 3);
    }
    EXPECT_EQ(pkObject->GetPosition(), kAnchor);
    EXPECT_EQ(pkObject->GetRootNode()->GetTranslate(), kAnchor);

    struct Case
    {
        float fDistance;
        bool bShown;
    } const akCases[] = {{2999.0f, true}, {3000.0f, false}, {2999.0f, true}, {3500.0f, false}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.fDistance);
        NiCameraPtr spCamera = MakeCamera(kAnchor - NiPoint3(kCase.fDistance, 0.0f, 0.0f));
        Frame(pkObject, spCamera);
        EXPECT_EQ(pkObject->IsVisible(), kCase.bShown);
        EXPECT_EQ(pkObject->IsInRange(), kCase.bShown);
        // Exactly the entries of the visible parts: the name, the mark (off by its size, not its
        // switch) and the emblem; never the gauge; the sub line has none.
        EXPECT_EQ(Enabled(pkObject->GetPickId(HEADINFO_NAME)), kCase.bShown);
        EXPECT_EQ(Enabled(pkObject->GetPickId(HEADINFO_MARK)), kCase.bShown);
        EXPECT_EQ(Enabled(pkObject->GetPickId(HEADINFO_EMBLEM)), kCase.bShown);
        EXPECT_FALSE(Enabled(pkObject->GetPickId(HEADINFO_GAUGE)));
        EXPECT_EQ(pkObject->GetPickId(HEADINFO_SUBNAME), 0);
    }
    // The master switch and the global show switch hide it too.
    Manager()->SetVisible(iId, 0);
    Frame(pkObject, spNear);
    EXPECT_FALSE(pkObject->IsVisible());
    EXPECT_FALSE(Enabled(pkObject->GetPickId(HEADINFO_NAME)));
    Manager()->SetVisible(iId, 1);
    Manager()->SetShow(0);
    Frame(pkObject, spNear);
    EXPECT_FALSE(pkObject->IsVisible());
    EXPECT_TRUE(Enabled(pkObject->GetPickId(HEADINFO_NAME)));

    // A character that left: the last position and count stay.
    m_kScene.RemoveModel(m_spCharacter);
    Frame(pkObject, spNear);
    EXPECT_EQ(pkObject->GetFoundCount(), 4 + 4 + 2);
    Manager()->SetShow(1);
    Frame(pkObject, spNear);
    EXPECT_TRUE(pkObject->IsVisible());
    // Removed: hidden from the next frame on, deleted by the next update.
    ASSERT_TRUE(Manager()->Remove(iId));
    Frame(pkObject, spNear);
    EXPECT_FALSE(pkObject->IsVisible());
    Manager()->Update(0.0f);
    EXPECT_EQ(Manager()->Find(iId), nullptr);
    // Only a fixed position: never shown.
    const int iFixed = Manager()->Create();
    NiPoint3 kWhere(0.0f, 0.0f, 0.0f);
    Manager()->SetPosition(iFixed, &kWhere);
    Frame(Manager()->Find(iFixed), spNear, 10);
    EXPECT_FALSE(Manager()->Find(iFixed)->IsVisible());
}

TEST_F(KvHeadInfoTest, TheSceneUpdatesAndShowsItsObjects)
{
    ASSERT_TRUE(Initialize(&m_kScene));
    const int iCharacter = PlaceCharacter();
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    Manager()->SetAnchor(iId, iCharacter, "h_e_if");
    NiCameraPtr spCamera = MakeCamera(NiPoint3(-1000.0f, 50.0f, 0.0f));
    for (int iFrame = 0; iFrame < 4; ++iFrame)
        ASSERT_TRUE(m_kScene.Update(spCamera, m_fClock + 0.1f * float(iFrame)));
    EXPECT_EQ(pkObject->GetFoundCount(), 4);
    EXPECT_TRUE(pkObject->IsVisible());
    EXPECT_EQ(pkObject->GetRootNode()->GetWorldTranslate(), NiPoint3(0.0f, 50.0f, 0.0f));
}

TEST_F(KvHeadInfoTest, ConstantPixelScale)
{
    ASSERT_TRUE(Initialize());
    const int iId = Manager()->Create();
    Kv3dHeadInfo* pkObject = Manager()->Find(iId);
    EXPECT_EQ(pkObject->GetScale(), 0.5f);
    NiPoint3 kAt(0.0f, 0.0f, 0.0f);
    Manager()->SetPosition(iId, &kAt);
    // At distance d the view is 0.75 d high, so 12 pixels of 480 cover 12 / 480 * 0.75 d units;
    // the scale makes one model unit one pixel: 12 / 480 / (11.99 / (0.75 d)).
    for (float fDistance : {100.0f, 1000.0f, 2500.0f}) {
        SCOPED_TRACE(fDistance);
        NiCameraPtr spCamera = MakeCamera(NiPoint3(-fDistance, 0.0f, 0.0f));
        Frame(pkObject, spCamera);
        const float fExpected = 12.0f / 480.0f * 0.75f * fDistance / 11.99f;
        EXPECT_NEAR(pkObject->GetScale(), fExpected, fExpected * 1e-4f);
        EXPECT_NEAR(pkObject->GetRootNode()->GetScale(), fExpected, fExpected * 1e-4f);
    }
    // Behind the camera there is nothing to measure: the last scale stays.
    const float fLast = pkObject->GetScale();
    NiCameraPtr spPast = MakeCamera(NiPoint3(100.0f, 0.0f, 0.0f));
    Frame(pkObject, spPast);
    EXPECT_EQ(pkObject->GetScale(), fLast);
    // Nearer than one unit: scale 1.
    NiCameraPtr spClose = MakeCamera(NiPoint3(-0.5f, 0.0f, 0.0f));
    Frame(pkObject, spClose);
    EXPECT_EQ(pkObject->GetScale(), 1.0f);
    // The bound is the position with radius 300.
    NiBoundSphere kBound;
    ASSERT_TRUE(pkObject->GetWorldBound(kBound));
    EXPECT_EQ(kBound.m_kCenter, kAt);
    EXPECT_EQ(kBound.m_fRadius, 300.0f);
}

} // namespace
} // namespace talveri::test
