/*
 * Pins down how a pixel layout behaves as a value: when two compare equal, where each component's
 * bits lie, and how a layout is found by renderer slot or built from channel masks. Most tests
 * walk a local table of cases, so a new case is a new row and the loop below it stays as it is.
 * The expected values lean on named layout constants, which the tests read or copy but do not
 * alter. Only the last test changes shared state, the default layout and the conversion cache tied
 * to it, and it puts the old default back at its end.
 */
#include "engine/system/NiPixelLayout.h"

#include "engine/system/NiImageReaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nipixellayout_test {

using PL = NiPixelLayout;

// Takes a copy of the base layout, lets the callback edit that copy and returns it. A case can so
// differ from a named constant in one property while the constant itself stays intact for the
// other tests.
PL With(const PL& kBase, const std::function<void(PL&)>& kChange)
{
    PL kLayout = kBase;
    kChange(kLayout);
    return kLayout;
}

TEST(NiPixelLayoutTest, ComparisonReportsWhetherTwoLayoutsDiffer)
{
    struct Case
    {
        const char* m_pcWhat;
        // Held by value, because many rows are built from temporaries returned by With; a pointer
        // to one would dangle once the table is built.
        PL m_kA;
        PL m_kB;
        bool m_bDiffer;
    };
    const Case akCases[] = {
        // A layout and its copy are the same.
        {"copy", PL::A8R8G8B8, PL(PL::A8R8G8B8), false},
        // A missing hint matches the renderer's copy, which carries one.
        {"hint -1 vs set", PL::X8R8G8B8, With(PL::X8R8G8B8, [](PL& k) { k.SetRendererHint(22); }), false},
        // Two set hints must agree.
        {"two hints", With(PL::X8R8G8B8, [](PL& k) { k.SetRendererHint(21); }),
         With(PL::X8R8G8B8, [](PL& k) { k.SetRendererHint(22); }), true},
        // The renderer slot is the renderer's note only.
        {"slot", PL::R5G6B5, With(PL::R5G6B5, [](PL& k) { k.SetRendererSlot(7); }), false},
        // The word after the format code is compared by equality.
        {"layout word", PL::R5G6B5, With(PL::R5G6B5, [](PL& k) { k.SetLayoutWord(1); }), true},
        {"flags", PL::R5G6B5, With(PL::R5G6B5, [](PL& k) { k.SetFlags(0); }), true},
        {"bits per pixel", PL::L8, With(PL::L8, [](PL& k) { k.SetBitsPerPixel(16); }), true},
        {"format code", PL::A8, With(PL::A8, [](PL& k) { k.SetFormat(PL::FORMAT_TWO_CHANNEL); }), true},
        // Same masks, different meaning: alpha against unused bits.
        {"component type", PL::A8R8G8B8, PL::X8R8G8B8, true},
        {"component bits", PL::X1R5G5B5, PL::R5G6B5, true},
        {"component signed", PL::V8U8,
         With(PL::V8U8, [](PL& k) { k.SetComponent(0, PL::COMP_OFFSET_U, PL::REP_NORM_INT, 8, false); }), true},
        {"component representation", PL::R16F,
         With(PL::R16F, [](PL& k) { k.SetComponent(0, PL::COMP_RED, PL::REP_NORM_INT, 16, false); }), true},
        // Byte orders B, G, R, A and R, G, B, A are different layouts.
        {"byte order", PL::A8R8G8B8, PL::RGBA32, true},
        {"engine RGBA", PL::A8B8G8R8, PL::RGBA32, false},
    };
    for (const Case& kCase : akCases) {
        // Each pair is compared in both orders because the hint rule is not plain equality: -1
        // matches any hint, whichever side it is on. The third check keeps == the exact opposite
        // of !=.
        EXPECT_EQ(kCase.m_kA != kCase.m_kB, kCase.m_bDiffer) << kCase.m_pcWhat;
        EXPECT_EQ(kCase.m_kB != kCase.m_kA, kCase.m_bDiffer) << kCase.m_pcWhat;
        EXPECT_EQ(kCase.m_kA == kCase.m_kB, !kCase.m_bDiffer) << kCase.m_pcWhat;
    }
}

