// The Direct3D shader registry: shaders from libraries in library order, attaching, the
// library references, global shader variables, versions, and the library start-up.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/dx9/NiD3DShaderLib.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DVertexConverters.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiShader.h"

#include <cstdio>

namespace talveri::test {
namespace {

// A library that knows one shader name and counts every request, so a test can tell which library
// was asked, how often, and which one supplied the shader.
class TestShaderLib : public NiD3DShaderLib
{
public:
    TestShaderLib(const char* pcName, const char* pcKnows) : NiD3DShaderLib(pcName), m_kKnows(pcKnows) {}
    NiShader* GetShader(NiRenderer*, const char* pcName, unsigned int) override
    {
        // Counted before the name is compared, so a miss counts like a hit. The total of 5 in
        // LibrariesAnswerInOrder relies on this.
        ++m_uiAsked;
        if (m_kKnows != pcName)
            return nullptr;
        // Made at the first hit and then held in m_spShader, so later requests get the same
        // object. The caller receives a plain pointer.
        if (!m_spShader) {
            m_spShader = new NiShader;
            m_spShader->SetName(pcName);
        }
        return m_spShader;
    }
    std::string m_kKnows;
    NiShaderPtr m_spShader;
    unsigned int m_uiAsked = 0;
};

// Gives each test the process-wide registry with a renderer set. The registry outlives the test,
// so whatever a test adds has to be taken out again in TearDown.
class NiD3DShaderRegistryTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        // A failed ASSERT leaves SetUp at once with m_pkRegistry still null. GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_NE(CreateWindowed(), nullptr);
        m_pkRegistry = NiD3DShaderRegistry::GetD3DInstance();
        ASSERT_NE(m_pkRegistry, nullptr);
        m_pkRegistry->SetRenderer(m_spRenderer);
    }
    void TearDown() override
    {
        // Null when SetUp stopped early, or when a test has shut the library down and cleared the
        // pointer itself.
        if (m_pkRegistry) {
            // Emptied while the renderer still exists, since the base TearDown comes last.
            m_pkRegistry->RemoveAllShaders();
            m_pkRegistry->RemoveAllLibraries();
            m_pkRegistry->SetRenderer(nullptr);
        }
        DX9RendererFixture::TearDown();
    }
    NiD3DShaderRegistry* m_pkRegistry = nullptr;
};

TEST_F(NiD3DShaderRegistryTest, LibrariesAnswerInOrder)
{
    NiRefHandle<TestShaderLib> spA = new TestShaderLib("LibA", "ZEV_Blender");
    NiRefHandle<TestShaderLib> spB = new TestShaderLib("LibB", "ZEV_Blender");
    m_pkRegistry->InsertLibrary(spA);
    m_pkRegistry->InsertLibrary(spB);
    EXPECT_EQ(spA->GetRenderer(), m_spRenderer.Get());
    // The registry keeps the position of this walk: GetNextLibrary goes on from GetFirstLibrary
    // and gives null past the end. Taking both libraries from the walk keeps the test independent
    // of whether LibA or LibB comes first.
    auto* pkFirst = static_cast<TestShaderLib*>(m_pkRegistry->GetFirstLibrary());
    auto* pkSecond = static_cast<TestShaderLib*>(m_pkRegistry->GetNextLibrary());
    ASSERT_NE(pkFirst, nullptr);
    ASSERT_NE(pkSecond, nullptr);
    EXPECT_EQ(m_pkRegistry->GetNextLibrary(), nullptr);

    NiShader* pkShader = m_pkRegistry->RetrieveShader("ZEV_Blender", 0, true);
    ASSERT_NE(pkShader, nullptr);
    EXPECT_EQ(pkShader, pkFirst->m_spShader.Get());
    EXPECT_EQ(pkSecond->m_uiAsked, 0u);
    // Kept: no library is asked again.
    EXPECT_EQ(m_pkRegistry->RetrieveShader("ZEV_Blender", 0, true), pkShader);
    EXPECT_EQ(pkFirst->m_uiAsked, 1u);
    // Unknown: null, and the libraries are asked again next time.
    EXPECT_EQ(m_pkRegistry->RetrieveShader("ZEV_Sky", 0, false), nullptr);
    EXPECT_EQ(m_pkRegistry->RetrieveShader("ZEV_Sky", 0, false), nullptr);
    // One request for ZEV_Blender, answered by the first library, plus two for ZEV_Sky that each
    // went to both: 1 + 2 * 2 = 5.
    EXPECT_EQ(spA->m_uiAsked + spB->m_uiAsked, 5u);

    // A library a caller still holds stays; one only the registry holds goes.
    m_pkRegistry->RemoveLibrary("LibA");
    EXPECT_NE(m_pkRegistry->FindLibrary("LibA"), nullptr);
    // The test's own handle has to go first, or LibB would stay listed just as LibA did. After the
    // removal, whichever of pkFirst and pkSecond pointed to LibB must not be used.
    spB = nullptr;
    m_pkRegistry->RemoveLibrary("LibB");
    EXPECT_EQ(m_pkRegistry->FindLibrary("LibB"), nullptr);

    // Without a renderer nothing is retrieved.
    m_pkRegistry->SetRenderer(nullptr);
    EXPECT_EQ(m_pkRegistry->RetrieveShader("ZEV_Blender", 0, false), nullptr);
}

