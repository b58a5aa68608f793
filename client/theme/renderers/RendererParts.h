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
