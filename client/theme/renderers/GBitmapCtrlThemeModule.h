#pragma once
// The bitmap control theme's module: registers the theme class with the kit as a theme driver, and the step of
// a load that puts one renderer of every control kind into the theme's default styles.

#include "client/theme/language/GBitmapCtrlTheme.h"
#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTheme.h>

class GBitmapCtrlThemeModule : public GModule
{
public:
    THEME_DECLARE_CLASS(GBitmapCtrlThemeModule)
    GBitmapCtrlThemeModule() = default;
    GBitmapCtrlThemeModule(const GBitmapCtrlThemeModule& other) = default;

    bool Register(GModuleRegistry* registry) override;

    // Makes the bitmap theme the kit's theme: the load's steps (skins, renderers, packing) and the module.
    static void UseBitmapTheme();
};

// Creates each renderer class of the list by name and has it install itself into the theme; then the theme's
// tool-tip control and the kit's standard input bindings.
void InstallRenderers(GPropertyInterface* theme, int flag);
