#pragma once
// The bitmap theme's loader: opens a theme file, runs the theme parser over it (with its includes), writes the
// parser's messages into "ThemeParseLog.txt" or into the theme, and after a clean parse has the theme install
// its renderers and pack its bitmaps.

#include "client/theme/language/GBitmapCtrlTheme.h"
#include "client/theme/language/GBitmapCtrlThemeLoadInfo.h"

class ThemeParser;
class ThemeSkinCompiler;

// The steps of a load that the layers above the language add (the skin compiler, the renderers, the packing).
struct ThemeLoadSteps
{
    // A skin compiler for one load (owned by the caller), or null.
    ThemeSkinCompiler* (*newSkinCompiler)() = nullptr;
    void (*installRenderers)(GBitmapCtrlTheme* theme, int flag) = nullptr;
    void (*packBitmaps)(GBitmapCtrlTheme* theme, ThemeParser& parser) = nullptr;
};
void SetThemeLoadSteps(const ThemeLoadSteps& steps);
const ThemeLoadSteps& GetThemeLoadSteps();

class GBitmapCtrlThemeLoader : public GCtrlThemeLoader
{
public:
    THEME_DECLARE_CLASS(GBitmapCtrlThemeLoader)
    GBitmapCtrlThemeLoader() = default;
    GBitmapCtrlThemeLoader(const GBitmapCtrlThemeLoader& other) = default;

    GPropertyInterface* LoadWithInfo(GCtrlThemeLoadInfo* loadInfo) override;
    GPropertyInterface* LoadFromFile(const GString& fileName) override;
    GCtrlThemeLoadInfo* CreateLoadInfo(const GString& fileName) override;
    using GCtrlThemeLoader::LoadFromFile;

    bool Load(GBitmapCtrlThemeLoadInfo* loadInfo, GBitmapCtrlTheme* theme);
};
