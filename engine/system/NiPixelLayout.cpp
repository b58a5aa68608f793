/*
 * Defines the named pixel layouts, the renderer's slot table and the default layout, and the code
 * that queries, compares, builds and streams a layout. A layout is a list of components that runs
 * from the lowest bit of the pixel upwards, so a component's position is never stored: it is the
 * sum of the bit counts before it. The list ends at the first empty entry, and unused bits must
 * appear as padding to keep later positions right. The constants are constinit, so they are ready
 * before any dynamic initialization runs and other static objects may use them. The default layout
 * is the one shared value here that changes at run time.
 */
#include "engine/system/NiPixelLayout.h"

#include "engine/system/NiImageReaders.h"
#include "engine/system/NiObjectStream.h"

namespace {

using PxLayout = NiPixelLayout;

// Left at its defaults, this describes an unsigned normalized integer channel, which is what most
// of the color layouts below need.
constexpr PxLayout::Component PxC(PxLayout::ComponentType eType, unsigned char ucBits,
                                  PxLayout::Representation eRep = PxLayout::REP_NORM_INT, bool bSigned = false)
{
    return PxLayout::MakeComponent(eType, ucBits, eRep, bSigned);
}

// Padding carries no channel but still takes up its bits, so the shifts of the components after it
// and the sum for the pixel come out right.
constexpr PxLayout::Component PxUnused(unsigned char ucBits, PxLayout::Representation eRep = PxLayout::REP_NORM_INT)
{
    return PxLayout::MakeComponent(PxLayout::COMP_PADDING, ucBits, eRep);
}

// Bump offsets are signed, unlike the luma that some bump layouts put beside them.
constexpr PxLayout::Component PxBump(PxLayout::ComponentType eType, unsigned char ucBits)
{
    return PxLayout::MakeComponent(eType, ucBits, PxLayout::REP_NORM_INT, true);
}

// A block-compressed layout has no bits that belong to one pixel, so its single component has a
// count of 0 and only marks the kind of storage.
constexpr PxLayout::Component PxCompressed()
{
    return PxLayout::MakeComponent(PxLayout::COMP_COMPRESSED, 0, PxLayout::REP_COMPRESSED);
}

} // namespace

// The names read from the highest bits down while the components are listed from the lowest up, so
// blue comes first: blue in bits 0 to 7, green in 8 to 15, red in 16 to 23. On a little-endian
// machine the bytes in memory are B, G, R.
constinit const NiPixelLayout NiPixelLayout::R8G8B8(FORMAT_RGB, 24, PxC(COMP_BLUE, 8), PxC(COMP_GREEN, 8),
                                                    PxC(COMP_RED, 8));
constinit const NiPixelLayout NiPixelLayout::A8R8G8B8(FORMAT_RGBA, 32, PxC(COMP_BLUE, 8), PxC(COMP_GREEN, 8),
                                                      PxC(COMP_RED, 8), PxC(COMP_ALPHA, 8));
// Differs from A8R8G8B8 in its format and in its last component: the top 8 bits are padding, so
// GetMask answers 0 for alpha.
constinit const NiPixelLayout NiPixelLayout::X8R8G8B8(FORMAT_RGB, 32, PxC(COMP_BLUE, 8), PxC(COMP_GREEN, 8),
                                                      PxC(COMP_RED, 8), PxUnused(8));
// The shifts are 0, 5 and 11, which gives the masks 0x001F for blue, 0x07E0 for green and 0xF800
// for red.
constinit const NiPixelLayout NiPixelLayout::R5G6B5(FORMAT_RGB, 16, PxC(COMP_BLUE, 5), PxC(COMP_GREEN, 6),
                                                    PxC(COMP_RED, 5));
constinit const NiPixelLayout NiPixelLayout::X1R5G5B5(FORMAT_RGB, 16, PxC(COMP_BLUE, 5), PxC(COMP_GREEN, 5),
                                                      PxC(COMP_RED, 5), PxUnused(1));
constinit const NiPixelLayout NiPixelLayout::A1R5G5B5(FORMAT_RGBA, 16, PxC(COMP_BLUE, 5), PxC(COMP_GREEN, 5),
                                                      PxC(COMP_RED, 5), PxC(COMP_ALPHA, 1));
