#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/system/NiShaderLibraryInfo.h"
#include "tests/engine/shaders/NSBTestShaders.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

using talveri::test::ScratchFolder;

namespace {

const char kNSFTwoShaders[] = "NSFShader First { IMPLEMENTATION i { PASS { PSPROGRAM a.psh } } }\n"
                              "NSFShader Second { IMPLEMENTATION i { PASS { PSPROGRAM b.psh } } }\n";


} // namespace

class NSBShaderLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_spRegistry = new NiD3DShaderRegistry;
        m_spRegistry->MakeCurrent();
    }
    NiRefHandle<NiD3DShaderRegistry> m_spRegistry;
};

// The compile entry writes one NSB file per shader into each source's folder; loading without
// recursion takes only the top folder's files, and NSF sources are never loaded themselves.
TEST_F(NSBShaderLibTest, CompileThenLoad)
{
    ScratchFolder kFolder;
    kFolder.Write("Two.nsf", kNSFTwoShaders);
    kFolder.Write("Sub/Deep.NSF", "NSFShader Deep { IMPLEMENTATION i { PASS { PSPROGRAM d.psh } } }");
    kFolder.Write("Broken.NSF", "NSFShader Broken {");
    EXPECT_EQ(NSBShaderLib_RunShaderParser(kFolder.Path().c_str(), true), 3u);
    EXPECT_FALSE(kFolder.Read("First.NSB").empty());
    EXPECT_FALSE(kFolder.Read("Second.NSB").empty());
    EXPECT_FALSE(kFolder.Read("Sub/Deep.NSB").empty());

    // A second file holding the name First is refused by the library, yet counts as loaded.
    ASSERT_TRUE(NSBMakeTestShader("First")->SaveBinary((kFolder / "Other.NSB").c_str()));
    kFolder.Write("Bad.NSB", "nsb");
    const std::string kDirectory = kFolder.Path() + "/";
    const char* apcDirectories[] = {kDirectory.c_str()};
    NiShaderLib* pkLibrary = nullptr;
    ASSERT_TRUE(NSBShaderLib_LoadShaderLibrary(nullptr, 1, apcDirectories, false, &pkLibrary));
    NiShaderLibPtr spLibrary = pkLibrary;
    NSBShaderLib* pkShaders = static_cast<NSBShaderLib*>(pkLibrary);
    EXPECT_EQ(pkShaders->GetShaderCount(), 2u);
    EXPECT_NE(pkShaders->FindShader("First"), nullptr);
    EXPECT_NE(pkShaders->FindShader("Second"), nullptr);
    EXPECT_EQ(pkShaders->FindShader("Deep"), nullptr);
    ASSERT_NE(pkShaders->GetDescription(), nullptr);
    EXPECT_EQ(pkShaders->GetDescription()->GetShaderInfoCount(), 2u);
}

// Folders that give no library, and paths that do not fit.
TEST_F(NSBShaderLibTest, NothingToLoad)
{
    ScratchFolder kFolder;
    const std::string kEmpty = kFolder.Path();
    const std::string kLong = kFolder.Path() + "/" + std::string(300, 'a');
    for (const std::string& kDirectory : {kEmpty, kLong, std::string()}) {
        const char* apcDirectories[] = {kDirectory.c_str()};
        NiShaderLib* pkLibrary = reinterpret_cast<NiShaderLib*>(1);
        EXPECT_FALSE(NSBShaderLib_LoadShaderLibrary(nullptr, 1, apcDirectories, true, &pkLibrary)) << kDirectory;
        EXPECT_EQ(pkLibrary, nullptr);
    }
    NSBFileCollector kCollector;
    EXPECT_EQ(kCollector.FindFiles(kLong.c_str(), ".NSB", true), 0u);
    // A shader whose name makes its target path too long is not written.
    kFolder.Write("Long.nsf", "NSFShader " + std::string(250, 'n') + " { }");
    EXPECT_EQ(NSBShaderLib_RunShaderParser(kFolder.Path().c_str(), false), 0u);
}
