#pragma once
// Packing the bitmaps that a compiled theme's skins use into a few textures after a successful load: the
// effective settings, the split of images whose centre no skin draws, the search for a texture size, the three
// placement rules and the rewrite of the skins' sections.

#include "client/theme/language/GBitmapCtrlTheme.h"
#include "client/theme/language/ThemeParser.h"

#include <gfc/GBitmap.h>

#include <vector>

inline constexpr uint32_t GFC_BITMAPTHEME_PACK_MODE = 0xF;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_TTL = 3;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_NONE = 0xF;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_TEXTURE = 0x30;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_TEXTURE_MULTIPLE = 0x20;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_SORT = 0x300;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_SORT_HEIGHT = 0x100;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_SORT_WIDTH = 0x200;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_EMPTYCENTER = 0x3000;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_EMPTYCENTER_REMOVE = 0x1000;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_BACKGROUNDCOLOR = 0x100;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_CLAMPTOMAX = 0x200;
inline constexpr uint32_t GFC_BITMAPTHEME_PACK_IGNORETHEME = 0x400;

void PackBitmaps(GBitmapCtrlTheme* theme, ThemeParser& parser);

// The settings a load packs with: the load info's, the theme's pack properties, the defaults and the clamp.
BitmapPackSettings EffectiveBitmapPackSettings(const BitmapPackSettings& loadInfo, const GPropertyInterface* theme);

GSize NextPowerOfTwo(GSize size);
// Taller first, equal heights wider first; wider first, equal widths taller first.
bool CompareBitmapsByHeight(GBitmap* a, GBitmap* b);
bool CompareBitmapsByWidth(GBitmap* a, GBitmap* b);

struct BitmapPlacement
{
    int texture = -1; // -1: not placed
    GRect rect;
};
// One texture at the settings' preferred size: the placements of the items (in their order) and the extent.
GSize PackOneTexture(const BitmapPackSettings& settings, const std::vector<GSize>& items,
                     std::vector<BitmapPlacement>& placements, std::vector<size_t>& notPlaced);
// Textures at one size until fewer than two items remain; the extents and the leftovers.
void PackAtSize(const BitmapPackSettings& settings, const std::vector<GSize>& items,
                std::vector<BitmapPlacement>& placements, std::vector<GSize>& extents, std::vector<size_t>& leftovers);
// The list packed into new textures (sorted, the size searched unless preferred); the placement of each bitmap
// of the list in list order (texture -1 when unpacked) and the textures. False when nothing was packed.
bool PackIntoTextures(BitmapPackSettings& settings, std::vector<GBitmap*>& bitmaps,
                      std::vector<BitmapPlacement>& placements, std::vector<GRef<GBitmap>>& textures);
