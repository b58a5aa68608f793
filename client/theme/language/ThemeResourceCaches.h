#pragma once
// The bitmaps and fonts one theme load made: the bitmap cache by resolved path, the font cache by description
// and the font devices asked, in order.

#include "client/theme/language/ThemeParser.h"

#include <gfc/GBitmap.h>
#include <gfc/GFont.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

// What a font is cached by: family, style, point size and pixel height (the file, flags, resolution, weight,
// pixel width, margin and point take no part).
struct FontCacheKey
{
    std::u16string family;
    std::u16string style;
    float pointSize = 0;
    int32_t pixelHeight = 0;
    bool operator<(const FontCacheKey& other) const
    {
        return std::tie(family, style, pointSize, pixelHeight) <
               std::tie(other.family, other.style, other.pointSize, other.pixelHeight);
    }
};

using BitmapCache = std::map<std::string, GRef<GBitmap>>; // root + directory + name -> bitmap
using FontCache = std::map<FontCacheKey, GRef<GFont>>;
using FontDeviceList = std::vector<GRef<GFontDevice>>;

struct ThemeResourceCaches
{
    BitmapCache bitmaps;
    FontCache fonts;
    FontDeviceList devices;
};

// The caches of the parser's load (made on first use).
ThemeResourceCaches& ThemeResources(ThemeParser& parser);
