// Pixel layouts to Direct3D formats and back, the renderer's format tables by tier, and the
// choice of a texture's format.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/system/NiSourceTexture.h"

namespace talveri::test {
namespace {

using Prefs = NiTexture::FormatPrefs;
using Formats = NiDX9TextureFormats;

// Adds nothing to the base, but gives the device-backed test a suite name of its own, since
// googletest does not let TEST and TEST_F share one. The tests declared with TEST call static
// functions on tables they build themselves and need no device.
class NiDX9TextureFormatsTest : public DX9RendererFixture
{
};

// A table holding the slots listed, each the engine's layout of that slot.
struct SlotTable
{
    // Each number listed must be below SLOTS and must have an engine layout, because the result of
    // GetSlotLayout is dereferenced unchecked.
    explicit SlotTable(std::initializer_list<unsigned int> kSlots)
    {
        for (unsigned int uiSlot : kSlots) {
            // Copied by value, so the hint and slot written next land in this table's own layout
            // and not in the one GetSlotLayout points to.
            m_akLayouts[uiSlot] = *NiPixelLayout::GetSlotLayout(uiSlot);
            m_akLayouts[uiSlot].SetRendererHint(static_cast<int>(Formats::GetSlotFormat(uiSlot)));
            m_akLayouts[uiSlot].SetRendererSlot(uiSlot);
            m_apkTable[uiSlot] = &m_akLayouts[uiSlot];
        }
    }
    // Turns a selection result into a number the case tables can hold. 99 stands for null and lies
    // above every slot listed in these tests, so it cannot be mistaken for a real choice.
    unsigned int Slot(const NiPixelLayout* pkLayout) const { return pkLayout ? pkLayout->GetRendererSlot() : 99; }

