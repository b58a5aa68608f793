#pragma once
// The ids of the tab renderers: the skin styles by strip side, alignment, row level and place, the item, frame,
// baseline and focus skins and sizes read out of a style, the renderer and child entries, and the kit's tab
// properties they read that the kit does not declare.

#include <gfc/GObject.h>

// The 24 styles of one side and alignment, in table order.
#define THEME_TAB_STYLE_ENTRIES(X, Side, Align) \
    X(Side, Align, TopLevel_Single) X(Side, Align, TopLevel_First) X(Side, Align, TopLevel_Middle) \
    X(Side, Align, TopLevel_Last) X(Side, Align, MidLevel_Single) X(Side, Align, MidLevel_First) \
    X(Side, Align, MidLevel_Middle) X(Side, Align, MidLevel_Last) X(Side, Align, BaseLevel_Single) \
    X(Side, Align, BaseLevel_First) X(Side, Align, BaseLevel_Middle) X(Side, Align, BaseLevel_Last) \
    X(Side, Align, BaseLevel_SingleBeginEdge) X(Side, Align, BaseLevel_SingleEndEdge) \
    X(Side, Align, BaseLevel_SingleTwoEdge) X(Side, Align, BaseLevel_FirstBeginEdge) \
    X(Side, Align, BaseLevel_FirstEndEdge) X(Side, Align, BaseLevel_FirstTwoEdge) \
    X(Side, Align, BaseLevel_MiddleBeginEdge) X(Side, Align, BaseLevel_MiddleEndEdge) \
    X(Side, Align, BaseLevel_MiddleTwoEdge) X(Side, Align, BaseLevel_LastBeginEdge) \
    X(Side, Align, BaseLevel_LastEndEdge) X(Side, Align, BaseLevel_LastTwoEdge)
#define THEME_TAB_SIDE_STYLES(X, Side) \
    THEME_TAB_STYLE_ENTRIES(X, Side, Begin) THEME_TAB_STYLE_ENTRIES(X, Side, Center) \
    THEME_TAB_STYLE_ENTRIES(X, Side, End)
#define THEME_TAB_STYLES(X) \
    THEME_TAB_SIDE_STYLES(X, Top) THEME_TAB_SIDE_STYLES(X, Bottom) THEME_TAB_SIDE_STYLES(X, Left) \
    THEME_TAB_SIDE_STYLES(X, Right)
#define THEME_TAB_STYLE_ID(Side, Align, Entry) \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_##Side##_##Align##_##Entry, "p<c GPropertyInterface>")

