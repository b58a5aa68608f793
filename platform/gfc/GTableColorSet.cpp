// The table's colour set and its ids.

#include <gfc/GTableColorSet.h>

#include <gfc/GTableCtrl.h>

// Defines the property ids of the table's colours and blend modes, links them into the global
// declaration list during static initialisation, and reads a table's current values for them into
// one GTableColorSet. The X_ID list is expanded twice, once to define the ids and once to collect
// their addresses, so the two cannot drift apart. BuildColorSet picks the ids by the table's state
// and cell class through constant address tables.
#define X_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
GFC_TABLE_COLOR_SET_IDS
#undef X_ID

namespace {

bool PushTableColorSetDeclarations()
{
    GPropertyIdDecl* const declarations[] = {
#define X_ID(name, signature) &name,
        GFC_TABLE_COLOR_SET_IDS
#undef X_ID
    };
    // Each id is put in front of the head, so the list holds them in reverse order.
    for (GPropertyIdDecl* declaration : declarations) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
const bool g_bTableColorSetDeclarationsPushed = PushTableColorSetDeclarations();

#define GFC_TABLE_STATE_ADDRESS(Part, State) &GFC_Control_Table_##Part##_##State,
// Twelve entries are three states of four cell classes. BuildColorSet indexes them as state * 4 +
// class, so the word list must keep the four classes of a state together and the states in the
// order 0, 1, 2.
#define GFC_TABLE_STATE_TABLE(Kind, Part)                                                                              \
    const GPropertyIdDecl* const kTable##Kind##Part[12] = {                                                            \
        GFC_TABLE_STATE_WORDS(GFC_TABLE_STATE_ADDRESS, Kind##_##Part)};
GFC_TABLE_STATE_TABLE(Color, Inner)
GFC_TABLE_STATE_TABLE(Color, Border)
GFC_TABLE_STATE_TABLE(Color, Text)
GFC_TABLE_STATE_TABLE(Color, TextShadow)
GFC_TABLE_STATE_TABLE(Color, Image)
GFC_TABLE_STATE_TABLE(Combine, Inner)
GFC_TABLE_STATE_TABLE(Combine, Border)
#undef GFC_TABLE_STATE_TABLE
#define GFC_TABLE_PAIR_ADDRESS(Part, State)                                                                            \
    {&GFC_Control_Table_Combine_##Part##_##State##_Dest, &GFC_Control_Table_Combine_##Part##_##State##_Factor},
struct PairIds
{
    const GPropertyIdDecl* dest;
    const GPropertyIdDecl* factor;
};
const PairIds kTablePairText[12] = {GFC_TABLE_STATE_WORDS(GFC_TABLE_PAIR_ADDRESS, Text)};
const PairIds kTablePairTextShadow[12] = {GFC_TABLE_STATE_WORDS(GFC_TABLE_PAIR_ADDRESS, TextShadow)};
const PairIds kTablePairImage[12] = {GFC_TABLE_STATE_WORDS(GFC_TABLE_PAIR_ADDRESS, Image)};
#undef GFC_TABLE_PAIR_ADDRESS
#undef GFC_TABLE_STATE_ADDRESS

} // namespace

void GTableCtrl::BuildColorSet(GTableColorSet& out) const
{
    // The reset drops values of an earlier call, since the results of the lookups below are not
    // checked.
    out = GTableColorSet();
    // Disabled wins over active: 2 is disabled, 0 active, 1 enabled but inactive. The grid arrays
    // below follow this order.
    out.state = !IsEnabled() ? 2 : IsActive() ? 0 : 1;
    const GPropertyIdDecl* const gridColors[3] = {&GFC_Control_Table_Color_Grid_Default,
                                                  &GFC_Control_Table_Color_Grid_Inactive,
                                                  &GFC_Control_Table_Color_Grid_Disable};
    const GPropertyIdDecl* const gridCombines[3] = {&GFC_Control_Table_Combine_Grid_Default,
                                                    &GFC_Control_Table_Combine_Grid_Inactive,
                                                    &GFC_Control_Table_Combine_Grid_Disable};
    GetPropertyColor(*gridColors[out.state], out.grid);
    GetPropertyCombine(*gridCombines[out.state], out.gridCombine);
    for (int c = 0; c < 4; ++c) {
        // An inactive table (state 1) and class 3 give entry 7.
        const int i = out.state * 4 + c;
        GTableClassColors& colors = out.classes[c];
        GetPropertyColor(*kTableColorInner[i], colors.inner);
        GetPropertyColor(*kTableColorBorder[i], colors.border);
        GetPropertyColor(*kTableColorText[i], colors.text);
        GetPropertyColor(*kTableColorTextShadow[i], colors.textShadow);
        GetPropertyColor(*kTableColorImage[i], colors.image);
        GetPropertyCombine(*kTableCombineInner[i], colors.innerCombine);
        GetPropertyCombine(*kTableCombineBorder[i], colors.borderCombine);
        GetPropertyCombine(*kTablePairText[i].dest, colors.textDest);
        GetPropertyCombine(*kTablePairText[i].factor, colors.textFactor);
        GetPropertyCombine(*kTablePairTextShadow[i].dest, colors.textShadowDest);
        GetPropertyCombine(*kTablePairTextShadow[i].factor, colors.textShadowFactor);
        GetPropertyCombine(*kTablePairImage[i].dest, colors.imageDest);
        GetPropertyCombine(*kTablePairImage[i].factor, colors.imageFactor);
    }
}
