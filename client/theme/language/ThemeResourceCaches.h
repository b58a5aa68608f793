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

struct ThemeFontKey
{
    std::u16string family;
    std::u16string style;
    float pointSize = 0;
    int32_t pixelHeight = 0;
    bool operator<(const ThemeFontKey& other) const
    {
        return std::tie(family, style, pointSize, pixelHeight) <
               std::tie(other.family, other.style, other.pointSize, other.pixelHeight);
    }
};

struct ThemeResourceCaches
{
    std::map<std::string, GRef<GBitmap>> bitmaps; // root + directory + name -> bitmap
    std::map<ThemeFontKey, GRef<GFont>> fonts;
    std::vector<GRef<GFontDevice>> devices;
};

// The caches of the parser's load (made on first use).
ThemeResourceCaches& ThemeResources(ThemeParser& parser);
