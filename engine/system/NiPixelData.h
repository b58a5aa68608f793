#pragma once
// An image in memory: one or more faces (six for a cube map), each a chain of mipmap levels
// stored one after the other, the faces one after the other. Level l of face f starts at
// GetOffsetInBytes(l) + f * GetFaceSizeInBytes(). Each level halves the one before (rounding
// down, never below 1). Rows run from the top; compressed levels are stored as rows of 4x4
// blocks.
//
// The revision changes when the pixels do (MarkAsChanged), so that a renderer that uploaded
// them can tell when to upload again.

#include "engine/system/NiObject.h"
#include "engine/system/NiPalette.h"
#include "engine/system/NiPixelLayout.h"

NI_DECLARE_HANDLE(NiPixelData);

class NiPixelData : public NiObject
{
    NI_DECLARE_CLASS(NiPixelData);

public:
    static constexpr unsigned int MAX_LEVELS = 32;

    // The pixels are zeroed. Levels beyond the full chain are not made. When the sizes are 0,
    // the layout has no storage size (no bits and not compressed), the total passes 4 GiB or
    // no storage can be had, the object holds no pixels: GetPixels answers null and every
    // size is 0.
    NiPixelData(unsigned int uiWidth, unsigned int uiHeight, const NiPixelLayout& kLayout,
                unsigned int uiMipmapLevels = 1, unsigned int uiFaces = 1);
    // No pixels, the unknown layout: what a stream loads into.
    NiPixelData();
    ~NiPixelData() override;

    // As the constructor, but null instead of an object without pixels.
    static NiPixelData* Create(unsigned int uiWidth, unsigned int uiHeight, const NiPixelLayout& kLayout,
                               unsigned int uiMipmapLevels = 1, unsigned int uiFaces = 1);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    // The record: the layout, the palette link, width and height of the first level, the
    // levels, the faces, then the byte count of all pixels and the pixels. A load whose
    // sizes do not give exactly that byte count fails.
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    unsigned int GetArrayByteSize() const override { return GetTotalSizeInBytes(); }

    bool HasPixels() const { return m_pucPixels != nullptr; }
    const NiPixelLayout& GetPixelLayout() const { return m_kLayout; }
    // Sizes of a level; 0 past the last level.
    unsigned int GetWidth(unsigned int uiLevel = 0) const { return uiLevel < m_uiLevels ? m_auiWidth[uiLevel] : 0; }
    unsigned int GetHeight(unsigned int uiLevel = 0) const { return uiLevel < m_uiLevels ? m_auiHeight[uiLevel] : 0; }
    unsigned int GetNumMipmapLevels() const { return m_uiLevels; }
    unsigned int GetNumFaces() const { return m_uiFaces; }
    // Bytes of one pixel; 0 for compressed layouts.
    unsigned int GetPixelStride() const { return m_uiPixelStride; }
    // Where a level starts inside a face; the entry one past the last level is the face's size.
    unsigned int GetOffsetInBytes(unsigned int uiLevel) const
    {
        return uiLevel <= m_uiLevels ? m_auiOffset[uiLevel] : 0;
    }
    // Bytes of one level of one face.
    unsigned int GetSizeInBytes(unsigned int uiLevel = 0) const;
    unsigned int GetFaceSizeInBytes() const { return m_auiOffset[m_uiLevels]; }
    unsigned int GetTotalSizeInBytes() const { return m_auiOffset[m_uiLevels] * m_uiFaces; }

    // The first byte of a level of a face; null past the last level or face.
    unsigned char* GetPixels(unsigned int uiLevel = 0, unsigned int uiFace = 0);
    const unsigned char* GetPixels(unsigned int uiLevel = 0, unsigned int uiFace = 0) const;

    NiPalette* GetPalette() const { return m_spPalette; }
    void SetPalette(NiPalette* pkPalette) { m_spPalette = pkPalette; }

    unsigned int GetRevisionID() const { return m_uiRevision; }
    void MarkAsChanged() { ++m_uiRevision; }

    // Levels of a full chain down to 1x1 (0 for a zero size).
    static unsigned int ComputeMipmapLevels(unsigned int uiWidth, unsigned int uiHeight);
    // Bytes of one level of that size in that layout (blocks for compressed ones); false when
    // the layout has no storage size or the size passes 4 GiB.
    static bool ComputeLevelSize(const NiPixelLayout& kLayout, unsigned int uiWidth, unsigned int uiHeight,
                                 unsigned long long& ullBytes);

private:
    struct Sizes
    {
        unsigned int m_auiWidth[MAX_LEVELS];
        unsigned int m_auiHeight[MAX_LEVELS];
        unsigned int m_auiOffset[MAX_LEVELS + 1];
        unsigned int m_uiLevels;
        unsigned int m_uiTotal;
    };

    // The levels' sizes and offsets and the total bytes; false for the images the
    // constructor describes as having no pixels.
    static bool ComputeLayout(const NiPixelLayout& kLayout, unsigned int uiWidth, unsigned int uiHeight,
                              unsigned int uiMipmapLevels, unsigned int uiFaces, Sizes& kSizes);
    // Zeroed pixels of those sizes in place of the current ones; false, and nothing changed,
    // when no storage can be had.
    bool Allocate(const Sizes& kSizes, unsigned int uiFaces);
    static unsigned int StrideOf(const NiPixelLayout& kLayout)
    {
        return kLayout.IsCompressed() ? 0 : kLayout.GetBytesPerPixel();
    }

    NiPixelLayout m_kLayout;
    NiPalettePtr m_spPalette;
    unsigned char* m_pucPixels;
    unsigned int m_auiWidth[MAX_LEVELS];
    unsigned int m_auiHeight[MAX_LEVELS];
    unsigned int m_auiOffset[MAX_LEVELS + 1];
    unsigned int m_uiLevels;
    unsigned int m_uiFaces;
    unsigned int m_uiPixelStride;
    unsigned int m_uiRevision;
};
