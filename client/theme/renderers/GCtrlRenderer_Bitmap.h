#pragma once
// The base of every bitmap control renderer: the kit's renderer interface plus Install, which stores the
// renderer and its parts into its kind's default style of a theme. A bare one neither sizes nor paints; its
// region answer leaves the region set as the caller gave it.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrl.h>

class GCtrlBitmapSkin;

class GCtrlRenderer_Bitmap : public GCtrlRenderer
{
public:
    THEME_DECLARE_CLASS(GCtrlRenderer_Bitmap)
    GCtrlRenderer_Bitmap() = default;
    GCtrlRenderer_Bitmap(const GCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    virtual bool Install(GPropertyInterface* theme, int flag);

    // The control's local rectangle (0, 0, width - 1, height - 1); a width or height below 1 gives -1.
    static GRect LocalRect(const GCtrl* control);
    // The skin under skinIds[state], or under skinIds[0] when that one is missing (and state is not 0).
    static GCtrlBitmapSkin* FindSkin(const GCtrl* control, const uint16_t* skinIds, int state);
};
