// The fixed-metric font.

#include <gfc/GFont.h>

#include "platform/gfc/KitTables.h"

#include <climits>

GFC_IMPLEMENT_TYPE(GFont)

GFont::GFont(int points) : m_iPoints(points < 1 ? 1 : (points > 1000 ? 1000 : points)) {}

int GFont::MeasureWidth(const char16_t* text, size_t length) const
{
    if (!text)
        return 0;
    long long width = 0;
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            ++i; // one character, full width
        width += GetAdvance(c);
        if (width > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(width);
}

#include <gfc/GCtrl.h>

const GFont* GDefaultFont()
{
    static const GFont font(14);
    return &font;
}

const GFont* GGetControlFont(const GCtrl* control, uint16_t fontId)
{
    GObject* object = control ? control->GetPropertyObject(fontId) : nullptr;
    GFont* font = object ? static_cast<GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return font ? font : GDefaultFont();
}
