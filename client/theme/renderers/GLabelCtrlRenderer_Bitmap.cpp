// The bitmap theme's label renderer.

#include "client/theme/renderers/GLabelCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GLabelCtrlBitmapRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GLabelCtrl.h>

// Paints a label from back to front: solid fill or state skin, then picture, then caption. The
// picture and caption are drawn by renderer objects that Install places in the default label style
// and that Paint looks up as properties. The picture's size is measured first, because the label's
// layout needs it to place both rectangles.
THEME_IMPLEMENT_CLASS(GLabelCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// Yields null when the property is missing, so a style may leave a part out. The control itself
// must not be null here.
template <class T> T* LabelPart(const GCtrl* control, uint16_t id)
{
    GObject* object = control->GetPropertyObject(id);
    return object ? static_cast<T*>(object->CastToClass(T::StaticType()->classId)) : nullptr;
}

GLabelCtrl* AsLabel(GCtrl* control)
{
    return control ? static_cast<GLabelCtrl*>(control->CastToClass(GLabelCtrl::StaticType()->classId)) : nullptr;
}

} // namespace

// Paint and GetRegion both choose the skin here, so the drawn background and the region follow the
// same state.
GCtrlBitmapSkin* GLabelCtrlRenderer_Bitmap::FindLabelSkin(const GCtrl* control)
{
    const uint16_t ids[6] = {
        GFC_CtrlTheme_Bitmap_Control_Label_Skin_Default,  GFC_CtrlTheme_Bitmap_Control_Label_Skin_Disable,
        GFC_CtrlTheme_Bitmap_Control_Label_Skin_Inactive, GFC_CtrlTheme_Bitmap_Control_Label_Skin_InactiveDisable,
        GFC_CtrlTheme_Bitmap_Control_Label_Skin_Winoff,   GFC_CtrlTheme_Bitmap_Control_Label_Skin_WinoffDisable};
    return FindSkin(control, ids, SkinState(control));
}

// The result runs from 0 to 3 and selects the caption's property set: a disabled label in an
// inactive window gives 1 + 2 = 3. A null control counts as enabled and inactive, so it gives 2.
int GLabelCtrlRenderer_Bitmap::TextState(const GCtrl* control)
{
    uint64_t flags = control ? control->GetCtrlFlags() : 0;
    return ((flags & GFC_CF_DISABLED) ? 1 : 0) + ((flags & GFC_CF_WINDOWACTIVE) ? 0 : 2);
}

bool GLabelCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass)
{
    if (pass.kind == 2 || !control)
        return true;
    const uint64_t flags = control->GetCtrlFlags();
    bool filled = false;
    // The lambda records that the background is filled, so a label with a solid background and no
    // skin is not filled a second time below.
    auto fill = [&] {
        filled = true;
        FillBackground(context, control, area);
    };
    if (flags & (GFC_CF_SOLIDBACKGROUND | GFC_CF_SOLIDINNER))
        fill();
    // A solid inner replaces the skin, while a solid background alone lies beneath it. With
    // neither flag and no skin, the fill still happens unless the label is transparent.
    if (!(flags & GFC_CF_SOLIDINNER)) {
        if (GCtrlBitmapSkin* skin = FindLabelSkin(control))
            skin->Draw(control, context, area, pass, nullptr);
        else if (!filled && !(flags & GFC_CF_TRANSPARENT))
            fill();
    }
    GLabelCtrl* label = AsLabel(control);
    // A control that is not a label has its background by now and simply gets no content.
    if (!label)
        return true;
    auto* picture = LabelPart<GCtrlObjectRenderer>(control, GFC_Control_Label_Renderer_Image);
    auto* caption = LabelPart<GCtrlTextRenderer>(control, GFC_Control_Label_Renderer_Text);
    GSize imageSize;
    if (picture)
        picture->GetContentSize(imageSize, control, 1);
    GRect textRect, imageRect;
    // The layout turns the measured size into the two rectangles, so it must run after
    // GetContentSize and before either part is painted.
    label->GetLayout(imageSize, textRect, imageRect);
    if (picture && label->GetBitmap())
        picture->PaintContent(context, control, imageRect, pass);
    if (caption && label->GetText().GetLength() > 0)
        caption->PaintContent(context, control, textRect, pass);
    return true;
}

bool GLabelCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    const GRect R = LocalRect(control);
    const uint64_t flags = control ? control->GetCtrlFlags() : 0;
    // The same choice as in Paint: solid flags win over the skin, and the skin over the plain
    // rectangle. Without a skin the rectangle is added under 1 for a transparent label and under 0
    // otherwise.
    if (flags & (GFC_CF_SOLIDBACKGROUND | GFC_CF_SOLIDINNER))
        regions.Add(0, R);
    else if (GCtrlBitmapSkin* skin = FindLabelSkin(control))
        skin->GetRegion(control, regions, backCapsMode, R);
    else
        regions.Add((flags & GFC_CF_TRANSPARENT) ? 1 : 0, R);
    return true;
}

bool GLabelCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultLabel_Style) : nullptr;
    if (!style)
        return false;
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Control, this);
    GRef<GLabelCtrlTextRenderer_Bitmap> text;
    text.Adopt(new (std::nothrow) GLabelCtrlTextRenderer_Bitmap());
    // Each content renderer is written only if its allocation succeeded; a missing one does not
    // make Install fail, and Paint skips a part it cannot find.
    if (text)
        style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Text, text.Get());
    GRef<GLabelCtrlBitmapRenderer_Bitmap> bitmap;
    bitmap.Adopt(new (std::nothrow) GLabelCtrlBitmapRenderer_Bitmap());
    if (bitmap)
        style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Bitmap, bitmap.Get());
    return true;
}
