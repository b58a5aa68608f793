// Texture stages: their state groups' two lists, the states and texture a stage sets before a
// draw, the texture transforms it makes, and the stage pools.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/system/NiSourceTexture.h"

#include <cstring>

namespace talveri::test {
namespace {

using Prefs = NiTexture::FormatPrefs;

// Gives each test a stage from the pool, with its state group, on a simulated device. The renderer
// and the render-state cache are set on the classes, not on the stage, so they are shared by all
// stages and must be cleared after each test. Tests set values on the stage or its group, call
// Setup or the group's own methods, and then read the device's state or its call log.
class NiD3DTextureStageTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        // Valid only once CreateWindowed has made the renderer, hence the ASSERT before it.
        NiDX9Renderer* pkRenderer = NiDX9Renderer::GetDX9Renderer();
        NiD3DStage::SetD3DRenderer(pkRenderer);
        NiD3DStageStateGroup::SetRenderStateCache(pkRenderer->GetRenderState());
        // The fixture owns one reference to this stage and gives it up in TearDown.
        m_pkStage = NiD3DStage::CreateStage();
        ASSERT_NE(m_pkStage, nullptr);
    }
    void TearDown() override
    {
        // Null when SetUp failed or when a test has released the stage itself. The release comes
        // before the shared renderer and cache pointers are cleared.
        if (m_pkStage)
            m_pkStage->DecRefCount();
        NiD3DStage::SetD3DRenderer(nullptr);
        NiD3DStageStateGroup::SetRenderStateCache(nullptr);
        DX9RendererFixture::TearDown();
    }

    // A square 32-bit texture with a single level and every byte 0x5A. The single level matters:
    // Setup then turns mipmap filtering off whatever the filter mode asks for.
    static NiSourceTexturePtr SmallTexture(unsigned int uiSize = 4)
    {
        NiPixelDataPtr spData = new NiPixelData(uiSize, uiSize, NiPixelLayout::A8R8G8B8, 1, 1);
        memset(spData->GetPixels(0, 0), 0x5A, spData->GetSizeInBytes(0));
        return NiSourceTexture::CreateFromPixelData(spData,
                                                    Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO));
    }
    // Elements count from 1 to 16 along the rows, for example i = 6 gives m[1][2] = 7. As no two
    // are equal, a swapped or transposed element shows up in a comparison.
    static D3DMATRIX Numbered()
    {
        D3DMATRIX kMatrix;
        for (unsigned int i = 0; i < 16; ++i)
            kMatrix.m[i / 4][i % 4] = static_cast<float>(i + 1);
        return kMatrix;
    }
    // Reads what reached the simulated device, not what the cache believes. The index is the
    // Direct3D state number, whereas the state group takes slots that are one lower.
    static DWORD Sampler(unsigned int uiStage, D3DSAMPLERSTATETYPE eState)
    {
        return sim::State(NiDX9Renderer::GetDX9Renderer()->GetD3DDevice()).samplerStates[uiStage][eState];
    }
    static DWORD StageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState)
    {
        return sim::State(NiDX9Renderer::GetDX9Renderer()->GetD3DDevice()).stageStates[uiStage][eState];
    }
    // The transform for stage n is D3DTS_TEXTURE0 + n. It keeps its last value, so after a Setup
    // that sends none this still returns the earlier matrix.
    static D3DMATRIX Transform(unsigned int uiStage)
    {
        return sim::State(NiDX9Renderer::GetDX9Renderer()->GetD3DDevice()).transforms[D3DTS_TEXTURE0 + uiStage];
    }

    NiD3DStage* m_pkStage = nullptr;
};

