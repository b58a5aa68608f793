/*
 * Tests how textures are created, get their renderer data, are kept in the global list, are locked
 * and pass through a stream. NiTestRenderer stands behind most tests: creating one is enough for
 * the texture classes to find it, and its call list shows what they asked. Whether creation asks
 * at once depends on the static preloading flag, which several tests change. The fixture therefore
 * restores the static settings after each test, and also checks that no texture or memory block is
 * left over.
 */
#include "engine/system/NiTexture.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include "tests/engine/system/NiStreamTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace nitexture_test {

using talveri::test::NiTestRenderer;
using talveri::test::TestTextureData;
using Prefs = NiTexture::FormatPrefs;

// Textures and settings live in static state shared by all tests, so each test is measured against
// what it found at its start, not against zero.
class NiTextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_bPreload = NiSourceTexture::GetUsePreloading();
        m_llBlocks = NiMemoryLiveBlocks();
        m_uiTextures = NiTexture::GetListCount();
    }
    void TearDown() override
    {
        // Preloading goes back to the value found in SetUp, while mipmapping is set to true, the
        // value the first test expects to find.
        NiSourceTexture::SetUsePreloading(m_bPreload);
        NiTexture::SetMipmapByDefault(true);
        // By now the test body has returned and its local smart pointers are gone, so a higher
        // count means that something still holds a reference.
        EXPECT_EQ(NiTexture::GetListCount(), m_uiTextures);
        EXPECT_EQ(NiMemoryLiveBlocks(), m_llBlocks);
    }

    // With six faces the pixel data suits a cube map; the default of one face makes a plain
    // texture.
    static NiPixelDataPtr MakePixels(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFaces = 1)
    {
        return NiPixelData::Create(uiWidth, uiHeight, NiPixelLayout::RGBA32, 1, uiFaces);
    }

    bool m_bPreload = true;
    int64_t m_llBlocks = 0;
    unsigned int m_uiTextures = 0;
};

TEST_F(NiTextureTest, FormatPreferencesDefaultToTheRendererChoice)
{
    Prefs kPrefs;
    // The default of each wish: pixel layout 6, alpha 3, mipmap 2.
    EXPECT_EQ(kPrefs.m_ePixelLayout, 6);
    EXPECT_EQ(kPrefs.m_eAlphaFormat, 3);
    EXPECT_EQ(kPrefs.m_eMipMapped, 2);
    EXPECT_EQ(Prefs::FOUR_FLOAT_128, 14);
    EXPECT_EQ(Prefs(Prefs::HIGH_COLOR_16, Prefs::ALPHA_NONE, Prefs::MIP_NO),
              Prefs(Prefs::HIGH_COLOR_16, Prefs::ALPHA_NONE, Prefs::MIP_NO));
    // The right side spells out the defaults except for the mipmap wish, so this fails if the
    // comparison leaves that wish out.
    EXPECT_FALSE(Prefs() == Prefs(Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_YES));

    EXPECT_TRUE(NiTexture::GetMipmapByDefault());
    // Left at false on purpose here; TearDown sets it back for the next test.
    NiTexture::SetMipmapByDefault(false);
    EXPECT_FALSE(NiTexture::GetMipmapByDefault());
}

