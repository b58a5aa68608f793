/*
 * One file-wide function pointer does the drawing: DrawThemeSkin forwards to it and ignores null
 * skins.
 */
#include "Graphics/GraphicsLib/Gfc/src/ThemeSkin.h"

KVUI_IMPLEMENT_CLASS(ThemeSkin, GObject)

namespace {

DrawThemeSkinFunction g_pfnDrawThemeSkin = nullptr;

} // namespace

void DrawThemeSkin(GObject* pkSkin, GDrawContext& kContext, const GRect& kRect, intptr_t iExtra, void* pvReserved)
{
    if (g_pfnDrawThemeSkin && pkSkin)
        g_pfnDrawThemeSkin(pkSkin, kContext, kRect, iExtra, pvReserved);
}

DrawThemeSkinFunction SetDrawThemeSkinFunction(DrawThemeSkinFunction pfnDraw)
{
    // The old pointer is returned so that a caller can reinstall it later.
    DrawThemeSkinFunction pfnOld = g_pfnDrawThemeSkin;
    g_pfnDrawThemeSkin = pfnDraw;
    return pfnOld;
}