constinit const NiPixelLayout NiPixelLayout::A4R4G4B4(FORMAT_RGBA, 16, PxC(COMP_BLUE, 4), PxC(COMP_GREEN, 4),
                                                      PxC(COMP_RED, 4), PxC(COMP_ALPHA, 4));
// Ten bits is what this layout has always declared; the renderer reaches it through its hint.
constinit const NiPixelLayout NiPixelLayout::R3G3B2(FORMAT_RGB, 10, PxC(COMP_BLUE, 2), PxC(COMP_GREEN, 3),
                                                    PxC(COMP_RED, 3), PxUnused(2));
constinit const NiPixelLayout NiPixelLayout::A8(FORMAT_ONE_CHANNEL, 8, PxC(COMP_ALPHA, 8));
constinit const NiPixelLayout NiPixelLayout::A8R3G3B2(FORMAT_RGBA, 16, PxC(COMP_BLUE, 2), PxC(COMP_GREEN, 3),
                                                      PxC(COMP_RED, 3), PxC(COMP_ALPHA, 8));
constinit const NiPixelLayout NiPixelLayout::X4R4G4B4(FORMAT_RGB, 16, PxC(COMP_BLUE, 4), PxC(COMP_GREEN, 4),
                                                      PxC(COMP_RED, 4), PxUnused(4));
// Red is in the low bits here, the reverse of A2R10G10B10; alpha has bits 30 and 31 in both.
constinit const NiPixelLayout NiPixelLayout::A2B10G10R10(FORMAT_RGBA, 32, PxC(COMP_RED, 10), PxC(COMP_GREEN, 10),
                                                         PxC(COMP_BLUE, 10), PxC(COMP_ALPHA, 2));
constinit const NiPixelLayout NiPixelLayout::A8B8G8R8(FORMAT_RGBA, 32, PxC(COMP_RED, 8), PxC(COMP_GREEN, 8),
                                                      PxC(COMP_BLUE, 8), PxC(COMP_ALPHA, 8));
constinit const NiPixelLayout NiPixelLayout::X8B8G8R8(FORMAT_RGB, 32, PxC(COMP_RED, 8), PxC(COMP_GREEN, 8),
                                                      PxC(COMP_BLUE, 8), PxUnused(8));
constinit const NiPixelLayout NiPixelLayout::G16R16(FORMAT_TWO_CHANNEL, 32, PxC(COMP_GREEN, 16), PxC(COMP_RED, 16));
constinit const NiPixelLayout NiPixelLayout::A2R10G10B10(FORMAT_RGBA, 32, PxC(COMP_BLUE, 10), PxC(COMP_GREEN, 10),
                                                         PxC(COMP_RED, 10), PxC(COMP_ALPHA, 2));
// Wider than 32 bits, so GetMask can describe only red and green; blue starts at bit 32 and gets
// 0.
constinit const NiPixelLayout NiPixelLayout::A16B16G16R16F(FORMAT_RGBA, 64, PxC(COMP_RED, 16, REP_HALF),
                                                           PxC(COMP_GREEN, 16, REP_HALF), PxC(COMP_BLUE, 16, REP_HALF),
                                                           PxC(COMP_ALPHA, 16, REP_HALF));
// The low byte is a palette index, not an intensity, which is what REP_INDEX records; the high
// byte is ordinary alpha.
constinit const NiPixelLayout NiPixelLayout::A8P8(FORMAT_TWO_CHANNEL, 16, PxC(COMP_INDEX, 8, REP_INDEX),
                                                  PxC(COMP_ALPHA, 8));
constinit const NiPixelLayout NiPixelLayout::P8(FORMAT_PAL, 8, PxC(COMP_INDEX, 8, REP_INDEX));
// The components are those of P8. Only the format tells the two apart, so code that must know
// whether the palette has alpha has to look at the format.
constinit const NiPixelLayout NiPixelLayout::PA8(FORMAT_PALALPHA, 8, PxC(COMP_INDEX, 8, REP_INDEX));
constinit const NiPixelLayout NiPixelLayout::L8(FORMAT_ONE_CHANNEL, 8, PxC(COMP_LUMA, 8));
constinit const NiPixelLayout NiPixelLayout::A8L8(FORMAT_TWO_CHANNEL, 16, PxC(COMP_LUMA, 8), PxC(COMP_ALPHA, 8));
constinit const NiPixelLayout NiPixelLayout::A4L4(FORMAT_TWO_CHANNEL, 8, PxC(COMP_LUMA, 4), PxC(COMP_ALPHA, 4));
constinit const NiPixelLayout NiPixelLayout::V8U8(FORMAT_BUMP, 16, PxBump(COMP_OFFSET_U, 8), PxBump(COMP_OFFSET_V, 8));
// U takes bits 0 to 4, V bits 5 to 9 and luma bits 10 to 15. The offsets are signed and the luma
// is not.
constinit const NiPixelLayout NiPixelLayout::L6V5U5(FORMAT_BUMPLUMA, 16, PxBump(COMP_OFFSET_U, 5),
                                                    PxBump(COMP_OFFSET_V, 5), PxC(COMP_LUMA, 6));
