// Texture data: source textures and cube maps (format choice, level skipping, copies, error
// images, updates), render-target and dynamic textures, wrapped Direct3D textures, and the
// default-pool textures around a device reset.

#include "tests/support/DX9RendererFixture.h"
#include "tests/support/ScratchFolder.h"

#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiDynamicTexture.h"
#include "engine/system/NiErrorImage.h"
#include "engine/system/NiRenderedCubeMap.h"
#include "engine/system/NiSourceCubeMap.h"

#include <algorithm>
#include <cstring>

namespace talveri::test {
namespace {

using Prefs = NiTexture::FormatPrefs;

// Runs texture creation against simulated machines and checks the device objects that come out.
// SetUp puts a recorder in the global error-image hook, and TearDown puts the old one back. A test
// usually calls Start with a machine profile, creates a texture, reaches its renderer data through
// DataOf, and looks the Direct3D object up with Info. Pattern and ExpectRows work as a pair: one
// fills the source pixels with known bytes, the other finds them again in the device level at its
// pitch. The recorded codes, the hook and the mipmap skip level are global state, so tests reset
// or clear them.
class NiDX9TextureDataTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ms_kCodes.clear();
        m_pfnOldHook = NiErrorImageHook;
        NiErrorImageHook = &RecordErrorImage;
    }
    void TearDown() override
    {
        // The skip level is a static of the renderer and would outlive this test. Resetting it
        // here rather than in the test bodies also covers a test that an ASSERT ended early.
        NiErrorImageHook = m_pfnOldHook;
        NiDX9Renderer::SetMipmapSkipLevelStatic(0);
        DX9RendererFixture::TearDown();
    }

    // Static so that its address fits the plain function hook, which is why the codes go to a
    // static vector as well. It hands the call on to NiDefaultErrorImage, so the texture still
    // gets its usual error image while the code is noted.
    static NiPixelDataPtr RecordErrorImage(NiTexture* pkTexture, int iCode)
    {
        // The hook passes the code as a signed int. As unsigned it compares directly with literals
        // such as 0x80000005u, whose top bit is set.
        ms_kCodes.push_back(static_cast<unsigned int>(iCode));
        return NiDefaultErrorImage(pkTexture, iCode);
    }

    // A renderer on the machine given, made current.
    NiDX9Renderer* Start(const sim::MachineProfile& kProfile)
    {
        StartMachine(kProfile);
        NiDX9Renderer* pkRenderer = CreateWindowed(320, 240);
        EXPECT_NE(pkRenderer, nullptr);
        // Comes after the renderer is made, so that messages from start-up do not enter the counts
        // a test takes with CountTexts.
        ClearTexts();
        return pkRenderer;
    }

    static NiDX9BaseTextureData* DataOf(NiTexture* pkTexture)
    {
        // Gives null for a null texture and for a texture without renderer data, since a
        // static_cast keeps null as null. The cast is unchecked: the renderer data must come from
        // the DX9 renderer.
        return pkTexture ? static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData()) : nullptr;
    }
    static sim::ObjectInfo Info(const void* pvObject)
    {
        // Searches the live objects by address, so a texture that has already been released is not
        // found.
        for (const sim::ObjectInfo& kInfo : sim::LiveObjects()) {
            if (kInfo.object == pvObject)
                return kInfo;
        }
        // ASSERT macros need a function that returns void, so the failure is added by hand and an
        // empty record is returned. The caller's comparisons then run on zeroes instead of a bad
        // pointer.
        ADD_FAILURE() << "no live device object " << pvObject;
        return {};
    }
    // Pixel data whose every byte tells its face, level and position.
    static NiPixelDataPtr Pattern(unsigned int uiWidth, unsigned int uiHeight, const NiPixelLayout& kLayout,
                                  unsigned int uiLevels = 1, unsigned int uiFaces = 1)
    {
        NiPixelDataPtr spData = new NiPixelData(uiWidth, uiHeight, kLayout, uiLevels, uiFaces);
        // The loops ask the data for its face and level counts instead of using the arguments, so
        // they cover what NiPixelData actually holds.
        for (unsigned int f = 0; f < spData->GetNumFaces(); ++f) {
            for (unsigned int l = 0; l < spData->GetNumMipmapLevels(); ++l) {
                unsigned char* puc = spData->GetPixels(l, f);
                // Neighbouring bytes differ by 7, and the sum is cut to 8 bits. Byte 0 is 1 on
                // face 0 level 0, 32 on level 1 and 68 on face 1, so a copy from the wrong level
                // or face shows in the first byte.
                for (unsigned int i = 0; i < spData->GetSizeInBytes(l); ++i)
                    puc[i] = static_cast<unsigned char>(i * 7 + l * 31 + f * 67 + 1);
            }
        }
        return spData;
    }
    // The device level holds the data level row by row (bytes per row, rows) at its pitch.
    static void ExpectRows(IUnknown* pkTexture, unsigned int uiDeviceLevel, const NiPixelData& kData,
                           unsigned int uiDataLevel, unsigned int uiRowBytes, unsigned int uiRows,
                           unsigned int uiFace = 0)
    {
        std::vector<BYTE> kBytes = sim::Bytes(pkTexture, uiDeviceLevel, uiFace);
        const UINT uiPitch = sim::Pitch(pkTexture, uiDeviceLevel, uiFace);
        const unsigned char* pucSource = kData.GetPixels(uiDataLevel, uiFace);
        // The last row need not be followed by padding: two rows of 32 bytes at a pitch of 44 need
        // 44 + 32 = 76 bytes. uiRows must be at least 1, or the subtraction wraps. A failed ASSERT
        // leaves this helper but not the calling test.
        ASSERT_GE(kBytes.size(), static_cast<size_t>(uiRows - 1) * uiPitch + uiRowBytes);
        // The source rows lie back to back while the device rows start a pitch apart, so one
        // memcmp over the whole level would compare padding. Going row by row leaves the padding
        // bytes out.
        for (unsigned int r = 0; r < uiRows; ++r)
            EXPECT_EQ(std::memcmp(&kBytes[r * uiPitch], pucSource + r * uiRowBytes, uiRowBytes), 0)
                << "row " << r << " of level " << uiDeviceLevel;
    }

    static std::vector<unsigned int> ms_kCodes;
    NiErrorImageFunction m_pfnOldHook = nullptr;
};