// The 40 item states: ten per group, the groups Disable (+10), Winoff (+20) and WinoffDisable (+30).
#define THEME_TAB_ITEM_GROUP(X, Table, Group) \
    X(Table, Group##Press) X(Table, Group##Rollover) X(Table, Group##Itemdisable) X(Table, Group##Select) \
    X(Table, Group##SelectPress) X(Table, Group##SelectRollover) X(Table, Group##SelectItemdisable) \
    X(Table, Group##SelectFocus) X(Table, Group##SelectFocusRollover)
#define THEME_TAB_ITEM_STATES(X, Table) \
    X(Table, Default) THEME_TAB_ITEM_GROUP(X, Table, ) \
    X(Table, Disable) THEME_TAB_ITEM_GROUP(X, Table, Disable) \
    X(Table, Winoff) THEME_TAB_ITEM_GROUP(X, Table, Winoff) \
    X(Table, WinoffDisable) THEME_TAB_ITEM_GROUP(X, Table, WinoffDisable)
#define THEME_TAB_ITEM_SKIN_ID(Table, State) \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_##Table##_##State, "p<c GCtrlBitmapSkin>")

#define THEME_TAB_TEXT_STATES(X, Part) \
    X(Part, Default) X(Part, Rollover) X(Part, Select) X(Part, SelectRollover) X(Part, Disable) \
    X(Part, DisableSelect) X(Part, Winoff) X(Part, WinoffRollover) X(Part, WinoffSelect) \
    X(Part, WinoffSelectRollover) X(Part, WinoffDisable) X(Part, WinoffDisableSelect)
#define THEME_TAB_TEXT_COLOR_ID(Part, State) X_ID(GFC_Control_Tab_Color_##Part##_##State, "c GColor")
#define THEME_TAB_SIDE_SIZES(Side) \
    X_ID(GFC_Control_Tab_Size_##Side##_Baseline, "u32") \
    X_ID(GFC_Control_Tab_Size_##Side##_BaselineExtent, "u32") \
    X_ID(GFC_Control_Tab_Size_##Side##_FrameExtent, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_##Side##_FocusMargin, "c GRectMargin")
#define THEME_TAB_SKIN(Name) X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_##Name, "p<c GCtrlBitmapSkin>")
#define THEME_TAB_SIZE(Name, Signature) X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Size_##Name, Signature)

#define THEME_TAB_RENDERER_IDS \
    THEME_TAB_STYLES(THEME_TAB_STYLE_ID) \
    THEME_TAB_ITEM_STATES(THEME_TAB_ITEM_SKIN_ID, Full) \
    THEME_TAB_ITEM_STATES(THEME_TAB_ITEM_SKIN_ID, BeginCut) \
    THEME_TAB_ITEM_STATES(THEME_TAB_ITEM_SKIN_ID, EndCut) \
    THEME_TAB_SKIN(Frame_Default) THEME_TAB_SKIN(Frame_Disable) THEME_TAB_SKIN(Frame_Winoff) \
    THEME_TAB_SKIN(Frame_WinoffDisable) THEME_TAB_SKIN(Baseline_Default) THEME_TAB_SKIN(Baseline_Disable) \
    THEME_TAB_SKIN(Baseline_Winoff) THEME_TAB_SKIN(Baseline_WinoffDisable) THEME_TAB_SKIN(Focus_Default) \
    THEME_TAB_SKIN(Focus_Rollover) \
    THEME_TAB_SIZE(SkinExtent_Default, "c GRectMargin") THEME_TAB_SIZE(SkinExtent_Select, "c GRectMargin") \
    THEME_TAB_SIZE(SkinSizeExtent_Default, "c GRectMargin") THEME_TAB_SIZE(SkinSizeExtent_Select, "c GRectMargin") \
    THEME_TAB_SIZE(SkinMinCutOffAmount_Default, "u32") THEME_TAB_SIZE(SkinMinCutOffAmount_Select, "u32") \
    THEME_TAB_SIZE(SkinMinCutSize_Default, "u32") THEME_TAB_SIZE(SkinMinCutSize_Select, "u32") \
    THEME_TAB_SIZE(BeginCut_ClipMargin_Default, "c GRectMargin") \
    THEME_TAB_SIZE(BeginCut_ClipMargin_Select, "c GRectMargin") \
    THEME_TAB_SIZE(EndCut_ClipMargin_Default, "c GRectMargin") \
    THEME_TAB_SIZE(EndCut_ClipMargin_Select, "c GRectMargin") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Control, "p<c GCtrlRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Text, "p<c GCtrlTextRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Image, "p<c GCtrlObjectRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Item, "p<c GTabItemRenderer>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Child_UpButton, "p<c GButtonCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Child_DownButton, "p<c GButtonCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Child_LeftButton, "p<c GButtonCtrl>") \
    X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Child_RightButton, "p<c GButtonCtrl>") \
    X_ID(GFC_Control_Tab_Renderer_Text, "p<c GCtrlTextRenderer>") \
    X_ID(GFC_Control_Tab_Renderer_Image, "p<c GCtrlObjectRenderer>") \
    X_ID(GFC_Control_Tab_Size_ItemContentSpace, "u32") \
    X_ID(GFC_Control_Tab_Size_Image, "c GSize") \
    THEME_TAB_SIDE_SIZES(Top) THEME_TAB_SIDE_SIZES(Bottom) THEME_TAB_SIDE_SIZES(Left) THEME_TAB_SIDE_SIZES(Right) \
    X_ID(GFC_Control_Tab_Font_Default, "p<c GFont>") \
    X_ID(GFC_Control_Tab_Font_Select, "p<c GFont>") \
    THEME_TAB_TEXT_STATES(THEME_TAB_TEXT_COLOR_ID, Text) \
    THEME_TAB_TEXT_STATES(THEME_TAB_TEXT_COLOR_ID, TextShadow) \
    X_ID(GFC_Control_Tab_Combine_Text_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Combine_Text_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Combine_TextShadow_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Combine_TextShadow_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Color_Image_Default, "c GColor") \
    X_ID(GFC_Control_Tab_Color_Image_Disable, "c GColor") \
    X_ID(GFC_Control_Tab_Combine_Image_Default_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Combine_Image_Default_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Combine_Image_Disable_Dest, "c GColorCombine") \
    X_ID(GFC_Control_Tab_Combine_Image_Disable_Factor, "c GColorCombine") \
    X_ID(GFC_Control_Color_3DLook_Darkest, "c GColor")

#define X_ID(name, signature) extern GPropertyIdDecl name;
THEME_TAB_RENDERER_IDS
#undef X_ID

// The style of side (0 top, 1 bottom, 2 left, 3 right) and table entry (alignment offset plus entry, 0-71).
uint16_t ThemeTabStyleId(int side, int entry);
// Item skins: table 0 Full, 1 BeginCut, 2 EndCut; entry 0-39.
uint16_t ThemeTabItemSkinId(int table, int entry);
// The caption colour and shadow colour of entry 0-11.
uint16_t ThemeTabTextColorId(int entry);
uint16_t ThemeTabTextShadowColorId(int entry);
// The side's strip sizes: 0 Baseline, 1 BaselineExtent, 2 FrameExtent, 3 FocusMargin.
uint16_t ThemeTabSideSizeId(int side, int which);