TEST_F(NiD3DShaderRegistryTest, UnnamedShadersGetNumberedNames)
{
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(3);
    NiRefHandle<NiTriShapeData> spData =
        new NiTriShapeData(3, pkVertex, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 0, nullptr);
    NiRefHandle<NiTriShape> spShape = new NiTriShape(spData);
    NiShaderPtr spFirst = new NiShader;
    NiShaderPtr spSecond = new NiShader;
    // Attaching is what names an unnamed shader. The second attachment replaces the first on the
    // same shape.
    ASSERT_TRUE(m_pkRegistry->AttachShader(spShape, spFirst));
    ASSERT_TRUE(m_pkRegistry->AttachShader(spShape, spSecond));
    unsigned int uiFirst = 0;
    unsigned int uiSecond = 0;
    // A result of 1 means that the prefix matched and a number was read after it.
    ASSERT_EQ(sscanf(spFirst->GetName().c_str(), "NiD3DShader%u", &uiFirst), 1);
    ASSERT_EQ(sscanf(spSecond->GetName().c_str(), "NiD3DShader%u", &uiSecond), 1);
    // Only the difference is checked, because shaders named earlier in the process may have moved
    // the counter on.
    EXPECT_EQ(uiSecond, uiFirst + 1);
    EXPECT_EQ(spShape->GetShader(), spSecond.Get());
    // The first shader is no longer on the shape, yet the registry still finds it by name.
    EXPECT_EQ(m_pkRegistry->FindShader(spFirst->GetName().c_str(), 0), spFirst.Get());
    // Another shader under a name that is taken is refused.
    NiShaderPtr spImpostor = new NiShader;
    spImpostor->SetName(spFirst->GetName().c_str());
    EXPECT_FALSE(m_pkRegistry->AttachShader(spShape, spImpostor));
    EXPECT_TRUE(NiShaderRegistry::DetachShader(spShape));
    EXPECT_EQ(spShape->GetShader(), nullptr);
}

