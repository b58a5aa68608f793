// The bitmap theme's scroll frame renderer.

#include "client/theme/renderers/GScrollFrameCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/RendererIds.h"

#include <gfc/GTableCtrl.h>

THEME_IMPLEMENT_CLASS(GScrollFrameCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GScrollFrameCtrlRenderer_Bitmap::Paint(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    return true;
}

bool GScrollFrameCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultScrollFrame_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Renderer_Control, this);
    GPropertyValue transparent;
    transparent.kind = GPropertyValue::Int64;
    transparent.number64 = GFC_CF_TRANSPARENT;
    map.Set(GFC_Control_Flag_Transparent, transparent);
    GPropertyValue hitTest;
    hitTest.kind = GPropertyValue::Int64;
    hitTest.number64 = GFC_CF_HITTEST_CHILDREN;
    map.Set(GFC_Control_Flag_HitTest, hitTest);
    map.SetInt(GFC_Control_ScrollFrame_Flag_NoBorder, 0);
    map.SetFunction(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Update_ChildLayout, nullptr);
    GRef<GTableCtrl> table;
    table.Adopt(new (std::nothrow) GTableCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardTable_Style));
    if (table)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Child_Table, table.Get());
    return true;
}
