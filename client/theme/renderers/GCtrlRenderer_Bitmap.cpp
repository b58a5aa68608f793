// The bitmap renderer base.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include "client/theme/skins/GCtrlBitmapSkin.h"

THEME_IMPLEMENT_CLASS(GCtrlRenderer_Bitmap, GCtrlRenderer)

bool GCtrlRenderer_Bitmap::GetRegion(GRegionSet&, int, GCtrl*)
{
    return true;
}

bool GCtrlRenderer_Bitmap::Install(GPropertyInterface*, int)
{
    return true;
}

GRect GCtrlRenderer_Bitmap::LocalRect(const GCtrl* control)
{
    if (!control)
        return GRect{0, 0, -1, -1};
    const GRect& rect = control->GetRect();
    return GRect{0, 0, rect.Width() - 1, rect.Height() - 1};
}

GCtrlBitmapSkin* GCtrlRenderer_Bitmap::FindSkin(const GCtrl* control, const uint16_t* skinIds, int state)
{
    if (!control || !skinIds)
        return nullptr;
    auto read = [control](uint16_t id) -> GCtrlBitmapSkin* {
        GObject* object = id ? control->GetPropertyObject(id) : nullptr;
        return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
    };
    GCtrlBitmapSkin* skin = read(skinIds[state]);
    if (!skin && state != 0)
        skin = read(skinIds[0]);
    return skin;
}
