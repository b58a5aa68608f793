#pragma once
// A theme skin as the controls see it: a kit object with frames, each carrying the two colours the skin is
// drawn with, and the one call that draws it into a rectangle. The theme files build the skins and install
// the drawing; until they do, DrawThemeSkin draws nothing.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GDraw.h>
#include <gfc/GObject.h>

#include <vector>

class ThemeSkin : public GObject
{
public:
    KVUI_DECLARE_CLASS(ThemeSkin)
    struct Frame
    {
        GColor uiColor1 = 0xFFFFFFFFu;
        GColor uiColor2 = 0xFFFFFFFFu;
    };
    ThemeSkin() = default;
    ThemeSkin(const ThemeSkin& kOther) = default;

    std::vector<Frame> m_kFrames;
};

// Draws a skin into the rectangle (context coordinates) through the installed drawing.
void DrawThemeSkin(GObject* pkSkin, GDrawContext& kContext, const GRect& kRect, intptr_t iExtra, void* pvReserved);

using DrawThemeSkinFunction = void (*)(GObject* pkSkin, GDrawContext& kContext, const GRect& kRect, intptr_t iExtra,
                                       void* pvReserved);
// Installs the skin drawing (null: none); the previous one is returned.
DrawThemeSkinFunction SetDrawThemeSkinFunction(DrawThemeSkinFunction pfnDraw);