TEST_F(NiTextureTest, CreateFromPixelDataPreloadsIntoTheCurrentRenderer)
{
    // bMade says whether a texture is expected, bAsked whether the renderer should have been
    // called. They are separate because a refused request is asked but not made, and a waiting
    // texture is made but not asked for.
    struct Case
    {
        const char* pcWhat;
        bool bPreload;
        bool bRenderer;
        bool bRendererMakes;
        bool bMade;
        bool bAsked;
    } akCases[] = {
        // Preloading asks the renderer at once and keeps what it made.
        {"preloaded", true, true, true, true, true},
        // A renderer that cannot make the data leaves no texture.
        {"renderer fails", true, true, false, false, true},
        // Without preloading, or without a renderer, the texture waits for the renderer.
        {"not preloaded", false, true, true, true, false},
        {"no renderer", true, false, true, true, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiSourceTexture::SetUsePreloading(kCase.bPreload);
        // A new renderer for each case starts with an empty call list, and in the "no renderer"
        // case none exists. Being declared before the texture, it is also destroyed after it.
        NiRendererPtr spRenderer = kCase.bRenderer ? new NiTestRenderer : nullptr;
        NiTestRenderer* pkRenderer = static_cast<NiTestRenderer*>(spRenderer.Get());
        if (pkRenderer)
            pkRenderer->m_bMakeTextureData = kCase.bRendererMakes;

        NiPixelDataPtr spPixels = MakePixels(8, 4);
        Prefs kPrefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_SMOOTH, Prefs::MIP_NO);
        NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spPixels, kPrefs);
        ASSERT_EQ(spTexture != nullptr, kCase.bMade);
        if (pkRenderer) {
            // The exact count also catches a renderer that is asked twice for the same texture.
            EXPECT_EQ(pkRenderer->m_kCalls.size(), kCase.bAsked ? 1u : 0u);
            if (kCase.bAsked) {
                EXPECT_EQ(pkRenderer->m_kCalls[0], "CreateSourceTextureRendererData");
                EXPECT_EQ(pkRenderer->m_kLastPrefs, kPrefs);
            }
        }
        if (!spTexture)
            continue;
        EXPECT_EQ(spTexture->GetSourcePixelData(), spPixels);
        EXPECT_FALSE(spTexture->GetFileName().Exists());
        EXPECT_EQ(spTexture->GetFormatPreferences(), kPrefs);
        EXPECT_EQ(spTexture->GetWidth(), 8u);
        EXPECT_EQ(spTexture->GetHeight(), 4u);
        // The refused case has already left the loop, so here a texture that was asked for must
        // also have its data.
        EXPECT_EQ(spTexture->GetRendererData() != nullptr, kCase.bAsked);
    }
    // Pixel data that is missing or has no pixels makes no texture.
    EXPECT_EQ(NiSourceTexture::CreateFromPixelData(nullptr), nullptr);
    NiPixelDataPtr spEmpty = new NiPixelData(0, 0, NiPixelLayout::RGBA32);
    EXPECT_EQ(NiSourceTexture::CreateFromPixelData(spEmpty), nullptr);
}

TEST_F(NiTextureTest, CreateFromFileKeepsTheNameAndWishesForTheRenderer)
{
    // It is not passed to CreateFromFile below; its existence alone lets the preloading reach it.
    NiTestRenderer kRenderer;
    // What the resource cache passes: every wish at its default and no direct load.
    NiSharedString kName("Model/Texture/body.dds");
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(kName, Prefs(), false);
    ASSERT_NE(spTexture, nullptr);
    EXPECT_EQ(spTexture->GetFileName(), kName);
    EXPECT_EQ(spTexture->GetSourcePixelData(), nullptr);
    EXPECT_FALSE(spTexture->GetLoadDirect());
    EXPECT_EQ(spTexture->GetFormatPreferences(), Prefs());
    // Comparing the whole list proves that there was exactly one request and that it was for this
    // texture.
    EXPECT_EQ(kRenderer.m_kTexturesAsked, std::vector<NiTexture*>{spTexture.Get()});
    // Without pixel data of its own, its size is that of the renderer's texture.
    EXPECT_EQ(spTexture->GetWidth(), kRenderer.m_uiFileTextureWidth);
    EXPECT_EQ(spTexture->GetHeight(), kRenderer.m_uiFileTextureHeight);

    // The direct-load flag and other wishes reach the renderer.
    Prefs kBump(Prefs::BUMPMAP, Prefs::ALPHA_NONE, Prefs::MIP_YES);
    NiSourceTexturePtr spDirect = NiSourceTexture::CreateFromFile(NiSharedString("a.tga"), kBump, true);
    ASSERT_NE(spDirect, nullptr);
    EXPECT_TRUE(spDirect->GetLoadDirect());
    EXPECT_EQ(kRenderer.m_kLastPrefs, kBump);

    // The renderer failing while preloading gives null; without preloading the renderer is
    // not asked and the size is unknown until it is.
    kRenderer.m_bMakeTextureData = false;
    EXPECT_EQ(NiSourceTexture::CreateFromFile(kName), nullptr);
    NiSourceTexture::SetUsePreloading(false);
    // Emptied so that the check below sees only what the next creation does.
    kRenderer.m_kCalls.clear();
    NiSourceTexturePtr spLater = NiSourceTexture::CreateFromFile(kName);
    ASSERT_NE(spLater, nullptr);
    EXPECT_TRUE(kRenderer.m_kCalls.empty());
    EXPECT_EQ(spLater->GetWidth(), 0u);
    kRenderer.m_bMakeTextureData = true;
    // The request that preloading would have made, now made by hand: the renderer attaches its
    // data and the width goes from 0 to 32.
    EXPECT_TRUE(spLater->CreateRendererData());
    EXPECT_EQ(spLater->GetWidth(), kRenderer.m_uiFileTextureWidth);

    // Preloading is still off and the renderer willing, so the refusal comes from the missing name
    // and not from failed renderer data.
    EXPECT_EQ(NiSourceTexture::CreateFromFile(NiSharedString()), nullptr);
}