std::vector<unsigned int> NiDX9TextureDataTest::ms_kCodes;

sim::MachineProfile FullNonPowerOfTwo()
{
    sim::MachineProfile kProfile = sim::ShaderModel2();
    // Direct3D reads the two bits together: POW2 alone demands powers of two, both allow other
    // sizes under conditions, and neither allows any size. Both must therefore go to get a device
    // without size limits.
    kProfile.adapters[0].hal.caps.TextureCaps &=
        ~static_cast<DWORD>(D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
    return kProfile;
}

bool IsDXT(D3DFORMAT eFormat)
{
    return eFormat == D3DFMT_DXT1 || eFormat == D3DFMT_DXT2 || eFormat == D3DFMT_DXT3 || eFormat == D3DFMT_DXT4 ||
           eFormat == D3DFMT_DXT5;
}

// Each row of the table gets its own machine and renderer. The device object's pool, size, level
// count and format are compared first, and then the bytes, where the format lets them be compared
// directly.
TEST_F(NiDX9TextureDataTest, SourceTextureSizesLevelsAndFormats)
{
    struct Case
    {
        const char* pcName;
        bool bFullNonPow2;
        unsigned int uiWidth, uiHeight, uiLevels, uiSkip;
        const NiPixelLayout* pkSource;
        Prefs kPrefs;
        UINT uiTexWidth, uiTexHeight, uiTexLevels;
        D3DFORMAT eFormat; // D3DFMT_UNKNOWN: any format that is not DXT
        // The data level expected in device level 0. It equals uiSkip where levels were really
        // dropped and is 0 where the texture is expected whole.
        unsigned int uiFirstDataLevel;
    };
    // 256 halved twice is 64, and 9 levels less 2 leave 7. 100x60 has a single level and must stay
    // whole in spite of a skip of 2. 5x3 halved once is expected to round up to 3x2, with 3 - 1 =
    // 2 levels.
    const Case cases[] = {
        {"skip two of nine levels", false, 256, 256, 9, 2, &NiPixelLayout::A8R8G8B8,
         Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_YES), 64, 64, 7, D3DFMT_A8R8G8B8, 2},
        {"conditional non-power-of-two: one level, no DXT", false, 100, 60, 1, 2, &NiPixelLayout::A8R8G8B8,
         Prefs(Prefs::COMPRESSED, Prefs::ALPHA_DEFAULT, Prefs::MIP_YES), 100, 60, 1, D3DFMT_UNKNOWN, 0},
        {"any size: 5x3 halved once", true, 5, 3, 3, 1, &NiPixelLayout::A8R8G8B8,
         Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_YES), 3, 2, 2, D3DFMT_A8R8G8B8, 1},
        {"DXT1 kept", false, 16, 8, 1, 0, &NiPixelLayout::DXT1,
         Prefs(Prefs::COMPRESSED, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO), 16, 8, 1, D3DFMT_DXT1, 0},
        {"DXT1 converted for a 32-bit wish", false, 16, 8, 1, 0, &NiPixelLayout::DXT1,
         Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO), 16, 8, 1, D3DFMT_UNKNOWN, 0},
    };
    for (const Case& kCase : cases) {
        SCOPED_TRACE(kCase.pcName);
        Start(kCase.bFullNonPow2 ? FullNonPowerOfTwo() : sim::ShaderModel2());
        // The skip level and the pitch padding have to be set before CreateFromPixelData, because
        // the texture already has its renderer data when that call returns.
        NiDX9Renderer::SetMipmapSkipLevelStatic(kCase.uiSkip);
        sim::SetPitchPadding(12); // rows narrower than the pitch
        NiPixelDataPtr spData = Pattern(kCase.uiWidth, kCase.uiHeight, *kCase.pkSource, kCase.uiLevels);
        NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spData, kCase.kPrefs);
        ASSERT_TRUE(spTexture);
        auto* pkData = DataOf(spTexture);
        ASSERT_NE(pkData, nullptr);
        ASSERT_NE(pkData->GetAsSourceTexture(), nullptr);
        EXPECT_FALSE(pkData->GetAsSourceTexture()->IsErrorImage());
        sim::ObjectInfo kInfo = Info(pkData->GetD3DTexture());
        EXPECT_EQ(kInfo.pool, D3DPOOL_MANAGED);
        EXPECT_EQ(kInfo.width, kCase.uiTexWidth);
        EXPECT_EQ(kInfo.height, kCase.uiTexHeight);
        EXPECT_EQ(kInfo.levels, kCase.uiTexLevels);
        EXPECT_EQ(pkData->GetWidth(), kCase.uiTexWidth);
        EXPECT_EQ(pkData->GetHeight(), kCase.uiTexHeight);
        // Where the table leaves the format open, the test accepts whatever the renderer picks as
        // long as it is not block-compressed.
        if (kCase.eFormat == D3DFMT_UNKNOWN)
            EXPECT_FALSE(IsDXT(kInfo.format)) << NiDX9FormatName(kInfo.format);
        else
            EXPECT_EQ(kInfo.format, kCase.eFormat) << NiDX9FormatName(kInfo.format);
        // Bytes can be compared only where the device format equals the source layout. The rows
        // with an open format are converted, so for them size, level count and format class are
        // the whole check.
        if (kCase.eFormat == D3DFMT_A8R8G8B8) {
            // Level i of the texture is data level i + skip.
            for (unsigned int i = 0; i < kCase.uiTexLevels; ++i) {
                // In the first case device level 0 is data level 2 and device level 6 is data
                // level 8, the last of the nine.
                const unsigned int uiLevel = i + kCase.uiFirstDataLevel;
                // Device heights halve rounding down but never below 1, so a height of 2 becomes 1
                // at level 1. Taking the smaller of the two heights keeps the comparison from
                // reading rows that the device level does not have.
                ExpectRows(pkData->GetD3DTexture(), i, *spData, uiLevel, spData->GetWidth(uiLevel) * 4,
                           std::min(spData->GetHeight(uiLevel), std::max(kCase.uiTexHeight >> i, 1u)));
            }
        } else if (kCase.eFormat == D3DFMT_DXT1) {
            // Two block rows of four 8-byte blocks, each at the locked pitch.
            ExpectRows(pkData->GetD3DTexture(), 0, *spData, 0, 32, 2);
        }
        spTexture = nullptr;
        sim::SetPitchPadding(0);
    }
}

