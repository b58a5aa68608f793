// The flag-type registry and the kit's own flag types (the control and drawing flags the kit knows).

#include <gfc/GFlagType.h>

#include <gfc/GBorderCtrl.h>
#include <gfc/GCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GLabelCtrl.h>

#include <cstring>
#include <vector>

namespace {

// Names the bits of several kinds of flag word and keeps the naming tables in one registry,
// searched by type name. A row holds a name, a mask and the value the bits under that mask take,
// and a row with a null name closes each table. Rows that share a mask are alternatives of one
// field, while a row whose value equals its mask names a flag of its own. Registering a type
// replaces the entry of the same name or adds one at the end, and a lookup hands out a pointer
// into that same list.
const GFlagEntry kCtrlFlags[] = {
    {"GFC_CF_NOTVISIBLE", GFC_CF_NOTVISIBLE, GFC_CF_NOTVISIBLE},
    {"GFC_CF_DISABLED", GFC_CF_DISABLED, GFC_CF_DISABLED},
    {"GFC_CF_NOINPUT", GFC_CF_NOINPUT, GFC_CF_NOINPUT},
    {"GFC_CF_FOCUSABLE", GFC_CF_FOCUSABLE, GFC_CF_FOCUSABLE},
    {"GFC_CF_ACTIVATE_MIMICPARENT", 0xF0, GFC_CF_ACTIVATE_MIMICPARENT},
    {"GFC_CF_HITTEST", GFC_CF_HITTEST, 0},
    {"GFC_CF_HITTEST_OFF", GFC_CF_HITTEST, GFC_CF_HITTEST_OFF},
    {"GFC_CF_HITTEST_CHILDREN", GFC_CF_HITTEST, GFC_CF_HITTEST_CHILDREN},
    {"GFC_CF_HITTEST_NOHIT", GFC_CF_HITTEST, GFC_CF_HITTEST_NOHIT},
    {"GFC_CF_TRANSPARENT", 0xC000000, GFC_CF_TRANSPARENT},
    {"GFC_CF_SHOWN", GFC_CF_SHOWN, GFC_CF_SHOWN},
    {"GFC_CF_ACTIVE", GFC_CF_ACTIVE, GFC_CF_ACTIVE},
    {"GFC_CF_WINDOWACTIVE", GFC_CF_WINDOWACTIVE, GFC_CF_WINDOWACTIVE},
    {nullptr, 0, 0},
};

// Two separate fields: the vertical place in 0x3 and the horizontal one in 0xC. The centre is
// value 0 in both, so a word with no label bits reads as VCENTER and HCENTER, and testing for a
// set bit cannot find either.
const GFlagEntry kLabelFlags[] = {
    {"GFC_CF_LABEL_VCENTER", 0x3, 0},
    {"GFC_CF_LABEL_TOP", 0x3, GFC_CF_LABEL_TOP},
    {"GFC_CF_LABEL_BOTTOM", 0x3, GFC_CF_LABEL_BOTTOM},
    {"GFC_CF_LABEL_HCENTER", 0xC, 0},
    {"GFC_CF_LABEL_LEFT", 0xC, GFC_CF_LABEL_LEFT},
    {"GFC_CF_LABEL_RIGHT", 0xC, GFC_CF_LABEL_RIGHT},
    {nullptr, 0, 0},
};

// The first five rows are independent flags. Title position (mask 0xC000) and title location (mask
// 0x70000) are fields, so changing one means clearing its whole mask before the new value goes in.
const GFlagEntry kBorderFlags[] = {
    {"GFC_CF_BORDER_HSIZABLE", GFC_CF_BORDER_HSIZABLE, GFC_CF_BORDER_HSIZABLE},
    {"GFC_CF_BORDER_VSIZABLE", GFC_CF_BORDER_VSIZABLE, GFC_CF_BORDER_VSIZABLE},
    {"GFC_CF_BORDER_HMOVABLE", GFC_CF_BORDER_HMOVABLE, GFC_CF_BORDER_HMOVABLE},
    {"GFC_CF_BORDER_VMOVABLE", GFC_CF_BORDER_VMOVABLE, GFC_CF_BORDER_VMOVABLE},
    {"GFC_CF_BORDER_TITLE", GFC_CF_BORDER_TITLE, GFC_CF_BORDER_TITLE},
    {"GFC_CF_BORDER_TITLE_POS_INSIDE", 0xC000, GFC_CF_BORDER_TITLE_POS_INSIDE},
    {"GFC_CF_BORDER_TITLE_POS_OUTSIDE", 0xC000, GFC_CF_BORDER_TITLE_POS_OUTSIDE},
    {"GFC_CF_BORDER_TITLE_POS_CENTER", 0xC000, GFC_CF_BORDER_TITLE_POS_CENTER},
    {"GFC_CF_BORDER_TITLE_LOC_TOP", 0x70000, GFC_CF_BORDER_TITLE_LOC_TOP},
    {"GFC_CF_BORDER_TITLE_LOC_BOTTOM", 0x70000, GFC_CF_BORDER_TITLE_LOC_BOTTOM},
    {"GFC_CF_BORDER_TITLE_LOC_LEFT", 0x70000, GFC_CF_BORDER_TITLE_LOC_LEFT},
    {"GFC_CF_BORDER_TITLE_LOC_RIGHT", 0x70000, GFC_CF_BORDER_TITLE_LOC_RIGHT},
    {nullptr, 0, 0},
};

// Mask and value are the same single bit in every row, so modifiers combine freely: 0x5 reads as
// LSHIFT_DOWN together with SHIFT_DOWN.
const GFlagEntry kKeyModifiers[] = {
    {"GFC_KEYMOD_LSHIFT_DOWN", 0x1, 0x1},
    {"GFC_KEYMOD_RSHIFT_DOWN", 0x2, 0x2},
    {"GFC_KEYMOD_SHIFT_DOWN", 0x4, 0x4},
    {"GFC_KEYMOD_LCONTROL_DOWN", 0x10, 0x10},
    {"GFC_KEYMOD_RCONTROL_DOWN", 0x20, 0x20},
    {"GFC_KEYMOD_CONTROL_DOWN", 0x40, 0x40},
    {"GFC_KEYMOD_LALT_DOWN", 0x100, 0x100},
    {"GFC_KEYMOD_RALT_DOWN", 0x200, 0x200},
    {"GFC_KEYMOD_ALT_DOWN", 0x400, 0x400},
    {"GFC_KEYMOD_CAPS_LOCK", 0x1000, 0x1000},
    {"GFC_KEYMOD_SCROLL_LOCK", 0x2000, 0x2000},
    {"GFC_KEYMOD_NUM_LOCK", 0x4000, 0x4000},
    {"GFC_KEYMOD_SHIFT_LOCK", 0x8000, 0x8000},
    {"GFC_KEYMOD_MOUSE_LBUTTON_DOWN", 0x10000, 0x10000},
    {"GFC_KEYMOD_MOUSE_RBUTTON_DOWN", 0x20000, 0x20000},
    {"GFC_KEYMOD_MOUSE_MBUTTON_DOWN", 0x40000, 0x40000},
    {"GFC_KEYMOD_MOUSE_BUTTON3_DOWN", 0x80000, 0x80000},
    {"GFC_KEYMOD_MOUSE_BUTTON4_DOWN", 0x100000, 0x100000},
    {"GFC_KEYMOD_MOUSE_BUTTON5_DOWN", 0x200000, 0x200000},
    {"GFC_KEYMOD_MOUSE_BUTTON6_DOWN", 0x400000, 0x400000},
    {"GFC_KEYMOD_MOUSE_BUTTON7_DOWN", 0x800000, 0x800000},
    {nullptr, 0, 0},
};

// Antialiasing is the one field here, in 0xC0, and its value 0 means on. AA_SYSTEM and ALPHA share
// the value 0x80, so a value alone cannot tell them apart. For example 0x340 reads as bold, italic
// and AA_OFF.
const GFlagEntry kFontFeatures[] = {
    {"GFC_FONT_FIXED", 0x1, 0x1},
    {"GFC_FONT_SCALABLE", 0x2, 0x2},
    {"GFC_FONT_FIXEDWIDTH", 0x4, 0x4},
    {"GFC_FONT_KERNING", 0x8, 0x8},
    {"GFC_FONT_LAYOUT_HORZ", 0x10, 0x10},
    {"GFC_FONT_LAYOUT_VERT", 0x20, 0x20},
    {"GFC_FONT_AA_ON", 0xC0, 0x0},
    {"GFC_FONT_AA_OFF", 0xC0, 0x40},
    {"GFC_FONT_AA_SYSTEM", 0xC0, 0x80},
    {"GFC_FONT_ALPHA", 0xC0, 0x80},
    {"GFC_FONT_UNHINTED", 0x2000, 0x2000},
    {"GFC_FONT_COLOR", 0x4000, 0x4000},
    {"GFC_FONT_BOLD", 0x100, 0x100},
    {"GFC_FONT_ITALIC", 0x200, 0x200},
    {"GFC_FONT_UNDERLINE", 0x10000, 0x10000},
    {"GFC_FONT_STRIKEOUT", 0x20000, 0x20000},
    {"GFC_FONT_NUMERICONLY", 0x800, 0x800},
    {"GFC_FONT_ABRIDGED", 0x400, 0x400},
    {"GFC_FONT_SINGLECASE", 0x1000, 0x1000},
    {"GFC_FONT_ALLCAPS", 0x80000, 0x80000},
    {"GFC_FONT_SYSTEMDPI", 0x1000000, 0x1000000},
    {"GFC_FONT_NOCLIP", 0x2000000, 0x2000000},
    {nullptr, 0, 0},
};

// The flag types by name, in registration order.
std::vector<GFlagType>& FlagTypeRegistry()
{
    // Built on the first call, so a registration made while other statics are still being set up
    // already finds the kit's types in place.
    static std::vector<GFlagType> types = {
        {"GCtrl", kCtrlFlags, 1},
        {"GLabelCtrl", kLabelFlags, 0},
        {"GBorderCtrl", kBorderFlags, 0},
        {"GKeyModifier", kKeyModifiers, 0},
        {"GFontFeature", kFontFeatures, 0},
    };
    return types;
}

} // namespace

void GRegisterFlagType(const GFlagType& type)
{
    // An entry without a name must not get in, as both searches pass every stored name to strcmp.
    if (!type.name || !type.entries)
        return;
    for (GFlagType& existing : FlagTypeRegistry())
        if (strcmp(existing.name, type.name) == 0) {
            // Replacing in place keeps names unique and the order unchanged. A pointer found
            // earlier for this name now shows the new contents.
            existing = type;
            return;
        }
    // Growing the vector may move its elements, so pointers from GFindFlagType must not be kept
    // across a registration. The name is held as a pointer, so its text must outlive the registry.
    FlagTypeRegistry().push_back(type);
}

const GFlagType* GFindFlagType(const char* name)
{
    // A null name is answered like an unknown one, with null.
    if (!name)
        return nullptr;
    for (const GFlagType& type : FlagTypeRegistry())
        if (strcmp(type.name, name) == 0)
            return &type;
    return nullptr;
}