TEST(NiPixelLayoutTest, MaskIsTheComponentBitsShiftedByTheBitsBelowIt)
{
    struct Case
    {
        const PL* m_pkLayout;
        PL::ComponentType m_eType;
        unsigned int m_uiMask;
    };
    // Components are packed from the lowest bit up. In R5G6B5, blue and green take 5 + 6 = 11 bits
    // below red, so red is 0x1F << 11 = 0xF800. In D24S8 the stencil takes the low 8 bits, so
    // depth is 0xFFFFFF << 8 = 0xFFFFFF00. D32 is the edge case for the arithmetic: shifting a
    // 32-bit value by 32 is undefined in C++, so (1 << bits) - 1 cannot produce its mask.
    const Case akCases[] = {
        {&PL::A8R8G8B8, PL::COMP_RED, 0xFF0000},
        {&PL::A8R8G8B8, PL::COMP_BLUE, 0xFF},
        {&PL::A8R8G8B8, PL::COMP_ALPHA, 0xFF000000},
        {&PL::X8R8G8B8, PL::COMP_ALPHA, 0}, // absent: unused bits are not alpha
        {&PL::R5G6B5, PL::COMP_RED, 0xF800},
        {&PL::R5G6B5, PL::COMP_GREEN, 0x7E0},
        {&PL::X1R5G5B5, PL::COMP_RED, 0x7C00},
        {&PL::X4R4G4B4, PL::COMP_RED, 0xF00},
        {&PL::A8R3G3B2, PL::COMP_RED, 0xE0},
        {&PL::A8B8G8R8, PL::COMP_RED, 0xFF},
        {&PL::G16R16, PL::COMP_RED, 0xFFFF0000}, // green sits in the low half
        {&PL::A2B10G10R10, PL::COMP_RED, 0x3FF},
        {&PL::A2R10G10B10, PL::COMP_RED, 0x3FF00000},
        {&PL::A4L4, PL::COMP_LUMA, 0x0F},
        {&PL::L8, PL::COMP_RED, 0},
        {&PL::D24S8, PL::COMP_STENCIL, 0xFF},
        {&PL::D24S8, PL::COMP_DEPTH, 0xFFFFFF00},
        {&PL::D32, PL::COMP_DEPTH, 0xFFFFFFFF}, // a full 32-bit component
        {&PL::A16B16G16R16F, PL::COMP_GREEN, 0xFFFF0000},
        {&PL::A16B16G16R16F, PL::COMP_ALPHA, 0}, // beyond the 32nd bit
        {&PL::L6V5U5, PL::COMP_LUMA, 0xFC00},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.m_pkLayout->GetMask(kCase.m_eType), kCase.m_uiMask) << kCase.m_eType;
}

