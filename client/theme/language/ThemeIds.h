/*
 * Declares the property ids of the bitmap theme from a single macro list, so that names, types and
 * registration cannot drift apart. The list is expanded here into extern declarations, and in
 * ThemeIds.cpp into the definitions and into the array that is pushed onto the kit's declaration
 * list during static initialisation. The kit then numbers the ids, and other code uses the
 * declared objects by name. Border skins can also be reached by side and state through
 * ThemeBorderSkinId, which gives 0 when either index lies outside 0 to 5.
 */
#pragma once
// The ids the bitmap theme declares (its own entries, skins, corner ids and packing properties).

#include <gfc/GObject.h>

// Each entry hands X a name and a type signature. The name becomes both the C++ object and, as
// text, the id's name, so renaming an entry also changes what a lookup by name finds. Order
// matters: pushing A, B, C leaves the list as C, B, A, and numbering from the far end starts at A,
// so an entry inserted in the middle shifts the ids after it. Every entry but the last needs its
// trailing backslash, and a line comment between entries would swallow the rest of the list,
// because lines are joined before comments are removed.
#define THEME_BITMAP_IDS(X) \
    X(GFC_Control_TitleBar_Child_CloseButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_CloseButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CloseButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CloseButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CloseButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CloseButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_CloseButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_CollapseButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_CollapseButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CollapseButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CollapseButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CollapseButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CollapseButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_CollapseButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_CollapseRestoreButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_CollapseRestoreButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CollapseRestoreButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CollapseRestoreButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CollapseRestoreButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CollapseRestoreButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_CollapseRestoreButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_MaximizeButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_MaximizeButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_MaximizeButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MaximizeButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MaximizeButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MaximizeButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_MaximizeButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_MaximizeRestoreButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_MaximizeRestoreButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_MaximizeRestoreButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MaximizeRestoreButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MaximizeRestoreButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MaximizeRestoreButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_MaximizeRestoreButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_MinimizeButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_MinimizeButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_MinimizeButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_MinimizeButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_MinimizeRestoreButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_MinimizeRestoreButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_MinimizeRestoreButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeRestoreButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeRestoreButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeRestoreButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_MinimizeRestoreButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Child_HelpButton, "p<c GCtrl>") \
    X(GFC_Control_TitleBar_StyleId_HelpButton, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_HelpButton_Align, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_HelpButton_Index, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_HelpButton_Width, "i32") \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_HelpButton_Spacing, "i32") \
    X(GFC_Control_TitleBar_Text_ToolTip_HelpButton, "p<c GString>") \
    X(GFC_Control_TitleBar_Message_OnSystemRequest, "v") \
    X(GFC_Control_TitleBar_Message_OnHelpRequest, "v") \
    X(GFC_Control_DefaultTitleBar_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultSizeGrip_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultSeparator_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultSplitPanel_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultHeaderTable_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultTreeTable_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultProgress_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultMenu_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultMenuBar_Style, "p<c GPropertyInterface>") \
    X(GFC_Drivers_CtrlTheme_Bitmap, "v") \
    X(GFC_Control_Theme_InterfaceList, "p<c GObjectList>") \
    X(GFC_Interface_List, "p<c GObjectList>") \
    X(GFC_CtrlTheme_Bitmap_Pack_PackFlags, "u32") \
    X(GFC_CtrlTheme_Bitmap_Pack_PreferredSize, "c GSize") \
    X(GFC_CtrlTheme_Bitmap_Pack_BackgroundColor, "c GColor") \
    X(GFC_Control_Child_ToolTip, "p<c GCtrl>") \
    X(GFC_Control_StandardToolTip_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultToolTip_Style, "p<c GPropertyInterface>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Bottom_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Bottom_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Bottom_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Bottom_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Bottom_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Bottom_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Left_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Left_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Left_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Left_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Left_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Left_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Right_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Right_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Right_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Right_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Right_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Right_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Indent_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Indent_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Indent_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Indent_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Indent_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Skin_Indent_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_TopLeftCorner, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_TopRightCorner, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_BottomLeftCorner, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_BottomRightCorner, "c GPropertyId") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_None, "v") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Top, "v") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Bottom, "v") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Right, "v") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Left, "v") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlStandard, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlFlat, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlEmpty, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Border_Child_TitleLabel, "p<c GLabelCtrl>") \
    X(GFC_Control_Border_Size_Margin, "c GRectMargin") \
    X(GFC_Control_Border_Size_ExtraMargin, "c GRectMargin") \
    X(GFC_Control_Border_Combine_Frame, "c GColorCombine") \
    X(GFC_Control_Border_Color_Inner, "c GColor") \
    X(GFC_Control_Border_Combine_Inner, "c GColorCombine") \
    X(GFC_Control_Border_Size_TitleInsetMargin_Inside, "c GRectMargin") \
    X(GFC_Control_Border_Size_TitleBorderMargin_Inside, "c GRectMargin") \
    X(GFC_Control_Border_Size_TitleInsetMargin_Outside, "c GRectMargin") \
    X(GFC_Control_Border_Size_TitleBorderMargin_Outside, "c GRectMargin") \
    X(GFC_Control_Border_Size_TitleInsetMargin_Center, "c GRectMargin") \
    X(GFC_Control_Border_Size_TitleBorderMargin_Center, "c GRectMargin") \
    X(GFC_Control_Panel_Color_Inner, "c GColor") \
    X(GFC_Control_Panel_Combine_Inner, "c GColorCombine")

#define THEME_DECLARE_BITMAP_ID(name, signature) extern GPropertyIdDecl name;
// Adding an entry to the list is enough to declare, define and register an id; a second entry with
// the same name fails to compile as a redefinition. The objects are defined once, in ThemeIds.cpp,
// and linked into the kit's list through their own next field, so they must not be copied in place
// of the original or pushed a second time. Their numbers start at 0 and are given by the kit after
// the push, so an id's number should not be read or cached during static initialisation.
THEME_BITMAP_IDS(THEME_DECLARE_BITMAP_ID)
#undef THEME_DECLARE_BITMAP_ID

// The border skins by side (Full, Top, Bottom, Left, Right, Indent) and state (Default, Disable, Inactive,
// InactiveDisable, Winoff, WinoffDisable).
uint16_t ThemeBorderSkinId(int side, int state);
