#pragma once
// The ids the control renderers read and write beyond the kit's and the loader's: their own entries in the
// default styles, their skins, and the kit's per-state colours, combines, fonts and sizes they draw with.

#include <gfc/GObject.h>

#define THEME_LABEL_STATE_IDS(X, State) \
    X(GFC_Control_Label_Combine_Text_##State##_Dest, "c GColorCombine") \
    X(GFC_Control_Label_Combine_Text_##State##_Factor, "c GColorCombine") \
    X(GFC_Control_Label_Combine_TextShadow_##State##_Dest, "c GColorCombine") \
    X(GFC_Control_Label_Combine_TextShadow_##State##_Factor, "c GColorCombine")

#define THEME_RENDERER_IDS(X) \
    X(GFC_Control_Color_Surface, "c GColor") \
    X(GFC_Control_Combine_Surface, "c GColorCombine") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Text, "p<c GCtrlTextRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Bitmap, "p<c GCtrlObjectRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Skin_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Skin_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Skin_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Skin_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Skin_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Label_Skin_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_Label_Renderer_Text, "p<c GCtrlTextRenderer>") \
    X(GFC_Control_Label_Renderer_Image, "p<c GCtrlObjectRenderer>") \
    X(GFC_Control_Label_Size_Image, "c GSize") \
    X(GFC_Control_Label_Font_Text_Disable, "p<c GFont>") \
    X(GFC_Control_Label_Font_Text_Winoff, "p<c GFont>") \
    X(GFC_Control_Label_Font_Text_WinoffDisable, "p<c GFont>") \
    X(GFC_Control_Label_Color_Text_Disable, "c GColor") \
    X(GFC_Control_Label_Color_Text_Winoff, "c GColor") \
    X(GFC_Control_Label_Color_Text_WinoffDisable, "c GColor") \
    X(GFC_Control_Label_Color_TextShadow_Disable, "c GColor") \
    X(GFC_Control_Label_Color_TextShadow_Winoff, "c GColor") \
    X(GFC_Control_Label_Color_TextShadow_WinoffDisable, "c GColor") \
    THEME_LABEL_STATE_IDS(X, Default) \
    THEME_LABEL_STATE_IDS(X, Disable) \
    THEME_LABEL_STATE_IDS(X, Winoff) \
    THEME_LABEL_STATE_IDS(X, WinoffDisable) \
    X(GFC_Control_Label_Color_Image_Default, "c GColor") \
    X(GFC_Control_Label_Color_Image_Disable, "c GColor") \
    X(GFC_Control_Label_Combine_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Label_Combine_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Label_Combine_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Label_Combine_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Bitmap, "p<c GCtrlObjectRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_Image_Renderer_Bitmap, "p<c GCtrlObjectRenderer>") \
    X(GFC_Control_Image_Size_Bitmap, "c GSize") \
    X(GFC_Control_Image_Size_BitmapMin, "c GSize") \
    X(GFC_Control_Image_Size_BitmapMax, "c GSize") \
    X(GFC_CtrlTheme_Bitmap_Control_Separator_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Separator_Skin_HBar_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Separator_Skin_HBar_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Separator_Skin_VBar_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Separator_Skin_VBar_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_Separator_Size_HThickness, "u32") \
    X(GFC_Control_Separator_Size_VThickness, "u32") \
    X(GFC_Control_Separator_Size_HMargin, "c GRectMargin") \
    X(GFC_Control_Separator_Size_VMargin, "c GRectMargin") \
    X(GFC_CtrlTheme_Bitmap_Control_Panel_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Panel_Child_Border, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Child_Table, "p<c GTableCtrl>") \
    X(GFC_Control_Flag_Transparent, "u64") \
    X(GFC_Control_Flag_HitTest, "u64") \
    X(GFC_Control_ScrollFrame_Flag_NoBorder, "u32") \
    X(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Child_ScrollFrame, "p<c GScrollFrameCtrl>") \
    X(GFC_Control_ScrollPanel_Color_Inner, "c GColor") \
    X(GFC_Control_ScrollPanel_Combine_Inner, "c GColorCombine")

#include "client/theme/renderers/RangeEditMenuIds.h"

#define THEME_DECLARE_RENDERER_ID(name, signature) extern GPropertyIdDecl name;
THEME_RENDERER_IDS(THEME_DECLARE_RENDERER_ID)
THEME_RANGE_EDIT_MENU_IDS(THEME_DECLARE_RENDERER_ID)
#undef THEME_DECLARE_RENDERER_ID

// Control flags the renderers test beside the kit's (each by its one "on" bit).
inline constexpr uint64_t GFC_CF_SOLIDINNER = 0x10000000;      // in the field 0x30000000
inline constexpr uint64_t GFC_CF_SOLIDBACKGROUND = 0x40000000; // in the field 0xC0000000
inline constexpr uint32_t GFC_CF_NONCLIENT = 0x8;
inline constexpr uint32_t GFC_CF_SCROLLPANEL_NOINNERFILL = 0x1; // scroll panel flags, in the field 0x3

// The window, size-grip, title-bar, button, split-panel and tool-tip renderers' ids.
#include "client/theme/renderers/FrameRendererIds.h"
