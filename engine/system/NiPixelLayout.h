#pragma once
// How the pixels of an image are laid out: a format code, the bits of one pixel and up to
// four components listed from the lowest bits up. The renderer keeps its own copies, in which
// it records the Direct3D format the layout stands for (the hint) and the slot of its format
// table; the engine's layouts carry no hint (-1), and a missing hint matches any in a
// comparison.

#include "engine/system/NiMemory.h"

class NiObjectStream;

class NiPixelLayout : public NiMemObject
{
public:
    // Codes 7, 10 and 13 exist in the numbering but no layout of this engine uses them.
    enum Format : unsigned int
    {
        FORMAT_RGB = 0,
        FORMAT_RGBA = 1,
        FORMAT_PAL = 2,
        FORMAT_PALALPHA = 3,
        FORMAT_DXT1 = 4,
        FORMAT_DXT3 = 5,
        FORMAT_DXT5 = 6,
        FORMAT_BUMP = 8,
        FORMAT_BUMPLUMA = 9,
        FORMAT_ONE_CHANNEL = 11,
        FORMAT_TWO_CHANNEL = 12,
        FORMAT_FOUR_CHANNEL = 14,
        FORMAT_DEPTH_STENCIL = 15,
    };

    // Types 10 to 13 are unused by this engine.
    enum ComponentType : unsigned int
    {
        COMP_RED = 0,
        COMP_GREEN = 1,
        COMP_BLUE = 2,
        COMP_ALPHA = 3,
        COMP_COMPRESSED = 4,
        COMP_OFFSET_U = 5,
        COMP_OFFSET_V = 6,
        COMP_OFFSET_W = 7,
        COMP_OFFSET_Q = 8,
        COMP_LUMA = 9,
        COMP_PADDING = 14,
        COMP_INTENSITY = 15,
        COMP_INDEX = 16,
        COMP_DEPTH = 17,
        COMP_STENCIL = 18,
        COMP_EMPTY = 19,
    };

    enum Representation : unsigned int
    {
        REP_NORM_INT = 0,
        REP_HALF = 1,
        REP_FLOAT = 2,
        REP_INDEX = 3,
        REP_COMPRESSED = 4,
        REP_UNKNOWN = 5,
    };

    // Bit 0: the masks are in little-endian order (set in every layout the engine makes).
    static constexpr unsigned char FLAG_LITTLE_ENDIAN = 0x01;
    static constexpr unsigned int NUM_COMPONENTS = 4;
    static constexpr unsigned int NUM_SLOTS = 22;

    struct Component
    {
        ComponentType m_eType;
        Representation m_eRepresentation;
        unsigned char m_ucBits;
        unsigned char m_ucSigned;

        constexpr bool operator==(const Component& kOther) const = default;
    };

    static constexpr Component EmptyComponent() { return {COMP_EMPTY, REP_UNKNOWN, 0, 0}; }
    static constexpr Component MakeComponent(ComponentType eType, unsigned char ucBits,
                                             Representation eRep = REP_NORM_INT, bool bSigned = false)
    {
        return {eType, eRep, ucBits, static_cast<unsigned char>(bSigned ? 1 : 0)};
    }

    // The unknown layout: code 11, 0 bits, one unused component without representation.
    constexpr NiPixelLayout() : NiPixelLayout(FORMAT_ONE_CHANNEL, 0, {COMP_PADDING, REP_UNKNOWN, 0, 0}) {}
    constexpr NiPixelLayout(Format eFormat, unsigned char ucBitsPerPixel, Component kC0,
                            Component kC1 = EmptyComponent(), Component kC2 = EmptyComponent(),
                            Component kC3 = EmptyComponent())
        : m_ucFlags(FLAG_LITTLE_ENDIAN), m_ucBitsPerPixel(ucBitsPerPixel), m_eFormat(eFormat), m_uiLayoutWord(0),
          m_iRendererHint(-1), m_uiRendererSlot(0), m_akComponents{kC0, kC1, kC2, kC3}
    {
    }

    unsigned char GetFlags() const { return m_ucFlags; }
    void SetFlags(unsigned char ucFlags) { m_ucFlags = ucFlags; }
    unsigned char GetBitsPerPixel() const { return m_ucBitsPerPixel; }
    void SetBitsPerPixel(unsigned char ucBits) { m_ucBitsPerPixel = ucBits; }
    Format GetFormat() const { return m_eFormat; }
    void SetFormat(Format eFormat) { m_eFormat = eFormat; }
    // A word beyond the format code; 0 in every layout the engine makes, compared by equality.
    unsigned int GetLayoutWord() const { return m_uiLayoutWord; }
    void SetLayoutWord(unsigned int uiWord) { m_uiLayoutWord = uiWord; }
    int GetRendererHint() const { return m_iRendererHint; }
    void SetRendererHint(int iHint) { m_iRendererHint = iHint; }
    unsigned int GetRendererSlot() const { return m_uiRendererSlot; }
    void SetRendererSlot(unsigned int uiSlot) { m_uiRendererSlot = uiSlot; }

    // Component by index (0 = lowest bits); false when the index is out of range or the slot
    // holds no component (type empty).
    bool GetComponent(unsigned int uiIndex, ComponentType& eType, Representation& eRep, unsigned char& ucBits,
                      bool& bSigned) const;
    // The record itself (an empty one past the last index).
    Component GetComponentDesc(unsigned int uiIndex) const;
    // False (and no change) for an index out of range.
    bool SetComponent(unsigned int uiIndex, ComponentType eType, Representation eRep, unsigned char ucBits,
                      bool bSigned);
    // The index of the first empty component, 4 when none is empty.
    unsigned int GetNumComponents() const;
    // Bits below the component at that index (the sum of the bits of those before it).
    unsigned int GetComponentShift(unsigned int uiIndex) const;

