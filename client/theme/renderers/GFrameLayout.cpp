// Shared steps of the frame child layouts.

#include "client/theme/renderers/GFrameLayout.h"

#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>

#include <cstring>

// Gives the frame layouts small static steps that hold no state and accept a null control. The
// readers fetch a property and leave the output untouched when they fail; the setters compare
// first and return true only after acting, so a layout can tell whether a pass changed anything.
// The makers return a reference that may be empty and must be tested. DropTemporaryChildren counts
// down from the last child, because removing one shifts those after it and an upward loop would
// skip a neighbour.
bool GFrameLayout::DropTemporaryChildren(GCtrl* control)
{
    bool changed = false;
    for (int i = control ? control->GetChildCount() - 1 : -1; i >= 0; --i) {
        GCtrl* child = control->GetChild(i);
        if (child && child->GetName().rfind("Temp_", 0) == 0) {
            control->RemoveChild(child);
            changed = true;
        }
    }
    return changed;
}

// The stored integer is cut to its low 16 bits, the width of a style id. An id of 0 means no
// property and fails.
bool GFrameLayout::ReadStyleId(const GCtrl* control, uint16_t id, uint16_t& styleId)
{
    int32_t value = 0;
    if (!control || !id || !control->GetPropertyInt(id, value))
        return false;
    styleId = static_cast<uint16_t>(value);
    return true;
}

bool GFrameLayout::ReadFlags64(const GCtrl* control, uint16_t id, uint64_t& value)
{
    const GPropertyValue* found = control && id ? control->FindProperty(id) : nullptr;
    if (!found)
        return false;
    if (found->kind == GPropertyValue::Int64)
        value = static_cast<uint64_t>(found->number64);
    else if (found->kind == GPropertyValue::Int)
        value = static_cast<uint32_t>(found->number);
    else
        return false;
    return true;
}

// Returns a new control, so the caller can name and insert it without touching the template held
// by the property. A missing template gives an empty reference.
GRef<GCtrl> GFrameLayout::CloneTemplate(const GCtrl* control, uint16_t id)
{
    GObject* object = control && id ? control->GetPropertyObject(id) : nullptr;
    auto* source = object ? static_cast<GCtrl*>(object->CastToClass(GCtrl::StaticType()->classId)) : nullptr;
    GRef<GCtrl> clone;
    clone.Adopt(source ? source->Clone() : nullptr);
    return clone;
}

// The kind is checked before the function is read. The cast undoes the one in StoreLayoutFunction,
// and the pointer may be called only as the type it was stored from.
GChildLayoutFunction GFrameLayout::ReadLayoutFunction(const GCtrl* control, uint16_t id)
{
    const GPropertyValue* found = control && id ? control->FindProperty(id) : nullptr;
    if (!found || found->kind != GPropertyValue::Function)
        return nullptr;
    return reinterpret_cast<GChildLayoutFunction>(found->function);
}

void GFrameLayout::StoreLayoutFunction(GPropertyMap& map, uint16_t id, GChildLayoutFunction function)
{
    map.SetFunction(id, reinterpret_cast<GPropertyFunction>(function));
}

bool GFrameLayout::SetStyleIfDifferent(GCtrl* child, uint16_t styleId)
{
    if (!child || child->GetStyleId() == styleId)
        return false;
    child->SetStyleId(styleId);
    return true;
}

bool GFrameLayout::CopyDisabled(GCtrl* child, bool disabled)
{
    return SetFlagBits(child, static_cast<uint32_t>(GFC_CF_DISABLED),
                       disabled ? static_cast<uint32_t>(GFC_CF_DISABLED) : 0);
}

// Only bits under mask are compared: with mask 0xF0 and value 0x20, a word of 0x123 already
// matches and nothing is set. The second flag word is handed back as it stands.
bool GFrameLayout::SetFlagBits(GCtrl* child, uint32_t mask, uint32_t value)
{
    if (!child || (child->GetFlagWord1() & mask) == (value & mask))
        return false;
    child->SetCtrlFlags(value, child->GetFlagWord2(), mask);
    return true;
}

// An equal rectangle returns early, so repeating a layout that has settled places nothing again.
// The placement flag keeps the child's position among its siblings.
bool GFrameLayout::SetRectIfDifferent(GCtrl* child, const GRect& rect)
{
    if (!child || child->GetRect() == rect)
        return false;
    child->SetPlacement(0x1100 | kGPlaceKeepZOrder, rect);
    return true;
}

bool GFrameLayout::RemoveNamed(GCtrl* parent, const char* name)
{
    GCtrl* child = parent ? parent->FindChildByName(name, false) : nullptr;
    return child && parent->RemoveChild(child);
}

// The name is set before the insertion and stays on the child even when the insertion fails.
bool GFrameLayout::InsertNamed(GCtrl* parent, GCtrl* child, const char* name, GCtrl* previous)
{
    if (!parent || !child)
        return false;
    child->SetName(name);
    return previous ? parent->InsertChild(child, previous, true) : parent->InsertChild(child);
}

// Without a parent the result is empty: with inclusive edges, 0 to -1 has no width.
GRect GFrameLayout::FillRect(const GCtrl* parent)
{
    return parent ? parent->GetLocalRect() : GRect{0, 0, -1, -1};
}

// A failed allocation gives an empty reference instead of an exception, hence the test before the
// flags are set. The mask 0xF0 confines that change to the activation bits.
GRef<GCtrl> GFrameLayout::NewFrameButton()
{
    GRef<GCtrl> button;
    button.Adopt(new (std::nothrow)
                     GButtonCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardButton_Style));
    if (button)
        button->SetCtrlFlags(GFC_CF_ACTIVATE_MIMICPARENT, 0, 0xF0);
    return button;
}

GRef<GCtrl> GFrameLayout::NewPopupMenu()
{
    GRef<GObject> object;
    object.Adopt(GCreateObjectByName("GMenuCtrl"));
    // Built while object still holds the new control, so the menu has its own reference before
    // that one is released.
    GRef<GCtrl> menu(object ? static_cast<GCtrl*>(object->CastToClass(GCtrl::StaticType()->classId)) : nullptr);
    if (menu) {
        menu->SetStyleId(GFC_Control_StandardMenu_Style);
        // The present flags are OR-ed in, and the second word is passed back, so that what the
        // menu's class set at creation is kept.
        menu->SetCtrlFlags(menu->GetFlagWord1() | GFC_CF_MOUSE_NOFOCUS | GFC_CF_ACTIVATE_MIMICPARENT |
                               GFC_CF_EXTERNALPOPUP,
                           menu->GetFlagWord2());
    }
    return menu;
}