constinit const NiPixelLayout NiPixelLayout::X8L8V8U8(FORMAT_BUMPLUMA, 32, PxBump(COMP_OFFSET_U, 8),
                                                      PxBump(COMP_OFFSET_V, 8), PxC(COMP_LUMA, 8), PxUnused(8));
constinit const NiPixelLayout NiPixelLayout::Q8W8V8U8(FORMAT_BUMP, 32, PxBump(COMP_OFFSET_U, 8),
                                                      PxBump(COMP_OFFSET_V, 8), PxBump(COMP_OFFSET_W, 8),
                                                      PxBump(COMP_OFFSET_Q, 8));
constinit const NiPixelLayout NiPixelLayout::V16U16(FORMAT_BUMP, 32, PxBump(COMP_OFFSET_U, 16),
                                                    PxBump(COMP_OFFSET_V, 16));
constinit const NiPixelLayout NiPixelLayout::A2W10V10U10(FORMAT_BUMP, 32, PxBump(COMP_OFFSET_U, 10),
                                                         PxBump(COMP_OFFSET_V, 11), PxBump(COMP_OFFSET_W, 11));
constinit const NiPixelLayout NiPixelLayout::D16(FORMAT_DEPTH_STENCIL, 16, PxC(COMP_DEPTH, 16));
constinit const NiPixelLayout NiPixelLayout::D32(FORMAT_DEPTH_STENCIL, 32, PxC(COMP_DEPTH, 32));
// Stencil is the lowest bit and depth the 15 above it, so the depth mask is 0xFFFE.
constinit const NiPixelLayout NiPixelLayout::D15S1(FORMAT_DEPTH_STENCIL, 16, PxC(COMP_STENCIL, 1), PxC(COMP_DEPTH, 15));
// Depth takes the upper 24 bits, mask 0xFFFFFF00. D24X8 and D24X4S4 keep it in the same place and
// differ only in how the low byte is divided.
constinit const NiPixelLayout NiPixelLayout::D24S8(FORMAT_DEPTH_STENCIL, 32, PxC(COMP_STENCIL, 8), PxC(COMP_DEPTH, 24));
constinit const NiPixelLayout NiPixelLayout::D24X8(FORMAT_DEPTH_STENCIL, 32, PxUnused(8), PxC(COMP_DEPTH, 24));
constinit const NiPixelLayout NiPixelLayout::D24X4S4(FORMAT_DEPTH_STENCIL, 32, PxC(COMP_STENCIL, 4), PxUnused(4),
                                                     PxC(COMP_DEPTH, 24));
constinit const NiPixelLayout NiPixelLayout::L16(FORMAT_ONE_CHANNEL, 16, PxC(COMP_LUMA, 16));
// The whole pixel is one padding component: the layout has a size, so storage can be computed for
// it, but no channel to read.
constinit const NiPixelLayout NiPixelLayout::UNUSED32(FORMAT_ONE_CHANNEL, 32, PxUnused(32, REP_UNKNOWN));
constinit const NiPixelLayout NiPixelLayout::UNUSED64(FORMAT_ONE_CHANNEL, 64, PxUnused(64, REP_UNKNOWN));
constinit const NiPixelLayout NiPixelLayout::UNUSED16(FORMAT_ONE_CHANNEL, 16, PxUnused(16, REP_UNKNOWN));
constinit const NiPixelLayout NiPixelLayout::R16F(FORMAT_ONE_CHANNEL, 16, PxC(COMP_RED, 16, REP_HALF));
constinit const NiPixelLayout NiPixelLayout::G16R16F(FORMAT_TWO_CHANNEL, 32, PxC(COMP_RED, 16, REP_HALF),
                                                     PxC(COMP_GREEN, 16, REP_HALF));
