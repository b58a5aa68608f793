#pragma once
// The colours and combines a table is painted with for one state (Default, Inactive or Disable): the grid's,
// and per selection class (plain, Select, Offselect, Multiselect) those of the inner fill, the border line,
// the text, its shadow and the images. Read from the table's style chain under GFC_Control_Table_Color_ and
// GFC_Control_Table_Combine_ ids; an unset value stays 0.

#include <gfc/GObject.h>
#include <gfc/GTypes.h>

// The twelve state-and-class words, state group (Default, Inactive, Disable) times four plus the class.
#define GFC_TABLE_STATE_WORDS(X, Part) \
    X(Part, Default) X(Part, Select) X(Part, Offselect) X(Part, Multiselect) \
    X(Part, Inactive) X(Part, InactiveSelect) X(Part, InactiveOffselect) X(Part, InactiveMultiselect) \
    X(Part, Disable) X(Part, DisableSelect) X(Part, DisableOffselect) X(Part, DisableMultiselect)

#define GFC_TABLE_COLOR_ID(Part, State) X_ID(GFC_Control_Table_Color_##Part##_##State, "c GColor")
#define GFC_TABLE_COMBINE_ID(Part, State) X_ID(GFC_Control_Table_Combine_##Part##_##State, "c GColorCombine")
#define GFC_TABLE_COMBINE_PAIR_ID(Part, State) \
    X_ID(GFC_Control_Table_Combine_##Part##_##State##_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_##Part##_##State##_Factor, "c GColorCombine")

// Every id of the colour set; X_ID (name, signature) is defined by the user of the list.
#define GFC_TABLE_COLOR_SET_IDS \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COLOR_ID, Inner) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COLOR_ID, Border) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COLOR_ID, Text) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COLOR_ID, TextShadow) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COLOR_ID, Image) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COMBINE_ID, Inner) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COMBINE_ID, Border) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COMBINE_PAIR_ID, Text) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COMBINE_PAIR_ID, TextShadow) \
    GFC_TABLE_STATE_WORDS(GFC_TABLE_COMBINE_PAIR_ID, Image) \
    X_ID(GFC_Control_Table_Color_Grid_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_Grid_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_Grid_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Combine_Grid_Default, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Grid_Inactive, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Grid_Disable, "c GColorCombine")

#define X_ID(name, signature) extern GPropertyIdDecl name;
GFC_TABLE_COLOR_SET_IDS
#undef X_ID

// The classes of a paint flag word's selection bits 0x90.
enum GTableSelectionClass { kGTablePlain = 0, kGTableSelect = 1, kGTableOffselect = 2, kGTableMultiselect = 3 };

struct GTableClassColors
{
    GColor inner = 0, border = 0, text = 0, textShadow = 0, image = 0;
    GColorCombine innerCombine, borderCombine;
    GColorCombine textDest, textFactor, textShadowDest, textShadowFactor, imageDest, imageFactor;
};

struct GTableColorSet
{
    int state = 0; // 0 Default, 1 Inactive, 2 Disable
    GColor grid = 0;
    GColorCombine gridCombine;
    GTableClassColors classes[4];
};

// The selection class of a paint flag word: 0 plain, 0x90 Select, 0x10 Offselect, 0x80 Multiselect.
inline int GTableClassOfFlags(uint32_t flags)
{
    switch (flags & 0x90) {
    case 0x90: return kGTableSelect;
    case 0x10: return kGTableOffselect;
    case 0x80: return kGTableMultiselect;
    default: return kGTablePlain;
    }
}
