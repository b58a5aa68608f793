/*
 * Translates between engine pixel layouts and Direct3D 9 formats, and picks the texture slot whose
 * layout a new texture takes. A layout made from a format carries that format as its renderer
 * hint, and the translation back reads the hint first, so a round trip is exact even where several
 * formats share one engine layout. Both ways of choosing a slot walk numbered lists from left to
 * right and return a pointer out of the caller's table, or null. Choosing by wishes asks only
 * whether the slot is present; choosing for pixel data also asks the image converter whether it
 * can get there.
 */
#include "engine/dx9/NiDX9TextureFormats.h"

#include "engine/system/NiImageReaders.h"

#include <initializer_list>

namespace {

// The index is the slot number, and the lists in the functions below count on this order: 0 to 5
// are plain colour, 8 to 10 DXT, 11 to 13 bump, 14 and 15 one 8-bit channel, 16 to 21 float.
// Moving an entry would silently change what those lists prefer.
constexpr D3DFORMAT TEXTURE_SLOT_FORMATS[NiDX9TextureFormats::SLOTS] = {
    D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,        D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5,      D3DFMT_A4R4G4B4,
    D3DFMT_A8R8G8B8, D3DFMT_UNKNOWN,       D3DFMT_UNKNOWN,  D3DFMT_DXT1,          D3DFMT_DXT3,
    D3DFMT_DXT5,     D3DFMT_V8U8,          D3DFMT_L6V5U5,   D3DFMT_X8L8V8U8,      D3DFMT_L8,
    D3DFMT_A8,       D3DFMT_R16F,          D3DFMT_G16R16F,  D3DFMT_A16B16G16R16F, D3DFMT_R32F,
    D3DFMT_G32R32F,  D3DFMT_A32B32G32R32F,
};

// Hands out a reference to a shared constant, so a caller that wants to change the layout must
// copy it first, as InitPixelLayout does. The mapping is not one to one: D16 and its lockable
// form, for example, give the same layout.
const NiPixelLayout& PredefinedLayout(D3DFORMAT eFormat)
{
    switch (eFormat) {
    case D3DFMT_R8G8B8:
        return NiPixelLayout::R8G8B8;
    case D3DFMT_A8R8G8B8:
        return NiPixelLayout::A8R8G8B8;
    case D3DFMT_X8R8G8B8:
        return NiPixelLayout::X8R8G8B8;
    case D3DFMT_R5G6B5:
        return NiPixelLayout::R5G6B5;
    case D3DFMT_X1R5G5B5:
        return NiPixelLayout::X1R5G5B5;
    case D3DFMT_A1R5G5B5:
        return NiPixelLayout::A1R5G5B5;
    case D3DFMT_A4R4G4B4:
        return NiPixelLayout::A4R4G4B4;
    case D3DFMT_R3G3B2:
        return NiPixelLayout::R3G3B2;
    case D3DFMT_A8:
        return NiPixelLayout::A8;
    case D3DFMT_A8R3G3B2:
        return NiPixelLayout::A8R3G3B2;
    case D3DFMT_X4R4G4B4:
        return NiPixelLayout::X4R4G4B4;
    case D3DFMT_A2B10G10R10:
        return NiPixelLayout::A2B10G10R10;
    case D3DFMT_A8B8G8R8:
        return NiPixelLayout::A8B8G8R8;
    case D3DFMT_X8B8G8R8:
        return NiPixelLayout::X8B8G8R8;
    case D3DFMT_G16R16:
        return NiPixelLayout::G16R16;
    case D3DFMT_A2R10G10B10:
        return NiPixelLayout::A2R10G10B10;
    // The integer and the float form share the float layout; only the renderer hint set by
    // InitPixelLayout still tells them apart.
    case D3DFMT_A16B16G16R16:
    case D3DFMT_A16B16G16R16F:
        return NiPixelLayout::A16B16G16R16F;
    case D3DFMT_A8P8:
        return NiPixelLayout::A8P8;
    case D3DFMT_P8:
        return NiPixelLayout::P8;
    case D3DFMT_L8:
        return NiPixelLayout::L8;
    case D3DFMT_A8L8:
        return NiPixelLayout::A8L8;
    case D3DFMT_A4L4:
        return NiPixelLayout::A4L4;
    case D3DFMT_V8U8:
        return NiPixelLayout::V8U8;
    case D3DFMT_L6V5U5:
        return NiPixelLayout::L6V5U5;
    case D3DFMT_X8L8V8U8:
        return NiPixelLayout::X8L8V8U8;
    case D3DFMT_Q8W8V8U8:
        return NiPixelLayout::Q8W8V8U8;
    case D3DFMT_V16U16:
        return NiPixelLayout::V16U16;
    case D3DFMT_A2W10V10U10:
        return NiPixelLayout::A2W10V10U10;
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D16:
        return NiPixelLayout::D16;
    case D3DFMT_D32:
        return NiPixelLayout::D32;
    case D3DFMT_D15S1:
        return NiPixelLayout::D15S1;
    case D3DFMT_D24S8:
        return NiPixelLayout::D24S8;
    case D3DFMT_D24X8:
        return NiPixelLayout::D24X8;
    case D3DFMT_D24X4S4:
        return NiPixelLayout::D24X4S4;
    case D3DFMT_L16:
        return NiPixelLayout::L16;
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8:
        return NiPixelLayout::UNUSED32;
    case D3DFMT_Q16W16V16U16:
        return NiPixelLayout::UNUSED64;
    case D3DFMT_R16F:
        return NiPixelLayout::R16F;
    case D3DFMT_G16R16F:
        return NiPixelLayout::G16R16F;
    case D3DFMT_R32F:
        return NiPixelLayout::R32F;
    case D3DFMT_G32R32F:
        return NiPixelLayout::G32R32F;
    case D3DFMT_A32B32G32R32F:
        return NiPixelLayout::A32B32G32R32F;
    case D3DFMT_CxV8U8:
        return NiPixelLayout::UNUSED16;
    case D3DFMT_DXT1:
        return NiPixelLayout::DXT1;
    case D3DFMT_DXT3:
        return NiPixelLayout::DXT3;
    case D3DFMT_DXT5:
        return NiPixelLayout::DXT5;
    default:
        return NiPixelLayout::UNKNOWN;
    }
}

// The first present slot of the list.
NiPixelLayout* FirstSlot(NiPixelLayout* const* ppkTable, std::initializer_list<unsigned int> kSlots)
{
    // List order is order of preference: {1, 0, 2} with slot 1 empty and slot 0 present gives slot
    // 0. The range test must stay ahead of the table read.
    for (unsigned int uiSlot : kSlots) {
        if (uiSlot < NiDX9TextureFormats::SLOTS && ppkTable[uiSlot])
            return ppkTable[uiSlot];
    }
    return nullptr;
}

// The first present slot the converter can reach from the source.
NiPixelLayout* FirstConvertible(const NiPixelLayout& kSource, NiPixelLayout* const* ppkTable,
                                std::initializer_list<unsigned int> kSlots)
{
    // Without a reader instance no conversion can be confirmed, so each slot is passed over and
    // the result is null, even when the table is full.
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    for (unsigned int uiSlot : kSlots) {
        NiPixelLayout* pkLayout = uiSlot < NiDX9TextureFormats::SLOTS ? ppkTable[uiSlot] : nullptr;
        if (pkLayout && pkReaders && pkReaders->CanConvertPixelData(kSource, *pkLayout))
            return pkLayout;
    }
    return nullptr;
}

// The slots of the colour rows of the preference table, by layout wish 1 or 2 and alpha wish.
NiPixelLayout* ColourRow(NiPixelLayout* const* ppkTable, int iLayout, int iAlpha)
{
    // Wish 1 puts the 16-bit slots ahead of the 32-bit ones. Slots 0 to 2 have no alpha and are
    // listed only for alpha wish 0, where the slots with alpha still serve as a fallback. Slot 3
    // has a single alpha bit and is left out for alpha wish 2.
    if (iLayout == 1) {
        switch (iAlpha) {
        case 0:
            return FirstSlot(ppkTable, {1, 0, 2, 5, 3, 4});
        case 1:
            return FirstSlot(ppkTable, {3, 4, 5});
        case 2:
            return FirstSlot(ppkTable, {4, 5});
        default:
            return nullptr;
        }
    }
    // The callers pass 1 or 2, so this is the 32-bit-first half. Alpha wish 2 with slot 5 missing
    // gives slot 4, A4R4G4B4.
    switch (iAlpha) {
    case 0:
        return FirstSlot(ppkTable, {2, 5, 1, 0, 3, 4});
    case 1:
        return FirstSlot(ppkTable, {5, 3, 4});
    case 2:
        return FirstSlot(ppkTable, {5, 4});
    default:
        return nullptr;
    }
}

} // namespace

