#pragma once
// The ids of the table, header, drag panel, cell, insert-indicator and tree renderers: their entries in the
// default styles, their skin tables and the kit's properties they read that the kit does not declare.

#include <gfc/GObject.h>

// The row, column and cell skin tables (Row, Row_Alt, Col, Col_Alt, Cell), 32 entries each in index order
// (8 class + 4 inactive + 2 disabled + rollover).
#define THEME_TABLE_SKIN_LIST(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Inactive) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Offselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_OffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Multiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_MultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_DisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_InactiveDisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Inactive) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Offselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_OffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_Multiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_MultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_DisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Alt_InactiveDisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Inactive) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Offselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_OffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Multiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_MultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_DisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_InactiveDisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Inactive) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Offselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_OffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Multiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_MultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_DisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_InactiveDisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Inactive) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Offselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_OffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableOffselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableOffselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Multiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_MultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_DisableMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveMultiselectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableMultiselect) \
    X(GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_InactiveDisableMultiselectRollover)
// The indent skins: 13 shapes each of Default, Select, Disable and DisableSelect.
#define THEME_TREE_INDENT_SKIN_LIST(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_None_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_Empty_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUp_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyDown_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUpDown_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBox_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUp_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxDown_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUpDown_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBox_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUp_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxDown_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUpDown_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_None_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_Empty_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUp_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyDown_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUpDown_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBox_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUp_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxDown_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUpDown_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBox_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUp_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxDown_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUpDown_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_None_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_Empty_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUp_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyDown_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUpDown_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBox_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUp_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxDown_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUpDown_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBox_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUp_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxDown_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUpDown_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_None_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_Empty_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUp_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyDown_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_EmptyUpDown_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBox_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUp_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxDown_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_ClosedBoxUpDown_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBox_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUp_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxDown_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUpDown_DisableSelect)
// The tree's connector, expander-sign and item-image colours and combines.
#define THEME_TREE_COLOR_IDS \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_Default, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_Default, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_Offselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_Offselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_Multiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_Multiselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_Select, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_Select, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_InactiveSelect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_Disable, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_Disable, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_DisableOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_DisableMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_DisableSelect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_Inactive, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_Inactive, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_InactiveOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_Connector_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_Connector_InactiveMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_Default, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_Default, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_Offselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_Offselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_Multiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_Multiselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_Select, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_Select, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_InactiveSelect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_InactiveSelect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_Disable, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_Disable, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_DisableOffselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_DisableOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_DisableMultiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_DisableMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_DisableSelect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_Inactive, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_Inactive, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_InactiveOffselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_InactiveOffselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_Indent_ExpandImage_InactiveMultiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_Indent_ExpandImage_InactiveMultiselect, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_Default, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_Select, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Select_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Select_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_Disable, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Disable_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Disable_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_DisableSelect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_DisableSelect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_DisableSelect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_Offselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Offselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Offselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_Multiselect, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Multiselect_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Multiselect_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Color_ItemImage_Inactive, "c GColor") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Inactive_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tree_Combine_ItemImage_Inactive_Factor, "c GColorCombine")
#define THEME_TABLE_SKIN_DECL(name) X_ID(name, "p<c GCtrlBitmapSkin>")

#define THEME_TABLE_RENDERER_IDS \
    THEME_TABLE_SKIN_LIST(THEME_TABLE_SKIN_DECL) \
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
    THEME_TREE_INDENT_SKIN_LIST(THEME_TABLE_SKIN_DECL) \
    THEME_TREE_COLOR_IDS \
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
