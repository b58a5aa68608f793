#pragma once
// Helpers of the combo-box, menu, edit, scroll-bar, progress-bar and slider renderers: reading a skin property
// without any fallback, drawing one that may be missing, and the pop-up menu template their installs share.

#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GCtrl.h>
#include <gfc/GMenuCtrl.h>

#include <new>

// The skin under id, or null when the property is unset or holds no skin.
inline GCtrlBitmapSkin* SkinOf(const GCtrl* control, uint16_t id)
{
    GObject* object = control && id ? control->GetPropertyObject(id) : nullptr;
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

// Draws the skin into dest (cut to clip when given); false when there is none.
inline bool DrawSkinIfAny(const GCtrlBitmapSkin* skin, const GCtrl* control, GDrawContext& context, const GRect& dest,
                          const GDrawPass& pass, const GRect* clip = nullptr)
{
    if (!skin)
        return false;
    skin->Draw(control, context, dest, pass, clip);
    return true;
}

// A new pop-up menu template (style GFC_Control_StandardMenu_Style, flag words 0x8010 and 0x200), or null.
inline GMenuCtrl* NewPopupMenuTemplate()
{
    return new (std::nothrow) GMenuCtrl(0x1100, GRect(), 0x8010, 0x200, GFC_Control_StandardMenu_Style);
}

// The kit's layout flags for the text-format words these renderers lay captions out with: 0x2000 one line,
// 0x2 centred vertically, 0x20 centred across, 0x10 at the right.
inline uint32_t ItemTextFormat(uint32_t format)
{
    uint32_t flags = 0;
    if (format & 0x2000)
        flags |= 0x2000; // one line
    if (format & 0x2)
        flags |= 0x10; // middle
    if (format & 0x20)
        flags |= 0x1; // centre
    if (format & 0x10)
        flags |= 0x2; // right
    return flags;
}

// The colours and combines of one item state's text and picture.
struct ItemLook
{
    GColor inner = 0, image = 0, text = 0, shadow = 0;
    GColorCombine innerCombine, imageDest, imageFactor, textDest, textFactor, shadowDest, shadowFactor;
    bool ShadowOn() const { return shadowDest.colorOp != 0 || shadowDest.alphaOp != 0; }
};

// The ids of one state's look, in the order ItemLook reads them.
struct ItemLookIds
{
    uint16_t inner, image, text, shadow, innerCombine, imageDest, imageFactor, textDest, textFactor, shadowDest,
        shadowFactor;
};

// Reads a look; the shadow colour only when the shadow is on. Unset values keep the look's start values.
inline void ReadItemLook(const GCtrl* control, const ItemLookIds& ids, ItemLook& look)
{
    control->GetPropertyCombine(ids.innerCombine, look.innerCombine);
    control->GetPropertyCombine(ids.imageDest, look.imageDest);
    control->GetPropertyCombine(ids.imageFactor, look.imageFactor);
    control->GetPropertyCombine(ids.textDest, look.textDest);
    control->GetPropertyCombine(ids.textFactor, look.textFactor);
    control->GetPropertyCombine(ids.shadowDest, look.shadowDest);
    control->GetPropertyCombine(ids.shadowFactor, look.shadowFactor);
    control->GetPropertyColor(ids.inner, look.inner);
    control->GetPropertyColor(ids.image, look.image);
    control->GetPropertyColor(ids.text, look.text);
    if (look.ShadowOn())
        control->GetPropertyColor(ids.shadow, look.shadow);
}

// The font under id, else the kit's default font.
inline const GFont* FontOf(const GCtrl* control, uint16_t id)
{
    GObject* object = control && id ? control->GetPropertyObject(id) : nullptr;
    const GFont* font = object ? static_cast<const GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return font ? font : GDefaultFont();
}

inline GRect InsetRect(const GRect& r, const GRectMargin& m)
{
    return GRect{GSaturatedAdd(r.left, m.left), GSaturatedAdd(r.top, m.top), GSaturatedAdd(r.right, -m.right),
                 GSaturatedAdd(r.bottom, -m.bottom)};
}

// Draws a caption laid out in rect with the kit flags: in the shadow colour first when the look's shadow is on,
// then in the text colour.
void DrawItemText(GDrawContext& context, const GString& text, const GFont* font, const GRect& rect, uint32_t flags,
                  const ItemLook& look);

// Draws a picture of the given size at x, centred vertically between top and bottom; a picture taller than
// that loses the same share of its source above and below.
void DrawItemPictureCentred(GDrawContext& context, GBitmap* bitmap, int x, int top, int bottom, const GSize& size,
                            const ItemLook& look, const GColorCombine& dest, uint32_t stretchEffectFlags);

// Fills each strip, cut to area, when what is left is not inverted (right + 1 >= left, bottom + 1 >= top).
void FillStrips(GDrawContext& context, const GRect (&strips)[4], const GRect& area, GColor color,
                const GColorCombine& combine);

class GInputBinding;
struct MenuInstall
{
    uint16_t style, renderer, separatorPart, textPart, table, border, bindings;
};
// A menu's or menu bar's install: the renderer, its two item parts (adopted), the item table and border
// templates and the binding list (entries, count); false without the style.
bool InstallMenuParts(GPropertyInterface* theme, const MenuInstall& ids, GCtrlRenderer* self,
                      GCtrlRenderer* separatorPart, GCtrlRenderer* textPart, const void* entries, int count);
