#pragma once
// Engine pixel layouts to Direct3D formats and back, and the choice of a texture's format
// from the renderer's texture-format tables (22 slots, null where the device lacks the format).

#include "engine/system/NiPixelLayout.h"
#include "engine/system/NiTexture.h"

#include <d3d9.h>

class NiDX9TextureFormats
{
public:
    static constexpr unsigned int SLOTS = NiPixelLayout::NUM_SLOTS;
    typedef NiPixelLayout* const Table[SLOTS];

    // The layout's renderer hint when it has one, else the format its code, bits and masks
    // stand for; 0 when none.
    static D3DFORMAT GetD3DFormat(const NiPixelLayout* pkLayout);
    // The engine's layout of that format (the unknown one for others), hint = the format,
    // slot 0.
    static NiPixelLayout* InitPixelLayout(D3DFORMAT eFormat, NiPixelLayout* pkOut);
    // A new layout (engine allocation) that the caller owns.
    static NiPixelLayout* CreatePixelLayout(D3DFORMAT eFormat);
    // The Direct3D format of a texture-format slot, 0 for the palette slots and past the last.
    static D3DFORMAT GetSlotFormat(unsigned int uiSlot);

    // Render-target, cube render-target and dynamic textures.
    static NiPixelLayout* SelectForPrefs(const NiTexture::FormatPrefs& kPrefs, NiPixelLayout* const* ppkTable);
    // Textures made from pixel data: a slot counts only when the converter can reach it.
    static NiPixelLayout* SelectForPixelData(const NiPixelLayout& kSource, const NiTexture::FormatPrefs& kPrefs,
                                             NiPixelLayout* const* ppkTable);
};