TEST_F(NiDX9TextureDataTest, ErrorImagesAndCubeMaps)
{
    NiDX9Renderer* pkRenderer = Start(sim::ShaderModel2());
    ASSERT_NE(pkRenderer, nullptr);

    // A missing file: an error image the device draws, and the message.
    NiSourceTexturePtr spMissing = NiSourceTexture::CreateFromFile("no_such_texture.tga");
    // A failed load still returns a texture object. The failure shows in its renderer data, which
    // is flagged as an error image but has a drawable Direct3D texture.
    ASSERT_TRUE(spMissing);
    auto* pkMissing = DataOf(spMissing);
    ASSERT_NE(pkMissing, nullptr);
    EXPECT_TRUE(pkMissing->GetAsSourceTexture()->IsErrorImage());
    EXPECT_NE(pkMissing->GetD3DTexture(), nullptr);
    EXPECT_EQ(CountTexts("Failed to find texture no_such_texture.tga\n"), 1u);
    // Comparing the whole vector checks the count together with the value: exactly one error was
    // reported, with this code.
    EXPECT_EQ(ms_kCodes, std::vector<unsigned int>{0x80000005u});

    // Non-power-of-two on a device that needs powers of two.
    StartMachine([] {
        // Clearing just the conditional bit leaves the plain power-of-two demand. The same 100x60
        // size is accepted in SourceTextureSizesLevelsAndFormats, where the conditional bit is
        // still set.
        sim::MachineProfile kProfile = sim::ShaderModel2();
        kProfile.adapters[0].hal.caps.TextureCaps &= ~static_cast<DWORD>(D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
        return kProfile;
    }());
    ASSERT_NE(CreateWindowed(320, 240), nullptr);
    // The missing file's code is still in the vector, and the comparison below expects the new one
    // alone.
    ms_kCodes.clear();
    NiSourceTexturePtr spOdd = NiSourceTexture::CreateFromPixelData(Pattern(100, 60, NiPixelLayout::A8R8G8B8));
    ASSERT_TRUE(spOdd);
    EXPECT_TRUE(DataOf(spOdd)->GetAsSourceTexture()->IsErrorImage());
    EXPECT_EQ(ms_kCodes, std::vector<unsigned int>{0x80000006u});
    spOdd = nullptr;

    // Cube maps: a face that is not square, and a good one with all faces copied.
    Start(sim::ShaderModel2());
    ms_kCodes.clear();
    NiSourceCubeMapPtr spOblong = NiSourceCubeMap::CreateFromPixelData(Pattern(128, 64, NiPixelLayout::A8R8G8B8, 1, 6));
    ASSERT_TRUE(spOblong);
    EXPECT_EQ(ms_kCodes, std::vector<unsigned int>{0x80000009u});
    auto* pkOblong = DataOf(spOblong);
    ASSERT_NE(pkOblong, nullptr);
    EXPECT_TRUE(pkOblong->GetAsSourceTexture()->IsErrorImage());
    // The error image of a cube map has to be a cube texture too; a flat texture would not fit
    // where the cube map is used.
    EXPECT_EQ(Info(pkOblong->GetD3DTexture()).kind, sim::ObjectKind::CubeTexture);

    NiPixelDataPtr spFaces = Pattern(16, 16, NiPixelLayout::A8R8G8B8, 1, 6);
    NiSourceCubeMapPtr spCube =
        NiSourceCubeMap::CreateFromPixelData(spFaces, Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO));
    ASSERT_TRUE(spCube);
    auto* pkCube = DataOf(spCube);
    ASSERT_NE(pkCube, nullptr);
    EXPECT_FALSE(pkCube->GetAsSourceTexture()->IsErrorImage());
    sim::ObjectInfo kInfo = Info(pkCube->GetD3DTexture());
    EXPECT_EQ(kInfo.kind, sim::ObjectKind::CubeTexture);
    EXPECT_EQ(kInfo.pool, D3DPOOL_MANAGED);
    EXPECT_EQ(kInfo.format, D3DFMT_A8R8G8B8);
    // A row is 16 pixels of 4 bytes, which makes 64. The pattern starts at 1 on face 0, 68 on face
    // 1 and, wrapped to 8 bits, 80 on face 5, so faces copied in the wrong order are noticed.
    for (unsigned int uiFace = 0; uiFace < 6; ++uiFace)
        ExpectRows(pkCube->GetD3DTexture(), 0, *spFaces, 0, 64, 16, uiFace);

    // Without any cube format the cube map gets no data at all.
    sim::MachineProfile kNoCubes = sim::ShaderModel2();
    // Takes the cube bit from each format rule and leaves the other resource types as they were,
    // so flat textures can still be made on this machine.
    for (sim::FormatRule& kRule : kNoCubes.adapters[0].hal.formats)
        kRule.resourceTypes &= ~sim::ResourceBit(D3DRTYPE_CUBETEXTURE);
    spCube = nullptr;
    spOblong = nullptr;
    spMissing = nullptr;
    Start(kNoCubes);
    // Unlike the failures above, which end in an error image, this one returns a null handle: an
    // error image for a cube map would itself need a cube format.
    EXPECT_FALSE(NiSourceCubeMap::CreateFromPixelData(Pattern(16, 16, NiPixelLayout::A8R8G8B8, 1, 6)));
    EXPECT_EQ(CountTexts("NiDX9SourceCubeMapData::Create> No Cube Map texture formats supported\n"), 1u);
}

