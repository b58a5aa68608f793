// The tab's skin style mapper.

#include "client/theme/renderers/GTabCtrlBitmapSkinStyleMapper.h"

#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <cstring>

// Looks a property up for the three readers below, in the tab or in the skin style according to
// the id's declared type. A style value that merely names another id is followed for at most 16
// hops, so a ring of such values ends and gives null. When a hop names an id the style lacks, the
// tab is asked for that id instead. The readers then test the object's class or the value's kind
// before they use what was found.
const GPropertyValue* GTabCtrlBitmapSkinStyleMapper::Find(uint16_t id) const
{
    const GPropertyIdDecl* declaration = GPropertyId::Find(id);
    const bool styleValued =
        declaration && declaration->signature && std::strcmp(declaration->signature, "p<c GPropertyInterface>") == 0;
    if (styleValued)
        return m_pkTab ? m_pkTab->FindProperty(id) : nullptr;
    // A style's value that names another id (a skin defined at the theme's top) reads it from the style, else
    // through the tab's chain.
    const GPropertyValue* value = m_pkStyle ? m_pkStyle->FindProperty(id) : nullptr;
    for (int step = 0; value && value->kind == GPropertyValue::Mapping && step < 16; ++step) {
        const uint16_t source = value->sourceId;
        value = m_pkStyle->FindProperty(source);
        if (!value)
            return m_pkTab ? m_pkTab->FindProperty(source) : nullptr;
    }
    return value && value->kind != GPropertyValue::Mapping ? value : nullptr;
}

GCtrlBitmapSkin* GTabCtrlBitmapSkinStyleMapper::GetSkin(uint16_t id) const
{
    const GPropertyValue* value = id ? Find(id) : nullptr;
    GObject* object = value ? value->object : nullptr;
    // The class test comes before the static_cast, so an object of another class gives null, not a
    // wrongly typed pointer.
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

bool GTabCtrlBitmapSkinStyleMapper::GetMargin(uint16_t id, GRectMargin& value) const
{
    const GPropertyValue* found = Find(id);
    if (!found || found->kind != GPropertyValue::Margin)
        return false;
    value = found->margin;
    return true;
}

bool GTabCtrlBitmapSkinStyleMapper::GetUInt(uint16_t id, uint32_t& value) const
{
    const GPropertyValue* found = Find(id);
    if (!found || found->kind != GPropertyValue::Int)
        return false;
    // A negative number wraps: -1 is read as 0xFFFFFFFF.
    value = static_cast<uint32_t>(found->number);
    return true;
}
