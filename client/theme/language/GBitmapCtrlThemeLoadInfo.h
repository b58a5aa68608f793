#pragma once
// What one load of a bitmap theme is asked to do: the file, the loader that made the description, the load
// flags and the bitmap packing settings.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTheme.h>

class GBitmapCtrlThemeLoader;

// Load flags: 0x1 keeps no messages, 0x2 puts them into the theme rather than "ThemeParseLog.txt".
inline constexpr uint32_t GFC_BITMAPTHEME_LOAD_NOMESSAGES = 0x1;
inline constexpr uint32_t GFC_BITMAPTHEME_LOAD_MESSAGESINTHEME = 0x2;
inline constexpr uint32_t GFC_BITMAPTHEME_LOAD_STORE_PACKEDBITMAPS = 0x10;
inline constexpr uint32_t GFC_BITMAPTHEME_LOAD_STORE_USEDFILES = 0x20;

// The packing settings (the load flags to the pixel format).
struct BitmapPackSettings
{
    uint32_t loadFlags = 0;
    uint32_t packFlags = 0;
    int32_t maxWidth = 512;
    int32_t maxHeight = 512;
    int32_t preferredWidth = 0;
    int32_t preferredHeight = 0;
    uint32_t backgroundColor = 0xFF00FF00;
    uint32_t pixelFormat = 0;
};

class GBitmapCtrlThemeLoadInfo : public GCtrlThemeLoadInfo
{
public:
    THEME_DECLARE_CLASS(GBitmapCtrlThemeLoadInfo)
    GBitmapCtrlThemeLoadInfo() = default;
    // A copy takes its own reference on the loader.
    GBitmapCtrlThemeLoadInfo(const GBitmapCtrlThemeLoadInfo& other) = default;

    GRef<GObject> loader;
    GString fileName;
    BitmapPackSettings settings;
};
