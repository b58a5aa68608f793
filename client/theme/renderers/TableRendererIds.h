#pragma once
// The ids of the table, header, drag panel, cell, insert-indicator and tree renderers: their entries in the
// default styles, their skin tables and the kit's properties they read that the kit does not declare.

#include <gfc/GObject.h>

// The 32 entries of a row, column or cell skin table, in index order (8 class + 4 inactive + 2 disabled +
// rollover).
#define THEME_TABLE_SKIN_ENTRIES(X, Table) \
    X(Table, Default) X(Table, Rollover) X(Table, Disable) X(Table, DisableRollover) \
    X(Table, Inactive) X(Table, InactiveRollover) X(Table, InactiveDisable) X(Table, InactiveDisableRollover) \
    X(Table, Select) X(Table, SelectRollover) X(Table, DisableSelect) X(Table, DisableSelectRollover) \
    X(Table, InactiveSelect) X(Table, InactiveSelectRollover) X(Table, InactiveDisableSelect) \
    X(Table, InactiveDisableSelectRollover) \
    X(Table, Offselect) X(Table, OffselectRollover) X(Table, DisableOffselect) X(Table, DisableOffselectRollover) \
    X(Table, InactiveOffselect) X(Table, InactiveOffselectRollover) X(Table, InactiveDisableOffselect) \
    X(Table, InactiveDisableOffselectRollover) \
    X(Table, Multiselect) X(Table, MultiselectRollover) X(Table, DisableMultiselect) \
    X(Table, DisableMultiselectRollover) X(Table, InactiveMultiselect) X(Table, InactiveMultiselectRollover) \
    X(Table, InactiveDisableMultiselect) X(Table, InactiveDisableMultiselectRollover)
#define THEME_TABLE_SKIN_ID(Table, Entry) X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_##Table##_##Entry, "p<c GCtrlBitmapSkin>")

// The thirteen indent shapes and the four skins of each.
#define THEME_TREE_INDENT_SHAPES(X, State) \
    X(None, State) X(Empty, State) X(EmptyUp, State) X(EmptyDown, State) X(EmptyUpDown, State) \
    X(ClosedBox, State) X(ClosedBoxUp, State) X(ClosedBoxDown, State) X(ClosedBoxUpDown, State) \
    X(OpenBox, State) X(OpenBoxUp, State) X(OpenBoxDown, State) X(OpenBoxUpDown, State)
#define THEME_TREE_INDENT_ID(Shape, State) \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_##Shape##_##State, "p<c GCtrlBitmapSkin>")

// The tree's colour families by state word (the nine read and three more the tree registers).
#define THEME_TREE_STATE_WORDS(X, Part) \
    X(Part, Default) X(Part, Offselect) X(Part, Multiselect) X(Part, Select) X(Part, InactiveSelect) \
    X(Part, Disable) X(Part, DisableOffselect) X(Part, DisableMultiselect) X(Part, DisableSelect) \
    X(Part, Inactive) X(Part, InactiveOffselect) X(Part, InactiveMultiselect)
#define THEME_TREE_COLOR_ID(Part, State) \
    X_ID(GFC_Control_Tree_Color_Indent_##Part##_##State, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_##Part##_##State, "c GColorCombine")
#define THEME_TREE_IMAGE_ID(State) \
    X_ID(GFC_Control_Tree_Color_ItemImage_##State, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_##State##_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_##State##_Factor, "c GColorCombine")

#define THEME_TABLE_RENDERER_IDS \
    THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ID, Row) \
    THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ID, Row_Alt) \
    THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ID, Col) \
    THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ID, Col_Alt) \
    THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ID, Cell) \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Inactive, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_HInsertIndicator_Default, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_VInsertIndicator_Default, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alternate, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Alternate, "p<c GCtrlBitmapSkin>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Control, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Cell, "p<c GTableCellRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_InsertIndicator, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_DragPanel, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_HHeader_DragPanel, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_VHeader_DragPanel, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Text, "p<c GCtrlTextRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Image, "p<c GCtrlObjectRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_OuterBorder, "p<c GBorderCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_InnerBorder, "p<c GBorderCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_HHeader, "p<c GHeaderCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_VHeader, "p<c GHeaderCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_HScroll, "p<c GScrollCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_VScroll, "p<c GScrollCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_LTCorner, "p<c GCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_RTCorner, "p<c GCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_LBCorner, "p<c GCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_RBCorner, "p<c GCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_DragPanel, "p<c GTableDragPanelCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Child_InsertIndicator, "p<c GTableInsertIndicatorCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Table_Update_ChildLayout, "b(p<c GTableCtrl>, u64, i32)") \
    X_ID(GFC_Control_Table_Update_ChildLayout, "b(p<c GTableCtrl>, u64, i32)") \
    X_ID(GFC_Control_Table_MultiSelect_NeighborReportMode, "u32") \
    X_ID(GFC_Control_Table_Color_InsertIndicator, "c GColor") \
    X_ID(GFC_Control_Table_Combine_InsertIndicator, "c GColorCombine") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Header_Renderer_Control, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Header_Child_HButton, "p<c GHeaderButtonCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Header_Child_VButton, "p<c GHeaderButtonCtrl>") \
    THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ID, Default) \
    THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ID, Select) \
    THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ID, Disable) \
    THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ID, DisableSelect) \
    THEME_TREE_STATE_WORDS(THEME_TREE_COLOR_ID, Connector) \
    THEME_TREE_STATE_WORDS(THEME_TREE_COLOR_ID, ExpandImage) \
    THEME_TREE_IMAGE_ID(Default) THEME_TREE_IMAGE_ID(Select) THEME_TREE_IMAGE_ID(Disable) \
    THEME_TREE_IMAGE_ID(DisableSelect) THEME_TREE_IMAGE_ID(Offselect) THEME_TREE_IMAGE_ID(Multiselect) \
    THEME_TREE_IMAGE_ID(Inactive) \
    X_ID(GFC_Control_Tree_Size_ItemContentMargin, "c GRectMargin") \
    X_ID(GFC_Control_Tree_Size_ItemSpace, "u32") \
    X_ID(GFC_Control_Tree_Size_ItemTextMargin, "c GRectMargin") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Control, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Item, "p<c GTreeItemRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Indent, "p<c GTreeIndentRenderer>")

#define X_ID(name, signature) extern GPropertyIdDecl name;
THEME_TABLE_RENDERER_IDS
#undef X_ID

// Skin tables by index, read at call time (the ids are numbered when the kit starts).
enum ThemeTableSkinTable { kThemeRowSkins, kThemeRowAltSkins, kThemeColSkins, kThemeColAltSkins, kThemeCellSkins };
uint16_t ThemeTableSkinId(int table, int entry);
// Indent skins: table 0 Default (13 Default, then 13 Select), table 1 Disable (13 Disable, 13 DisableSelect).
uint16_t ThemeTreeIndentSkinId(int table, int entry);