TEST_F(NiD3DTextureStageTest, GroupListsMoveEntriesAndIgnoreOutOfRangeStates)
{
    NiD3DStageStateGroup* pkGroup = m_pkStage->GetStageStateGroup();
    ASSERT_NE(pkGroup, nullptr);

    pkGroup->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE, true);
    // Setting the same state again replaces its value; there is still one entry.
    pkGroup->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, true);
    EXPECT_EQ(pkGroup->GetStageRestoredCount(), 1u);
    // With the save flag off, the entry moves from the restored list to the kept one. It is never
    // in both.
    pkGroup->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1, false);
    EXPECT_EQ(pkGroup->GetStageRestoredCount(), 0u);
    EXPECT_EQ(pkGroup->GetStageKeptCount(), 1u);
    unsigned int uiValue = 0;
    // Starts as true so that the EXPECT_FALSE below proves GetStageState wrote it.
    bool bSave = true;
    ASSERT_TRUE(pkGroup->GetStageState(D3DTSS_COLOROP, uiValue, bSave));
    EXPECT_EQ(uiValue, static_cast<unsigned int>(D3DTOP_SELECTARG1));
    EXPECT_FALSE(bSave);
    // D3DTSS_CONSTANT, 32, is the highest stage state. 33 is ignored on setting and not found on
    // reading.
    pkGroup->SetStageState(33, 1, false);
    EXPECT_EQ(pkGroup->GetStageKeptCount(), 1u);
    EXPECT_FALSE(pkGroup->GetStageState(33, uiValue, bSave));

    bool bUseMap = false;
    // Slot 13 is the last one the group accepts, so the call for slot 14 changes nothing and both
    // counts stay at 1.
    pkGroup->SetSamplerState(13, 7, true, true);
    pkGroup->SetSamplerState(14, 7, true, true);
    EXPECT_EQ(pkGroup->GetSamplerRestoredCount(), 1u);
    EXPECT_EQ(pkGroup->GetUseMapValueCount(), 1u);
    ASSERT_TRUE(pkGroup->GetSamplerState(13, uiValue, bSave, bUseMap));
    EXPECT_TRUE(bUseMap);
    // Removing the entry also takes it out of the use-map count.
    pkGroup->RemoveSamplerState(13);
    EXPECT_EQ(pkGroup->GetSamplerRestoredCount(), 0u);
    EXPECT_EQ(pkGroup->GetUseMapValueCount(), 0u);
    EXPECT_FALSE(pkGroup->GetSamplerState(13, uiValue, bSave, bUseMap));
}

