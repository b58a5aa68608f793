// The bitmap theme's load description.

#include "client/theme/language/GBitmapCtrlThemeLoadInfo.h"

THEME_IMPLEMENT_CLASS(GBitmapCtrlThemeLoadInfo, GCtrlThemeLoadInfo)
