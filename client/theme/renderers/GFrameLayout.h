#pragma once
// What the child-layout functions of the window, the title bar and the split panel share: dropping temporary
// children, reading style ids and templates, and changing a child only where it differs (each change counted).

#include <gfc/GCtrl.h>

// The function type of a child-layout property ("b(p<c GCtrl>, i32)").
using GChildLayoutFunction = bool (*)(GCtrl* control, int32_t layoutFlags);

class GFrameLayout
{
public:
    // Removes every child whose name begins with "Temp_"; true when one went.
    static bool DropTemporaryChildren(GCtrl* control);
    // A property id value ("c GPropertyId") read through the control's chain; false when none is set.
    static bool ReadStyleId(const GCtrl* control, uint16_t id, uint16_t& styleId);
    // A 64-bit flag value ("u64") or a 32-bit one.
    static bool ReadFlags64(const GCtrl* control, uint16_t id, uint64_t& value);
    // A copy of the control template under id, or none.
    static GRef<GCtrl> CloneTemplate(const GCtrl* control, uint16_t id);
    // The child-layout function under id (null when none or empty).
    static GChildLayoutFunction ReadLayoutFunction(const GCtrl* control, uint16_t id);
    static void StoreLayoutFunction(GPropertyMap& map, uint16_t id, GChildLayoutFunction function);

    static bool SetStyleIfDifferent(GCtrl* child, uint16_t styleId);
    static bool CopyDisabled(GCtrl* child, bool disabled);
    // Sets the first flag word's bits under mask to value.
    static bool SetFlagBits(GCtrl* child, uint32_t mask, uint32_t value);
    static bool SetRectIfDifferent(GCtrl* child, const GRect& rect);
    // Removes the named direct child; true when there was one.
    static bool RemoveNamed(GCtrl* parent, const char* name);
    // Names the new child and inserts it after previous (in front of all without one); false when that fails.
    static bool InsertNamed(GCtrl* parent, GCtrl* child, const char* name, GCtrl* previous);
    // The parent's local rectangle, the rectangle a child that fills its parent takes.
    static GRect FillRect(const GCtrl* parent);

    // The installs' templates: a standard button whose activation mimics its parent, and the standard pop-up
    // menu (not focused by the mouse, mimicking its parent, outside it), made by the menu kind's class name and
    // none while the kit has no such class.
    static GRef<GCtrl> NewFrameButton();
    static GRef<GCtrl> NewPopupMenu();
};
