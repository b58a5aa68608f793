/*
 * Gives the table's painting code a typed bundle of theme values, together with the property ids
 * that the values come from. One macro list names each id with its signature, and it is expanded
 * here into declarations; code that includes this header can expand the same list again for its
 * own purpose. The list, the structs and the class enum share one layout: three states, four
 * selection classes and the same five painted parts, with the grid kept per state only. For a
 * paint, the row or cell flag word is turned into a class number, which then picks the entry of
 * the set to paint with.
 */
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

// Every id of the colour set; X_ID (name, signature) is defined by the user of the list.
#define GFC_TABLE_COLOR_SET_IDS \
    X_ID(GFC_Control_Table_Color_Inner_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_Select, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_Offselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_Multiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Inner_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_Select, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_Offselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_Multiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Border_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_Select, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_Offselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_Multiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Text_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_Select, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_Offselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_Multiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_TextShadow_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_Select, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_Offselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_Multiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Table_Color_Image_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Table_Combine_Inner_Default, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_Select, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_Offselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_Multiselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_Inactive, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_InactiveSelect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_InactiveOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_InactiveMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_Disable, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_DisableSelect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_DisableOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Inner_DisableMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_Default, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_Select, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_Offselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_Multiselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_Inactive, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_InactiveSelect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_InactiveOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_InactiveMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_Disable, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_DisableSelect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_DisableOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Border_DisableMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Select_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Select_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Offselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Offselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Multiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Multiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Inactive_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Inactive_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_InactiveSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_InactiveSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_InactiveOffselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_InactiveOffselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_InactiveMultiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_InactiveMultiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Disable_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_Disable_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_DisableSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_DisableSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_DisableOffselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_DisableOffselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_DisableMultiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Text_DisableMultiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Select_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Select_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Offselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Offselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Multiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Multiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Inactive_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Inactive_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_InactiveSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_InactiveSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_InactiveOffselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_InactiveOffselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_InactiveMultiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_InactiveMultiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Disable_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_Disable_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_DisableSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_DisableSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_DisableOffselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_DisableOffselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_DisableMultiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_TextShadow_DisableMultiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Select_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Select_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Offselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Offselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Multiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Multiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Inactive_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Inactive_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_InactiveSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_InactiveSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_InactiveOffselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_InactiveOffselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_InactiveMultiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_InactiveMultiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Disable_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_Disable_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_DisableSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_DisableSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_DisableOffselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_DisableOffselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_DisableMultiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Image_DisableMultiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Table_Color_Grid_Default, "c GColor") \
    X_ID(GFC_Control_Table_Color_Grid_Inactive, "c GColor") \
    X_ID(GFC_Control_Table_Color_Grid_Disable, "c GColor") \
    X_ID(GFC_Control_Table_Combine_Grid_Default, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Grid_Inactive, "c GColorCombine") \
    X_ID(GFC_Control_Table_Combine_Grid_Disable, "c GColorCombine")

// This expansion uses just the name and drops the signature, which stays in the list for users
// that need it. The semicolon belongs here because the list puts no separator between its entries.
// The lines declare without defining, so each id used needs one definition in some source file. A
// source file with its own X_ID must define it after including this header, since the header
// defines and then undefines that name.
#define X_ID(name, signature) extern GPropertyIdDecl name;
// Expands to 162 declarations: per state, four classes of 13 values plus two for the grid make 54,
// times three states. X_ID is looked up here, at the place of use, and not where the list was
// written, which is what lets one list serve several purposes. An id added to the list is
// therefore declared without further change here, but a field to hold its value has to be added to
// the structs by hand.
GFC_TABLE_COLOR_SET_IDS
#undef X_ID

// The classes of a paint flag word's selection bits 0x90.
enum GTableSelectionClass { kGTablePlain = 0, kGTableSelect = 1, kGTableOffselect = 2, kGTableMultiselect = 3 };