constinit const NiPixelLayout NiPixelLayout::R32F(FORMAT_ONE_CHANNEL, 32, PxC(COMP_RED, 32, REP_FLOAT));
constinit const NiPixelLayout NiPixelLayout::G32R32F(FORMAT_TWO_CHANNEL, 64, PxC(COMP_RED, 32, REP_FLOAT),
                                                     PxC(COMP_GREEN, 32, REP_FLOAT));
constinit const NiPixelLayout NiPixelLayout::A32B32G32R32F(FORMAT_RGBA, 128, PxC(COMP_RED, 32, REP_FLOAT),
                                                           PxC(COMP_GREEN, 32, REP_FLOAT),
                                                           PxC(COMP_BLUE, 32, REP_FLOAT),
                                                           PxC(COMP_ALPHA, 32, REP_FLOAT));
// The three compressed layouts differ only in format. NiPixelData::ComputeLevelSize reads it to
// choose 8 bytes a block for DXT1 and 16 for the others.
constinit const NiPixelLayout NiPixelLayout::DXT1(FORMAT_DXT1, 0, PxCompressed());
constinit const NiPixelLayout NiPixelLayout::DXT3(FORMAT_DXT3, 0, PxCompressed());
constinit const NiPixelLayout NiPixelLayout::DXT5(FORMAT_DXT5, 0, PxCompressed());
// Format, bits and components are the same as in A8B8G8R8, so operator!= finds no difference
// between the two.
constinit const NiPixelLayout NiPixelLayout::RGBA32(FORMAT_RGBA, 32, PxC(COMP_RED, 8), PxC(COMP_GREEN, 8),
                                                    PxC(COMP_BLUE, 8), PxC(COMP_ALPHA, 8));
constinit const NiPixelLayout NiPixelLayout::UNKNOWN;

namespace {

// The renderer's texture slots, in slot order.
const NiPixelLayout* const g_apkPixelLayoutSlots[NiPixelLayout::NUM_SLOTS] = {
    &NiPixelLayout::X1R5G5B5,
    &NiPixelLayout::R5G6B5,
    &NiPixelLayout::X8R8G8B8,
    &NiPixelLayout::A1R5G5B5,
    &NiPixelLayout::A4R4G4B4,
    &NiPixelLayout::A8R8G8B8,
    &NiPixelLayout::P8,
    &NiPixelLayout::PA8,
    &NiPixelLayout::DXT1,
    &NiPixelLayout::DXT3,
    &NiPixelLayout::DXT5,
    &NiPixelLayout::V8U8,
    &NiPixelLayout::L6V5U5,
    &NiPixelLayout::X8L8V8U8,
    &NiPixelLayout::L8,
    &NiPixelLayout::A8,
    &NiPixelLayout::R16F,
    &NiPixelLayout::G16R16F,
    &NiPixelLayout::A16B16G16R16F,
    &NiPixelLayout::R32F,
    &NiPixelLayout::G32R32F,
    &NiPixelLayout::A32B32G32R32F,
};

// Until the renderer says otherwise: bytes B, G, R, A.
constinit NiPixelLayout g_kDefaultPixelLayout(NiPixelLayout::FORMAT_RGBA, 32, PxC(NiPixelLayout::COMP_BLUE, 8),
                                              PxC(NiPixelLayout::COMP_GREEN, 8), PxC(NiPixelLayout::COMP_RED, 8),
                                              PxC(NiPixelLayout::COMP_ALPHA, 8));

} // namespace

// The outputs are written only on success; for an index past the list or an empty entry they keep
// what the caller put in them.
bool NiPixelLayout::GetComponent(unsigned int uiIndex, ComponentType& eType, Representation& eRep,
                                 unsigned char& ucBits, bool& bSigned) const
{
    if (uiIndex >= NUM_COMPONENTS || m_akComponents[uiIndex].m_eType == COMP_EMPTY)
        return false;
    const Component& kC = m_akComponents[uiIndex];
    eType = kC.m_eType;
    eRep = kC.m_eRepresentation;
    ucBits = kC.m_ucBits;
    bSigned = kC.m_ucSigned != 0;
    return true;
}