D3DFORMAT NiDX9TextureFormats::GetSlotFormat(unsigned int uiSlot)
{
    return uiSlot < SLOTS ? TEXTURE_SLOT_FORMATS[uiSlot] : D3DFMT_UNKNOWN;
}

// Narrows down in steps: the hint, then the format code, then the bit count, then the red or luma
// mask or the component bits. The masks part formats of equal size: a 16-bit RGB layout is R5G6B5
// with red at 0xF800 and X1R5G5B5 with red at 0x7C00. D3DFMT_UNKNOWN is the failure value for a
// null layout and for combinations not listed.
D3DFORMAT NiDX9TextureFormats::GetD3DFormat(const NiPixelLayout* pkLayout)
{
    if (!pkLayout)
        return D3DFMT_UNKNOWN;
    // -1 stands for no hint. Another value wins without a look at bits or masks, which keeps apart
    // formats the tests below cannot separate, such as A16B16G16R16 and its float form.
    if (pkLayout->GetRendererHint() != -1)
        return static_cast<D3DFORMAT>(pkLayout->GetRendererHint());

    const unsigned int uiBits = pkLayout->GetBitsPerPixel();
    const unsigned int uiRed = pkLayout->GetMask(NiPixelLayout::COMP_RED);
    const unsigned int uiLuma = pkLayout->GetMask(NiPixelLayout::COMP_LUMA);
    switch (pkLayout->GetFormat()) {
    case NiPixelLayout::FORMAT_RGB:
        // A red mask of 0 in an RGB layout is taken as luminance: 8 bits become L8 here and 16
        // bits become L16 below.
        if (uiBits == 8)
            return uiRed == 0xE0 ? D3DFMT_R3G3B2 : (uiRed == 0 ? D3DFMT_L8 : D3DFMT_UNKNOWN);
        if (uiBits == 16) {
            switch (uiRed) {
            case 0xF800:
                return D3DFMT_R5G6B5;
            case 0x7C00:
                return D3DFMT_X1R5G5B5;
            case 0xF00:
                return D3DFMT_X4R4G4B4;
            case 0:
                return D3DFMT_L16;
            default:
                return D3DFMT_UNKNOWN;
            }
        }
        if (uiBits == 24)
            return D3DFMT_R8G8B8;
        if (uiBits == 32) {
            switch (uiRed) {
            case 0xFF0000:
                return D3DFMT_X8R8G8B8;
            case 0xFF:
                return D3DFMT_X8B8G8R8;
            case 0xFFFF0000:
                return D3DFMT_G16R16;
            default:
                return D3DFMT_UNKNOWN;
            }
        }
        return D3DFMT_UNKNOWN;
    case NiPixelLayout::FORMAT_RGBA:
        // At 8 bits the luma mask decides instead of the red one: 0 leaves alpha alone, A8, and
        // 0x0F means luma in the low four bits, A4L4.
        if (uiBits == 8)
            return uiLuma == 0 ? D3DFMT_A8 : (uiLuma == 0x0F ? D3DFMT_A4L4 : D3DFMT_UNKNOWN);
        if (uiBits == 16) {
            switch (uiRed) {
            case 0x7C00:
                return D3DFMT_A1R5G5B5;
            case 0xF00:
                return D3DFMT_A4R4G4B4;
            case 0xE0:
                return D3DFMT_A8R3G3B2;
            case 0:
                return D3DFMT_A8L8;
            default:
                return D3DFMT_UNKNOWN;
            }
        }
        if (uiBits == 32) {
            switch (uiRed) {
            case 0xFF0000:
                return D3DFMT_A8R8G8B8;
            case 0x3FF:
                return D3DFMT_A2B10G10R10;
            case 0xFF:
                return D3DFMT_A8B8G8R8;
            case 0x3FF00000:
                return D3DFMT_A2R10G10B10;
            default:
                return D3DFMT_UNKNOWN;
            }
        }
        // Above 32 bits the masks are not consulted and size alone decides, always for a float
        // format.
        if (uiBits == 64)
            return D3DFMT_A16B16G16R16F;
        if (uiBits == 128)
            return D3DFMT_A32B32G32R32F;
        return D3DFMT_UNKNOWN;
    case NiPixelLayout::FORMAT_PAL:
        return D3DFMT_P8;
    case NiPixelLayout::FORMAT_DXT1:
        return D3DFMT_DXT1;
    case NiPixelLayout::FORMAT_DXT3:
        return D3DFMT_DXT3;
    case NiPixelLayout::FORMAT_DXT5:
        return D3DFMT_DXT5;
    case NiPixelLayout::FORMAT_BUMP:
        return D3DFMT_V8U8;
    case NiPixelLayout::FORMAT_BUMPLUMA:
        return uiBits == 16 ? D3DFMT_L6V5U5 : (uiBits == 32 ? D3DFMT_X8L8V8U8 : D3DFMT_UNKNOWN);
    case NiPixelLayout::FORMAT_ONE_CHANNEL:
        // Only the 8-bit case asks which channel it is. At 16 and 32 bits a single channel is
        // taken to be a half or full float.
        if (uiBits == 8)
            return pkLayout->HasComponent(NiPixelLayout::COMP_ALPHA) ? D3DFMT_A8 : D3DFMT_L8;
        return uiBits == 16 ? D3DFMT_R16F : (uiBits == 32 ? D3DFMT_R32F : D3DFMT_UNKNOWN);
    case NiPixelLayout::FORMAT_TWO_CHANNEL:
        if (uiBits == 16)
            return D3DFMT_A8L8;
        return uiBits == 32 ? D3DFMT_G16R16F : (uiBits == 64 ? D3DFMT_G32R32F : D3DFMT_UNKNOWN);
    case NiPixelLayout::FORMAT_FOUR_CHANNEL:
        if (uiBits == 32)
            return D3DFMT_A8R8G8B8;
        return uiBits == 64 ? D3DFMT_A16B16G16R16F : (uiBits == 128 ? D3DFMT_A32B32G32R32F : D3DFMT_UNKNOWN);
    case NiPixelLayout::FORMAT_DEPTH_STENCIL: {
        // Stencil bits part the depth formats: 16 bits with 1 of stencil is D15S1, 32 bits with 8
        // is D24S8. Without a stencil match the depth width decides, 24 bits giving D24X8 and
        // other widths D32.
        const unsigned int uiStencil = pkLayout->GetBits(NiPixelLayout::COMP_STENCIL);
        if (uiBits == 16)
            return uiStencil == 1 ? D3DFMT_D15S1 : D3DFMT_D16;
        if (uiBits == 32) {
            if (uiStencil == 4)
                return D3DFMT_D24X4S4;
            if (uiStencil == 8)
                return D3DFMT_D24S8;
            return pkLayout->GetBits(NiPixelLayout::COMP_DEPTH) == 24 ? D3DFMT_D24X8 : D3DFMT_D32;
        }
        return D3DFMT_UNKNOWN;
    }
    default:
        return D3DFMT_UNKNOWN;
    }
}