TEST_F(NiDX9TextureDataTest, UpdateFollowsRevisions)
{
    Start(sim::ShaderModel2());
    NiPixelDataPtr spData = Pattern(8, 8, NiPixelLayout::A8R8G8B8);
    NiSourceTexturePtr spTexture =
        NiSourceTexture::CreateFromPixelData(spData, Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO));
    ASSERT_TRUE(spTexture);
    NiDX9SourceTextureData* pkData = DataOf(spTexture)->GetAsSourceTexture();
    ASSERT_NE(pkData, nullptr);

    // Creating the texture may lock it, so the log is emptied first and the zero below belongs to
    // Update alone.
    sim::ClearLog();
    pkData->Update();
    EXPECT_EQ(sim::CallCount(sim::Method::LockRect), 0u);

    // Overwrites the pattern, so the row comparison below passes only if the new bytes reached the
    // device. MarkAsChanged is the signal that the data has a new revision.
    std::memset(spData->GetPixels(), 0x5A, spData->GetSizeInBytes());
    spData->MarkAsChanged();
    pkData->Update();
    // The count runs from ClearLog across both updates: none for the unchanged data and one for
    // the single level that changed.
    EXPECT_EQ(sim::CallCount(sim::Method::LockRect), 1u);
    ExpectRows(pkData->GetD3DTexture(), 0, *spData, 0, 32, 8);

    // A palette: a new object or a new revision counts as a change, the same one does not.
    NiPalettePtr spPalette = new NiPalette;
    // The result tells whether the palette counts as changed. The first call brings a new object,
    // the repeat brings nothing new, and after MarkAsChanged the same object counts again because
    // its revision moved. A null palette gives false.
    EXPECT_TRUE(pkData->SetPalette(spPalette));
    EXPECT_FALSE(pkData->SetPalette(spPalette));
    spPalette->MarkAsChanged();
    EXPECT_TRUE(pkData->SetPalette(spPalette));
    EXPECT_FALSE(pkData->SetPalette(nullptr));

    // Purging drops the data; the texture can have it again.
    EXPECT_TRUE(m_spRenderer->PurgeAllTextures());
    // The purge takes the renderer data and leaves the texture object alive, so CreateRendererData
    // can build the data again for the same handle.
    EXPECT_EQ(spTexture->GetRendererData(), nullptr);
    EXPECT_TRUE(spTexture->CreateRendererData());
    EXPECT_NE(spTexture->GetRendererData(), nullptr);
}

