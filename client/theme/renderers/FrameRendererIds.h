/*
 * Keeps one table of property ids, each a name with a signature string, and expands it wherever
 * the ids are needed, so that declarations and definitions cannot drift apart. Here the table
 * becomes extern declarations; FrameRendererIds.cpp expands it twice more, once to define each
 * GPropertyIdDecl with its signature and its name as text, and once to collect their addresses and
 * link them onto the kit's list during static initialisation. An id added to the table therefore
 * needs no other edit to be declared, defined and linked. The constants at the end are flag bits
 * and stand apart from the table.
 */
#pragma once
// The ids the window, size-grip, title-bar, button, split-panel and tool-tip renderers declare: their entries in
// the default styles, their skins and style ids, and the kit's colours, sizes, templates and messages they use.

#include <gfc/GObject.h>

// X is the macro the user passes in, called once per entry with an identifier and a string
// literal. Each line but the last must end in a backslash with nothing after it, and a line
// comment inside the table would swallow the entries below it. Names must be unique, since a
// repeated one would be defined twice in FrameRendererIds.cpp. The name also becomes the
// declaration's text, so renaming an entry changes that string too. Entries are pushed at the list
// head one by one, so A, B, C end up linked as C, B, A.
#define THEME_FRAME_RENDERER_IDS(X)                                                                                    \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Renderer_Control, "p<c GCtrlRenderer>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Default, "p<c GCtrlBitmapSkin>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Rollover, "p<c GCtrlBitmapSkin>")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Disable, "p<c GCtrlBitmapSkin>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Winoff, "p<c GCtrlBitmapSkin>")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_WinoffRollover, "p<c GCtrlBitmapSkin>")                               \
    X(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_WinoffDisable, "p<c GCtrlBitmapSkin>")                                \
    X(GFC_Control_SizeGrip_Color_Inner, "c GColor")                                                                    \
    X(GFC_Control_SizeGrip_Combine_Inner, "c GColorCombine")                                                           \
    X(GFC_Control_StandardSizeGrip_Style, "p<c GPropertyInterface>")                                                   \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Renderer_Control, "p<c GCtrlRenderer>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Update_ChildLayout, "b(p<c GCtrl>, i32)")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBar, "p<c GTitleBarCtrl>")                                        \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_OuterBorder, "p<c GBorderCtrl>")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_InnerBorder, "p<c GBorderCtrl>")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBarBorder, "p<c GBorderCtrl>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_InFrameBorder, "p<c GBorderCtrl>")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_ResizeGrip, "p<c GSizeGripCtrl>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Child_PopupMenu, "p<c GMenuCtrl>")                                           \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_Normal, "c GPropertyId")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_Minimized, "c GPropertyId")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_Maximized, "c GPropertyId")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_Collapsed, "c GPropertyId")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_NoBorderNormal, "c GPropertyId")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_NoBorderMinimized, "c GPropertyId")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_NoBorderMaximized, "c GPropertyId")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_NoBorderCollapsed, "c GPropertyId")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_SysBorderNormal, "c GPropertyId")                        \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_SysBorderMinimized, "c GPropertyId")                     \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_SysBorderMaximized, "c GPropertyId")                     \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_SysBorderCollapsed, "c GPropertyId")                     \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_Normal, "c GPropertyId")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_Minimized, "c GPropertyId")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_Maximized, "c GPropertyId")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_Collapsed, "c GPropertyId")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_NoBorderNormal, "c GPropertyId")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_NoBorderMinimized, "c GPropertyId")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_NoBorderMaximized, "c GPropertyId")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_NoBorderCollapsed, "c GPropertyId")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_SysBorderNormal, "c GPropertyId")                           \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_SysBorderMinimized, "c GPropertyId")                        \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_SysBorderMaximized, "c GPropertyId")                        \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_TitleBar_SysBorderCollapsed, "c GPropertyId")                        \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_Normal, "c GPropertyId")                               \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_Minimized, "c GPropertyId")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_Maximized, "c GPropertyId")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_Collapsed, "c GPropertyId")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_NoBorderNormal, "c GPropertyId")                       \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_NoBorderMinimized, "c GPropertyId")                    \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_NoBorderMaximized, "c GPropertyId")                    \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_NoBorderCollapsed, "c GPropertyId")                    \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_SysBorderNormal, "c GPropertyId")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_SysBorderMinimized, "c GPropertyId")                   \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_SysBorderMaximized, "c GPropertyId")                   \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_SysBorderCollapsed, "c GPropertyId")                   \
    X(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InnerBorder_Normal, "c GPropertyId")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Skin_Inner_Default, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Window_Skin_Inner_Winoff, "p<c GCtrlBitmapSkin>")                                   \
    X(GFC_Control_Window_Child_OuterBorder, "p<c GBorderCtrl>")                                                        \
    X(GFC_Control_Window_Child_InnerBorder, "p<c GBorderCtrl>")                                                        \
    X(GFC_Control_Window_Child_TitleBar, "p<c GTitleBarCtrl>")                                                         \
    X(GFC_Control_Window_Child_ResizeGrip, "p<c GSizeGripCtrl>")                                                       \
    X(GFC_Control_Window_StyleId_ResizeGrip, "c GPropertyId")                                                          \
    X(GFC_Control_Window_Size_ResizeGrip, "c GSize")                                                                   \
    X(GFC_Control_Window_Color_Inner, "c GColor")                                                                      \
    X(GFC_Control_Window_Combine_Inner, "c GColorCombine")                                                             \
    X(GFC_Control_StandardTitleBar_Style, "p<c GPropertyInterface>")                                                   \
    X(GFC_Control_EmptyBorder_Style, "p<c GPropertyInterface>")                                                        \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Renderer_Control, "p<c GCtrlRenderer>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Update_ChildLayout, "b(p<c GCtrl>, i32)")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Label, "p<c GLabelCtrl>")                                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Image, "p<c GImageCtrl>")                                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Border, "p<c GBorderCtrl>")                                          \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CloseButton, "p<c GButtonCtrl>")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MinimizeButton, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MaximizeButton, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MinimizeRestoreButton, "p<c GButtonCtrl>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MaximizeRestoreButton, "p<c GButtonCtrl>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CollapseButton, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CollapseRestoreButton, "p<c GButtonCtrl>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_HelpButton, "p<c GButtonCtrl>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_Full_Default, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_Full_Winoff, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftItem_Default, "p<c GCtrlBitmapSkin>")                             \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftItem_Winoff, "p<c GCtrlBitmapSkin>")                              \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_CenterItem_Default, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_CenterItem_Winoff, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_RightItem_Default, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_RightItem_Winoff, "p<c GCtrlBitmapSkin>")                             \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_ItemToCenter_Default, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_ItemToCenter_Winoff, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_CenterToItem_Default, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_CenterToItem_Winoff, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftToCenter_Default, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftToCenter_Winoff, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_CenterToRight_Default, "p<c GCtrlBitmapSkin>")                        \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_CenterToRight_Winoff, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_ItemToRight_Default, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_ItemToRight_Winoff, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftToItem_Default, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftToItem_Winoff, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_ItemToItem_Default, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_ItemToItem_Winoff, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftToRight_Default, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftToRight_Winoff, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CenterItem_Relative_Default, "b")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CenterItem_Relative_Winoff, "b")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Width_Default, "i32")                                        \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Width_Winoff, "i32")                                         \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Width_Default, "i32")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Width_Winoff, "i32")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Width_Default, "i32")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Width_Winoff, "i32")                                        \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Margin_Default, "c GRectMargin")                             \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Margin_Winoff, "c GRectMargin")                              \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Margin_Default, "c GRectMargin")                           \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Margin_Winoff, "c GRectMargin")                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Margin_Default, "c GRectMargin")                            \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Margin_Winoff, "c GRectMargin")                             \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Index, "i32")                                                   \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Width, "i32")                                                   \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Spacing, "u32")                                                 \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_Label_Align, "u32")                                                   \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Index, "i32")                                                   \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Width, "i32")                                                   \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Spacing, "u32")                                                 \
    X(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_Image_Align, "u32")                                                   \
    X(GFC_Control_TitleBar_Size_Margin, "c GRectMargin")                                                               \
    X(GFC_Control_TitleBar_Size_ButtonSpace, "u32")                                                                    \
    X(GFC_Control_TitleBar_Size_BarThickness, "u32")                                                                   \
    X(GFC_Control_TitleBar_Color_Inner_Default, "c GColor")                                                            \
    X(GFC_Control_TitleBar_Color_Inner_Disable, "c GColor")                                                            \
    X(GFC_Control_TitleBar_Color_Inner_Winoff, "c GColor")                                                             \
    X(GFC_Control_TitleBar_Color_Inner_WinoffDisable, "c GColor")                                                      \
    X(GFC_Control_TitleBar_Combine_Inner_Default, "c GColorCombine")                                                   \
    X(GFC_Control_TitleBar_Combine_Inner_Disable, "c GColorCombine")                                                   \
    X(GFC_Control_TitleBar_Combine_Inner_Winoff, "c GColorCombine")                                                    \
    X(GFC_Control_TitleBar_Combine_Inner_WinoffDisable, "c GColorCombine")                                             \
    X(GFC_Control_TitleBar_StyleId_Border, "c GPropertyId")                                                            \
    X(GFC_Control_TitleBar_StyleId_Image, "c GPropertyId")                                                             \
    X(GFC_Control_TitleBar_StyleId_Text, "c GPropertyId")                                                              \
    X(GFC_Control_TitleBar_Child_Border, "p<c GBorderCtrl>")                                                           \
    X(GFC_Control_TitleBar_Child_Image, "p<c GImageCtrl>")                                                             \
    X(GFC_Control_TitleBar_Child_Text, "p<c GLabelCtrl>")                                                              \
    X(GFC_Control_StandardImage_Style, "p<c GPropertyInterface>")                                                      \
    X(GFC_Control_TitleBar_Message_DoShowPopupMenu, "v")                                                               \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlStandard, "p<c GCtrlRenderer>")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlFlat, "p<c GCtrlRenderer>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlLabel, "p<c GCtrlRenderer>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlImage, "p<c GCtrlRenderer>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlToggle, "p<c GCtrlRenderer>")                                \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlLink, "p<c GCtrlRenderer>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Text, "p<c GCtrlTextRenderer>")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_TextLink, "p<c GCtrlTextRenderer>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Bitmap, "p<c GCtrlObjectRenderer>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Image, "p<c GCtrlObjectRenderer>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Default, "p<c GCtrlBitmapSkin>")                                        \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Press, "p<c GCtrlBitmapSkin>")                                          \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Disable, "p<c GCtrlBitmapSkin>")                                        \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Rollover, "p<c GCtrlBitmapSkin>")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focus, "p<c GCtrlBitmapSkin>")                                          \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_FocusPress, "p<c GCtrlBitmapSkin>")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_FocusDisable, "p<c GCtrlBitmapSkin>")                                   \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_FocusRollover, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Toggle, "p<c GCtrlBitmapSkin>")                                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_TogglePress, "p<c GCtrlBitmapSkin>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_ToggleDisable, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_ToggleRollover, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_ToggleFocus, "p<c GCtrlBitmapSkin>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_ToggleFocusPress, "p<c GCtrlBitmapSkin>")                               \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_ToggleFocusDisable, "p<c GCtrlBitmapSkin>")                             \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_ToggleFocusRollover, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Inactive, "p<c GCtrlBitmapSkin>")                                       \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactivePress, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactiveDisable, "p<c GCtrlBitmapSkin>")                                \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactiveRollover, "p<c GCtrlBitmapSkin>")                               \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactiveToggle, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactiveTogglePress, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactiveToggleDisable, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_InactiveToggleRollover, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Winoff, "p<c GCtrlBitmapSkin>")                                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffPress, "p<c GCtrlBitmapSkin>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffDisable, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffRollover, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffToggle, "p<c GCtrlBitmapSkin>")                                   \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffTogglePress, "p<c GCtrlBitmapSkin>")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffToggleDisable, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_WinoffToggleRollover, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Default, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Press, "p<c GCtrlBitmapSkin>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Disable, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Rollover, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Focus, "p<c GCtrlBitmapSkin>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_FocusPress, "p<c GCtrlBitmapSkin>")                               \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_FocusDisable, "p<c GCtrlBitmapSkin>")                             \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_FocusRollover, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Toggle, "p<c GCtrlBitmapSkin>")                                   \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_TogglePress, "p<c GCtrlBitmapSkin>")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_ToggleDisable, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_ToggleRollover, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_ToggleFocus, "p<c GCtrlBitmapSkin>")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_ToggleFocusPress, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_ToggleFocusDisable, "p<c GCtrlBitmapSkin>")                       \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_ToggleFocusRollover, "p<c GCtrlBitmapSkin>")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Inactive, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactivePress, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactiveDisable, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactiveRollover, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactiveToggle, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactiveTogglePress, "p<c GCtrlBitmapSkin>")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactiveToggleDisable, "p<c GCtrlBitmapSkin>")                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_InactiveToggleRollover, "p<c GCtrlBitmapSkin>")                   \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Winoff, "p<c GCtrlBitmapSkin>")                                   \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffPress, "p<c GCtrlBitmapSkin>")                              \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffDisable, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffRollover, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffToggle, "p<c GCtrlBitmapSkin>")                             \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffTogglePress, "p<c GCtrlBitmapSkin>")                        \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffToggleDisable, "p<c GCtrlBitmapSkin>")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_WinoffToggleRollover, "p<c GCtrlBitmapSkin>")                     \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Default, "p<c GCtrlBitmapSkin>")                                \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Press, "p<c GCtrlBitmapSkin>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Rollover, "p<c GCtrlBitmapSkin>")                               \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Toggle, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_TogglePress, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_ToggleRollover, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Inactive, "p<c GCtrlBitmapSkin>")                               \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_InactivePress, "p<c GCtrlBitmapSkin>")                          \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_InactiveRollover, "p<c GCtrlBitmapSkin>")                       \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_InactiveToggle, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_InactiveTogglePress, "p<c GCtrlBitmapSkin>")                    \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_InactiveToggleRollover, "p<c GCtrlBitmapSkin>")                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Winoff, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_WinoffPress, "p<c GCtrlBitmapSkin>")                            \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_WinoffRollover, "p<c GCtrlBitmapSkin>")                         \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_WinoffToggle, "p<c GCtrlBitmapSkin>")                           \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_WinoffTogglePress, "p<c GCtrlBitmapSkin>")                      \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_WinoffToggleRollover, "p<c GCtrlBitmapSkin>")                   \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Size_Focus_Index, "i32")                                                     \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Size_Icon_Index, "i32")                                                      \
    X(GFC_CtrlTheme_Bitmap_Control_Button_Size_Text_Index, "i32")                                                      \
    X(GFC_Control_Button_Color_Text_Press, "c GColor")                                                                 \
    X(GFC_Control_Button_Color_Text_Disable, "c GColor")                                                               \
    X(GFC_Control_Button_Color_Text_Rollover, "c GColor")                                                              \
    X(GFC_Control_Button_Color_Text_Focus, "c GColor")                                                                 \
    X(GFC_Control_Button_Color_Text_FocusPress, "c GColor")                                                            \
    X(GFC_Control_Button_Color_Text_FocusDisable, "c GColor")                                                          \
    X(GFC_Control_Button_Color_Text_FocusRollover, "c GColor")                                                         \
    X(GFC_Control_Button_Color_Text_Toggle, "c GColor")                                                                \
    X(GFC_Control_Button_Color_Text_TogglePress, "c GColor")                                                           \
    X(GFC_Control_Button_Color_Text_ToggleDisable, "c GColor")                                                         \
    X(GFC_Control_Button_Color_Text_ToggleRollover, "c GColor")                                                        \
    X(GFC_Control_Button_Color_Text_ToggleFocus, "c GColor")                                                           \
    X(GFC_Control_Button_Color_Text_ToggleFocusPress, "c GColor")                                                      \
    X(GFC_Control_Button_Color_Text_ToggleFocusDisable, "c GColor")                                                    \
    X(GFC_Control_Button_Color_Text_ToggleFocusRollover, "c GColor")                                                   \
    X(GFC_Control_Button_Color_Text_Inactive, "c GColor")                                                              \
    X(GFC_Control_Button_Color_Text_InactivePress, "c GColor")                                                         \
    X(GFC_Control_Button_Color_Text_InactiveDisable, "c GColor")                                                       \
    X(GFC_Control_Button_Color_Text_InactiveRollover, "c GColor")                                                      \
    X(GFC_Control_Button_Color_Text_InactiveToggle, "c GColor")                                                        \
    X(GFC_Control_Button_Color_Text_InactiveTogglePress, "c GColor")                                                   \
    X(GFC_Control_Button_Color_Text_InactiveToggleDisable, "c GColor")                                                 \
    X(GFC_Control_Button_Color_Text_InactiveToggleRollover, "c GColor")                                                \
    X(GFC_Control_Button_Color_Text_Winoff, "c GColor")                                                                \
    X(GFC_Control_Button_Color_Text_WinoffPress, "c GColor")                                                           \
    X(GFC_Control_Button_Color_Text_WinoffDisable, "c GColor")                                                         \
    X(GFC_Control_Button_Color_Text_WinoffRollover, "c GColor")                                                        \
    X(GFC_Control_Button_Color_Text_WinoffToggle, "c GColor")                                                          \
    X(GFC_Control_Button_Color_Text_WinoffTogglePress, "c GColor")                                                     \
    X(GFC_Control_Button_Color_Text_WinoffToggleDisable, "c GColor")                                                   \
    X(GFC_Control_Button_Color_Text_WinoffToggleRollover, "c GColor")                                                  \
    X(GFC_Control_Button_Color_TextShadow_Default, "c GColor")                                                         \
    X(GFC_Control_Button_Color_TextShadow_Press, "c GColor")                                                           \
    X(GFC_Control_Button_Color_TextShadow_Disable, "c GColor")                                                         \
    X(GFC_Control_Button_Color_TextShadow_Rollover, "c GColor")                                                        \
    X(GFC_Control_Button_Color_TextShadow_Focus, "c GColor")                                                           \
    X(GFC_Control_Button_Color_TextShadow_FocusPress, "c GColor")                                                      \
    X(GFC_Control_Button_Color_TextShadow_FocusDisable, "c GColor")                                                    \
    X(GFC_Control_Button_Color_TextShadow_FocusRollover, "c GColor")                                                   \
    X(GFC_Control_Button_Color_TextShadow_Toggle, "c GColor")                                                          \
    X(GFC_Control_Button_Color_TextShadow_TogglePress, "c GColor")                                                     \
    X(GFC_Control_Button_Color_TextShadow_ToggleDisable, "c GColor")                                                   \
    X(GFC_Control_Button_Color_TextShadow_ToggleRollover, "c GColor")                                                  \
    X(GFC_Control_Button_Color_TextShadow_ToggleFocus, "c GColor")                                                     \
    X(GFC_Control_Button_Color_TextShadow_ToggleFocusPress, "c GColor")                                                \
    X(GFC_Control_Button_Color_TextShadow_ToggleFocusDisable, "c GColor")                                              \
    X(GFC_Control_Button_Color_TextShadow_ToggleFocusRollover, "c GColor")                                             \
    X(GFC_Control_Button_Color_TextShadow_Inactive, "c GColor")                                                        \
    X(GFC_Control_Button_Color_TextShadow_InactivePress, "c GColor")                                                   \
    X(GFC_Control_Button_Color_TextShadow_InactiveDisable, "c GColor")                                                 \
    X(GFC_Control_Button_Color_TextShadow_InactiveRollover, "c GColor")                                                \
    X(GFC_Control_Button_Color_TextShadow_InactiveToggle, "c GColor")                                                  \
    X(GFC_Control_Button_Color_TextShadow_InactiveTogglePress, "c GColor")                                             \
    X(GFC_Control_Button_Color_TextShadow_InactiveToggleDisable, "c GColor")                                           \
    X(GFC_Control_Button_Color_TextShadow_InactiveToggleRollover, "c GColor")                                          \
    X(GFC_Control_Button_Color_TextShadow_Winoff, "c GColor")                                                          \
    X(GFC_Control_Button_Color_TextShadow_WinoffPress, "c GColor")                                                     \
    X(GFC_Control_Button_Color_TextShadow_WinoffDisable, "c GColor")                                                   \
    X(GFC_Control_Button_Color_TextShadow_WinoffRollover, "c GColor")                                                  \
    X(GFC_Control_Button_Color_TextShadow_WinoffToggle, "c GColor")                                                    \
    X(GFC_Control_Button_Color_TextShadow_WinoffTogglePress, "c GColor")                                               \
    X(GFC_Control_Button_Color_TextShadow_WinoffToggleDisable, "c GColor")                                             \
    X(GFC_Control_Button_Color_TextShadow_WinoffToggleRollover, "c GColor")                                            \
    X(GFC_Control_Button_Color_Inner, "c GColor")                                                                      \
    X(GFC_Control_Button_Color_Image_Default, "c GColor")                                                              \
    X(GFC_Control_Button_Color_Image_Disable, "c GColor")                                                              \
    X(GFC_Control_Button_Combine_Inner_Dest, "c GColorCombine")                                                        \
    X(GFC_Control_Button_Combine_Text_Default_Dest, "c GColorCombine")                                                 \
    X(GFC_Control_Button_Combine_Text_Default_Factor, "c GColorCombine")                                               \
    X(GFC_Control_Button_Combine_Text_Disable_Dest, "c GColorCombine")                                                 \
    X(GFC_Control_Button_Combine_Text_Disable_Factor, "c GColorCombine")                                               \
    X(GFC_Control_Button_Combine_TextShadow_Default_Dest, "c GColorCombine")                                           \
    X(GFC_Control_Button_Combine_TextShadow_Default_Factor, "c GColorCombine")                                         \
    X(GFC_Control_Button_Combine_TextShadow_Disable_Dest, "c GColorCombine")                                           \
    X(GFC_Control_Button_Combine_TextShadow_Disable_Factor, "c GColorCombine")                                         \
    X(GFC_Control_Button_Combine_Image_Default_Dest, "c GColorCombine")                                                \
    X(GFC_Control_Button_Combine_Image_Default_Factor, "c GColorCombine")                                              \
    X(GFC_Control_Button_Combine_Image_Disable_Dest, "c GColorCombine")                                                \
    X(GFC_Control_Button_Combine_Image_Disable_Factor, "c GColorCombine")                                              \
    X(GFC_Control_Button_Size_BorderMargin, "c GRectMargin")                                                           \
    X(GFC_Control_Button_Size_FocusMargin_Text, "c GRectMargin")                                                       \
    X(GFC_Control_Button_Size_FocusMargin_Image, "c GRectMargin")                                                      \
    X(GFC_Control_Button_Size_FocusMargin_Content, "c GRectMargin")                                                    \
    X(GFC_Control_Button_Size_FocusMargin_Control, "c GRectMargin")                                                    \
    X(GFC_Control_Button_Size_Image, "c GSize")                                                                        \
    X(GFC_Control_Button_Size_DownOffset_Content, "c GPoint")                                                          \
    X(GFC_Control_Button_Size_Default, "c GSize")                                                                      \
    X(GFC_Control_Button_Flag_DownOffset, "u64")                                                                       \
    X(GFC_Control_Button_Flag_HAlign, "u64")                                                                           \
    X(GFC_Control_Button_Flag_VAlign, "u64")                                                                           \
    X(GFC_Control_Button_Flag_Text_HAlign, "u64")                                                                      \
    X(GFC_Control_Button_Flag_Text_VAlign, "u64")                                                                      \
    X(GFC_Control_Button_Renderer_Text, "p<c GCtrlTextRenderer>")                                                      \
    X(GFC_Control_Button_Renderer_Image, "p<c GCtrlObjectRenderer>")                                                   \
    X(GFC_Control_Color_Border_Default, "c GColor")                                                                    \
    X(GFC_Control_Flag_SolidInner, "u64")                                                                              \
    X(GFC_Control_Flag_SolidBackground, "u64")                                                                         \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Renderer_Control, "p<c GCtrlRenderer>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Update_ChildLayout, "b(p<c GCtrl>, i32)")                                \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HDivider, "p<c GButtonCtrl>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VDivider, "p<c GButtonCtrl>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HDragDivider, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VDragDivider, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchUp, "p<c GButtonCtrl>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchDown, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchLeft, "p<c GButtonCtrl>")                                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchRight, "p<c GButtonCtrl>")                                 \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HPopupMenu, "p<c GMenuCtrl>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VPopupMenu, "p<c GMenuCtrl>")                                      \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_HNormal_DividerButton, "c GPropertyId")                          \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_HNormal_OneTouchRightButton, "c GPropertyId")                    \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_HNormal_OneTouchLeftButton, "c GPropertyId")                     \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullLeft_DividerButton, "c GPropertyId")                         \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullLeft_OneTouchRightButton, "c GPropertyId")                   \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullLeft_OneTouchLeftButton, "c GPropertyId")                    \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullRight_DividerButton, "c GPropertyId")                        \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullRight_OneTouchRightButton, "c GPropertyId")                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullRight_OneTouchLeftButton, "c GPropertyId")                   \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_VNormal_DividerButton, "c GPropertyId")                          \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_VNormal_OneTouchDownButton, "c GPropertyId")                     \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_VNormal_OneTouchUpButton, "c GPropertyId")                       \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullTop_DividerButton, "c GPropertyId")                          \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullTop_OneTouchDownButton, "c GPropertyId")                     \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullTop_OneTouchUpButton, "c GPropertyId")                       \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullBottom_DividerButton, "c GPropertyId")                       \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullBottom_OneTouchDownButton, "c GPropertyId")                  \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullBottom_OneTouchUpButton, "c GPropertyId")                    \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_VNormal_DragDividerButton, "c GPropertyId")                      \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_HNormal_DragDividerButton, "c GPropertyId")                      \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchLeft_Align, "u32")                                          \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchRight_Align, "u32")                                         \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchUp_Align, "u32")                                            \
    X(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchDown_Align, "u32")                                          \
    X(GFC_Control_SplitPanel_Color_Inner, "c GColor")                                                                  \
    X(GFC_Control_SplitPanel_Combine_Inner, "c GColorCombine")                                                         \
    X(GFC_Control_SplitPanel_Child_HDivider, "p<c GButtonCtrl>")                                                       \
    X(GFC_Control_SplitPanel_Child_VDivider, "p<c GButtonCtrl>")                                                       \
    X(GFC_Control_SplitPanel_Child_OneTouchLeft, "p<c GButtonCtrl>")                                                   \
    X(GFC_Control_SplitPanel_Child_OneTouchRight, "p<c GButtonCtrl>")                                                  \
    X(GFC_Control_SplitPanel_Child_OneTouchUp, "p<c GButtonCtrl>")                                                     \
    X(GFC_Control_SplitPanel_Child_OneTouchDown, "p<c GButtonCtrl>")                                                   \
    X(GFC_Control_SplitPanel_Size_HDividerButtonSpace, "u32")                                                          \
    X(GFC_Control_SplitPanel_Size_VDividerButtonSpace, "u32")                                                          \
    X(GFC_Control_SplitPanel_Size_HDividerMargin, "c GRectMargin")                                                     \
    X(GFC_Control_SplitPanel_Size_VDividerMargin, "c GRectMargin")                                                     \
    X(GFC_Control_Button_Message_OnMousePress, "v")                                                                    \
    X(GFC_Control_Button_Message_OnMouseRelease, "v")                                                                  \
    X(GFC_Control_Button_Message_OnEndTracking, "v")                                                                   \
    X(GFC_Control_Button_Message_OnCancelTracking, "v")                                                                \
    X(GFC_Control_Button_Message_OnCommitTracking, "v")                                                                \
    X(GFC_Control_SplitPanel_Message_OnDividerPress, "v")                                                              \
    X(GFC_Control_SplitPanel_Message_OnDividerRelease, "v")                                                            \
    X(GFC_Control_SplitPanel_Message_OnDividerMouseMove, "v")                                                          \
    X(GFC_Control_SplitPanel_Message_OnDividerMouseDblClick, "v")                                                      \
    X(GFC_Control_SplitPanel_Message_DoEndSizing, "v")                                                                 \
    X(GFC_Control_SplitPanel_Message_DoCancelSizing, "v")                                                              \
    X(GFC_Control_SplitPanel_Message_DoCommitSizing, "v")                                                              \
    X(GFC_Control_SplitPanel_Message_DoDividerShowPopupMenu, "v")                                                      \
    X(GFC_Control_SplitPanel_Message_OnOneTouchTL, "v")                                                                \
    X(GFC_Control_SplitPanel_Message_OnOneTouchBR, "v")                                                                \
    X(GFC_CtrlTheme_Bitmap_Control_ToolTip_Renderer_Control, "p<c GCtrlRenderer>")                                     \
    X(GFC_CtrlTheme_Bitmap_Control_ToolTip_Renderer_Text, "p<c GCtrlTextRenderer>")                                    \
    X(GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Border_Default, "p<c GCtrlBitmapSkin>")                                \
    X(GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Inner_Default, "p<c GCtrlBitmapSkin>")                                 \
    X(GFC_Control_ToolTip_Size_BorderMargin, "c GRectMargin")                                                          \
    X(GFC_Control_ToolTip_Size_ExtraMargin, "c GRectMargin")                                                           \
    X(GFC_Control_ToolTip_Renderer_Text, "p<c GCtrlTextRenderer>")                                                     \
    X(GFC_Control_ToolTip_Font_Text, "p<c GFont>")                                                                     \
    X(GFC_Control_ToolTip_Color_Text, "c GColor")                                                                      \
    X(GFC_Control_ToolTip_Color_TextShadow, "c GColor")                                                                \
    X(GFC_Control_ToolTip_Combine_Text_Dest, "c GColorCombine")                                                        \
    X(GFC_Control_ToolTip_Combine_Text_Factor, "c GColorCombine")                                                      \
    X(GFC_Control_ToolTip_Combine_TextShadow_Dest, "c GColorCombine")                                                  \
    X(GFC_Control_ToolTip_Combine_TextShadow_Factor, "c GColorCombine")