TEST_F(NiTextureTest, CubeMapsAskForCubeData)
{
    NiTestRenderer kRenderer;
    NiPixelDataPtr spFaces = MakePixels(16, 16, 6);
    NiSourceCubeMapPtr spCube = NiSourceCubeMap::CreateFromPixelData(spFaces);
    ASSERT_NE(spCube, nullptr);
    // A cube map is also a source texture, so this makes sure that it goes to the cube map call
    // and not to the plain one.
    EXPECT_EQ(kRenderer.m_kCalls, std::vector<std::string>{"CreateSourceCubeMapRendererData"});
    // It is recognised as a cube map by its class record, and is a source texture too.
    NiTexture* pkTexture = spCube;
    EXPECT_NE(NiDynamicCast<NiSourceCubeMap>(pkTexture), nullptr);
    EXPECT_NE(NiDynamicCast<NiSourceTexture>(pkTexture), nullptr);
    EXPECT_EQ(spCube->GetWidth(), 16u);

    // Pixel data without six faces is no cube map.
    EXPECT_EQ(NiSourceCubeMap::CreateFromPixelData(MakePixels(16, 16)), nullptr);
    // Drops the calls of the earlier creations, so that the file case can be compared with a list
    // of one.
    kRenderer.m_kCalls.clear();
    NiSourceCubeMapPtr spFile = NiSourceCubeMap::CreateFromFile(NiSharedString("sky.dds"));
    ASSERT_NE(spFile, nullptr);
    EXPECT_EQ(kRenderer.m_kCalls, std::vector<std::string>{"CreateSourceCubeMapRendererData"});
    // A plain source texture is not one.
    NiSourceTexturePtr spPlain = NiSourceTexture::CreateFromPixelData(MakePixels(4, 4));
    // The cast to the base type makes the check start from a plain NiTexture pointer, so the
    // answer has to come from the object and not from its static type.
    EXPECT_EQ(NiDynamicCast<NiSourceCubeMap>(static_cast<NiTexture*>(spPlain)), nullptr);
}

// Counts how many renderer data objects are alive.
class CountedTextureData : public TestTextureData
{
public:
    explicit CountedTextureData(NiTexture* pkTexture) : TestTextureData(pkTexture, 1, 1) { ++ms_iAlive; }
    // Runs also when a texture deletes its data through a base pointer, because the destructor is
    // virtual; the count relies on that.
    ~CountedTextureData() override { --ms_iAlive; }
    static int ms_iAlive;
};
int CountedTextureData::ms_iAlive = 0;

TEST_F(NiTextureTest, LiveTexturesAreListedAndOwnTheirRendererData)
{
    // Keeps the textures without renderer data, so that the counted objects attached below are the
    // first they own.
    NiSourceTexture::SetUsePreloading(false);
    unsigned int uiBefore = NiTexture::GetListCount();
    std::vector<NiSourceTexturePtr> kTextures;
    for (int i = 0; i < 3; ++i)
        kTextures.push_back(NiSourceTexture::CreateFromPixelData(MakePixels(2, 2)));
    EXPECT_EQ(NiTexture::GetListCount(), uiBefore + 3);

    // The list runs newest first and holds each texture once.
    auto Listed = [] {
        std::vector<NiTexture*> kListed;
        // Held for the whole walk, since creating or destroying a texture changes the links being
        // followed. It is released when the lambda returns.
        NiRecursiveLockScope kScope(NiTexture::GetListLock());
        for (NiTexture* pkTexture = NiTexture::GetListHead(); pkTexture; pkTexture = pkTexture->GetListNext())
            kListed.push_back(pkTexture);
        return kListed;
    };
    std::vector<NiTexture*> kListed = Listed();
    // Stops the test here if the list is too short, because the lines below index its first three
    // entries.
    ASSERT_GE(kListed.size(), 3u);
    EXPECT_EQ(kListed[0], kTextures[2]);
    EXPECT_EQ(kListed[1], kTextures[1]);
    EXPECT_EQ(kListed[2], kTextures[0]);

    // The new object is handed over as a raw pointer and never deleted here; from then on the
    // texture is responsible for it.
    for (const NiSourceTexturePtr& spTexture : kTextures)
        spTexture->SetRendererData(new CountedTextureData(spTexture));
    EXPECT_EQ(CountedTextureData::ms_iAlive, 3);

    // A texture from the middle leaves the list and takes its renderer data with it.
    kTextures.erase(kTextures.begin() + 1);
    EXPECT_EQ(CountedTextureData::ms_iAlive, 2);
    // Walked again because the earlier result still contains the address of the destroyed texture.
    kListed = Listed();
    EXPECT_EQ(kListed[0], kTextures[1]);
    EXPECT_EQ(kListed[1], kTextures[0]);
    EXPECT_EQ(NiTexture::GetListCount(), uiBefore + 2);
    kTextures.clear();
    EXPECT_EQ(CountedTextureData::ms_iAlive, 0);
    EXPECT_EQ(NiTexture::GetListCount(), uiBefore);
}

