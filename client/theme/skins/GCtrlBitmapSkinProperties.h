#pragma once
// A skin layer's indirect values: the control's property of an id, the literal when the id is 0 or the control
// has no such property.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

inline GBitmap* SkinPropertyBitmap(const GCtrl* control, uint16_t id)
{
    GObject* object = control && id ? control->GetPropertyObject(id) : nullptr;
    return object && object->IsKindOf(GBitmap::StaticType()->classId) ? static_cast<GBitmap*>(object) : nullptr;
}

inline GRectMargin SkinPropertyMargin(const GCtrl* control, uint16_t id, GRectMargin literal)
{
    if (control && id)
        control->GetPropertyMargin(id, literal);
    return literal;
}

inline GSize SkinPropertySize(const GCtrl* control, uint16_t id, GSize literal)
{
    if (control && id)
        control->GetPropertySize(id, literal);
    return literal;
}

inline GColorCombine SkinPropertyCombine(const GCtrl* control, uint16_t id, GColorCombine literal)
{
    if (control && id)
        control->GetPropertyCombine(id, literal);
    return literal;
}

inline GColor SkinPropertyColor(const GCtrl* control, uint16_t id, GColor literal)
{
    if (control && id)
        control->GetPropertyColor(id, literal);
    return literal;
}
