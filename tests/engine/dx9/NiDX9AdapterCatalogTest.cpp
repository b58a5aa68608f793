// The adapter catalog as the standard software adapter describes it, and its name tables.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9AdapterCatalog.h"

namespace talveri::test {
namespace {

// Walks the catalog from adapter to device type to display format record and checks the answers at
// each level against a simulated machine. The fixture supplies that machine, and the tests reach
// the catalog through the renderer's static accessor without creating a renderer themselves. One
// test starts a changed machine first and only then fetches the catalog. The name table test needs
// no machine and runs without the fixture.
class NiDX9AdapterCatalogTest : public DX9RendererFixture
{
};

// Keeps the list's order, so the comparisons below check the sequence as well as the contents. An
// empty list gives an empty vector.
std::vector<D3DFORMAT> RecordFormats(const NiDX9DeviceTypeInfo* pkType)
{
    std::vector<D3DFORMAT> kFormats;
    // GetNext returns the record at kPos and moves kPos on, which is why the loop has no step of
    // its own; it ends when the position becomes null.
    for (NiListPos kPos = pkType->GetDisplayFormats().GetHeadPos(); kPos;)
        kFormats.push_back(pkType->GetDisplayFormats().GetNext(kPos)->GetFormat());
    return kFormats;
}

TEST_F(NiDX9AdapterCatalogTest, AdaptersModesAndDisplayFormats)
{
    const NiDX9AdapterCatalog* pkCatalog = NiDX9Renderer::GetAdapterCatalog();
    ASSERT_NE(pkCatalog, nullptr);
    ASSERT_EQ(pkCatalog->GetAdapterCount(), 1u);
    const NiDX9AdapterInfo* pkAdapter = pkCatalog->GetAdapter(0);
    ASSERT_NE(pkAdapter, nullptr);
    // An index equal to the count is already out of range and gives null.
    EXPECT_EQ(pkCatalog->GetAdapter(1), nullptr);
    EXPECT_STREQ(pkAdapter->GetIdentifier().Description, "Talveri Software Adapter");

    // Three display formats of four sizes; the three rates of a size share one record.
    ASSERT_EQ(pkAdapter->GetModeCount(), 12u);
    const NiDX9ModeInfo* pkMode = pkAdapter->GetMode(0);
    EXPECT_EQ(pkMode->GetFormat(), D3DFMT_X8R8G8B8);
    EXPECT_EQ(pkMode->GetBitsPerPixel(), 32);
    EXPECT_EQ(pkMode->GetRefreshRates().GetSize(), 3u);
    EXPECT_EQ(pkMode->GetRefreshRates().GetHead(), 60u);

    // A8R8G8B8 and A1R5G5B5 have no modes and get no records; the list's order stays.
    const NiDX9DeviceTypeInfo* pkHAL = pkAdapter->GetHAL();
    EXPECT_TRUE(pkHAL->IsPresent());
    EXPECT_EQ(RecordFormats(pkHAL), (std::vector<D3DFORMAT>{D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5}));
    EXPECT_TRUE(pkHAL->CanRenderWindowed());
    // No reference device on this machine: absent, nothing enumerated.
    EXPECT_FALSE(pkAdapter->GetREF()->IsPresent());
    EXPECT_TRUE(RecordFormats(pkAdapter->GetREF()).empty());
    EXPECT_FALSE(pkAdapter->GetREF()->CanRenderWindowed());

    // 32 bits finds X8R8G8B8 (code 3), 16 bits X1R5G5B5 (code 5) before R5G6B5; none of 24.
    EXPECT_EQ(pkHAL->FindFrameBufferFormat(true, 32), 3u);
    EXPECT_EQ(pkHAL->FindFrameBufferFormat(false, 16), 5u);
    // The result is the library's own code, not a D3DFORMAT value, and zero means that no format
    // matched.
    EXPECT_EQ(pkHAL->FindFrameBufferFormat(true, 24), 0u);
}

TEST_F(NiDX9AdapterCatalogTest, DepthStencilAndMultisampleQueries)
{
    const NiDX9DeviceTypeInfo* pkHAL = NiDX9Renderer::GetAdapterCatalog()->GetAdapter(0)->GetHAL();
    const NiDX9DisplayFormatRecord* pkRecord = pkHAL->FindDisplayFormat(D3DFMT_X8R8G8B8);
    ASSERT_NE(pkRecord, nullptr);
    const struct
    {
        int depth, stencil;
        D3DFORMAT expected;
    } bestCases[] = {
        {24, 8, D3DFMT_D24S8}, // exact
        {32, 0, D3DFMT_D24X8}, // no D32: nearest depth without stencil
        {16, 0, D3DFMT_D16},   // D16 ties D16_LOCKABLE and comes later
        {15, 1, D3DFMT_D15S1}, // exact
        {24, 1, D3DFMT_D24X8}, // one stencil bit away beats seven
    };
    for (const auto& c : bestCases) {
        SCOPED_TRACE(testing::Message() << c.depth << "/" << c.stencil);
        // A wish need not be met exactly. For 24/1, D24X8 misses by one stencil bit, D24S8 by
        // seven, and D15S1 has the right stencil but nine depth bits too few.
        EXPECT_EQ(pkRecord->FindBestDepthStencilForSelf(c.depth, c.stencil), c.expected);
    }
    // (bits, stencil) wishes: stencil 1 at 16 bits asks for (15, 1); other values for (24, 8).
    EXPECT_EQ(pkHAL->FindDepthStencilFormat(D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 16, 1), D3DFMT_D15S1);
    EXPECT_EQ(pkHAL->FindDepthStencilFormat(D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 32, 2), D3DFMT_D24S8);
    // A8R8G8B8 has no display format record, so the search ends with D3DFMT_UNKNOWN whatever bits
    // are wished for.
    EXPECT_EQ(pkHAL->FindDepthStencilFormat(D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, 32, 0), D3DFMT_UNKNOWN);
    // A render target without a table.
    EXPECT_EQ(pkRecord->FindBestDepthStencil(D3DFMT_R3G3B2, 24, 8), D3DFMT_UNKNOWN);

    // The machine has non-maskable (4 levels), 2 and 4 samples.
    EXPECT_TRUE(pkRecord->IsDepthStencilSupported(true, D3DFMT_X8R8G8B8, D3DFMT_D24S8));
    EXPECT_FALSE(pkRecord->IsDepthStencilSupported(true, D3DFMT_X8R8G8B8, D3DFMT_D32));
    EXPECT_EQ(pkRecord->GetNonMaskableQualityLevels(false, D3DFMT_X8R8G8B8, D3DFMT_D24S8), 4u);
    EXPECT_EQ(pkRecord->GetHighestMultisampleType(true, D3DFMT_X8R8G8B8, D3DFMT_D24S8), 4u);
    // Type 0 means no multisampling. It is accepted with D32 even though IsDepthStencilSupported
    // refuses that format above, so a true here does not show that the depth format can be used.
    EXPECT_TRUE(pkRecord->IsMultisampleTypeSupported(true, 0, D3DFMT_X8R8G8B8, D3DFMT_D32));
    EXPECT_TRUE(pkRecord->IsMultisampleTypeSupported(true, 2, D3DFMT_X8R8G8B8, D3DFMT_D24S8));
    // The sample count must match exactly: 3 is not rounded to the supported 2 or 4.
    EXPECT_FALSE(pkRecord->IsMultisampleTypeSupported(true, 3, D3DFMT_X8R8G8B8, D3DFMT_D24S8));
    EXPECT_FALSE(pkRecord->IsMultisampleTypeSupported(true, 0, D3DFMT_R3G3B2, D3DFMT_D24S8));
    // Even type 0 is refused when the render target has no table, as in the line before, or when
    // the format given for depth is not a depth format, as here.
    EXPECT_FALSE(pkRecord->IsMultisampleTypeSupported(true, 0, D3DFMT_X8R8G8B8, D3DFMT_A8));
}

TEST_F(NiDX9AdapterCatalogTest, ModesAndRefreshRates)
{
    const NiDX9AdapterInfo* pkAdapter = NiDX9Renderer::GetAdapterCatalog()->GetAdapter(0);
    const struct
    {
        // The rate is passed by pointer and replaced with the nearest one the mode has: 72 is 3
        // away from 75 and 12 from 60, so it becomes 75. Values outside the range go to its ends,
        // 100 to 85 and 1 to 60, while 0 stays 0.
        unsigned int wanted, expected;
    } rateCases[] = {{0, 0}, {72, 75}, {60, 60}, {100, 85}, {1, 60}};
    for (const auto& c : rateCases) {
        unsigned int uiRate = c.wanted;
        ASSERT_NE(pkAdapter->FindMode(D3DFMT_R5G6B5, 1024, 768, &uiRate), nullptr);
        EXPECT_EQ(uiRate, c.expected) << c.wanted;
    }
    unsigned int uiRate = 60;
    // Width and height get no nearest match: 1000 does not find 1024, and the failed search leaves
    // the rate as it was.
    EXPECT_EQ(pkAdapter->FindMode(D3DFMT_R5G6B5, 1000, 768, &uiRate), nullptr);
    EXPECT_EQ(uiRate, 60u);
    EXPECT_EQ(pkAdapter->FindMode(D3DFMT_A8R8G8B8, 1024, 768, &uiRate), nullptr);
}

TEST_F(NiDX9AdapterCatalogTest, ModeThatCannotBeEnumeratedIsSkipped)
{
    sim::MachineProfile kMachine = sim::ShaderModel2();
    kMachine.adapters[0].modes.resize(1);
    // With one display format left, the first three indices are the three refresh rates of
    // 640x480. All of them must fail for that size to vanish, since the rates share one record.
    kMachine.adapters[0].modes[0].failingIndices = {0, 1, 2};
    // The changed profile takes effect only through this call, so the catalog has to be fetched
    // after it.
    StartMachine(kMachine);
    const NiDX9AdapterInfo* pkAdapter = NiDX9Renderer::GetAdapterCatalog()->GetAdapter(0);
    ASSERT_EQ(pkAdapter->GetModeCount(), 3u); // 640x480 is gone, the other three sizes stay
    EXPECT_EQ(pkAdapter->GetMode(0)->GetWidth(), 800u);
    EXPECT_EQ(RecordFormats(pkAdapter->GetHAL()), (std::vector<D3DFORMAT>{D3DFMT_X8R8G8B8}));
}

TEST(NiDX9NameTables, NamesAndBits)
{
    EXPECT_STREQ(NiDX9FormatName(D3DFMT_D24S8), "D3DFMT_D24S8");
    EXPECT_STREQ(NiDX9FormatName(D3DFMT_DXT5), "D3DFMT_DXT5");
    EXPECT_STREQ(NiDX9FormatName(D3DFMT_UNKNOWN), "UNKNOWN");
    EXPECT_STREQ(NiDX9FormatName(static_cast<D3DFORMAT>(99)), "UNKNOWN");
    EXPECT_EQ(NiDX9FormatBits(D3DFMT_R8G8B8), 24);
    EXPECT_EQ(NiDX9FormatBits(D3DFMT_A32B32G32R32F), 128);
    // Block-compressed formats have no whole-pixel size and report 0, which keeps them apart from
    // the -1 of an unknown format.
    EXPECT_EQ(NiDX9FormatBits(D3DFMT_DXT1), 0);
    EXPECT_EQ(NiDX9FormatBits(static_cast<D3DFORMAT>(99)), -1);
    EXPECT_STREQ(NiDX9ResultName(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
    EXPECT_STREQ(NiDX9ResultName(E_OUTOFMEMORY), "E_OUTOFMEMORY");
    // Unknown results carry an exclamation mark, unlike the plain UNKNOWN of the format names.
    EXPECT_STREQ(NiDX9ResultName(static_cast<HRESULT>(0x80001234)), "UNKNOWN!");
}

} // namespace
} // namespace talveri::test