TEST_F(NiD3DTextureStageTest, GroupSendsItsStatesInStateOrderTheKeptValueFirst)
{
    NiD3DStageStateGroup* pkGroup = m_pkStage->GetStageStateGroup();
    struct Entry
    {
        unsigned int m_uiState; // a stage state, or a sampler slot
        unsigned int m_uiValue;
        // True puts the entry in the restored list, false in the kept one.
        bool m_bSave;
    };
    // Given out of order; values no device default has.
    const Entry akStages[] = {
        {D3DTSS_RESULTARG, 0x21, false},
        {D3DTSS_COLOROP, 0x22, true},
        {D3DTSS_TEXCOORDINDEX, 0x23, true},
        {D3DTSS_ALPHAARG0, 0x24, false},
        {D3DTSS_COLORARG1, 0x25, false},
        // Saved once and kept afterwards: it counts as kept, with its last value.
        {D3DTSS_CONSTANT, 0x26, true},
        {D3DTSS_CONSTANT, 0x27, false},
    };
    // Slots are the Direct3D numbers less one: here 9, 0, 13, 12 and 4 in the order given. Sorted,
    // and without 13, they go out as 0, 4, 9, 12.
    const Entry akSamplers[] = {
        {D3DSAMP_MAXANISOTROPY - 1, 0x31, true},
        {D3DSAMP_ADDRESSU - 1, 0x32, false},
        // Slot 13 is kept in the group only.
        {13, 0x33, false},
        {D3DSAMP_DMAPOFFSET - 1, 0x34, false},
        {D3DSAMP_MAGFILTER - 1, 0x35, true},
    };
    for (const Entry& kEntry : akStages)
        pkGroup->SetStageState(kEntry.m_uiState, kEntry.m_uiValue, kEntry.m_bSave);
    for (const Entry& kEntry : akSamplers)
        pkGroup->SetSamplerState(kEntry.m_uiState, kEntry.m_uiValue, kEntry.m_bSave, false);
    // Picks the state and value of each logged call for stage 2, in the order sent. Calls for
    // other stages are left out, so they cannot disturb the comparison.
    auto kSent = [](sim::Method eMethod) {
        std::vector<std::pair<uint64_t, uint64_t>> kPairs;
        for (const sim::Call& kCall : sim::Calls(eMethod)) {
            if (kCall.args.size() > 2 && kCall.args[0] == 2)
                kPairs.emplace_back(kCall.args[1], kCall.args[2]);
        }
        return kPairs;
    };
    using Sent = std::vector<std::pair<uint64_t, uint64_t>>;

    // Read before anything is sent, since these are the values the restore has to bring back.
    const DWORD uiColorOp = StageState(2, D3DTSS_COLOROP);
    const DWORD uiTexCoord = StageState(2, D3DTSS_TEXCOORDINDEX);
    sim::ClearLog();
    pkGroup->SetStageStates(2);
    pkGroup->SetSamplerStates(2);
    // Both lists come out merged by state number: 1, 2, 11, 27, 28, 32. D3DTSS_CONSTANT, set
    // twice, is sent once with the later 0x27.
    EXPECT_EQ(kSent(sim::Method::SetTextureStageState), (Sent{{D3DTSS_COLOROP, 0x22},
                                                              {D3DTSS_COLORARG1, 0x25},
                                                              {D3DTSS_TEXCOORDINDEX, 0x23},
                                                              {D3DTSS_ALPHAARG0, 0x24},
                                                              {D3DTSS_RESULTARG, 0x21},
                                                              {D3DTSS_CONSTANT, 0x27}}));
    // Sampler slots are the states less one.
    EXPECT_EQ(kSent(sim::Method::SetSamplerState), (Sent{{D3DSAMP_ADDRESSU, 0x32},
                                                         {D3DSAMP_MAGFILTER, 0x35},
                                                         {D3DSAMP_MAXANISOTROPY, 0x31},
                                                         {D3DSAMP_DMAPOFFSET, 0x34}}));

    // Restoring goes back to the values from before for the saved entries alone.
    sim::ClearLog();
    // Of the six stage states only D3DTSS_COLOROP and D3DTSS_TEXCOORDINDEX were saved, so only
    // these two calls are expected. The kept ones stay on the device.
    pkGroup->RestoreStageStates(2);
    pkGroup->RestoreSamplerStates(2);
    EXPECT_EQ(kSent(sim::Method::SetTextureStageState),
              (Sent{{D3DTSS_COLOROP, uiColorOp}, {D3DTSS_TEXCOORDINDEX, uiTexCoord}}));
    // The samplers go back to the values the cache saved: which ones, in slot order, is what counts here.
    std::vector<uint64_t> kRestoredSamplers;
    for (const auto& kPair : kSent(sim::Method::SetSamplerState))
        kRestoredSamplers.push_back(kPair.first);
    // The saved slots 4 and 9, as Direct3D states 5 and 10.
    EXPECT_EQ(kRestoredSamplers, (std::vector<uint64_t>{D3DSAMP_MAGFILTER, D3DSAMP_MAXANISOTROPY}));

    // An emptied group sends nothing; a state given again is sent alone.
    pkGroup->ClearStageStates();
    pkGroup->ClearSamplerStates();
    EXPECT_EQ(pkGroup->GetStageKeptCount() + pkGroup->GetStageRestoredCount(), 0u);
    unsigned int uiValue = 0;
    bool bSave = false;
    // Clearing has to empty the lookup by state as well as the counts.
    EXPECT_FALSE(pkGroup->GetStageState(D3DTSS_RESULTARG, uiValue, bSave));
    // Filling the group again after a clear must not bring back entries from before it.
    pkGroup->SetStageState(D3DTSS_ALPHAOP, 0x41, false);
    sim::ClearLog();
    pkGroup->SetStageStates(2);
    pkGroup->SetSamplerStates(2);
    EXPECT_EQ(kSent(sim::Method::SetTextureStageState), (Sent{{D3DTSS_ALPHAOP, 0x41}}));
    EXPECT_TRUE(kSent(sim::Method::SetSamplerState).empty());
}