// Unlike GetComponent this cannot fail: an index out of range gives an empty component, the same
// as an unused entry.
NiPixelLayout::Component NiPixelLayout::GetComponentDesc(unsigned int uiIndex) const
{
    return uiIndex < NUM_COMPONENTS ? m_akComponents[uiIndex] : EmptyComponent();
}

// Replaces just the one entry. The format and the bits per pixel are not recomputed, and a new bit
// count moves every component after this one.
bool NiPixelLayout::SetComponent(unsigned int uiIndex, ComponentType eType, Representation eRep, unsigned char ucBits,
                                 bool bSigned)
{
    if (uiIndex >= NUM_COMPONENTS)
        return false;
    m_akComponents[uiIndex] = MakeComponent(eType, ucBits, eRep, bSigned);
    return true;
}

// The first empty entry ends the count, so a component set beyond a gap is not counted.
unsigned int NiPixelLayout::GetNumComponents() const
{
    for (unsigned int i = 0; i < NUM_COMPONENTS; ++i) {
        if (m_akComponents[i].m_eType == COMP_EMPTY)
            return i;
    }
    return NUM_COMPONENTS;
}

// For red in R5G6B5, index 2, this is 5 + 6 = 11. An index past the end gives the bits of all
// components together.
unsigned int NiPixelLayout::GetComponentShift(unsigned int uiIndex) const
{
    unsigned int uiShift = 0;
    for (unsigned int i = 0; i < uiIndex && i < NUM_COMPONENTS; ++i)
        uiShift += m_akComponents[i].m_ucBits;
    return uiShift;
}

// Walks up from bit 0 to the first component of the type. Green in R5G6B5 has shift 5 and 6 bits:
// (1 << 6) - 1 is 0x3F, moved up by 5 it is 0x7E0. The answer is 0 when the type is absent, has no
// bits or starts at bit 32 or higher.
unsigned int NiPixelLayout::GetMask(ComponentType eType) const
{
    unsigned int uiShift = 0;
    for (unsigned int i = 0; i < NUM_COMPONENTS; ++i) {
        const Component& kC = m_akComponents[i];
        if (kC.m_eType == eType) {
            if (uiShift >= 32 || kC.m_ucBits == 0)
                return 0;
            // Shifting a 64-bit value by 64 is undefined, so a component that wide gets all ones
            // directly. The cast below then keeps only the part under bit 32.
            unsigned long long ullBits = kC.m_ucBits >= 64 ? ~0ull : (1ull << kC.m_ucBits) - 1;
            return static_cast<unsigned int>(ullBits << uiShift);
        }
        uiShift += kC.m_ucBits;
    }
    return 0;
}

// Takes the first match only. 0 can mean that the type is absent or that it has no bits, as
// COMP_COMPRESSED does; HasComponent tells these apart.
unsigned int NiPixelLayout::GetBits(ComponentType eType) const
{
    for (const Component& kC : m_akComponents) {
        if (kC.m_eType == eType)
            return kC.m_ucBits;
    }
    return 0;
}

bool NiPixelLayout::HasComponent(ComponentType eType) const
{
    for (const Component& kC : m_akComponents) {
        if (kC.m_eType == eType)
            return true;
    }
    return false;
}

// The renderer slot is not compared, so layouts that differ only there count as the same.
bool NiPixelLayout::operator!=(const NiPixelLayout& kOther) const
{
    if (m_ucFlags != kOther.m_ucFlags || m_ucBitsPerPixel != kOther.m_ucBitsPerPixel || m_eFormat != kOther.m_eFormat ||
        m_uiLayoutWord != kOther.m_uiLayoutWord)
        return true;
    // A hint of -1 matches any other. Equality is therefore not transitive: hints 1 and 2 can each
    // match a layout with -1 and still differ from each other.
    if (m_iRendererHint != -1 && kOther.m_iRendererHint != -1 && m_iRendererHint != kOther.m_iRendererHint)
        return true;
    for (unsigned int i = 0; i < NUM_COMPONENTS; ++i) {
        if (!(m_akComponents[i] == kOther.m_akComponents[i]))
            return true;
    }
    return false;
}

