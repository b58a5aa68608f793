#pragma once
// The picture of a picture control, one tile at a time: the control's bitmap (stretched when it scales), or
// without one the picture skin of its state; its size is the bitmap's, else the skin's or the style's.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GCtrlBitmapSkin;

class GImageBitmapRenderer_Bitmap : public GImageBitmapRenderer
{
public:
    THEME_DECLARE_CLASS(GImageBitmapRenderer_Bitmap)
    GImageBitmapRenderer_Bitmap() = default;
    GImageBitmapRenderer_Bitmap(const GImageBitmapRenderer_Bitmap& other) = default;
    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;
    // GetContentSize of a picture control whose least and most sizes were read already (null: the control has
    // none).
    static void PictureSize(GSize& out, GImageCtrl* image, const GSize* least, const GSize* most);

    // Default, Disable, Winoff, WinoffDisable: 1 disabled, plus 2 when the window is not active.
    static GCtrlBitmapSkin* FindPictureSkin(const GCtrl* control);

protected:
    bool PaintTile(GDrawContext& context, GImageCtrl* image, const GRect& target, const GDrawPass& pass) override;

private:
    static void BaseSize(GSize& out, GCtrl* control, GImageCtrl* image);
    static void PaintImage(GDrawContext& context, GCtrl* control, GImageCtrl* image, const GRect& target,
                           const GDrawPass& pass);
};