    // Backing storage for the pointers in m_apkTable. A copied SlotTable would still point into
    // the original's layouts, which is why the cases hold tables by reference.
    NiPixelLayout m_akLayouts[Formats::SLOTS];
    // Starts out all null. An entry that stays null means the slot is not offered, just as
    // GetTextureFormat returns null for such a slot in the renderer test.
    NiPixelLayout* m_apkTable[Formats::SLOTS] = {};
};

TEST(NiDX9TextureFormats, LayoutsMapBothWays)
{
    const D3DFORMAT roundTrip[] = {
        D3DFMT_R8G8B8,   D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,      D3DFMT_A1R5G5B5,
        D3DFMT_A4R4G4B4, D3DFMT_A8,       D3DFMT_X4R4G4B4, D3DFMT_A8B8G8R8, D3DFMT_X8B8G8R8,      D3DFMT_A2R10G10B10,
        D3DFMT_P8,       D3DFMT_L8,       D3DFMT_A8L8,     D3DFMT_V8U8,     D3DFMT_L6V5U5,        D3DFMT_X8L8V8U8,
        D3DFMT_D16,      D3DFMT_D32,      D3DFMT_D15S1,    D3DFMT_D24S8,    D3DFMT_D24X8,         D3DFMT_D24X4S4,
        D3DFMT_R16F,     D3DFMT_G16R16F,  D3DFMT_R32F,     D3DFMT_G32R32F,  D3DFMT_A32B32G32R32F, D3DFMT_DXT1,
        D3DFMT_DXT3,     D3DFMT_DXT5,
    };
    // Without the hint, code, bits and masks give the format back.
    for (D3DFORMAT eFormat : roundTrip) {
        // A fresh layout for each format, so that no field left from the previous one can help the
        // next to pass.
        NiPixelLayout kLayout;
        Formats::InitPixelLayout(eFormat, &kLayout);
        EXPECT_EQ(kLayout.GetRendererHint(), static_cast<int>(eFormat));
        // InitPixelLayout knows the format but not the table position, so the slot stays 0 until a
        // table builder sets it, as SlotTable does.
        EXPECT_EQ(kLayout.GetRendererSlot(), 0u);
        // With the hint still set, GetD3DFormat would just hand it back and the check below would
        // prove nothing about the masks.
        kLayout.SetRendererHint(-1);
        EXPECT_EQ(Formats::GetD3DFormat(&kLayout), eFormat) << NiDX9FormatName(eFormat);
    }
    // Both 16-bit four-component formats are the half-float layout, which maps to the F one.
    NiPixelLayout kHalf;
    Formats::InitPixelLayout(D3DFMT_A16B16G16R16, &kHalf);
    // Clearing the hint matters here too: the hint would return A16B16G16R16 itself, while the
    // layout alone can only lead to the F format.
    kHalf.SetRendererHint(-1);
    EXPECT_EQ(Formats::GetD3DFormat(&kHalf), D3DFMT_A16B16G16R16F);
    // The hint wins over the masks.
    NiPixelLayout kHinted = NiPixelLayout::R5G6B5;
    // The hint contradicts the layout on purpose, 32 bits against 16, so the result shows which of
    // the two was used. kHinted is a copy, so the shared R5G6B5 constant keeps its own hint.
    kHinted.SetRendererHint(D3DFMT_X8R8G8B8);
    EXPECT_EQ(Formats::GetD3DFormat(&kHinted), D3DFMT_X8R8G8B8);
    // A 32-bit colour layout whose red sits in the middle maps to nothing.
    NiPixelLayout kOdd(NiPixelLayout::FORMAT_RGB, 32, NiPixelLayout::MakeComponent(NiPixelLayout::COMP_BLUE, 8),
                       NiPixelLayout::MakeComponent(NiPixelLayout::COMP_RED, 8),
                       NiPixelLayout::MakeComponent(NiPixelLayout::COMP_GREEN, 8),
                       NiPixelLayout::MakeComponent(NiPixelLayout::COMP_PADDING, 8));
    // Counting components from the low bits up, red covers bits 8 to 15. X8R8G8B8 has it at 16 to
    // 23 and X8B8G8R8 at 0 to 7, so neither matches.
    EXPECT_EQ(Formats::GetD3DFormat(&kOdd), D3DFMT_UNKNOWN);
    EXPECT_EQ(Formats::GetD3DFormat(nullptr), D3DFMT_UNKNOWN);
    // An unknown format gives the unknown layout.
    NiPixelLayout* pkUnknown = Formats::CreatePixelLayout(static_cast<D3DFORMAT>(99));
    // An unknown format still yields an object, not null, so a caller has to look at the layout
    // itself to notice it.
    EXPECT_EQ(pkUnknown->GetFormat(), NiPixelLayout::FORMAT_ONE_CHANNEL);
    EXPECT_EQ(pkUnknown->GetBitsPerPixel(), 0u);
    // The caller owns what CreatePixelLayout returns. The checks above are EXPECT and not ASSERT,
    // so a failure still reaches this delete.
    delete pkUnknown;
}

TEST(NiDX9TextureFormats, SelectForPrefs)
{
    // The same slots as the ShaderModel2 source list in the last test; 6 and 7 are left empty.
    SlotTable kAll({0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    // Slots 3 and 4 are missing but 5 is present, so a 16-bit wish with smooth alpha has only a
    // 32-bit layout to fall to.
    SlotTable kNoAlpha4({0, 1, 2, 5, 9, 16, 17, 18});
    // No slot here carries alpha. A missing pixel layout can be replaced, but missing alpha
    // cannot: COMPRESSED without alpha ends in 1 and BUMPMAP in 2, while 16-bit smooth alpha finds
    // nothing.
    SlotTable kColourOnly({0, 1, 2});
    // One wish run over several tables shows the fallback order. HIGH_COLOR_16 with ALPHA_SMOOTH
    // gives 4 on kAll, 5 on kNoAlpha4 where 4 is absent, and 99 on kColourOnly where 5 is absent
    // as well.
    const struct
    {
        const char* name;
        const SlotTable& table;
        // Two cases cast numbers beyond the enumerators, 15 for the pixel layout and 7 for the
        // alpha. Both must end in null, even though kAll could serve an ordinary wish.
        Prefs prefs;
        unsigned int slot; // 99: none
    } cases[] = {
        {"16-bit, no alpha", kAll, {Prefs::HIGH_COLOR_16, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 1},
        {"default is 32-bit", kAll, {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT}, 2},
        {"32-bit binary alpha", kAll, {Prefs::TRUE_COLOR_32, Prefs::ALPHA_BINARY, Prefs::MIP_DEFAULT}, 5},
        {"16-bit smooth alpha", kAll, {Prefs::HIGH_COLOR_16, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT}, 4},
        {"16-bit smooth alpha falls to 32",
         kNoAlpha4,
         {Prefs::HIGH_COLOR_16, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT},
         5},
        {"16-bit smooth alpha, nothing with alpha",
         kColourOnly,
         {Prefs::HIGH_COLOR_16, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT},
         99},
        {"compressed, no alpha", kAll, {Prefs::COMPRESSED, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 8},
        {"compressed smooth alpha", kAll, {Prefs::COMPRESSED, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT}, 9},
        {"compressed without DXT", kColourOnly, {Prefs::COMPRESSED, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 1},
        {"palette wish falls through", kAll, {Prefs::PALETTIZED_8, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 8},
        {"bump", kAll, {Prefs::BUMPMAP, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 13},
        {"bump without bump formats", kColourOnly, {Prefs::BUMPMAP, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 2},
        {"one 8-bit component", kAll, {Prefs::SINGLE_COLOR_8, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 14},
        {"one 8-bit alpha", kAll, {Prefs::SINGLE_COLOR_8, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT}, 15},
        {"half float", kAll, {Prefs::SINGLE_HALF_16, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 16},
        {"float", kAll, {Prefs::SINGLE_FLOAT_32, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 19},
        {"four floats", kNoAlpha4, {Prefs::FOUR_FLOAT_128, Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 18},
        {"wish past the table", kAll, {static_cast<Prefs::PixelLayout>(15), Prefs::ALPHA_NONE, Prefs::MIP_DEFAULT}, 99},
        {"alpha past the table",
         kAll,
         {Prefs::HIGH_COLOR_16, static_cast<Prefs::AlphaFormat>(7), Prefs::MIP_DEFAULT},
         99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table.Slot(Formats::SelectForPrefs(c.prefs, c.table.m_apkTable)), c.slot) << c.name;
}

// Here the source layout has a say beside the wish. With both preferences at default, R8G8B8 goes
// to slot 2 and A8R8G8B8 to slot 5, so default alpha follows the source.
TEST(NiDX9TextureFormats, SelectForPixelData)
{
    SlotTable kAll({0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    // Without the 8-bit one-component slots, which come first for every one-component source.
    SlotTable kNoL8({0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21});
    // The three tables strip one-component slots step by step. The same R16F source gets 14 from
    // kAll, 16 once 14 and 15 are gone, and 19 once 16 is gone too.
    SlotTable kNoL8NoR16F({0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21});
    NiPixelLayout kWorded = NiPixelLayout::A8R8G8B8;
    // The layout word is the only difference from plain A8R8G8B8, which gets slot 5 with the same
    // preferences; a non-zero word must make the selection return null.
    kWorded.SetLayoutWord(1);
    const struct
    {
        const char* name;
        const SlotTable& table;
        // A reference, so the source must outlive the array; the engine's constants and kWorded
        // both do.
        const NiPixelLayout& source;
        Prefs prefs;
        // Block-compressed sources stay as they are when the wish allows it: DXT5 keeps slot 10
        // for COMPRESSED and PIX_DEFAULT. An explicit uncompressed wish moves them, DXT5 to 5 for
        // TRUE_COLOR_32 and DXT1 with binary alpha to 3 for HIGH_COLOR_16.
        unsigned int slot;
    } cases[] = {
        {"DXT5 kept when compressed",
         kAll,
         NiPixelLayout::DXT5,
         {Prefs::COMPRESSED, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         10},
        {"DXT5 kept by default",
         kAll,
         NiPixelLayout::DXT5,
         {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         10},
        {"DXT5 to 32-bit",
         kAll,
         NiPixelLayout::DXT5,
         {Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         5},
        {"DXT1 to 16-bit",
         kAll,
         NiPixelLayout::DXT1,
         {Prefs::HIGH_COLOR_16, Prefs::ALPHA_BINARY, Prefs::MIP_DEFAULT},
         3},
        {"RGB 16-bit",
         kAll,
         NiPixelLayout::R8G8B8,
         {Prefs::HIGH_COLOR_16, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         1},
        {"RGB default", kAll, NiPixelLayout::R8G8B8, {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT}, 2},
        // The engine's converter makes no block formats, so a compressed wish ends in 32-bit.
        {"RGB compressed",
         kAll,
         NiPixelLayout::R8G8B8,
         {Prefs::COMPRESSED, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         2},
        {"RGBA default",
         kAll,
         NiPixelLayout::A8R8G8B8,
         {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         5},
        {"RGBA 16-bit smooth",
         kAll,
         NiPixelLayout::A8R8G8B8,
         {Prefs::HIGH_COLOR_16, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT},
         4},
        {"luminance", kAll, NiPixelLayout::L8, {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT}, 14},
        {"half float single to L8",
         kAll,
         NiPixelLayout::R16F,
         {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         14},
        {"half float single",
         kNoL8,
         NiPixelLayout::R16F,
         {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         16},
        {"half float single without R16F",
         kNoL8NoR16F,
         NiPixelLayout::R16F,
         {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         19},
        {"bump from RGBA",
         kAll,
         NiPixelLayout::A8R8G8B8,
         {Prefs::BUMPMAP, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT},
         13},
        {"layout word set", kAll, kWorded, {Prefs::PIX_DEFAULT, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT}, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table.Slot(Formats::SelectForPixelData(c.source, c.prefs, c.table.m_apkTable)), c.slot) << c.name;
}

TEST_F(NiDX9TextureFormatsTest, RendererTablesByTier)
{
    const struct
    {
        const char* name;
        // A function and not a finished profile, so each machine is built only when its turn comes
        // in the loop.
        sim::MachineProfile (*machine)();
        // Must be in ascending order, because the loop collects slots by rising index and compares
        // whole vectors. ShaderModel1 lacks slots 16 to 21 in both lists.
        std::vector<unsigned int> source, renderTarget;
    } cases[] = {
        // Render-target tables hold what the device can render to: no A4R4G4B4, DXT or bump.
        {"ShaderModel2",
         sim::ShaderModel2,
         {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         {0, 1, 2, 3, 5, 16, 17, 18, 19, 20, 21}},
        {"ShaderModel1", sim::ShaderModel1, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15}, {0, 1, 2, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The machine has to be in place before the renderer is created, since the format tables
        // depend on what its device supports.
        StartMachine(c.machine());
        ASSERT_NE(CreateWindowed(), nullptr);
        // The cube tables are held to the same lists as the flat ones; only rendering or not makes
        // a difference.
        for (NiDX9Renderer::TextureTable eTable : {NiDX9Renderer::TEXUSE_TEXTURE, NiDX9Renderer::TEXUSE_RENDERED_TEX,
                                                   NiDX9Renderer::TEXUSE_CUBE, NiDX9Renderer::TEXUSE_RENDERED_CUBE}) {
            const bool bRender =
                eTable == NiDX9Renderer::TEXUSE_RENDERED_TEX || eTable == NiDX9Renderer::TEXUSE_RENDERED_CUBE;
            const std::vector<unsigned int>& kExpected = bRender ? c.renderTarget : c.source;
            std::vector<unsigned int> kPresent;
            for (unsigned int i = 0; i < NiDX9Renderer::TEXTURE_SLOTS; ++i) {
                const NiPixelLayout* pkLayout = m_spRenderer->GetTextureFormat(i, eTable);
                if (!pkLayout)
                    continue;
                kPresent.push_back(i);
                // Selection hands back just a layout pointer, so the slot stored in it has to
                // agree with its place in the table.
                EXPECT_EQ(pkLayout->GetRendererSlot(), i);
                EXPECT_EQ(pkLayout->GetRendererHint(), static_cast<int>(Formats::GetSlotFormat(i)));
            }
            // Comparing the full list catches a slot that should not be there as well as one that
            // is missing.
            EXPECT_EQ(kPresent, kExpected) << "table " << eTable;
            // The default layout is the first of slots 1, 0, 2, 4, 3, 5: R5G6B5 here.
            ASSERT_NE(m_spRenderer->GetDefaultTextureFormat(eTable), nullptr);
            // Slot 1 is in each expected list, so the search ends at its first candidate and slot
            // 0 is never the default.
            EXPECT_EQ(m_spRenderer->GetDefaultTextureFormat(eTable)->GetRendererSlot(), 1u);
            NiPixelData* pkDefault = m_spRenderer->GetDefaultTextureData(eTable);
            ASSERT_NE(pkDefault, nullptr);
            EXPECT_EQ(pkDefault->GetWidth(), 4u);
            // In R5G6B5 the first byte holds blue and the low three bits of green, so 0xFF means
            // these bits are all set in the first pixel.
            EXPECT_EQ(pkDefault->GetPixels()[0], 0xFF);
        }
        EXPECT_EQ(m_spRenderer->GetFallbackFormat(), 1u);
        // Read from the NiPixelLayout class and not from the renderer, yet it must name the same
        // format as fallback slot 1.
        EXPECT_EQ(NiPixelLayout::GetDefault().GetRendererHint(), static_cast<int>(D3DFMT_R5G6B5));
        // The renderer's own choice goes over the source table.
        const NiPixelLayout* pkChosen =
            m_spRenderer->FindClosestPixelFormat(Prefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_SMOOTH, Prefs::MIP_DEFAULT));
        ASSERT_NE(pkChosen, nullptr);
        // Slot 5 is in both source lists, so the answer is the same for either tier.
        EXPECT_EQ(pkChosen->GetRendererSlot(), 5u);
    }
}

} // namespace
} // namespace talveri::test