TEST_F(NiD3DTextureStageTest, SetupBindsTextureAndStatesAndRestoresSavedOnes)
{
    NiSourceTexturePtr spTexture = SmallTexture();
    m_pkStage->SetTexture(spTexture);
    m_pkStage->SetClampMode(1);  // ADDRESSU CLAMP, ADDRESSV WRAP
    m_pkStage->SetFilterMode(2); // LINEAR, LINEAR, LINEAR
    NiD3DStageStateGroup* pkGroup = m_pkStage->GetStageStateGroup();
    // Saved, so that RestoreStageStates can undo it below.
    pkGroup->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, true);
    // Slot 13 has no Direct3D sampler state and must not reach another one.
    pkGroup->SetSamplerState(13, 0xDEAD, false, false);

    const DWORD uiColorOpBefore = StageState(0, D3DTSS_COLOROP);
    EXPECT_TRUE(m_pkStage->Setup());
    // The stage was never given a number, so it works on stage 0.
    IDirect3DBaseTexture9* pkBound = sim::State(Device()).textures[0];
    ASSERT_NE(pkBound, nullptr);
    EXPECT_EQ(Sampler(0, D3DSAMP_ADDRESSU), static_cast<DWORD>(D3DTADDRESS_CLAMP));
    EXPECT_EQ(Sampler(0, D3DSAMP_ADDRESSV), static_cast<DWORD>(D3DTADDRESS_WRAP));
    EXPECT_EQ(Sampler(0, D3DSAMP_MINFILTER), static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(Sampler(0, D3DSAMP_MAGFILTER), static_cast<DWORD>(D3DTEXF_LINEAR));
    // One level only: no mipmap filtering.
    EXPECT_EQ(Sampler(0, D3DSAMP_MIPFILTER), static_cast<DWORD>(D3DTEXF_NONE));
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), static_cast<DWORD>(D3DTOP_ADD));
    // Neither this state nor the transform flags were set by the test. Setup sends coordinate set
    // 0 and no transform for a plain stage.
    EXPECT_EQ(StageState(0, D3DTSS_TEXCOORDINDEX), 0u);
    EXPECT_EQ(StageState(0, D3DTSS_TEXTURETRANSFORMFLAGS), static_cast<DWORD>(D3DTTFF_DISABLE));
    // Argument 2 of a call is the value. Looking for 0xDEAD among all sampler calls catches it
    // under whichever state it might have gone out.
    for (const sim::Call& kCall : sim::Calls(sim::Method::SetSamplerState))
        EXPECT_NE(kCall.args.size() > 2 ? kCall.args[2] : 0, 0xDEADu);

    // Setup leaves its states on the device; putting the saved ones back is a separate call.
    pkGroup->RestoreStageStates(0);
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), uiColorOpBefore);

    // A second setup finds the same device texture.
    EXPECT_TRUE(m_pkStage->Setup());
    EXPECT_EQ(sim::State(Device()).textures[0], pkBound);
}

