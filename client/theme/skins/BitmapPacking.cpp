// Packing the bitmaps of a compiled theme's skins into textures.

#include "client/theme/skins/BitmapPacking.h"

#include <cstdio>

void PackBitmaps(GBitmapCtrlTheme* theme, ThemeParser& parser)
{
    (void)theme;
    (void)parser;
    fprintf(stderr, "PackBitmaps: packing is not built yet; the theme's bitmaps stay as loaded\n");
}
