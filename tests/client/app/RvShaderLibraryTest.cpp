/*
 * Checks how the client picks a shader folder and loads its compiled shader library, using real
 * files in scratch folders. Each test starts with a new current registry and an empty error list.
 * The two loading tests point an environment variable at their folder, call the start-up routine
 * once where it must fail and once where it must succeed, then look in the registry for the
 * result.
 */
#include "client/app/RvShaderLibrary.h"

#include "client/app/TestDataPath.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/shaders/NSBShaderLib.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using talveri::test::ScratchFolder;

namespace {

// Global because the error callback is a plain function with no context argument; it must be
// cleared between phases, or an earlier failure would still be counted.
std::vector<std::string> g_kShaderErrors;

void CollectShaderError(const char* pcText, const char* pcCaption)
{
    g_kShaderErrors.push_back(std::string(pcCaption) + ": " + pcText);
}


} // namespace

class RvShaderLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new registry for each test keeps a library loaded by one test from being found by the
        // next.
        m_spRegistry = new NiD3DShaderRegistry;
        m_spRegistry->MakeCurrent();
        g_kShaderErrors.clear();
    }
    void TearDown() override
    {
        unsetenv("ZEV_TALVERI_TEST_DATA_PATH");
        unsetenv("WBT_SHADER_LIBRARY_PATH");
        // Runs after the variables are removed, so that the next path lookup cannot pick up this
        // test's scratch folder.
        ForgetEnvPaths();
    }
    NiRefHandle<NiD3DShaderRegistry> m_spRegistry;
};

// The folder follows the pixel-shader version.
TEST_F(RvShaderLibraryTest, FolderByPixelShaderVersion)
{
    EXPECT_STREQ(RvShaderFolderForVersion(0), "Shaders/00");
    // Direct3D packs the version as 0xFFFF0000 plus major and minor bytes, so 0xFFFF0104 is pixel
    // shader 1.4 and shares a folder with 1.1, while 1.0 falls to the lowest one.
    EXPECT_STREQ(RvShaderFolderForVersion(0xFFFF0100), "Shaders/00");
    EXPECT_STREQ(RvShaderFolderForVersion(0xFFFF0101), "Shaders/11");
    EXPECT_STREQ(RvShaderFolderForVersion(0xFFFF0104), "Shaders/11");
    EXPECT_STREQ(RvShaderFolderForVersion(0xFFFF0200), "Shaders");
    EXPECT_STREQ(RvShaderFolderForVersion(0xFFFF0300), "Shaders");
}

// Without a renderer the lowest folder is chosen under the test-data path; NSF sources there are
// not compiled, so nothing loads and the error names the library.
TEST_F(RvShaderLibraryTest, InitShaderLibraryUnderTestDataPath)
{
    ScratchFolder kFolder;
    kFolder.Write("Shaders/00/Only.nsf", "NSFShader Only { IMPLEMENTATION i { PASS { PSPROGRAM a.psh } } }");
    setenv("ZEV_TALVERI_TEST_DATA_PATH", kFolder.Path().c_str(), 1);
    ForgetEnvPaths();
    EXPECT_FALSE(InitShaderLibrary(nullptr, &CollectShaderError));
    // Asserted rather than expected, since indexing an empty list below would be undefined.
    ASSERT_EQ(g_kShaderErrors.size(), 1u);
    EXPECT_EQ(g_kShaderErrors[0], "ERROR: Failed to load shader library!");
    EXPECT_EQ(m_spRegistry->FindLibrary("NSBShaderLib"), nullptr);

    // Compiled into the folder, the shader loads.
    ASSERT_EQ(NSBShaderLib_RunShaderParser((kFolder.Path() + "/Shaders/00").c_str(), false), 1u);
    g_kShaderErrors.clear();
    EXPECT_TRUE(InitShaderLibrary(nullptr, &CollectShaderError));
    EXPECT_TRUE(g_kShaderErrors.empty());
    EXPECT_NE(m_spRegistry->FindLibrary("NSBShaderLib"), nullptr);
}

// The second start-up routine compiles the sources below the library path, then loads "/data"
// and "/data/dx9" without their subfolders.
TEST_F(RvShaderLibraryTest, LoadShaderLibrariesEndToEnd)
{
    ScratchFolder kFolder;
    setenv("WBT_SHADER_LIBRARY_PATH", kFolder.Path().c_str(), 1);
    ForgetEnvPaths();
    // The folder is still empty, so the routine fails at the parsing stage.
    EXPECT_FALSE(LoadShaderLibraries(&CollectShaderError));
    ASSERT_EQ(g_kShaderErrors.size(), 1u);
    EXPECT_EQ(g_kShaderErrors[0], "ERROR: Failed to parse any NSF files!");

    kFolder.Write("data/A.nsf", "NSFShader A { IMPLEMENTATION i { PASS { PSPROGRAM a.psh } } }");
    kFolder.Write("data/dx9/B.nsf", "NSFShader B { IMPLEMENTATION i { PASS { PSPROGRAM b.psh } } }");
    kFolder.Write("data/dx9/deep/C.nsf", "NSFShader C { IMPLEMENTATION i { PASS { PSPROGRAM c.psh } } }");
    g_kShaderErrors.clear();
    EXPECT_TRUE(LoadShaderLibraries(&CollectShaderError));
    EXPECT_TRUE(g_kShaderErrors.empty());
    NSBShaderLib* pkLibrary = static_cast<NSBShaderLib*>(m_spRegistry->FindLibrary("NSBShaderLib"));
    ASSERT_NE(pkLibrary, nullptr);
    EXPECT_NE(pkLibrary->FindShader("A"), nullptr);
    EXPECT_NE(pkLibrary->FindShader("B"), nullptr);
    EXPECT_EQ(pkLibrary->FindShader("C"), nullptr);
    // The compiled output of C exists, which shows that compiling does descend into subfolders and
    // that C is absent from the library only because loading does not.
    EXPECT_FALSE(kFolder.Read("data/dx9/deep/C.NSB").empty());
}