TEST_F(NiD3DTextureStageTest, FilterAndClampModesPastTheTablesTakeRowZero)
{
    // Just past the filter table, further past it, and the largest unsigned value.
    for (unsigned int uiMode : {6u, 15u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(uiMode);
        // A valid mode goes first, so that the values found afterwards must come from the second
        // call and not from an untouched group.
        m_pkStage->SetFilterMode(2);
        m_pkStage->SetFilterMode(uiMode);
        m_pkStage->SetClampMode(3);
        m_pkStage->SetClampMode(uiMode);
        NiD3DStageStateGroup* pkGroup = m_pkStage->GetStageStateGroup();
        unsigned int uiValue = 0;
        bool bSave = false;
        bool bUseMap = false;
        const struct
        {
            D3DSAMPLERSTATETYPE eState;
            DWORD uiExpected;
        } akRows[] = {
            {D3DSAMP_MINFILTER, D3DTEXF_POINT},    {D3DSAMP_MAGFILTER, D3DTEXF_POINT},
            {D3DSAMP_MIPFILTER, D3DTEXF_NONE},     {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
            {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
        };
        for (const auto& kRow : akRows) {
            // The group is asked by slot: D3DSAMP_ADDRESSU is 1 and so slot 0.
            ASSERT_TRUE(pkGroup->GetSamplerState(kRow.eState - 1, uiValue, bSave, bUseMap));
            EXPECT_EQ(uiValue, kRow.uiExpected) << kRow.eState;
        }
    }
}

TEST_F(NiD3DTextureStageTest, StagePastTheStageCountSetsOnlyTextureAndSamplers)
{
    const unsigned int uiOldCount = NiD3DRenderStateCache::GetStageCount();
    // The count is static and shared. With one stage left, stage 1 has a sampler but no texture
    // stage states.
    NiD3DRenderStateCache::SetStageCount(1);
    NiSourceTexturePtr spTexture = SmallTexture();
    m_pkStage->SetStage(1);
    m_pkStage->SetTexture(spTexture);
    m_pkStage->SetFilterMode(1);
    // This state and the transform below are set only to show that Setup holds them back for such
    // a stage.
    m_pkStage->GetStageStateGroup()->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, false);
    m_pkStage->SetTextureTransformFlags(NiD3DStage::TTSRC_CONSTANT, nullptr);
    sim::ClearLog();
    m_pkStage->Setup();
    // Put back before the checks, so that a failing one cannot leave the small count to later
    // tests.
    NiD3DRenderStateCache::SetStageCount(uiOldCount);

    EXPECT_NE(sim::State(Device()).textures[1], nullptr);
    EXPECT_EQ(Sampler(1, D3DSAMP_MINFILTER), static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(sim::CallCount(sim::Method::SetTextureStageState), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetTransform), 0u);
}

TEST_F(NiD3DTextureStageTest, TextureTransforms)
{
    NiSourceTexturePtr spTexture = SmallTexture();
    m_pkStage->SetTexture(spTexture);
    const D3DMATRIX kOwn = Numbered();
    m_pkStage->SetTextureTransformation(kOwn);

    // The expected sphere map matrix, with every other element zero. GlobalVariableTransforms
    // expects the same one from a source whose _11 is 100 instead of 1, so that element does not
    // affect it.
    D3DMATRIX kSphere = {};
    kSphere._22 = kSphere._31 = kSphere._41 = kSphere._42 = 0.5f;
    const struct
    {
        // Two parts combined: where the matrix comes from (TTSRC_) and how it is generated (TT_).
        unsigned int uiFlags;
        bool bSets;
        const D3DMATRIX* pkExpected;
    } akCases[] = {
        {NiD3DStage::TTSRC_CONSTANT, true, &kOwn},
        {NiD3DStage::TTSRC_CONSTANT | NiD3DStage::TT_CAMERA_SPHERE_MAP, true, &kSphere},
        {NiD3DStage::TT_CAMERA_SPHERE_MAP, true, &kOwn}, // own matrix, whatever the type
        {NiD3DStage::TTSRC_CONSTANT | 7, false, nullptr},
        {NiD3DStage::TTSRC_GLOBAL, false, nullptr}, // no global variable is held
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.uiFlags);
        m_pkStage->SetTextureTransformFlags(kCase.uiFlags, nullptr);
        // Cleared after the flags are set, so that only calls made by Setup are counted.
        sim::ClearLog();
        m_pkStage->Setup();
        EXPECT_EQ(sim::CallCount(sim::Method::SetTransform), kCase.bSets ? 1u : 0u);
        // Compared only when a matrix was sent, because the device still holds the one from the
        // previous case.
        if (kCase.pkExpected) {
            const D3DMATRIX kSet = Transform(0);
            EXPECT_EQ(memcmp(&kSet, kCase.pkExpected, sizeof(D3DMATRIX)), 0);
        }
    }
}

TEST_F(NiD3DTextureStageTest, GlobalVariableTransforms)
{
    typedef NiD3DConstantEntry CE;
    NiSourceTexturePtr spTexture = SmallTexture();
    m_pkStage->SetTexture(spTexture);
    D3DMATRIX kGlobal = Numbered();
    kGlobal._11 = 100.0f; // differs from the stage's own matrix
    // 16 bytes, where a D3DMATRIX takes 64.
    const float afShort[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    ASSERT_TRUE(
        NiD3DShaderRegistry::RegisterGlobalVariable("StageMatrix", CE::ATTRIB_TYPE_MATRIX4, sizeof(kGlobal), &kGlobal));
    ASSERT_TRUE(
        NiD3DShaderRegistry::RegisterGlobalVariable("StageShort", CE::ATTRIB_TYPE_POINT4, sizeof(afShort), afShort));
    D3DMATRIX kSphere = {};
    kSphere._22 = kSphere._31 = kSphere._41 = kSphere._42 = 0.5f;
    const struct
    {
        const char* pcName;
        unsigned int uiType;
        const D3DMATRIX* pkExpected; // null: no transform is set
    } akCases[] = {
        {"StageMatrix", NiD3DStage::TT_NONE, &kGlobal},              // the variable's matrix as it is
        {"StageMatrix", NiD3DStage::TT_CAMERA_SPHERE_MAP, &kSphere}, // generated from it
        {"StageMatrix", 7, nullptr},                                 // a type that generates nothing
        {"NoSuchVariable", NiD3DStage::TT_NONE, nullptr},            // nothing registered by that name
        {"StageShort", NiD3DStage::TT_NONE, nullptr},                // too small for a matrix
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        // Each round names its variable again, so the stage gives up the one from the round
        // before, also when the new name is not registered.
        m_pkStage->SetTextureTransformFlags(NiD3DStage::TTSRC_GLOBAL | kCase.uiType, kCase.pcName);
        sim::ClearLog();
        m_pkStage->Setup();
        EXPECT_EQ(sim::CallCount(sim::Method::SetTransform), kCase.pkExpected ? 1u : 0u);
        if (kCase.pkExpected) {
            const D3DMATRIX kSet = Transform(0);
            EXPECT_EQ(memcmp(&kSet, kCase.pkExpected, sizeof(D3DMATRIX)), 0);
        }
    }

    // The stage reads the variable's current bytes, and keeps it after the registry let it go;
    // switching to another source drops it without touching the registration.
    m_pkStage->SetTextureTransformFlags(NiD3DStage::TTSRC_GLOBAL, "StageMatrix");
    // Changed after the stage has taken hold of the variable. The -1 in _44 tells the new bytes
    // from the old ones at the end.
    kGlobal._44 = -1.0f;
    ASSERT_TRUE(NiD3DShaderRegistry::SetGlobalVariable("StageMatrix", sizeof(kGlobal), &kGlobal));
    // A second user of the same name and type. The count goes to 2 here, to 1 at the first release
    // and to 0 at the second.
    ASSERT_TRUE(
        NiD3DShaderRegistry::RegisterGlobalVariable("StageMatrix", CE::ATTRIB_TYPE_MATRIX4, sizeof(kGlobal), &kGlobal));
    // With a constant source the name is ignored, even though such a variable exists.
    m_pkStage->SetTextureTransformFlags(NiD3DStage::TTSRC_CONSTANT, "StageMatrix");
    EXPECT_EQ(m_pkStage->GetGlobalVariable(), nullptr);
    EXPECT_NE(NiD3DShaderRegistry::FindGlobalVariable("StageMatrix"), nullptr);
    EXPECT_TRUE(NiD3DShaderRegistry::ReleaseGlobalVariable("StageMatrix"));
    // Taken up again while one registration is left; after the next release the name could no
    // longer be found. The stage's hold is not one of the registry's users, so that release still
    // removes the entry.
    m_pkStage->SetTextureTransformFlags(NiD3DStage::TTSRC_GLOBAL, "StageMatrix");
    EXPECT_TRUE(NiD3DShaderRegistry::ReleaseGlobalVariable("StageMatrix"));
    EXPECT_TRUE(NiD3DShaderRegistry::ReleaseGlobalVariable("StageShort"));
    EXPECT_EQ(NiD3DShaderRegistry::FindGlobalVariable("StageMatrix"), nullptr);
    sim::ClearLog();
    // The registry no longer knows the name, so the matrix can only come from the variable the
    // stage holds.
    m_pkStage->Setup();
    const D3DMATRIX kSet = Transform(0);
    EXPECT_EQ(memcmp(&kSet, &kGlobal, sizeof(D3DMATRIX)), 0);
}

// GenerateTextureMatrix is static and works on plain matrices, so this test needs no device or
// fixture.
TEST(NiD3DStageMatrix, GeneratedMatricesFromCameraAndSource)
{
    D3DMATRIX kC = {};
    // A rotation of 90 degrees about z with the camera at (10, 20, 30).
    kC._12 = 1.0f;
    kC._21 = -1.0f;
    kC._33 = 1.0f;
    kC._41 = 10.0f;
    kC._42 = 20.0f;
    kC._43 = 30.0f;
    kC._44 = 1.0f;
    // Scales by 2, 3 and 4 and moves by (1, 2, 3). The different factors show which axis each
    // element of the result came from.
    D3DMATRIX kS = {};
    kS._11 = 2.0f;
    kS._22 = 3.0f;
    kS._33 = 4.0f;
    kS._41 = 1.0f;
    kS._42 = 2.0f;
    kS._43 = 3.0f;
    kS._44 = 1.0f;

    // Left uninitialised, so each element checked after the first call must have been written by
    // it, the zeros included.
    D3DMATRIX kR;
    ASSERT_TRUE(NiD3DStage::GenerateTextureMatrix(NiD3DStage::TT_WORLD_PARALLEL, kS, kC, kR));
    // Upper 3x3 is C*S: rows (0,3,0), (-2,0,0), (0,0,4); translation C3*S + S3.
    EXPECT_FLOAT_EQ(kR._12, 3.0f);
    EXPECT_FLOAT_EQ(kR._21, -2.0f);
    EXPECT_FLOAT_EQ(kR._33, 4.0f);
    EXPECT_FLOAT_EQ(kR._11, 0.0f);
    // The camera position goes through the scale before the source's translation is added: 10 * 2
    // + 1 = 21, 20 * 3 + 2 = 62, 30 * 4 + 3 = 123.
    EXPECT_FLOAT_EQ(kR._41, 21.0f);
    EXPECT_FLOAT_EQ(kR._42, 62.0f);
    EXPECT_FLOAT_EQ(kR._43, 123.0f);
    // The result is not an ordinary affine matrix: _44 is 0 although it is 1 in both inputs.
    EXPECT_FLOAT_EQ(kR._44, 0.0f);

    ASSERT_TRUE(NiD3DStage::GenerateTextureMatrix(NiD3DStage::TT_SPECULAR_CUBE_MAP, kS, kC, kR));
    EXPECT_FLOAT_EQ(kR._12, 3.0f);
    // Here the camera's rotation counts but its position does not, so the translation is the
    // source's own (1, 2, 3).
    EXPECT_FLOAT_EQ(kR._41, 1.0f);
    EXPECT_FLOAT_EQ(kR._42, 2.0f);
    EXPECT_FLOAT_EQ(kR._43, 3.0f);
    EXPECT_FLOAT_EQ(kR._14, 0.0f);

    // Types that generate nothing are reported by the return value, which is how a caller knows to
    // set no transform.
    EXPECT_FALSE(NiD3DStage::GenerateTextureMatrix(0, kS, kC, kR));
    EXPECT_FALSE(NiD3DStage::GenerateTextureMatrix(7, kS, kC, kR));
}

TEST_F(NiD3DTextureStageTest, ReleasedStageGoesBackEmptyAndDisableStagesFrom)
{
    m_pkStage->SetStage(1);
    m_pkStage->SetTexture(SmallTexture());
    m_pkStage->SetFilterMode(2);
    m_pkStage->SetTextureTransformFlags(NiD3DStage::TTSRC_CONSTANT, nullptr);
    // The group and the free count are taken before the release, to compare with afterwards.
    NiD3DStageStateGroup* pkGroup = m_pkStage->GetStageStateGroup();
    const unsigned int uiFree = NiD3DStage::GetPool()->GetFreeCount();
    // The fixture's is the last reference, so the stage returns to its pool. The object itself
    // stays in place there, which is why it can still be read below.
    m_pkStage->DecRefCount();
    EXPECT_EQ(NiD3DStage::GetPool()->GetFreeCount(), uiFree + 1);
    EXPECT_EQ(m_pkStage->GetTexture(), nullptr);
    EXPECT_EQ(m_pkStage->GetStage(), 0u);
    EXPECT_FALSE(m_pkStage->GetTransformEnabled());
    // The stage keeps its group while in the pool; the group is emptied, not given back.
    EXPECT_EQ(m_pkStage->GetStageStateGroup(), pkGroup);
    EXPECT_EQ(pkGroup->GetSamplerKeptCount(), 0u);
    // The reference is used up, and TearDown must not release it a second time.
    m_pkStage = nullptr;

    NiD3DStage::DisableStagesFrom(0);
    for (unsigned int s = 0; s < NiD3DRenderStateCache::GetStageCount() && s < 8; ++s) {
        EXPECT_EQ(StageState(s, D3DTSS_COLOROP), static_cast<DWORD>(D3DTOP_DISABLE));
        EXPECT_EQ(StageState(s, D3DTSS_ALPHAOP), static_cast<DWORD>(D3DTOP_DISABLE));
    }
}

TEST_F(NiD3DTextureStageTest, DisablingStagesSendsOnlyWhatIsStillOn)
{
    NiD3DRenderStateCache* pkCache = NiDX9Renderer::GetDX9Renderer()->GetRenderState();
    // Held to the end of the test because pkTexture, the device texture made from it, is bound
    // again in later cases.
    NiSourceTexturePtr spTexture = SmallTexture();
    m_pkStage->SetStage(1);
    m_pkStage->SetTexture(spTexture);
    // This Setup is what creates the device texture; the pointer is then read from the device.
    ASSERT_TRUE(m_pkStage->Setup());
    IDirect3DBaseTexture9* pkTexture = sim::State(Device()).textures[1];
    ASSERT_NE(pkTexture, nullptr);
    // Brings everything from stage 1 upwards to the off state, the starting point for each case
    // below.
    NiD3DStage::DisableStagesFrom(1);
    ASSERT_EQ(sim::State(Device()).textures[1], nullptr);

    struct Case
    {
        unsigned int m_uiStage;
        D3DTEXTURESTAGESTATETYPE m_eState; // D3DTSS_FORCE_DWORD: the texture instead
        unsigned int m_uiValue;
    };
    // With 8 stages this is 7, and the extra sampler case further down uses 8.
    const unsigned int uiLast = NiD3DRenderStateCache::GetStageCount() - 1;
    std::vector<Case> kCases = {
        // Everything off already: no call at all.
        {0, D3DTSS_FORCE_DWORD, 0},
        // One state on again is the one call.
        {2, D3DTSS_COLOROP, D3DTOP_MODULATE},
        {uiLast, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
        {3, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2},
        // A texture on a stage.
        {1, D3DTSS_FORCE_DWORD, 1},
    };
    // And on a sampler past the stages, where there are such.
    if (NiD3DStage::GetSamplerCount() > uiLast + 1)
        kCases.push_back({uiLast + 1, D3DTSS_FORCE_DWORD, 1});
    // Each case turns one thing on and checks that disabling sends just that one call. It ends
    // with everything off again, which the next case relies on.
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.m_uiStage);
        const bool bTexture = kCase.m_eState == D3DTSS_FORCE_DWORD;
        // Goes through the cache and not straight to the device, because DisableStagesFrom can
        // leave out calls only if the cache knows what is on. The first case has the value 0 and
        // turns nothing on.
        if (bTexture && kCase.m_uiValue)
            pkCache->SetTexture(kCase.m_uiStage, pkTexture);
        else if (!bTexture)
            pkCache->SetTextureStageState(kCase.m_uiStage, kCase.m_eState, kCase.m_uiValue);
        sim::ClearLog();
        NiD3DStage::DisableStagesFrom(1);
        const std::vector<sim::Call> kStates = sim::Calls(sim::Method::SetTextureStageState);
        const std::vector<sim::Call> kTextures = sim::Calls(sim::Method::SetTexture);
        if (bTexture && !kCase.m_uiValue) {
            EXPECT_TRUE(kStates.empty());
            EXPECT_TRUE(kTextures.empty());
        } else if (bTexture) {
            EXPECT_TRUE(kStates.empty());
            // One texture call for this stage and no state calls, since the operations on it were
            // already off.
            ASSERT_EQ(kTextures.size(), 1u);
            EXPECT_EQ(kTextures[0].args[0], kCase.m_uiStage);
            EXPECT_EQ(sim::State(Device()).textures[kCase.m_uiStage], nullptr);
        } else {
            EXPECT_TRUE(kTextures.empty());
            ASSERT_EQ(kStates.size(), 1u);
            EXPECT_EQ(kStates[0].args[0], kCase.m_uiStage);
            EXPECT_EQ(kStates[0].args[1], static_cast<uint64_t>(kCase.m_eState));
            // The off value depends on the state: D3DTTFF_DISABLE, 0, for the transform flags, but
            // D3DTOP_DISABLE, 1, for the colour and alpha operations.
            const DWORD uiOff = kCase.m_eState == D3DTSS_TEXTURETRANSFORMFLAGS ? static_cast<DWORD>(D3DTTFF_DISABLE)
                                                                               : static_cast<DWORD>(D3DTOP_DISABLE);
            EXPECT_EQ(StageState(kCase.m_uiStage, kCase.m_eState), uiOff);
        }
    }
}

} // namespace
} // namespace talveri::test