TEST(NiPixelLayoutTest, ComponentQueries)
{
    struct Case
    {
        const PL* m_pkLayout;
        unsigned int m_uiComponents;
        PL::ComponentType m_eType;
        unsigned int m_uiBits;
    };
    // Padding counts as a component, which is why X8R8G8B8 has four and R5G6B5 three. A result of
    // 0 bits does not prove that a type is absent: the compressed component of DXT5 and the
    // padding of UNKNOWN are present with width 0.
    const Case akCases[] = {
        {&PL::X8R8G8B8, 4, PL::COMP_PADDING, 8}, {&PL::R5G6B5, 3, PL::COMP_GREEN, 6},
        {&PL::L8, 1, PL::COMP_LUMA, 8},          {&PL::D15S1, 2, PL::COMP_DEPTH, 15},
        {&PL::D24X4S4, 3, PL::COMP_STENCIL, 4},  {&PL::DXT5, 1, PL::COMP_COMPRESSED, 0},
        {&PL::A8L8, 2, PL::COMP_RED, 0}, // absent type: 0 bits
        {&PL::UNKNOWN, 1, PL::COMP_PADDING, 0},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(kCase.m_pkLayout->GetNumComponents(), kCase.m_uiComponents);
        EXPECT_EQ(kCase.m_pkLayout->GetBits(kCase.m_eType), kCase.m_uiBits);
    }

    PL::ComponentType eType;
    PL::Representation eRep;
    unsigned char ucBits;
    bool bSigned;
    // Index 0 is the lowest component, so L6V5U5 runs U, V, luma and index 2 is the luma. The
    // output variables start uninitialised; ASSERT_TRUE ends the test before they are read if the
    // call refuses.
    ASSERT_TRUE(PL::L6V5U5.GetComponent(2, eType, eRep, ucBits, bSigned));
    EXPECT_EQ(eType, PL::COMP_LUMA);
    EXPECT_EQ(eRep, PL::REP_NORM_INT);
    EXPECT_EQ(ucBits, 6);
    EXPECT_FALSE(bSigned);
    ASSERT_TRUE(PL::V8U8.GetComponent(1, eType, eRep, ucBits, bSigned));
    EXPECT_EQ(eType, PL::COMP_OFFSET_V);
    EXPECT_TRUE(bSigned);
    // An empty slot and an index past the last are not components.
    EXPECT_FALSE(PL::R5G6B5.GetComponent(3, eType, eRep, ucBits, bSigned));
    EXPECT_FALSE(PL::A8R8G8B8.GetComponent(4, eType, eRep, ucBits, bSigned));
    EXPECT_TRUE(PL::P8.IsPalettized());
    EXPECT_TRUE(PL::PA8.IsPalettized());
    EXPECT_FALSE(PL::A8P8.IsPalettized());
}

TEST(NiPixelLayoutTest, DefaultConstructionIsTheUnknownLayout)
{
    PL kLayout;
    EXPECT_EQ(kLayout.GetFormat(), PL::FORMAT_ONE_CHANNEL);
    EXPECT_EQ(kLayout.GetBitsPerPixel(), 0);
    EXPECT_EQ(kLayout.GetRendererHint(), -1);
    // Masked so that only this bit is checked here. The comparison with UNKNOWN at the end covers
    // the whole flag word, since flags take part in equality.
    EXPECT_EQ(kLayout.GetFlags() & PL::FLAG_LITTLE_ENDIAN, PL::FLAG_LITTLE_ENDIAN);
    PL::Component kC = kLayout.GetComponentDesc(0);
    EXPECT_EQ(kC.m_eType, PL::COMP_PADDING);
    EXPECT_EQ(kC.m_eRepresentation, PL::REP_UNKNOWN);
    EXPECT_FALSE(kLayout != PL::UNKNOWN);
}