// Turns channel masks, given in any order, into a component list. Each mask becomes a run of shift
// and length, the runs are sorted by shift, and the holes between and above them become padding.
// Masks 0xF800, 0x07E0 and 0x001F in a 16-bit pixel become runs at 11, 5 and 0, and so blue 5,
// green 6, red 5 when their types are red, green, blue. peTypes and puiMasks must both have
// uiCount entries.
bool NiPixelLayout::MakeFromMasks(Format eFormat, unsigned int uiBitsPerPixel, const ComponentType* peTypes,
                                  const unsigned int* puiMasks, unsigned int uiCount, bool bSigned, NiPixelLayout& kOut)
{
    if (uiBitsPerPixel == 0 || uiBitsPerPixel > 32 || !peTypes || !puiMasks)
        return false;
    struct Run
    {
        unsigned int m_uiShift;
        unsigned int m_uiBits;
        ComponentType m_eType;
    };
    Run akRuns[NUM_COMPONENTS];
    unsigned int uiRuns = 0;
    // Made in 64 bits because a 32-bit pixel needs a shift by 32, which a 32-bit value does not
    // allow.
    unsigned long long ullPixelMask = (1ull << uiBitsPerPixel) - 1;
    unsigned int uiSeen = 0;
    for (unsigned int i = 0; i < uiCount; ++i) {
        unsigned int uiMask = puiMasks[i];
        // A zero mask means the channel is absent. Skipping it also keeps it from __builtin_ctz,
        // whose result is undefined for 0.
        if (uiMask == 0)
            continue;
        // Refuses a mask with bits outside the pixel, one that shares a bit with an earlier mask,
        // and more channels than a layout can hold.
        if ((uiMask & ~ullPixelMask) != 0 || (uiMask & uiSeen) != 0 || uiRuns == NUM_COMPONENTS)
            return false;
        unsigned int uiShift = static_cast<unsigned int>(__builtin_ctz(uiMask));
        unsigned long long ullRun = static_cast<unsigned long long>(uiMask) >> uiShift;
        // Only an unbroken run of ones passes, since adding 1 to it clears them all: 0x1F & 0x20
        // is 0. A mask with a hole, such as 5, leaves 5 & 6 = 4 and is refused.
        if ((ullRun & (ullRun + 1)) != 0)
            return false;
        uiSeen |= uiMask;
        akRuns[uiRuns++] = {uiShift, static_cast<unsigned int>(__builtin_popcount(uiMask)), peTypes[i]};
    }
    if (uiRuns == 0)
        return false;
    // An insertion sort by lowest bit, as the list must run upwards. No two shifts are equal,
    // because overlapping masks were refused.
    for (unsigned int i = 1; i < uiRuns; ++i) {
        for (unsigned int j = i; j > 0 && akRuns[j - 1].m_uiShift > akRuns[j].m_uiShift; --j) {
            Run kSwap = akRuns[j];
            akRuns[j] = akRuns[j - 1];
            akRuns[j - 1] = kSwap;
        }
    }

    // Built in a local, so kOut is left alone when the padding makes the list too long.
    NiPixelLayout kLayout(eFormat, static_cast<unsigned char>(uiBitsPerPixel), EmptyComponent());
    unsigned int uiNext = 0;
    unsigned int uiBit = 0;
    for (unsigned int i = 0; i < uiRuns; ++i) {
        // uiBit is the first bit not yet described. With a lone depth mask of 0xFFFFFF00 the run
        // starts at 8 while uiBit is 0, so 8 bits of padding go in first.
        if (akRuns[i].m_uiShift > uiBit) {
            if (uiNext == NUM_COMPONENTS)
                return false;
            kLayout.m_akComponents[uiNext++] =
                MakeComponent(COMP_PADDING, static_cast<unsigned char>(akRuns[i].m_uiShift - uiBit));
        }
        if (uiNext == NUM_COMPONENTS)
            return false;
        ComponentType eType = akRuns[i].m_eType;
        // bSigned applies to the offset channels only; a luma or color channel in the same pixel
        // stays unsigned.
        bool bBump =
            eType == COMP_OFFSET_U || eType == COMP_OFFSET_V || eType == COMP_OFFSET_W || eType == COMP_OFFSET_Q;
        kLayout.m_akComponents[uiNext++] =
            MakeComponent(eType, static_cast<unsigned char>(akRuns[i].m_uiBits), REP_NORM_INT, bSigned && bBump);
        uiBit = akRuns[i].m_uiShift + akRuns[i].m_uiBits;
    }
    // Bits above the last run are padded too, so the counts add up to uiBitsPerPixel: color masks
    // that end at bit 24 of a 32-bit pixel leave 8.
    if (uiBit < uiBitsPerPixel) {
        if (uiNext == NUM_COMPONENTS)
            return false;
        kLayout.m_akComponents[uiNext++] =
            MakeComponent(COMP_PADDING, static_cast<unsigned char>(uiBitsPerPixel - uiBit));
    }
    kOut = kLayout;
    return true;
}