    // The mask of the first component of that type: its bits shifted by the bits of the
    // components before it; 0 when the layout has none. Bits above the 32nd are dropped.
    unsigned int GetMask(ComponentType eType) const;
    // Bits of the first component of that type, 0 when absent.
    unsigned int GetBits(ComponentType eType) const;
    bool HasComponent(ComponentType eType) const;

    bool IsPalettized() const { return m_eFormat == FORMAT_PAL || m_eFormat == FORMAT_PALALPHA; }
    bool IsCompressed() const { return m_eFormat >= FORMAT_DXT1 && m_eFormat <= FORMAT_DXT5; }
    // Bytes of one pixel (bits rounded up); 0 for compressed and bit-less layouts.
    unsigned int GetBytesPerPixel() const { return (m_ucBitsPerPixel + 7u) / 8u; }

    // The stream record: flags, bits per pixel, format, layout word, renderer hint and slot,
    // then each component's type, representation, bits and sign. Loading refuses codes past
    // the known ranges and leaves the layout unchanged then.
    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;

    // True when the two differ. The renderer slot is the renderer's own note and is not
    // compared; a hint of -1 on either side matches any hint.
    bool operator!=(const NiPixelLayout& kOther) const;
    bool operator==(const NiPixelLayout& kOther) const { return !(*this != kOther); }

    // A colour layout (or luminance, alpha or bump layout) from the masks of its components,
    // as image files describe them: each mask must be one run of bits inside the pixel, the
    // runs must not overlap, and the gaps become unused components. False when the masks do
    // not fit in four components. Masks of 0 are skipped.
    static bool MakeFromMasks(Format eFormat, unsigned int uiBitsPerPixel, const ComponentType* peTypes,
                              const unsigned int* puiMasks, unsigned int uiCount, bool bSigned, NiPixelLayout& kOut);

    // The process-wide default layout, used where no other is asked for (the error images,
    // the renderer's fallback). The renderer sets it once it knows its formats. Setting it
    // drops the converter's cached conversions.
    static const NiPixelLayout& GetDefault();
    static void SetDefault(const NiPixelLayout& kLayout);

    // The engine's layout of a renderer texture slot (0 to 21), null past the last.
    static const NiPixelLayout* GetSlotLayout(unsigned int uiSlot);

    // The engine's predefined layouts, named after the Direct3D format each stands for
    // (letters from the highest bits down); the components are listed from the lowest up.
    static const NiPixelLayout R8G8B8;   // bytes B, G, R
    static const NiPixelLayout A8R8G8B8; // bytes B, G, R, A
    static const NiPixelLayout X8R8G8B8; // bytes B, G, R, unused
    static const NiPixelLayout R5G6B5;
    static const NiPixelLayout X1R5G5B5;
    static const NiPixelLayout A1R5G5B5;
    static const NiPixelLayout A4R4G4B4;
    static const NiPixelLayout R3G3B2;
    static const NiPixelLayout A8;
    static const NiPixelLayout A8R3G3B2;
    static const NiPixelLayout X4R4G4B4;
    static const NiPixelLayout A2B10G10R10;
    static const NiPixelLayout A8B8G8R8; // bytes R, G, B, A
    static const NiPixelLayout X8B8G8R8; // bytes R, G, B, unused
    static const NiPixelLayout G16R16;
    static const NiPixelLayout A2R10G10B10;
    static const NiPixelLayout A16B16G16R16F;
    static const NiPixelLayout A8P8;
    static const NiPixelLayout P8;
    static const NiPixelLayout PA8; // 8-bit index into a palette that carries alpha
    static const NiPixelLayout L8;
    static const NiPixelLayout A8L8;
    static const NiPixelLayout A4L4;
    static const NiPixelLayout V8U8;
    static const NiPixelLayout L6V5U5;
    static const NiPixelLayout X8L8V8U8;
    static const NiPixelLayout Q8W8V8U8;
    static const NiPixelLayout V16U16;
    static const NiPixelLayout A2W10V10U10;
    static const NiPixelLayout D16;
    static const NiPixelLayout D32;
    static const NiPixelLayout D15S1;
    static const NiPixelLayout D24S8;
    static const NiPixelLayout D24X8;
    static const NiPixelLayout D24X4S4;
    static const NiPixelLayout L16;
    static const NiPixelLayout UNUSED32; // formats whose bits the engine does not read
    static const NiPixelLayout UNUSED64;
    static const NiPixelLayout UNUSED16;
    static const NiPixelLayout R16F;
    static const NiPixelLayout G16R16F;
    static const NiPixelLayout R32F;
    static const NiPixelLayout G32R32F;
    static const NiPixelLayout A32B32G32R32F;
    static const NiPixelLayout DXT1;
    static const NiPixelLayout DXT3;
    static const NiPixelLayout DXT5;
    // The engine's 32-bit RGBA layout: four 8-bit components, bytes R, G, B, A.
    static const NiPixelLayout RGBA32;
    static const NiPixelLayout UNKNOWN;

private:
    unsigned char m_ucFlags;
    unsigned char m_ucBitsPerPixel;
    Format m_eFormat;
    unsigned int m_uiLayoutWord;
    int m_iRendererHint;
    unsigned int m_uiRendererSlot;
    Component m_akComponents[NUM_COMPONENTS];
};