TEST(NiPixelLayoutTest, SlotLayoutsFollowTheRendererSlots)
{
    struct Case
    {
        PL::Format m_eFormat;
        unsigned int m_uiBits;
        unsigned int m_uiRedMask;
        // A 0 here does not always mean the layout lacks alpha. In slot 18 three 16-bit components
        // come first, so alpha starts at bit 48, which a 32-bit mask cannot express.
        unsigned int m_uiAlphaMask;
    };
    // Slot by slot: X1R5G5B5, R5G6B5, X8R8G8B8, A1R5G5B5, A4R4G4B4, A8R8G8B8, P8, P8 with alpha,
    // DXT1, DXT3, DXT5, V8U8, L6V5U5, X8L8V8U8, L8, A8, R16F, G16R16F, A16B16G16R16F, R32F,
    // G32R32F, A32B32G32R32F.
    const Case akSlots[PL::NUM_SLOTS] = {
        {PL::FORMAT_RGB, 16, 0x7C00, 0},
        {PL::FORMAT_RGB, 16, 0xF800, 0},
        {PL::FORMAT_RGB, 32, 0xFF0000, 0},
        {PL::FORMAT_RGBA, 16, 0x7C00, 0x8000},
        {PL::FORMAT_RGBA, 16, 0xF00, 0xF000},
        {PL::FORMAT_RGBA, 32, 0xFF0000, 0xFF000000},
        {PL::FORMAT_PAL, 8, 0, 0},
        {PL::FORMAT_PALALPHA, 8, 0, 0},
        {PL::FORMAT_DXT1, 0, 0, 0},
        {PL::FORMAT_DXT3, 0, 0, 0},
        {PL::FORMAT_DXT5, 0, 0, 0},
        {PL::FORMAT_BUMP, 16, 0, 0},
        {PL::FORMAT_BUMPLUMA, 16, 0, 0},
        {PL::FORMAT_BUMPLUMA, 32, 0, 0},
        {PL::FORMAT_ONE_CHANNEL, 8, 0, 0},
        {PL::FORMAT_ONE_CHANNEL, 8, 0, 0xFF},
        {PL::FORMAT_ONE_CHANNEL, 16, 0xFFFF, 0},
        {PL::FORMAT_TWO_CHANNEL, 32, 0xFFFF, 0},
        {PL::FORMAT_RGBA, 64, 0xFFFF, 0},
        {PL::FORMAT_ONE_CHANNEL, 32, 0xFFFFFFFF, 0},
        {PL::FORMAT_TWO_CHANNEL, 64, 0xFFFFFFFF, 0},
        {PL::FORMAT_RGBA, 128, 0xFFFFFFFF, 0},
    };
    // The table is sized by NUM_SLOTS, so a slot added without its row is compared against zeros,
    // while a surplus row does not compile.
    for (unsigned int i = 0; i < PL::NUM_SLOTS; ++i) {
        const PL* pkLayout = PL::GetSlotLayout(i);
        ASSERT_NE(pkLayout, nullptr) << i;
        EXPECT_EQ(pkLayout->GetFormat(), akSlots[i].m_eFormat) << i;
        EXPECT_EQ(pkLayout->GetBitsPerPixel(), akSlots[i].m_uiBits) << i;
        EXPECT_EQ(pkLayout->GetMask(PL::COMP_RED), akSlots[i].m_uiRedMask) << i;
        EXPECT_EQ(pkLayout->GetMask(PL::COMP_ALPHA), akSlots[i].m_uiAlphaMask) << i;
        // The hint of -1 lets a slot's layout equal a copy that carries any hint. The layout word
        // has no such wildcard and must match exactly.
        EXPECT_EQ(pkLayout->GetRendererHint(), -1) << i;
        EXPECT_EQ(pkLayout->GetLayoutWord(), 0u) << i;
    }
    EXPECT_EQ(PL::GetSlotLayout(PL::NUM_SLOTS), nullptr);
    // Slots 14 and 15 are both 8-bit one-channel layouts, so format and size cannot tell them
    // apart; only the component type does.
    EXPECT_TRUE(PL::GetSlotLayout(15)->HasComponent(PL::COMP_ALPHA));
    EXPECT_TRUE(PL::GetSlotLayout(14)->HasComponent(PL::COMP_LUMA));
}