TEST_F(NiDX9TextureDataTest, RenderTargetTextures)
{
    // A render-target table holding only X8R8G8B8.
    sim::MachineProfile kProfile = sim::ShaderModel2();
    // With the render-target usage taken from the other formats, the 16-bit wish below cannot be
    // met, and the renderer has to fall back to X8R8G8B8.
    for (sim::FormatRule& kRule : kProfile.adapters[0].hal.formats) {
        if (kRule.format != D3DFMT_X8R8G8B8)
            kRule.usage &= ~static_cast<DWORD>(D3DUSAGE_RENDERTARGET);
    }
    NiDX9Renderer* pkRenderer = Start(kProfile);
    ASSERT_NE(pkRenderer, nullptr);

    NiRenderedTexturePtr spTarget =
        NiRenderedTexture::Create(64, 32, pkRenderer, Prefs(Prefs::HIGH_COLOR_16, Prefs::ALPHA_NONE, Prefs::MIP_NO));
    ASSERT_TRUE(spTarget);
    auto* pkData = DataOf(spTarget);
    ASSERT_NE(pkData->GetAsRenderedTexture(), nullptr);
    sim::ObjectInfo kInfo = Info(pkData->GetD3DTexture());
    EXPECT_EQ(kInfo.format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(kInfo.pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(kInfo.usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
    EXPECT_EQ(kInfo.levels, 1u);
    ASSERT_NE(spTarget->GetBuffer(), nullptr);
    EXPECT_EQ(spTarget->GetBuffer()->GetWidth(), 64u);
    EXPECT_EQ(spTarget->GetBuffer()->GetHeight(), 32u);
    EXPECT_EQ(pkRenderer->GetRenderedTextureCount(), 1u);

    // A cube render target whose third face buffer cannot be had is not made at all.
    sim::InjectFault({sim::Method::GetCubeMapSurface, 2, 1, E_FAIL, nullptr});
    EXPECT_FALSE(NiRenderedCubeMap::Create(32, pkRenderer));
    // A cube map that could not be completed must not stay registered with the renderer.
    EXPECT_EQ(pkRenderer->GetRenderedCubeMapCount(), 0u);
    // The cube texture exists by the time its faces are fetched, so a failure at the third one
    // leaves a half-built object to give back. Finding no live cube texture shows that it was
    // released.
    for (const sim::ObjectInfo& kObject : sim::LiveObjects())
        EXPECT_NE(kObject.kind, sim::ObjectKind::CubeTexture);
    sim::ClearFaults();

    NiRenderedCubeMapPtr spCube = NiRenderedCubeMap::Create(32, pkRenderer);
    ASSERT_TRUE(spCube);
    EXPECT_EQ(pkRenderer->GetRenderedCubeMapCount(), 1u);
    for (unsigned int i = 0; i < NiRenderedCubeMap::FACE_COUNT; ++i)
        EXPECT_NE(spCube->GetFaceBuffer(i), nullptr) << i;

    // Dropping the handles brings the renderer's counts to zero, so its bookkeeping must not hold
    // references that would keep the textures alive.
    spTarget = nullptr;
    spCube = nullptr;
    EXPECT_EQ(pkRenderer->GetRenderedTextureCount(), 0u);
    EXPECT_EQ(pkRenderer->GetRenderedCubeMapCount(), 0u);

    // A renderer that goes first leaves the textures without data and no device object held
    // (the fixture's leak check).
    NiRenderedTexturePtr spLeft = NiRenderedTexture::Create(16, 16, pkRenderer);
    NiRenderedCubeMapPtr spLeftCube = NiRenderedCubeMap::Create(16, pkRenderer);
    ASSERT_TRUE(spLeft && spLeftCube);
    // From here on pkRenderer must not be used: it is a plain pointer to the renderer being let
    // go. The two texture handles stay valid and are examined below.
    m_spRenderer = nullptr;
    NiDX9Renderer::ReleaseDirect3D();
    // The textures and their buffers outlive the renderer, so their pointers to renderer data have
    // to be cleared, down to the buffer of the last cube face.
    EXPECT_EQ(spLeft->GetRendererData(), nullptr);
    EXPECT_EQ(spLeft->GetBuffer()->GetRendererData(), nullptr);
    EXPECT_EQ(spLeftCube->GetRendererData(), nullptr);
    EXPECT_EQ(spLeftCube->GetFaceBuffer(5)->GetRendererData(), nullptr);
    EXPECT_TRUE(sim::LeakReports().empty());
}

TEST_F(NiDX9TextureDataTest, DynamicTexturesByTier)
{
    struct Case
    {
        sim::MachineProfile kProfile;
        bool bDynamic;
    };
    // The two profiles stand for the two ways to fill a dynamic texture: locking the default-pool
    // texture itself, or locking a system-memory copy that is then sent to it.
    const Case cases[] = {{sim::ShaderModel2(), true}, {sim::ShaderModel1(), false}};
    for (const Case& kCase : cases) {
        SCOPED_TRACE(kCase.bDynamic ? "dynamic textures" : "system-memory copy");
        Start(kCase.kProfile);
        NiDynamicTexturePtr spTexture =
            NiDynamicTexture::Create(16, 8, Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO));
        ASSERT_TRUE(spTexture);
        NiDX9DynamicTextureData* pkData = DataOf(spTexture)->GetAsDynamicTexture();
        ASSERT_NE(pkData, nullptr);
        sim::ObjectInfo kInfo = Info(pkData->GetD3DTexture());
        EXPECT_EQ(kInfo.pool, D3DPOOL_DEFAULT);
        EXPECT_EQ(kInfo.usage, kCase.bDynamic ? static_cast<DWORD>(D3DUSAGE_DYNAMIC) : 0u);
        if (kCase.bDynamic) {
            EXPECT_EQ(pkData->GetSysMemTexture(), nullptr);
        } else {
            ASSERT_NE(pkData->GetSysMemTexture(), nullptr);
            sim::ObjectInfo kCopy = Info(pkData->GetSysMemTexture());
            // UpdateTexture copies from a system-memory texture to a default-pool one and needs
            // equal formats, which is why the copy must match the device texture in size and
            // format.
            EXPECT_EQ(kCopy.pool, D3DPOOL_SYSTEMMEM);
            EXPECT_EQ(kCopy.width, kInfo.width);
            EXPECT_EQ(kCopy.height, kInfo.height);
            EXPECT_EQ(kCopy.format, kInfo.format);
        }

        sim::ClearLog();
        int iPitch = 0;
        auto* pucBits = static_cast<unsigned char*>(spTexture->Lock(iPitch));
        ASSERT_NE(pucBits, nullptr);
        ASSERT_GE(iPitch, 16 * 4);
        // Fills whole rows at the returned pitch, padding included: the texture is 8 rows high,
        // and a row holds at least 16 x 4 = 64 bytes.
        std::memset(pucBits, 0xC3, static_cast<size_t>(iPitch) * 8);
        // Starts at 99 so that the zero checked below must have been written by the refused second
        // Lock.
        int iSecondPitch = 99;
        EXPECT_EQ(spTexture->Lock(iSecondPitch), nullptr);
        EXPECT_EQ(iSecondPitch, 0);
        EXPECT_TRUE(spTexture->UnLock());
        EXPECT_FALSE(spTexture->UnLock());
        // The single UpdateTexture belongs to the first UnLock. The second one had nothing to
        // unlock, returned false and copied nothing.
        EXPECT_EQ(sim::CallCount(sim::Method::UpdateTexture), kCase.bDynamic ? 0u : 1u);
        std::vector<BYTE> kBytes = sim::Bytes(pkData->GetD3DTexture());
        ASSERT_FALSE(kBytes.empty());
        EXPECT_EQ(kBytes[0], 0xC3);
        EXPECT_EQ(m_spRenderer->GetDynamicTextureCount(), 1u);
        spTexture = nullptr;
        EXPECT_EQ(m_spRenderer->GetDynamicTextureCount(), 0u);
    }
}

TEST_F(NiDX9TextureDataTest, WrappedDirect3DTextures)
{
    sim::MachineProfile kProfile = sim::ShaderModel2();
    // Lets the simulated device create a P8 texture, so the refusals below come from the wrapping
    // code and not from CreateTexture.
    kProfile.adapters[0].hal.formats.push_back({D3DFMT_P8, 0, sim::kAnyTexture});
    NiDX9Renderer* pkRenderer = Start(kProfile);
    ASSERT_NE(pkRenderer, nullptr);

    IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(Device()->CreateTexture(32, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr), S_OK);
    NiRefHandle<NiDX9Direct3DTexture> spWrapper = pkRenderer->CreateTextureFromD3DTexture(pkTexture);
    ASSERT_TRUE(spWrapper);
    EXPECT_EQ(spWrapper->GetWidth(), 32u);
    EXPECT_EQ(spWrapper->GetHeight(), 16u);
    EXPECT_EQ(DataOf(spWrapper)->GetD3DTexture(), pkTexture);

    IDirect3DTexture9* pkPalette = nullptr;
    ASSERT_EQ(Device()->CreateTexture(8, 8, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &pkPalette, nullptr), S_OK);
    EXPECT_FALSE(pkRenderer->RecreateTextureFromD3DTexture(spWrapper, pkPalette));
    // A refused replacement does not leave the earlier texture in place: the wrapper ends up
    // without any renderer data.
    EXPECT_EQ(spWrapper->GetRendererData(), nullptr);
    EXPECT_FALSE(pkRenderer->CreateTextureFromD3DTexture(pkPalette));
    // A refused texture still belongs to the caller, who has to release it. There is no such call
    // for pkTexture, whose reference went to the wrapper when wrapping succeeded.
    pkPalette->Release();
}

TEST_F(NiDX9TextureDataTest, DefaultPoolTexturesAcrossReset)
{
    // The lower tier is used because its dynamic texture also has a system-memory copy, so the
    // restore has to bring back both textures.
    NiDX9Renderer* pkRenderer = Start(sim::ShaderModel1());
    ASSERT_NE(pkRenderer, nullptr);
    NiPixelDataPtr spPixels = Pattern(8, 8, NiPixelLayout::A8R8G8B8);
    NiSourceTexturePtr spSource = NiSourceTexture::CreateFromPixelData(
        spPixels, Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_NO));
    NiRenderedTexturePtr spTarget = NiRenderedTexture::Create(32, 32, pkRenderer);
    NiRenderedCubeMapPtr spCube = NiRenderedCubeMap::Create(16, pkRenderer);
    NiDynamicTexturePtr spDynamic = NiDynamicTexture::Create(16, 16);
    ASSERT_TRUE(spSource && spTarget && spCube && spDynamic);

    IDirect3DBaseTexture9* pkSourceTexture = DataOf(spSource)->GetD3DTexture();
    // A new texture may land at the address of the old one, so the creation stamps are kept and
    // compared. A greater stamp afterwards proves that the object was made again.
    const uint64_t ullTarget = Info(DataOf(spTarget)->GetD3DTexture()).createdBy;
    const uint64_t ullCube = Info(DataOf(spCube)->GetD3DTexture()).createdBy;
    const uint64_t ullDynamic = Info(DataOf(spDynamic)->GetD3DTexture()).createdBy;

    sim::LoseDevice(Device());
    // The device is lost and may not be reset yet, so the restore reports failure. The same call
    // succeeds once AllowReset has been given.
    EXPECT_FALSE(pkRenderer->LostDeviceRestore());
    sim::AllowReset(Device());
    // The stand-in's Reset fails while any default-pool object is still referenced.
    ASSERT_TRUE(pkRenderer->LostDeviceRestore());
    EXPECT_EQ(pkRenderer->GetResetCount(), 1u);

    // The data is fetched anew through DataOf, since pointers taken before the reset may no longer
    // be good.
    ASSERT_NE(DataOf(spTarget), nullptr);
    ASSERT_NE(DataOf(spCube), nullptr);
    ASSERT_NE(DataOf(spDynamic), nullptr);
    EXPECT_GT(Info(DataOf(spTarget)->GetD3DTexture()).createdBy, ullTarget);
    EXPECT_GT(Info(DataOf(spCube)->GetD3DTexture()).createdBy, ullCube);
    EXPECT_GT(Info(DataOf(spDynamic)->GetD3DTexture()).createdBy, ullDynamic);
    EXPECT_NE(DataOf(spDynamic)->GetAsDynamicTexture()->GetSysMemTexture(), nullptr);
    EXPECT_NE(spTarget->GetBuffer()->GetRendererData(), nullptr);
    // Managed textures survive a reset, so the source texture must be the same object with its
    // pixels intact, not a reloaded one.
    EXPECT_EQ(DataOf(spSource)->GetD3DTexture(), pkSourceTexture);
    ExpectRows(pkSourceTexture, 0, *spPixels, 0, 32, 8);
    // Each count is still 1, so making the textures again did not register them a second time.
    EXPECT_EQ(pkRenderer->GetRenderedTextureCount(), 1u);
    EXPECT_EQ(pkRenderer->GetRenderedCubeMapCount(), 1u);
    EXPECT_EQ(pkRenderer->GetDynamicTextureCount(), 1u);
}

// A raw 32-bit true-colour TGA image, rows from the top.
std::string TgaImage(unsigned int uiWidth, unsigned int uiHeight)
{
    std::string kFile(18, '\0');
    kFile[2] = 2;
    // TGA stores width and height as 16-bit numbers, low byte first. A width of 8 is written as 8
    // followed by 0.
    kFile[12] = static_cast<char>(uiWidth & 0xFF);
    kFile[13] = static_cast<char>(uiWidth >> 8);
    kFile[14] = static_cast<char>(uiHeight & 0xFF);
    kFile[15] = static_cast<char>(uiHeight >> 8);
    kFile[16] = 32;
    kFile[17] = 0x28; // eight alpha bits, top-down
    // Pixels are stored as blue, green, red and alpha. The braces build the string from four
    // characters, so zero bytes, as in the first pixel, are kept instead of ending it.
    for (unsigned int i = 0; i < uiWidth * uiHeight; ++i)
        kFile += std::string{static_cast<char>(i), static_cast<char>(i * 3), static_cast<char>(i * 5), '\x7F'};
    return kFile;
}

TEST_F(NiDX9TextureDataTest, DirectLoadOfImageFiles)
{
    Start(sim::ShaderModel2());
    ScratchFolder kFolder;
    // Both files hold the same TGA bytes, so the extension alone decides how they are treated.
    kFolder.Write("stone.tga", TgaImage(8, 4));
    kFolder.Write("stone.png", TgaImage(8, 4));
    const std::string kTga = kFolder / "stone.tga";

    // Straight into a Direct3D texture: the data describes what D3DX made (the skip level,
    // which the image-reader path applies, leaves it whole).
    NiDX9Renderer::SetMipmapSkipLevelStatic(1);
    NiSourceTexturePtr spDirect = NiSourceTexture::CreateFromFile(kTga.c_str(), Prefs(), true);
    ASSERT_TRUE(spDirect);
    NiDX9SourceTextureData* pkDirect = DataOf(spDirect)->GetAsSourceTexture();
    ASSERT_NE(pkDirect, nullptr);
    sim::ObjectInfo kInfo = Info(pkDirect->GetD3DTexture());
    EXPECT_EQ(kInfo.width, 8u);
    EXPECT_EQ(kInfo.height, 4u);
    EXPECT_EQ(pkDirect->GetWidth(), 8u);
    EXPECT_EQ(pkDirect->GetHeight(), 4u);
    // D3DX decides how many levels it makes, so the test checks that the data agrees with the
    // texture instead of expecting a fixed count.
    EXPECT_EQ(pkDirect->GetLevels(), kInfo.levels);
    EXPECT_EQ(pkDirect->IsMipmapped(), kInfo.levels != 1);
    EXPECT_EQ(pkDirect->GetPixelLayout()->GetRendererHint(), static_cast<int>(kInfo.format));
    // The top level alone sets the lower bound: 8 x 4 pixels at 32 bits are 128 bytes. Further
    // mipmap levels may add to it.
    EXPECT_GE(pkDirect->GetSourceSizeInBytes(), 8u * 4u * NiDX9Renderer::LookupFormatBits(kInfo.format) / 8u);
    EXPECT_FALSE(pkDirect->IsErrorImage());

    // A bump wish refuses a colour file on the direct path; the image readers make a bump map.
    NiSourceTexturePtr spBump = NiSourceTexture::CreateFromFile(
        kTga.c_str(), Prefs(Prefs::BUMPMAP, Prefs::ALPHA_DEFAULT, Prefs::MIP_YES), true);
    ASSERT_TRUE(spBump);
    NiDX9SourceTextureData* pkBump = DataOf(spBump)->GetAsSourceTexture();
    ASSERT_NE(pkBump, nullptr);
    EXPECT_FALSE(pkBump->IsErrorImage());
    // The skip level of 1 is still set, so a width of 8 halved to 4 shows that the image readers
    // made this texture and not the direct path.
    EXPECT_EQ(Info(pkBump->GetD3DTexture()).width, 4u);
    const D3DFORMAT eBump = Info(pkBump->GetD3DTexture()).format;
    EXPECT_TRUE(eBump == D3DFMT_V8U8 || eBump == D3DFMT_L6V5U5 || eBump == D3DFMT_X8L8V8U8 ||
                eBump == D3DFMT_Q8W8V8U8 || eBump == D3DFMT_V16U16)
        << NiDX9FormatName(eBump);

    // Other extensions are not loaded directly (nor read by any reader here).
    NiSourceTexturePtr spOther = NiSourceTexture::CreateFromFile((kFolder / "stone.png").c_str(), Prefs(), true);
    ASSERT_TRUE(spOther);
    EXPECT_TRUE(DataOf(spOther)->GetAsSourceTexture()->IsErrorImage());
}

TEST_F(NiDX9TextureDataTest, SurfaceCopies)
{
    NiDX9Renderer* pkRenderer = Start(sim::ShaderModel2());
    ASSERT_NE(pkRenderer, nullptr);
    const Prefs k32(Prefs::TRUE_COLOR_32, Prefs::ALPHA_SMOOTH, Prefs::MIP_NO);
    NiRenderedTexturePtr spFrom = NiRenderedTexture::Create(16, 16, pkRenderer, k32);
    NiRenderedTexturePtr spTo = NiRenderedTexture::Create(32, 32, pkRenderer, k32);
    NiRenderedTexturePtr spOther =
        NiRenderedTexture::Create(16, 16, pkRenderer, Prefs(Prefs::HIGH_COLOR_16, Prefs::ALPHA_NONE, Prefs::MIP_NO));
    ASSERT_TRUE(spFrom && spTo && spOther);
    // The mismatch check further down means something only if the two layouts really differ, and
    // the 16-bit wish alone does not guarantee that.
    ASSERT_NE(*spFrom->GetBuffer()->GetRendererData()->GetPixelLayout(),
              *spOther->GetBuffer()->GetRendererData()->GetPixelLayout());

    sim::ClearLog();
    // NiRect takes left, right, top, bottom, while the device call logs left, top, right, bottom,
    // so this rectangle comes out as 2, 1, 6, 4. It is 4 wide and 3 high, and placed at 10, 20 it
    // ends at 14, 23.
    const NiRect<unsigned int> kSource(2, 6, 1, 4);
    EXPECT_TRUE(pkRenderer->FastCopy(spFrom->GetBuffer(), spTo->GetBuffer(), &kSource, 10, 20));
    EXPECT_TRUE(pkRenderer->Copy(spFrom->GetBuffer(), spTo->GetBuffer(), nullptr, nullptr, 2));
    std::vector<sim::Call> kCalls = sim::Calls(sim::Method::StretchRect);
    ASSERT_EQ(kCalls.size(), 2u);
    // Arguments: surfaces, rectangle pointers and filter, then each rectangle given.
    EXPECT_EQ(kCalls[0].args[4], static_cast<uint64_t>(D3DTEXF_NONE));
    EXPECT_EQ(std::vector<uint64_t>(kCalls[0].args.begin() + 5, kCalls[0].args.end()),
              (std::vector<uint64_t>{2, 1, 6, 4, 10, 20, 14, 23}));
    // The last argument of Copy, 2, arrives as the linear filter. Null rectangles stand for the
    // whole surfaces, so this call stretches 16x16 to 32x32.
    EXPECT_EQ(kCalls[1].args[4], static_cast<uint64_t>(D3DTEXF_LINEAR));
    EXPECT_EQ(std::vector<uint64_t>(kCalls[1].args.begin() + 5, kCalls[1].args.end()),
              (std::vector<uint64_t>{0, 0, 16, 16, 0, 0, 32, 32}));

    ClearTexts();
    EXPECT_FALSE(pkRenderer->FastCopy(spFrom->GetBuffer(), spOther->GetBuffer(), nullptr, 0, 0));
    EXPECT_EQ(CountTexts("NiDX9Renderer::FastCopy> Failed - Pixel formats do not match"), 1u);
    // A buffer made without renderer data has no surface to copy. It is tried as the target of
    // FastCopy and as the source of Copy.
    Ni2DBufferPtr spBare = Ni2DBuffer::Create(16, 16, nullptr);
    EXPECT_FALSE(pkRenderer->FastCopy(spFrom->GetBuffer(), spBare, nullptr, 0, 0));
    EXPECT_EQ(CountTexts("NiDX9Renderer::FastCopy> Failed - No RendererData found"), 1u);
    EXPECT_FALSE(pkRenderer->Copy(spBare, spTo->GetBuffer(), nullptr, nullptr, 0));
    EXPECT_EQ(CountTexts("NiDX9Renderer::Copy> Failed - No RendererData found"), 1u);
    // The log was not cleared since the two good copies, so a count of 2 shows that the three
    // refused ones stopped before reaching the device.
    EXPECT_EQ(sim::Calls(sim::Method::StretchRect).size(), 2u);
}

TEST_F(NiDX9TextureDataTest, CaptureScreenRegion)
{
    // Set before the renderer exists so that its new surfaces hold this byte; the first captured
    // pixel is checked against it. The renderer is then created directly, because the test needs
    // the lockable frame buffer mode.
    sim::SetFillByte(0x3C);
    m_spRenderer = NiDX9Renderer::Create(64, 32, 0, RendererWindow(), RendererWindow(), 0, 0, 0, D3DFMT_UNKNOWN, 0, 0,
                                         NiDX9Renderer::FBMODE_LOCKABLE);
    ASSERT_TRUE(m_spRenderer);
    const NiPixelLayout* pkLayout = m_spRenderer->GetDefaultRenderTargetGroup()->GetPixelLayout(0);
    ASSERT_NE(pkLayout, nullptr);

    NiPixelDataPtr spWhole = m_spRenderer->CaptureScreenRegion(nullptr, nullptr);
    ASSERT_TRUE(spWhole);
    EXPECT_EQ(spWhole->GetWidth(), 64u);
    EXPECT_EQ(spWhole->GetHeight(), 32u);
    EXPECT_EQ(spWhole->GetPixelLayout(), *pkLayout);
    EXPECT_EQ(spWhole->GetPixels()[0], 0x3C);

    struct Case
    {
        NiRect<unsigned int> kRect;
        bool bMade;
        unsigned int uiWidth, uiRows;
    };
    // The right and bottom edges are exclusive, so a left of 64 or a top of 32 already lies
    // outside the 64x32 buffer. 60 to 100 is cut at 64 and leaves 4 columns; 30 to 50 is cut at 32
    // and leaves 2 rows.
    const Case cases[] = {
        {{2, 6, 1, 4}, true, 4, 3},    {{60, 100, 30, 50}, true, 4, 2}, // clipped to the buffer
        {{64, 70, 0, 4}, false, 0, 0}, {{0, 4, 32, 40}, false, 0, 0},   // starting outside
        {{6, 2, 1, 4}, false, 0, 0},   {{2, 6, 4, 1}, false, 0, 0},     // inverted
        {{5, 5, 1, 4}, false, 0, 0},   {{2, 6, 3, 3}, false, 0, 0},     // empty
    };
    for (const Case& kCase : cases) {
        SCOPED_TRACE(testing::Message() << kCase.kRect.m_left << "," << kCase.kRect.m_right << "," << kCase.kRect.m_top
                                        << "," << kCase.kRect.m_bottom);
        NiPixelDataPtr spRegion = m_spRenderer->CaptureScreenRegion(&kCase.kRect, nullptr);
        ASSERT_EQ(static_cast<bool>(spRegion), kCase.bMade);
        if (!spRegion)
            continue;
        EXPECT_EQ(spRegion->GetWidth(), kCase.uiWidth);
        EXPECT_EQ(spRegion->GetHeight(), kCase.uiRows);
        // The captured rows are packed without pitch padding: the 4 by 3 region at 4 bytes a pixel
        // would take 48 bytes.
        EXPECT_EQ(spRegion->GetSizeInBytes(), kCase.uiWidth * kCase.uiRows * pkLayout->GetBytesPerPixel());
    }
    // The reset has not been allowed, so the restore cannot bring the device back. A capture in
    // that state has to return null.
    sim::LoseDevice(Device());
    m_spRenderer->LostDeviceRestore();
    EXPECT_FALSE(m_spRenderer->CaptureScreenRegion(nullptr, nullptr));
}

} // namespace
} // namespace talveri::test