TEST_F(NiTextureTest, RenderedTexturesComeWithTheirBuffers)
{
    NiTestRenderer kRenderer;
    Prefs kPrefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_NONE, Prefs::MIP_NO);
    // The radar's target.
    NiRenderedTexturePtr spTexture = NiRenderedTexture::Create(128, 128, &kRenderer, kPrefs);
    ASSERT_NE(spTexture, nullptr);
    EXPECT_EQ(spTexture->GetWidth(), 128u);
    EXPECT_EQ(spTexture->GetHeight(), 128u);
    EXPECT_EQ(kRenderer.m_kLastPrefs, kPrefs);
    ASSERT_NE(spTexture->GetBuffer(), nullptr);
    EXPECT_EQ(spTexture->GetBuffer()->GetWidth(), 128u);
    // A group over the texture's buffer, without depth buffer.
    NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::Create(spTexture->GetBuffer(), &kRenderer, false);
    ASSERT_NE(spGroup, nullptr);
    // The group must use the texture's own buffer, not a copy, or drawing to the group would not
    // reach the texture.
    EXPECT_EQ(spGroup->GetBuffer(0), spTexture->GetBuffer());
    EXPECT_EQ(spGroup->GetDepthStencilBuffer(), nullptr);

    struct Case
    {
        const char* pcWhat;
        unsigned int uiWidth;
        unsigned int uiHeight;
        bool bRenderer;
        bool bRendererMakes;
    } akCases[] = {
        // No renderer, a zero size or a renderer that cannot make it: no texture.
        {"no renderer", 64, 64, false, true},
        {"zero width", 0, 64, true, true},
        {"zero height", 64, 0, true, true},
        {"renderer fails", 64, 64, true, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Set anew for each case, as kRenderer is shared by all of them.
        kRenderer.m_bMakeTextureData = kCase.bRendererMakes;
        EXPECT_EQ(NiRenderedTexture::Create(kCase.uiWidth, kCase.uiHeight, kCase.bRenderer ? &kRenderer : nullptr),
                  nullptr);
        // The product serves as edge length: 0 when either side is zero, otherwise 64 * 64 = 4096.
        // In the other two cases the size is thus valid, and only the renderer can be the reason
        // for null.
        EXPECT_EQ(NiRenderedCubeMap::Create(kCase.uiWidth * kCase.uiHeight, kCase.bRenderer ? &kRenderer : nullptr),
                  nullptr);
    }
    // The last case left the renderer refusing, which would make the cube map below fail.
    kRenderer.m_bMakeTextureData = true;

    NiRenderedCubeMapPtr spCube = NiRenderedCubeMap::Create(32, &kRenderer);
    ASSERT_NE(spCube, nullptr);
    EXPECT_EQ(spCube->GetEdgeLength(), 32u);
    EXPECT_EQ(spCube->GetWidth(), 32u);
    EXPECT_EQ(spCube->GetHeight(), 32u);
    for (unsigned int i = 0; i < NiRenderedCubeMap::FACE_COUNT; ++i) {
        // Ends the test on a missing face before the next line follows the pointer.
        ASSERT_NE(spCube->GetFaceBuffer(i), nullptr);
        EXPECT_EQ(spCube->GetFaceBuffer(i)->GetHeight(), 32u);
    }
    // FACE_COUNT is one past the last face, the first index out of range: reading it gives null
    // and setting it returns false.
    EXPECT_EQ(spCube->GetFaceBuffer(NiRenderedCubeMap::FACE_COUNT), nullptr);
    EXPECT_FALSE(spCube->SetFaceBuffer(NiRenderedCubeMap::FACE_COUNT, nullptr));
    EXPECT_EQ(kRenderer.m_kCalls.back(), "CreateRenderedCubeMapRendererData");
}