TEST_F(NiD3DShaderRegistryTest, GlobalVariablesAndVersions)
{
    const float afColor[4] = {1, 2, 3, 4};
    ASSERT_TRUE(NiD3DShaderRegistry::RegisterGlobalVariable("Fog", 7, sizeof(afColor), afColor));
    // The same name with another type is refused; with the same type it is shared.
    EXPECT_FALSE(NiD3DShaderRegistry::RegisterGlobalVariable("Fog", 4, 4, afColor));
    EXPECT_TRUE(NiD3DShaderRegistry::RegisterGlobalVariable("Fog", 7, sizeof(afColor), afColor));
    const float afBig[16] = {9};
    // 64 bytes replace the 16 registered, so a variable's size may change after registration. The
    // type is not passed here.
    ASSERT_TRUE(NiD3DShaderRegistry::SetGlobalVariable("Fog", sizeof(afBig), afBig));
    unsigned int uiSize = 0;
    const void* pvData = nullptr;
    ASSERT_TRUE(NiD3DShaderRegistry::GetGlobalVariable("Fog", uiSize, pvData));
    EXPECT_EQ(uiSize, sizeof(afBig));
    EXPECT_EQ(static_cast<const float*>(pvData)[0], 9.0f);
    // Two users: the first release keeps it, the second removes it.
    EXPECT_TRUE(NiD3DShaderRegistry::ReleaseGlobalVariable("Fog"));
    EXPECT_NE(NiD3DShaderRegistry::FindGlobalVariable("Fog"), nullptr);
    EXPECT_TRUE(NiD3DShaderRegistry::ReleaseGlobalVariable("Fog"));
    EXPECT_EQ(NiD3DShaderRegistry::FindGlobalVariable("Fog"), nullptr);

    // The major version is in bits 8 to 15 and the minor in the low byte. The upper half is 0xFFFF
    // for pixel shaders and 0xFFFE for vertex shaders, so vertex version 3.1 gives 0xFFFE0301.
    EXPECT_EQ(m_pkRegistry->MakePixelShaderVersion(2, 0), 0xFFFF0200u);
    EXPECT_EQ(m_pkRegistry->GetPixelShaderMajorVersion(0xFFFF0200u), 2u);
    EXPECT_EQ(m_pkRegistry->MakeVertexShaderVersion(3, 1), 0xFFFE0301u);
    EXPECT_STREQ(m_pkRegistry->GetPlatformName(), "DX9");
    NiD3DShaderLib::SetShaderVersion("PSVersion", 0xFFFF0200u);
    // Names are compared without regard to case, but in full: "PS" does not find "PSVersion" and
    // gives 0x7FFFFFFF, the answer for an unknown name.
    EXPECT_EQ(NiD3DShaderLib::GetShaderVersion("psversion"), 0xFFFF0200u);
    EXPECT_EQ(NiD3DShaderLib::GetShaderVersion("PS"), 0x7FFFFFFFu);
    // The versions are static and outlast the test, so the entry is set to 0 for those that
    // follow.
    NiD3DShaderLib::SetShaderVersion("PSVERSION", 0);
    TestShaderLib kLib("Described", "");
    EXPECT_EQ(kLib.GetDescription(), nullptr);
}

TEST_F(NiD3DShaderRegistryTest, LibraryStartUpAndShutdownRunTwice)
{
    // The fixture's hold on the registry and renderer is dropped before the shutdown. The null
    // m_pkRegistry also makes TearDown pass over a registry that no longer exists.
    m_pkRegistry->SetRenderer(nullptr);
    m_pkRegistry = nullptr;
    m_spRenderer = nullptr;
    // The second round shuts down a library that this test started itself. Each round ends with
    // the library started, as later tests need it.
    for (int iRound = 0; iRound < 2; ++iRound) {
        SCOPED_TRACE(iRound);
        NiDX9RendererLibraryShutdown();
        // A repeated shutdown has to be harmless, like the repeated start below.
        NiDX9RendererLibraryShutdown();
        EXPECT_FALSE(NiDX9RendererLibraryIsStarted());
        EXPECT_EQ(NiD3DShaderRegistry::GetD3DInstance(), nullptr);
        EXPECT_EQ(NiShaderRegistry::GetInstance(), nullptr);
        EXPECT_EQ(NiD3DShaderProgramFactory::FindProgramCreator("hlsl"), nullptr);
        EXPECT_FALSE(NiD3DVertexConverters::IsInitialized());

        NiDX9RendererLibraryInit();
        // Taken between the two starts, so that the comparison below shows the second one kept the
        // registry instead of making another.
        NiD3DShaderRegistry* pkRegistry = NiD3DShaderRegistry::GetD3DInstance();
        NiDX9RendererLibraryInit();
        EXPECT_TRUE(NiDX9RendererLibraryIsStarted());
        ASSERT_NE(pkRegistry, nullptr);
        EXPECT_EQ(NiD3DShaderRegistry::GetD3DInstance(), pkRegistry);
        // The general registry and the Direct3D one are the same object, reached through either
        // class.
        EXPECT_EQ(NiShaderRegistry::GetInstance(), pkRegistry);
        EXPECT_TRUE(NiD3DVertexConverters::IsInitialized());
        EXPECT_STREQ(NiD3DShaderConstantMap::GetSCMExtraDataName(), "__WBT_SCMData");
        for (const char* pcExtension : {"hlsl", "vsh", "psh", "vso", "pso"})
            EXPECT_NE(NiD3DShaderProgramFactory::FindProgramCreator(pcExtension), nullptr) << pcExtension;
        // Both extensions lead to one shared creator, not to two of the same kind.
        EXPECT_EQ(NiD3DShaderProgramFactory::FindProgramCreator("vsh"),
                  NiD3DShaderProgramFactory::FindProgramCreator("psh"));
    }
}

} // namespace
} // namespace talveri::test