NiPixelLayout* NiDX9TextureFormats::InitPixelLayout(D3DFORMAT eFormat, NiPixelLayout* pkOut)
{
    if (!pkOut)
        return nullptr;
    *pkOut = PredefinedLayout(eFormat);
    // Hint and slot are written to the copy, so the shared constant stays as it was. With the hint
    // set, GetD3DFormat returns eFormat even when the layout itself came out as UNKNOWN.
    pkOut->SetRendererHint(static_cast<int>(eFormat));
    pkOut->SetRendererSlot(0);
    return pkOut;
}

NiPixelLayout* NiDX9TextureFormats::CreatePixelLayout(D3DFORMAT eFormat)
{
    return InitPixelLayout(eFormat, new NiPixelLayout);
}

// Replaces default wishes, tries the palette slots for the two palette wishes, then walks the list
// of the layout wish. Layout wish 3 with alpha wish 2 asks for slot 9; if that is empty it goes to
// ColourRow with layout 1, which tries slot 4 and then slot 5. An alpha wish outside 0 to 2 gives
// null in the rows that look at alpha.
NiPixelLayout* NiDX9TextureFormats::SelectForPrefs(const NiTexture::FormatPrefs& kPrefs, NiPixelLayout* const* ppkTable)
{
    int iLayout = kPrefs.m_ePixelLayout;
    int iAlpha = kPrefs.m_eAlphaFormat;
    // Defaults must be settled before the number tests, so that an unstated wish takes the 32-bit
    // colour path without alpha.
    if (iLayout == NiTexture::FormatPrefs::PIX_DEFAULT)
        iLayout = NiTexture::FormatPrefs::TRUE_COLOR_32;
    if (iAlpha == NiTexture::FormatPrefs::ALPHA_DEFAULT)
        iAlpha = NiTexture::FormatPrefs::ALPHA_NONE;

    // Slot 6 serves alpha wish 0 and slot 7 serves 1 and 2. An empty palette slot does not end the
    // search: the switch goes on to DXT and then to 16-bit colour.
    if (iLayout == 0 || iLayout == 5) {
        NiPixelLayout* pkPalette = nullptr;
        if (iAlpha == 0)
            pkPalette = FirstSlot(ppkTable, {6});
        else if (iAlpha == 1 || iAlpha == 2)
            pkPalette = FirstSlot(ppkTable, {7});
        if (pkPalette)
            return pkPalette;
    }

    NiPixelLayout* pkFound = nullptr;
    switch (iLayout) {
    case 0:
    case 3:
    case 5:
        if (iAlpha < 0 || iAlpha > 2)
            return nullptr;
        // Only alpha wish 2 asks for DXT3; DXT1 can hold no more than one bit of alpha.
        pkFound = FirstSlot(ppkTable, {iAlpha == 2 ? 9u : 8u});
        return pkFound ? pkFound : ColourRow(ppkTable, 1, iAlpha);
    case 1:
    case 2:
        return ColourRow(ppkTable, iLayout, iAlpha);
    case 4:
        if (iAlpha < 0 || iAlpha > 2)
            return nullptr;
        // X8L8V8U8 leads either way, and the alpha wish only swaps the two 16-bit bump slots
        // behind it. With no bump slot at all the texture gets an ordinary colour layout.
        pkFound = iAlpha == 0 ? FirstSlot(ppkTable, {13, 11, 12}) : FirstSlot(ppkTable, {13, 12, 11});
        return pkFound ? pkFound : ColourRow(ppkTable, 2, iAlpha);
    case 7:
        if (iAlpha < 0 || iAlpha > 2)
            return nullptr;
        // Alpha wish 0 takes L8, the others A8. In the fallback, wishes 1 and 2 both count as 1,
        // so A1R5G5B5 is tried first.
        pkFound = FirstSlot(ppkTable, {iAlpha == 0 ? 14u : 15u});
        return pkFound ? pkFound : ColourRow(ppkTable, 1, iAlpha == 0 ? 0 : 1);
    case 8:
        // The float rows, from here to wish 14, give null rather than fall back to fixed-point
        // colour. Wish 8 alternates half and full floats while adding channels; wish 9 goes
        // through the 32-bit-per-channel slots before the half ones.
        return FirstSlot(ppkTable, {16, 19, 17, 20, 18, 21});
    case 9:
        return FirstSlot(ppkTable, {19, 20, 21, 16, 17, 18});
    case 10:
        return FirstSlot(ppkTable, {17, 20, 18, 21});
    case 11:
        return FirstSlot(ppkTable, {20, 21, 17, 18});
    case 12:
    case 13:
        return FirstSlot(ppkTable, {18, 21});
    case 14:
        return FirstSlot(ppkTable, {21, 18});
    default:
        return nullptr;
    }
}

