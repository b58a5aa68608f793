// The tab family's id declarations, pushed onto the kit's list before the kit starts.

#include "client/theme/renderers/TabRendererIds.h"

// Turns each listed id into one global declaration object. #name makes the registered text from
// the C++ identifier itself, so renaming an identifier also changes the name the property is known
// by.
#define X_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
// The definitions have to stand above the push further down: objects of one source file are
// initialised in order of definition, so the declarations exist before they are linked.
THEME_TAB_RENDERER_IDS
#undef X_ID

namespace {

// Links each declaration in at the front of the shared list, so the last id of the macro list ends
// up as the head and entries that were already there follow behind the first one. It must run just
// once: a second pass would point the first declaration's next at the last one, closing a loop and
// losing the older entries.
bool PushTabRendererDeclarations()
{
    // X_ID is redefined here to yield addresses from the same master list, so an id added there is
    // pushed without any change in this function.
    GPropertyIdDecl* const declarations[] = {
#define X_ID(name, signature) &name,
        THEME_TAB_RENDERER_IDS
#undef X_ID
    };
    for (GPropertyIdDecl* declaration : declarations) {
        // The old head has to be saved in next before the head is replaced; the other way round,
        // the declaration would point to itself and the rest of the list would be lost.
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    // The value carries no information; it exists so that the call can initialise the constant
    // below.
    return true;
}
// Initialising this constant is what runs the push, during static initialisation and without a
// call from elsewhere.
const bool g_bTabRendererDeclarationsPushed = PushTabRendererDeclarations();

// The tables store addresses rather than ids, so a lookup reads the id from the declaration at the
// time of the call, not the value it had when the table was built.
#define THEME_TAB_ADDRESS(name) &name,
// The fixed size guards one direction only: a list with more than 288 names does not compile,
// while a shorter one leaves null pointers at the end that ThemeTabStyleId would dereference. The
// same holds for the other sized tables here.
const GPropertyIdDecl* const kTabStyles[288] = {THEME_TAB_STYLE_LIST(THEME_TAB_ADDRESS)};
// Three runs of 40, one for each cut. The WinoffSelect state is number 24 in its run, so its
// EndCut skin sits at 2 * 40 + 24 = 104.
const GPropertyIdDecl* const kTabItemSkins[120] = {THEME_TAB_ITEM_SKIN_LIST(THEME_TAB_ADDRESS)};
// This table and the next are indexed by the same entry number, so both lists must keep their
// states in the same order.
const GPropertyIdDecl* const kTabTextColors[12] = {THEME_TAB_TEXT_COLOR_LIST(THEME_TAB_ADDRESS)};
const GPropertyIdDecl* const kTabShadowColors[12] = {THEME_TAB_TEXT_SHADOW_LIST(THEME_TAB_ADDRESS)};
#undef THEME_TAB_ADDRESS
// Written out by hand, four per side, in the side order of the style table and the order Baseline,
// BaselineExtent, FrameExtent, FocusMargin. The left FrameExtent is therefore at 2 * 4 + 2 = 10.
const GPropertyIdDecl* const kTabSideSizes[16] = {
    &GFC_Control_Tab_Size_Top_Baseline,       &GFC_Control_Tab_Size_Top_BaselineExtent,
    &GFC_Control_Tab_Size_Top_FrameExtent,    &GFC_Control_Tab_Size_Top_FocusMargin,
    &GFC_Control_Tab_Size_Bottom_Baseline,    &GFC_Control_Tab_Size_Bottom_BaselineExtent,
    &GFC_Control_Tab_Size_Bottom_FrameExtent, &GFC_Control_Tab_Size_Bottom_FocusMargin,
    &GFC_Control_Tab_Size_Left_Baseline,      &GFC_Control_Tab_Size_Left_BaselineExtent,
    &GFC_Control_Tab_Size_Left_FrameExtent,   &GFC_Control_Tab_Size_Left_FocusMargin,
    &GFC_Control_Tab_Size_Right_Baseline,     &GFC_Control_Tab_Size_Right_BaselineExtent,
    &GFC_Control_Tab_Size_Right_FrameExtent,  &GFC_Control_Tab_Size_Right_FocusMargin,
};

} // namespace

// Side and entry are checked separately because a check on the combined index would miss mistakes:
// side 0 with entry 72 would quietly yield the first Bottom style. As an example, Bottom (1), End
// (offset 48) and LastEndEdge (22) give entry 70 and index 72 + 70 = 142. Outside the ranges the
// result is 0, an id for which SkinOf and FontOf make no property lookup.
uint16_t ThemeTabStyleId(int side, int entry)
{
    return side >= 0 && side < 4 && entry >= 0 && entry < 72 ? static_cast<uint16_t>(*kTabStyles[side * 72 + entry])
                                                             : 0;
}

// Table and entry are bounded each on its own, so entry 40 of Full gives 0 instead of running on
// into the first BeginCut skin.
uint16_t ThemeTabItemSkinId(int table, int entry)
{
    return table >= 0 && table < 3 && entry >= 0 && entry < 40
               ? static_cast<uint16_t>(*kTabItemSkins[table * 40 + entry])
               : 0;
}

// The entry is a colour index, not the item state used for the skins; anything outside 0 to 11
// gives 0.
uint16_t ThemeTabTextColorId(int entry)
{
    return entry >= 0 && entry < 12 ? static_cast<uint16_t>(*kTabTextColors[entry]) : 0;
}

// Takes the same entry as ThemeTabTextColorId, so one index serves for a caption and its shadow.
uint16_t ThemeTabTextShadowColorId(int entry)
{
    return entry >= 0 && entry < 12 ? static_cast<uint16_t>(*kTabShadowColors[entry]) : 0;
}

// The ids returned do not share one value type: which 0 and 1 name u32 properties, 2 and 3 name
// GRectMargin ones, and the caller has to read each accordingly.
uint16_t ThemeTabSideSizeId(int side, int which)
{
    return side >= 0 && side < 4 && which >= 0 && which < 4 ? static_cast<uint16_t>(*kTabSideSizes[side * 4 + which])
                                                            : 0;
}