TEST_F(NiTextureTest, DynamicTexturesLockThroughTheRenderer)
{
    // No renderer exists yet. Unlike a source texture, a dynamic texture cannot wait for one, so
    // creation fails.
    EXPECT_EQ(NiDynamicTexture::Create(16, 16), nullptr);
    NiTestRenderer kRenderer;
    NiDynamicTexturePtr spTexture = NiDynamicTexture::Create(16, 8);
    ASSERT_NE(spTexture, nullptr);
    EXPECT_EQ(spTexture->GetWidth(), 16u);
    EXPECT_EQ(spTexture->GetHeight(), 8u);

    // Starts at a value that no lock gives, so both the 64 and the 0 checked below must have been
    // written by Lock.
    int iPitch = -1;
    EXPECT_NE(spTexture->Lock(iPitch), nullptr);
    // 16 texels of four bytes each.
    EXPECT_EQ(iPitch, 64);
    // A second lock before the unlock is refused with pitch 0.
    EXPECT_EQ(spTexture->Lock(iPitch), nullptr);
    EXPECT_EQ(iPitch, 0);
    EXPECT_TRUE(spTexture->UnLock());
    // The first unlock cleared the lock, so there is nothing left to release.
    EXPECT_FALSE(spTexture->UnLock());
    EXPECT_EQ(NiDynamicTexture::Create(0, 8), nullptr);
}

TEST_F(NiTextureTest, SourceTexturesRoundTripThroughTheStream)
{
    // Declared first, so the engine is shut down only after the streams and textures of this test
    // are gone.
    NiTestEngine kEngine;
    NiSourceTexture::SetUsePreloading(false);
    Prefs kPrefs(Prefs::COMPRESSED, Prefs::ALPHA_BINARY, Prefs::MIP_YES);
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(NiSharedString("Effect/fire.tga"), kPrefs, true);
    NiSourceCubeMapPtr spCube = NiSourceCubeMap::CreateFromFile(NiSharedString("Sky/cube.dds"));
    // The casts give both pointers the same type, which the braced list needs; the class itself is
    // still told apart through GetClassInfo.
    for (NiSourceTexture* pkTexture :
         {static_cast<NiSourceTexture*>(spTexture), static_cast<NiSourceTexture*>(spCube)}) {
        SCOPED_TRACE(pkTexture->GetClassInfo()->GetName());
        std::string kBytes = NiTestSaveToBytes(pkTexture);
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        ASSERT_EQ(kIn.GetObjectCount(), 1u);
        NiObject* pkLoaded = kIn.GetObjectAt(0);
        // Comparing class records shows that the cube map comes back as a cube map and not as a
        // plain source texture.
        EXPECT_EQ(pkLoaded->GetClassInfo(), pkTexture->GetClassInfo());
        EXPECT_TRUE(pkLoaded->IsEqual(pkTexture));
        // A loaded texture waits for the renderer like one made without preloading.
        EXPECT_EQ(static_cast<NiTexture*>(pkLoaded)->GetRendererData(), nullptr);
    }
    // A copy shares the file name and the wishes.
    NiObjectPtr spCopy = spTexture->Copy();
    ASSERT_NE(spCopy, nullptr);
    EXPECT_TRUE(spCopy->IsEqual(spTexture));
    EXPECT_FALSE(spCopy->IsEqual(spCube));

    // Wishes outside their ranges are refused.
    std::string kBytes = NiTestSaveToBytes(spTexture);
    // The three wishes of kPrefs as they stand in the saved bytes: one after the other, four bytes
    // each.
    const char acWishes[12] = {3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // The length is given because the pattern contains zero bytes; without it the string would end
    // at the first one.
    size_t stAt = kBytes.find(std::string(acWishes, sizeof(acWishes)));
    ASSERT_NE(stAt, std::string::npos);
    for (size_t stWish = 0; stWish < 3; ++stWish) {
        SCOPED_TRACE(stWish);
        // A fresh copy each time, so just one wish is bad and each range check is tested by
        // itself.
        std::string kBad = kBytes;
        // Overwrites the first byte of a wish, at offset 0, 4 or 8 from the match. The value 15 is
        // one above Prefs::FOUR_FLOAT_128, which is 14.
        kBad[stAt + stWish * 4] = 15;
        NiObjectStream kIn;
        EXPECT_FALSE(kIn.LoadFromMemory(kBad.data(), kBad.size()));
    }
}

} // namespace nitexture_test