NiPixelLayout* NiDX9TextureFormats::SelectForPixelData(const NiPixelLayout& kSource,
                                                       const NiTexture::FormatPrefs& kPrefs,
                                                       NiPixelLayout* const* ppkTable)
{
    if (kSource.GetLayoutWord() != 0)
        return nullptr;
    const int iLayout = kPrefs.m_ePixelLayout;
    const int iAlpha = kPrefs.m_eAlphaFormat;
    const unsigned int uiCode = kSource.GetFormat();
    NiPixelLayout* pkFound = nullptr;

    // A bump wish is settled here: if the converter reaches none of the three slots the result is
    // null, not a colour slot. Source codes 9 and 1 try L6V5U5 before V8U8, the others start with
    // V8U8.
    if (iLayout == NiTexture::FormatPrefs::BUMPMAP) {
        if (uiCode == 9 || uiCode == 1)
            return FirstConvertible(kSource, ppkTable, {13, 12, 11});
        return FirstConvertible(kSource, ppkTable, {11, 13, 12});
    }
    if (uiCode > 14)
        return nullptr;

    switch (uiCode) {
    case 0:
    case 2:
        // DXT is tried only when asked for. A miss drops to the colour lists, and those end the
        // search, so codes 0 and 2 do not reach the general steps.
        if (iLayout == NiTexture::FormatPrefs::COMPRESSED &&
            (pkFound = FirstConvertible(kSource, ppkTable, {8, 9, 10})))
            return pkFound;
        if (iLayout == NiTexture::FormatPrefs::HIGH_COLOR_16)
            return FirstConvertible(kSource, ppkTable, {1, 0, 2, 5, 3, 4});
        return FirstConvertible(kSource, ppkTable, {2, 5, 1, 0, 3, 4});
    case 4:
    case 5:
    case 6:
        // The codes line up with the DXT slots: code 5 asks for 5 + 4 = 9, DXT3. An explicit 16-
        // or 32-bit colour wish skips this and leaves the choice to the general steps.
        if (iLayout != NiTexture::FormatPrefs::HIGH_COLOR_16 && iLayout != NiTexture::FormatPrefs::TRUE_COLOR_32 &&
            (pkFound = FirstConvertible(kSource, ppkTable, {uiCode + 4})))
            return pkFound;
        break;
    case 8:
        return FirstConvertible(kSource, ppkTable, {11, 13, 12});
    case 9:
        return FirstConvertible(kSource, ppkTable, {12, 13, 11});
    case 11:
        if ((pkFound = FirstConvertible(kSource, ppkTable, {iAlpha == 2 ? 15u : 14u})))
            return pkFound;
        break;
    case 7:
    case 10:
        return nullptr;
    default:
        break;
    }

    // The general steps: float sources first, then by wish.
    NiPixelLayout::Component kFirst = kSource.GetComponentDesc(0);
    // The first component stands for the whole source: its width picks half or full floats, and
    // the component count picks the channels. Each miss widens, so a one-component half source
    // tries slots 16, 19, 17, 20, 18 and 21. If none can be reached, the search goes on by wish.
    if (kFirst.m_eType != NiPixelLayout::COMP_EMPTY &&
        (kFirst.m_eRepresentation == NiPixelLayout::REP_HALF || kFirst.m_eRepresentation == NiPixelLayout::REP_FLOAT)) {
        const unsigned int n = kSource.GetNumComponents();
        if (kFirst.m_ucBits == 16) {
            if (n < 2 && (pkFound = FirstConvertible(kSource, ppkTable, {16, 19})))
                return pkFound;
            if (n < 3 && (pkFound = FirstConvertible(kSource, ppkTable, {17, 20})))
                return pkFound;
            if ((pkFound = FirstConvertible(kSource, ppkTable, {18, 21})))
                return pkFound;
        } else if (kFirst.m_ucBits == 32) {
            // Full floats give up precision only after the 32-bit slots fail: a two-component
            // source tries 20, 21, 17, then 18.
            if (n < 2 && (pkFound = FirstConvertible(kSource, ppkTable, {19})))
                return pkFound;
            if (n < 3 && (pkFound = FirstConvertible(kSource, ppkTable, {20})))
                return pkFound;
            if ((pkFound = FirstConvertible(kSource, ppkTable, {21})))
                return pkFound;
            if (n < 2 && (pkFound = FirstConvertible(kSource, ppkTable, {16})))
                return pkFound;
            if (n < 3 && (pkFound = FirstConvertible(kSource, ppkTable, {17})))
                return pkFound;
            if ((pkFound = FirstConvertible(kSource, ppkTable, {18})))
                return pkFound;
        }
    }
    if (iLayout == NiTexture::FormatPrefs::COMPRESSED) {
        // Alpha wish 1 fits the one-bit alpha of DXT1, so slot 8 leads; for the other wishes it
        // comes last.
        pkFound = iAlpha == 1 ? FirstConvertible(kSource, ppkTable, {8, 9, 10})
                              : FirstConvertible(kSource, ppkTable, {9, 10, 8});
        if (pkFound)
            return pkFound;
    }
    // This wish ends here, null included. A1R5G5B5 leads only for alpha wish 1 and is otherwise
    // the last resort.
    if (iLayout == NiTexture::FormatPrefs::HIGH_COLOR_16)
        return iAlpha == 1 ? FirstConvertible(kSource, ppkTable, {3, 4, 5})
                           : FirstConvertible(kSource, ppkTable, {4, 5, 3});
    if ((pkFound = FirstConvertible(kSource, ppkTable, {5})))
        return pkFound;
    return iAlpha == 1 ? FirstConvertible(kSource, ppkTable, {3, 4}) : FirstConvertible(kSource, ppkTable, {4, 3});
}