TEST(NiPixelLayoutTest, LayoutFromMasks)
{
    // Entry i names the component that mask i describes. This order does not decide the packing:
    // the "red lowest" row uses the same array and still yields A8B8G8R8, because position comes
    // from the masks.
    const PL::ComponentType aeRGBA[4] = {PL::COMP_RED, PL::COMP_GREEN, PL::COMP_BLUE, PL::COMP_ALPHA};
    struct Case
    {
        const char* m_pcWhat;
        PL::Format m_eFormat;
        unsigned int m_uiBits;
        unsigned int m_auiMasks[4];
        const PL* m_pkExpected; // null: refused
    };
    // A zero mask means the component is absent, and uncovered bits become padding. In the first
    // row the masks cover bits 0 to 23, and the 8 left over give the fourth component of X8R8G8B8.
    // In "too many gaps" each 6-bit mask leaves 2 bits free above it, which makes four components
    // plus four gaps, eight pieces for four places.
    const Case akCases[] = {
        {"unused top byte", PL::FORMAT_RGB, 32, {0xFF0000, 0xFF00, 0xFF, 0}, &PL::X8R8G8B8},
        {"alpha on top", PL::FORMAT_RGBA, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, &PL::A8R8G8B8},
        {"red lowest", PL::FORMAT_RGBA, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, &PL::A8B8G8R8},
        {"565", PL::FORMAT_RGB, 16, {0xF800, 0x7E0, 0x1F, 0}, &PL::R5G6B5},
        {"1555", PL::FORMAT_RGBA, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}, &PL::A1R5G5B5},
        {"24 bits", PL::FORMAT_RGB, 24, {0xFF0000, 0xFF00, 0xFF, 0}, &PL::R8G8B8},
        // Two masks claim the same bits.
        {"overlap", PL::FORMAT_RGB, 32, {0xFF0000, 0xFF8000, 0xFF, 0}, nullptr},
        // A mask must be one run of bits.
        {"split mask", PL::FORMAT_RGB, 16, {0xF801, 0x7E0, 0x1E, 0}, nullptr},
        // A mask outside the pixel.
        {"outside", PL::FORMAT_RGB, 16, {0xF0000, 0xFF00, 0xFF, 0}, nullptr},
        // Gaps between every component need more than four components.
        {"too many gaps", PL::FORMAT_RGBA, 32, {0x3F000000, 0x3F0000, 0x3F00, 0x3F}, nullptr},
        {"no masks", PL::FORMAT_RGB, 32, {0, 0, 0, 0}, nullptr},
    };
    for (const Case& kCase : akCases) {
        PL kOut;
        bool bMade = PL::MakeFromMasks(kCase.m_eFormat, kCase.m_uiBits, aeRGBA, kCase.m_auiMasks, 4, false, kOut);
        EXPECT_EQ(bMade, kCase.m_pkExpected != nullptr) << kCase.m_pcWhat;
        // EXPECT_EQ does not stop the test, so both conditions are needed: a mask set accepted
        // against expectation would otherwise dereference the null expected layout.
        if (bMade && kCase.m_pkExpected) {
            EXPECT_TRUE(kOut == *kCase.m_pkExpected) << kCase.m_pcWhat;
        }
    }

    // Bump masks give signed offsets and an unsigned luminance.
    const PL::ComponentType aeBump[3] = {PL::COMP_OFFSET_U, PL::COMP_OFFSET_V, PL::COMP_LUMA};
    // The masks fill bits 0-4, 5-9 and 10-15, so no padding is added. The signed argument is true
    // for the call as a whole, yet the luminance must still come out unsigned to equal L6V5U5.
    const unsigned int auiBump[3] = {0x1F, 0x3E0, 0xFC00};
    PL kBump;
    ASSERT_TRUE(PL::MakeFromMasks(PL::FORMAT_BUMPLUMA, 16, aeBump, auiBump, 3, true, kBump));
    EXPECT_TRUE(kBump == PL::L6V5U5);
}

TEST(NiPixelLayoutTest, SettingTheDefaultCopiesItAndDropsCachedConversions)
{
    // Kept as a copy, so it still holds the earlier default after SetDefault has replaced it.
    const PL kOld = PL::GetDefault();
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // The answers are ignored; the two calls only put entries in the cache, so that the drop to 0
    // after SetDefault shows something.
    pkReaders->CanConvertPixelData(PL::R8G8B8, PL::R5G6B5);
    pkReaders->CanConvertPixelData(PL::L8, PL::R5G6B5);
    EXPECT_GT(NiImageReaders::GetCachedConversionCount(), 0u);

    PL kNew = PL::R5G6B5;
    kNew.SetRendererHint(23);
    PL::SetDefault(kNew);
    kNew.SetRendererHint(99); // the default is a copy
    EXPECT_EQ(PL::GetDefault().GetRendererHint(), 23);
    EXPECT_EQ(NiImageReaders::GetCachedConversionCount(), 0u);

    // The cache keeps at most its ten answers.
    for (unsigned int i = 0; i < PL::NUM_SLOTS; ++i)
        pkReaders->CanConvertPixelData(PL::A8R8G8B8, *PL::GetSlotLayout(i));
    // The loop asks about NUM_SLOTS different targets, more than the cache can hold, so the count
    // must stop exactly at the capacity.
    EXPECT_EQ(NiImageReaders::GetCachedConversionCount(), NiImageReaders::CACHED_CONVERSIONS);
    // Later tests in the same process see this default, so it has to be restored. The checks above
    // are EXPECTs, which carry on after a failure; a failing ASSERT would return early and skip
    // this line.
    PL::SetDefault(kOld);
}

} // namespace nipixellayout_test