// The reference is to the one shared object, so what it shows changes with the next SetDefault;
// copy it to keep the present value.
const NiPixelLayout& NiPixelLayout::GetDefault()
{
    return g_kDefaultPixelLayout;
}

// The cached conversions are dropped after the new default is in place, so none made for the
// previous default stays in use.
void NiPixelLayout::SetDefault(const NiPixelLayout& kLayout)
{
    g_kDefaultPixelLayout = kLayout;
    NiImageReaders::DropCachedConversions();
}

const NiPixelLayout* NiPixelLayout::GetSlotLayout(unsigned int uiSlot)
{
    return uiSlot < NUM_SLOTS ? g_apkPixelLayoutSlots[uiSlot] : nullptr;
}

// Everything is read into locals and the members are set last, so false leaves the layout as it
// was, though the stream has moved on. The stream is not marked as failed here; that is left to
// the caller, as NiPixelData::LoadBinary does.
bool NiPixelLayout::LoadBinary(NiObjectStream& kStream)
{
    uint8_t ucFlags = 0;
    uint8_t ucBits = 0;
    uint32_t uiFormat = 0;
    uint32_t uiWord = 0;
    int32_t iHint = 0;
    uint32_t uiSlot = 0;
    if (!kStream.Read(ucFlags) || !kStream.Read(ucBits) || !kStream.Read(uiFormat) || !kStream.Read(uiWord) ||
        !kStream.Read(iHint) || !kStream.Read(uiSlot))
        return false;
    // Checked while still a plain integer, so no value past this bound is ever cast to the enum.
    if (uiFormat > FORMAT_DEPTH_STENCIL)
        return false;
    Component akComponents[NUM_COMPONENTS];
    for (Component& kComponent : akComponents) {
        uint32_t uiType = 0;
        uint32_t uiRep = 0;
        uint8_t ucComponentBits = 0;
        uint8_t ucSigned = 0;
        if (!kStream.Read(uiType) || !kStream.Read(uiRep) || !kStream.Read(ucComponentBits) || !kStream.Read(ucSigned))
            return false;
        // The same check for each component; the signed flag must be exactly 0 or 1.
        if (uiType > COMP_EMPTY || uiRep > REP_UNKNOWN || ucSigned > 1)
            return false;
        kComponent = {static_cast<ComponentType>(uiType), static_cast<Representation>(uiRep), ucComponentBits,
                      ucSigned};
    }
    m_ucFlags = ucFlags;
    m_ucBitsPerPixel = ucBits;
    m_eFormat = static_cast<Format>(uiFormat);
    m_uiLayoutWord = uiWord;
    m_iRendererHint = iHint;
    m_uiRendererSlot = uiSlot;
    for (unsigned int i = 0; i < NUM_COMPONENTS; ++i)
        m_akComponents[i] = akComponents[i];
    return true;
}

// Fields, order and widths must stay the same as in LoadBinary. All NUM_COMPONENTS entries are
// written, empty ones included, so the record needs no component count.
void NiPixelLayout::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_ucFlags);
    kStream.Write(m_ucBitsPerPixel);
    kStream.Write(static_cast<uint32_t>(m_eFormat));
    kStream.Write(static_cast<uint32_t>(m_uiLayoutWord));
    kStream.Write(static_cast<int32_t>(m_iRendererHint));
    kStream.Write(static_cast<uint32_t>(m_uiRendererSlot));
    for (const Component& kComponent : m_akComponents) {
        kStream.Write(static_cast<uint32_t>(kComponent.m_eType));
        kStream.Write(static_cast<uint32_t>(kComponent.m_eRepresentation));
        kStream.Write(kComponent.m_ucBits);
        kStream.Write(kComponent.m_ucSigned);
    }
}