// Uses only the name and drops the signature, so every id has the same C++ type whatever its
// signature says. The compiler cannot notice a colour id used where a size id is meant, and
// changing a signature changes the definition in FrameRendererIds.cpp but not this declaration.
// The semicolon is part of the macro because the table puts no separator between its entries.
#define THEME_DECLARE_FRAME_RENDERER_ID(name, signature) extern GPropertyIdDecl name;
// Turns the table into declarations: X(GFC_Control_TitleBar_Size_ButtonSpace, "u32") becomes
// extern GPropertyIdDecl GFC_Control_TitleBar_Size_ButtonSpace; and so on for each entry. The
// whole expansion lands on this one line, so a compiler message about a bad entry may point here
// as well as into the table. The helper macro is undefined straight afterwards, which keeps it
// from leaking into the files that include this header.
THEME_FRAME_RENDERER_IDS(THEME_DECLARE_FRAME_RENDERER_ID)
#undef THEME_DECLARE_FRAME_RENDERER_ID

// The off values of the general flag fields a style sets (the renderers test the on bits).
inline constexpr uint64_t GFC_CF_TRANSPARENT_OFF = 0x8000000;
// Bit 29, apart from bit 27 of the transparent value above and bit 31 of the background value
// below, so the three can be joined with OR without overlap: together they make 0xA8000000. Off is
// stated by setting a bit, so a zero field does not contain this value. The 64-bit type matches
// the "u64" signature that GFC_Control_Flag_SolidInner has in the table.
inline constexpr uint64_t GFC_CF_SOLIDINNER_OFF = 0x20000000;
// Bit 31, one hex digit longer than the transparent value 0x8000000 and easily mistaken for it.
// The literal is unsigned, so widening it to 64 bits gives 0x0000000080000000. Passing it through
// a signed 32-bit variable on the way would extend the sign and give 0xFFFFFFFF80000000, setting
// all the upper bits as well, so keep it in unsigned types.
inline constexpr uint64_t GFC_CF_SOLIDBACKGROUND_OFF = 0x80000000;
// Line-effect options of the focus indicator's outline (the kit's line effect keeps no options).
inline constexpr uint32_t GFC_LFX_RGB_ITERATE = 0x100;
// Bit 9, next to bit 8 of the RGB option, so the two are independent and can be combined: 0x100 |
// 0x200 is 0x300. These options are 32 bits wide, unlike the 64-bit style flags above, and their
// bits belong to a separate set, so the two groups must not be mixed in one field.
inline constexpr uint32_t GFC_LFX_ALPHA_ITERATE = 0x200;
