/*
 * Checks that Direct3DCreate9 can be reached at run time through LoadLibraryA and GetProcAddress,
 * and that a test can make the library or its entry point go missing. That steering is state of
 * the module registry, so it is reset before each table case and after each test.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

#include "platform/testing/modules.h"

namespace talveri::test {
namespace {

using Create = IDirect3D9*(WINAPI*)(UINT);

class ModuleTest : public D3D9Fixture
{
protected:
    void TearDown() override
    {
        // Runs even when an assertion ended the test early, so a steered failure does not carry
        // over into later tests.
        plat::testing::ResetModules();
        D3D9Fixture::TearDown();
    }
};

TEST_F(ModuleTest, Direct3DCreate9IsReachedThroughTheModuleRegistry)
{
    HMODULE module = LoadLibraryA("D3D9.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LoadLibraryA("d3d9"), module); // case and extension as the platform allows
    FARPROC proc = GetProcAddress(module, "Direct3DCreate9");
    ASSERT_NE(proc, nullptr);
    Create create = reinterpret_cast<Create>(proc);
    IDirect3D9* d3d = create(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(d3d->GetAdapterCount(), 1u);
    EXPECT_EQ(d3d->Release(), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::Direct3DCreate9), 1u);
    // LoadLibraryA succeeded twice and each success counts one reference, so the module is freed
    // twice.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleTest, AMissingLibraryOrEntryPointIsSteeredByTheModuleRegistry)
{
    struct Case
    {
        const char* what;
        void (*steer)();
        bool loads;
        // Looked at only when the library loads; without a module there is nothing to search.
        bool finds;
    };
    const Case cases[] = {
        // The library is not on the machine.
        {"no library", [] { plat::testing::FailModuleLoad("D3D9.DLL"); }, false, false},
        // The library lacks the entry point.
        {"no entry point", [] { plat::testing::HideModuleProc("D3D9.DLL", "Direct3DCreate9"); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::testing::ResetModules();
        c.steer();
        HMODULE module = LoadLibraryA("D3D9.DLL");
        EXPECT_EQ(module != nullptr, c.loads);
        if (module) {
            EXPECT_EQ(GetProcAddress(module, "Direct3DCreate9") != nullptr, c.finds);
            FreeLibrary(module);
        }
    }
}

} // namespace
} // namespace talveri::test