// What one selection class needs within one state: five colours and eight combines, 13 values that
// match 13 ids of the list. For Select in the Inactive state, for example, the ids are those with
// the word InactiveSelect, such as GFC_Control_Table_Color_Inner_InactiveSelect for the inner
// fill. The struct doesn't record its state or class; both follow from the set that holds it and
// from its index there.
struct GTableClassColors
{
    // Each name carries its own initialiser because "= 0" applies only to the declarator it
    // follows; a colour added without one could start with an indeterminate value. No flag tells
    // whether a colour was found, so a reader can't distinguish an unset colour from one that a
    // theme set to 0.
    GColor inner = 0, border = 0, text = 0, textShadow = 0, image = 0;
    // The fill and the border line have a single combine per class, so their ids end with the
    // state-and-class word and have no _Dest or _Factor after it. Unlike the colours, these fields
    // get no initialiser here and start as GColorCombine's own default initialisation leaves them.
    GColorCombine innerCombine, borderCombine;
    // Text, shadow and images take two combines each, told apart by the last part of the id. For
    // Multiselect in the Disable state, textDest goes with
    // GFC_Control_Table_Combine_Text_DisableMultiselect_Dest and textFactor with the same name
    // ending in _Factor. Swapping the two while filling the set would still compile, as both have
    // the same type.
    GColorCombine textDest, textFactor, textShadowDest, textShadowFactor, imageDest, imageFactor;
};

// Holds a single state, so a table that goes from Default to Inactive needs another set or a fresh
// read of this one; changing the state number alone leaves the old colours in place. All four
// classes are present at once, so cells of different selection can be painted from one set.
struct GTableColorSet
{
    // Also the group number in GFC_TABLE_STATE_WORDS: state * 4 + class is the zero-based place of
    // the word. State 1 with class 2 gives 6, InactiveOffselect, and state 2 with class 3 gives
    // 11, DisableMultiselect, the last one. A new set says 0 before anything has been read into
    // it, so the number alone doesn't show that the set was filled.
    int state = 0; // 0 Default, 1 Inactive, 2 Disable
    // Kept outside the classes because the list has one grid colour per state and none per
    // selection: the grid looks the same beside selected and plain cells.
    GColor grid = 0;
    // Like the fill's and the border's, a single combine without a Dest and Factor pair, chosen by
    // state alone.
    GColorCombine gridCombine;
    // Indexed by GTableSelectionClass, so the size and the order here depend on that enum's values
    // running from 0 to 3. GTableClassOfFlags returns nothing outside that range, and its result
    // can be used as the index without a check: flags of 0x10 lead to classes[2], the Offselect
    // entry.
    GTableClassColors classes[4];
};

// The selection class of a paint flag word: 0 plain, 0x90 Select, 0x10 Offselect, 0x80 Multiselect.
inline int GTableClassOfFlags(uint32_t flags)
{
    // The mask keeps the two selection bits, 0x80 and 0x10, and removes the rest of the paint
    // flags; without it an unrelated bit would make a selected cell fall through to plain. A
    // switch is used rather than a shift because the class numbers don't follow the bit values:
    // 0x10 gives 2, 0x80 gives 3 and 0x90 gives 1.
    switch (flags & 0x90) {
    // Both bits must be set. Flags of 0xD1 reduce to 0x90 and give class 1.
    case 0x90: return kGTableSelect;
    // Bit 0x10 without 0x80: flags of 0x31 reduce to 0x10 and give class 2.
    case 0x10: return kGTableOffselect;
    // Bit 0x80 without 0x10: flags of 0xA4 reduce to 0x80 and give class 3.
    case 0x80: return kGTableMultiselect;
    // Reached only when both bits are clear, since the mask leaves four possible values and the
    // other three have their own case. Flags of 0x6F, with every other low bit set, still give 0.
    // It also ensures that each path returns a class.
    default: return kGTablePlain;
    }
}
