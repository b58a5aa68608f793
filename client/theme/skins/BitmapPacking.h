#pragma once
// Packing the bitmaps that a compiled theme's skins use into a few textures, after a successful load.

#include "client/theme/language/GBitmapCtrlTheme.h"
#include "client/theme/language/ThemeParser.h"

void PackBitmaps(GBitmapCtrlTheme* theme, ThemeParser& parser);
