#pragma once
// The ids of the combo-box, menu, menu-bar, edit, scroll-bar, progress-bar and slider renderers: their entries
// in the default styles, their skins, and the kit's per-state colours, combines, fonts and sizes they draw
// with. Listed with the other renderer ids (RendererIds.h).

#define THEME_SKIN_ID(X, name) X(name, "p<c GCtrlBitmapSkin>")
#define THEME_COLOR_ID(X, name) X(name, "c GColor")
#define THEME_COMBINE_ID(X, name) X(name, "c GColorCombine")
#define THEME_COMBINE_PAIR(X, name) X(name##_Dest, "c GColorCombine") X(name##_Factor, "c GColorCombine")

#define THEME_SCROLL_SHAFT_IDS(X, Axis) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_Rollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_Press) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_Winoff) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_WinoffRollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_WinoffPress) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_##Axis##Shaft_WinoffDisable)

#define THEME_PROGRESS_PART_IDS(X, Part) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Progress_Skin_##Part##_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Progress_Skin_##Part##_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Progress_Skin_##Part##_Winoff) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Progress_Skin_##Part##_WinoffDisable)

// The eleven distinct state names of a slider track part (entry 10 reuses WinoffRollover).
#define THEME_SLIDER_TRACK_IDS(X, Part) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_Rollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_Press) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_Focus) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_FocusRollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_FocusPress) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_FocusDisable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_Winoff) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_WinoffRollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Part##_WinoffDisable)

#define THEME_SLIDER_BORDER_IDS(X, Axis) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##Track_Border_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##Track_Border_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##Track_Border_Focus) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##Track_Border_FocusDisable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##Track_Border_Winoff) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##Track_Border_WinoffDisable)

#define THEME_SLIDER_TICK_IDS(X, Axis) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_Toggle) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_Rollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_Winoff) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_WinoffToggle) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_WinoffRollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Slider_Skin_##Axis##TickItem_WinoffDisable)

// Default, Disable, Winoff, WinoffDisable of one slider colour or combine pair.
#define THEME_SLIDER_STATE4_COLOR(X, stem) \
    THEME_COLOR_ID(X, stem##_Default) THEME_COLOR_ID(X, stem##_Disable) THEME_COLOR_ID(X, stem##_Winoff) \
    THEME_COLOR_ID(X, stem##_WinoffDisable)

#define THEME_EDIT_CARET_IDS(X, Kind, Stem, Macro) \
    Macro(X, Stem##Kind##_Default) Macro(X, Stem##Kind##_Select) Macro(X, Stem##Kind##_Inactive) \
    Macro(X, Stem##Kind##_InactiveSelect) Macro(X, Stem##Kind##_Disable) Macro(X, Stem##Kind##_DisableSelect)

#define THEME_EDIT_TEXT_STATE(X, State) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Text_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_Edit_Combine_Text_##State)

// Per state of the combo box's view or pop-up item: the colours and combines.
#define THEME_COMBO_ITEM_STATE(X, Item, State) \
    THEME_COLOR_ID(X, GFC_Control_ComboBox_Color_##Item##_Inner_##State) \
    THEME_COLOR_ID(X, GFC_Control_ComboBox_Color_##Item##_Image_##State) \
    THEME_COLOR_ID(X, GFC_Control_ComboBox_Color_##Item##_Text_##State) \
    THEME_COLOR_ID(X, GFC_Control_ComboBox_Color_##Item##_TextShadow_##State) \
    THEME_COMBINE_ID(X, GFC_Control_ComboBox_Combine_##Item##_Inner_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_ComboBox_Combine_##Item##_Image_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_ComboBox_Combine_##Item##_Text_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_ComboBox_Combine_##Item##_TextShadow_##State)

#define THEME_MENU_SKINS(X, State) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_##State) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_##State)

#define THEME_MENU_COLORS(X, State) \
    THEME_COLOR_ID(X, GFC_Control_Menu_Color_Inner_##State) \
    THEME_COLOR_ID(X, GFC_Control_Menu_Color_Text_##State) \
    THEME_COLOR_ID(X, GFC_Control_Menu_Color_TextShadow_##State) \
    THEME_COLOR_ID(X, GFC_Control_Menu_Color_Image_##State) \
    THEME_COLOR_ID(X, GFC_Control_Menu_Color_ToggleImage_##State) \
    THEME_COMBINE_ID(X, GFC_Control_Menu_Combine_Inner_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_Menu_Combine_Text_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_Menu_Combine_TextShadow_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_Menu_Combine_Image_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_Menu_Combine_ToggleImage_##State)

// Menu-bar item colours and combines: Default, Select, Disable, DisableSelect.
#define THEME_MENUBAR_ITEM4(X, State) \
    THEME_COLOR_ID(X, GFC_Control_MenuBar_Color_Inner_##State) \
    THEME_COLOR_ID(X, GFC_Control_MenuBar_Color_Image_##State) \
    THEME_COMBINE_ID(X, GFC_Control_MenuBar_Combine_Inner_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_MenuBar_Combine_Image_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_MenuBar_Combine_Text_##State) \
    THEME_COMBINE_PAIR(X, GFC_Control_MenuBar_Combine_TextShadow_##State)

#define THEME_MENUBAR_STATE11(X, State) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_##State) \
    THEME_COLOR_ID(X, GFC_Control_MenuBar_Color_Text_##State) \
    THEME_COLOR_ID(X, GFC_Control_MenuBar_Color_TextShadow_##State)

#define THEME_COMBO_SKIN6(X, Item) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_##Item##_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_##Item##_Rollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_##Item##_Select) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_##Item##_SelectRollover) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_##Item##_Popupselect) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_##Item##_Disable)

#define THEME_RANGE_EDIT_MENU_IDS(X) \
    X(GFC_Control_StandardMenu_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardEdit_Style, "p<c GPropertyInterface>") \
    /* scroll bar */ \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_UpButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_DownButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_LeftButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_RightButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HGripButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VGripButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HDragGripButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VDragGripButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HPopupMenu, "p<c GMenuCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VPopupMenu, "p<c GMenuCtrl>") \
    THEME_SCROLL_SHAFT_IDS(X, H) \
    THEME_SCROLL_SHAFT_IDS(X, V) \
    /* progress bar */ \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Renderer_Control, "p<c GCtrlRenderer>") \
    THEME_PROGRESS_PART_IDS(X, HTrack) \
    THEME_PROGRESS_PART_IDS(X, HBorder) \
    THEME_PROGRESS_PART_IDS(X, HInner) \
    THEME_PROGRESS_PART_IDS(X, HFillLeft) \
    THEME_PROGRESS_PART_IDS(X, HFillRight) \
    THEME_PROGRESS_PART_IDS(X, VTrack) \
    THEME_PROGRESS_PART_IDS(X, VBorder) \
    THEME_PROGRESS_PART_IDS(X, VInner) \
    THEME_PROGRESS_PART_IDS(X, VFillUp) \
    THEME_PROGRESS_PART_IDS(X, VFillDown) \
    X(GFC_Control_Progress_Size_HMargin, "c GRectMargin") \
    X(GFC_Control_Progress_Size_VMargin, "c GRectMargin") \
    THEME_COLOR_ID(X, GFC_Control_Progress_Color_Inner_Default) \
    THEME_COMBINE_ID(X, GFC_Control_Progress_Combine_Inner_Default) \
    THEME_COLOR_ID(X, GFC_Control_Progress_Color_Fill_Default) \
    THEME_COMBINE_ID(X, GFC_Control_Progress_Combine_Fill_Default) \
    /* slider */ \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_HGripButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_VGripButton, "p<c GButtonCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_HPopupMenu, "p<c GMenuCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_VPopupMenu, "p<c GMenuCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_ValueItem, "p<c GSliderValueItem>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_TickItem, "p<c GSliderTickItem>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_TextItem, "p<c GSliderTextItem>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Child_ImageItem, "p<c GCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TickItem, "p<c GSliderTickItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TextItem, "p<c GSliderTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_ImageItem, "p<c GSliderImageItemRenderer>") \
    THEME_SLIDER_TRACK_IDS(X, HTrack_Inner) \
    THEME_SLIDER_TRACK_IDS(X, HTrack_Fill) \
    THEME_SLIDER_TRACK_IDS(X, HTrack_FillColor) \
    THEME_SLIDER_TRACK_IDS(X, VTrack_Inner) \
    THEME_SLIDER_TRACK_IDS(X, VTrack_Fill) \
    THEME_SLIDER_TRACK_IDS(X, VTrack_FillColor) \
    THEME_SLIDER_BORDER_IDS(X, H) \
    THEME_SLIDER_BORDER_IDS(X, V) \
    THEME_SLIDER_TICK_IDS(X, H) \
    THEME_SLIDER_TICK_IDS(X, V) \
    THEME_COLOR_ID(X, GFC_Control_Slider_Color_Fill) \
    THEME_COLOR_ID(X, GFC_Control_Slider_Color_Inner) \
    X(GFC_Control_Slider_Size_HTrackBorderMargin, "c GRectMargin") \
    X(GFC_Control_Slider_Size_VTrackBorderMargin, "c GRectMargin") \
    THEME_SLIDER_STATE4_COLOR(X, GFC_Control_Slider_Color_Tick) \
    THEME_COMBINE_ID(X, GFC_Control_Slider_Combine_Tick_Default) \
    THEME_COMBINE_ID(X, GFC_Control_Slider_Combine_Tick_Disable) \
    THEME_COMBINE_ID(X, GFC_Control_Slider_Combine_Tick_Winoff) \
    THEME_COMBINE_ID(X, GFC_Control_Slider_Combine_Tick_WinoffDisable) \
    X(GFC_Control_Slider_Font_Text, "p<c GFont>") \
    THEME_SLIDER_STATE4_COLOR(X, GFC_Control_Slider_Color_Text) \
    THEME_SLIDER_STATE4_COLOR(X, GFC_Control_Slider_Color_TextShadow) \
    THEME_SLIDER_STATE4_COLOR(X, GFC_Control_Slider_Color_Image) \
    THEME_COMBINE_PAIR(X, GFC_Control_Slider_Combine_Text_Default) \
    THEME_COMBINE_PAIR(X, GFC_Control_Slider_Combine_Text_Disable) \
    THEME_COMBINE_PAIR(X, GFC_Control_Slider_Combine_TextShadow_Default) \
    THEME_COMBINE_PAIR(X, GFC_Control_Slider_Combine_TextShadow_Disable) \
    THEME_COMBINE_PAIR(X, GFC_Control_Slider_Combine_Image_Default) \
    THEME_COMBINE_PAIR(X, GFC_Control_Slider_Combine_Image_Disable) \
    X(GFC_Control_Slider_Renderer_TextItem, "p<c GSliderTextItemRenderer>") \
    X(GFC_Control_Slider_Renderer_ImageItem, "p<c GSliderImageItemRenderer>") \
    /* edit */ \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Text, "p<c GEditTextRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Select, "p<c GEditSelectRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Caret, "p<c GEditCaretRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_DragCaret, "p<c GEditCaretRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Child_Border, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Child_ScrollFrame, "p<c GScrollFrameCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Child_PopupMenu, "p<c GMenuCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Child_DropMenu, "p<c GMenuCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Child_DefaultHistory, "p<c GEditActionHistory>") \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Inactive) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Disable) \
    THEME_EDIT_CARET_IDS(X, Insert, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_, THEME_SKIN_ID) \
    THEME_EDIT_CARET_IDS(X, Overwrite, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_, THEME_SKIN_ID) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragCopy) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragMove) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragLink) \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Flag_Select_SolidFill, "b") \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Select_SingleLine_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Select_SingleLine_Inactive) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Select_SingleLine_Disable) \
    THEME_EDIT_TEXT_STATE(X, Default) THEME_EDIT_TEXT_STATE(X, Overwrite) THEME_EDIT_TEXT_STATE(X, Select) \
    THEME_EDIT_TEXT_STATE(X, SelectOverwrite) THEME_EDIT_TEXT_STATE(X, Inactive) \
    THEME_EDIT_TEXT_STATE(X, InactiveOverwrite) THEME_EDIT_TEXT_STATE(X, InactiveSelect) \
    THEME_EDIT_TEXT_STATE(X, InactiveSelectOverwrite) THEME_EDIT_TEXT_STATE(X, Disable) \
    THEME_EDIT_TEXT_STATE(X, DisableOverwrite) THEME_EDIT_TEXT_STATE(X, DisableSelect) \
    THEME_EDIT_TEXT_STATE(X, DisableSelectOverwrite) \
    THEME_EDIT_CARET_IDS(X, Insert, GFC_Control_Edit_Color_Caret_, THEME_COLOR_ID) \
    THEME_EDIT_CARET_IDS(X, Overwrite, GFC_Control_Edit_Color_Caret_, THEME_COLOR_ID) \
    THEME_EDIT_CARET_IDS(X, Insert, GFC_Control_Edit_Combine_Caret_, THEME_COMBINE_ID) \
    THEME_EDIT_CARET_IDS(X, Overwrite, GFC_Control_Edit_Combine_Caret_, THEME_COMBINE_ID) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Inner_Default) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Inner_Inactive) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Inner_Disable) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Inner_Default) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Inner_Inactive) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Inner_Disable) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Select_Default) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Select_Inactive) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Select_Disable) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Select_Default) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Select_Inactive) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Select_Disable) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Caret_DragCopy) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Caret_DragMove) \
    THEME_COLOR_ID(X, GFC_Control_Edit_Color_Caret_DragLink) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Caret_DragCopy) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Caret_DragMove) \
    THEME_COMBINE_ID(X, GFC_Control_Edit_Combine_Caret_DragLink) \
    THEME_COLOR_ID(X, GFC_Control_Color_Image_Default) THEME_COLOR_ID(X, GFC_Control_Color_Image_Select) \
    THEME_COLOR_ID(X, GFC_Control_Color_Image_Inactive) THEME_COLOR_ID(X, GFC_Control_Color_Image_InactiveSelect) \
    THEME_COLOR_ID(X, GFC_Control_Color_Image_Disable) THEME_COLOR_ID(X, GFC_Control_Color_Image_DisableSelect) \
    THEME_COMBINE_PAIR(X, GFC_Control_Combine_Image_Default) THEME_COMBINE_PAIR(X, GFC_Control_Combine_Image_Select) \
    THEME_COMBINE_PAIR(X, GFC_Control_Combine_Image_Inactive) \
    THEME_COMBINE_PAIR(X, GFC_Control_Combine_Image_InactiveSelect) \
    THEME_COMBINE_PAIR(X, GFC_Control_Combine_Image_Disable) \
    THEME_COMBINE_PAIR(X, GFC_Control_Combine_Image_DisableSelect) \
    /* combo box */ \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_TextItem, "p<c GComboBoxTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_OuterBorder, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_InnerBorder, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupBoxTable, "p<c GTableCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_ItemEdit, "p<c GEditCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupButton, "p<c GButtonCtrl>") \
    THEME_COMBO_SKIN6(X, ViewItem) \
    THEME_COMBO_SKIN6(X, EditItem) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Select) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_DisableSelect) \
    X(GFC_Control_ComboBox_Size_EditMargin, "c GRectMargin") \
    X(GFC_Control_ComboBox_Size_ViewItem_ContentMargin, "c GRectMargin") \
    X(GFC_Control_ComboBox_Size_PopupItem_ContentMargin, "c GRectMargin") \
    X(GFC_Control_ComboBox_Size_TextMargin, "c GRectMargin") \
    X(GFC_Control_ComboBox_Size_Image, "c GSize") \
    X(GFC_Control_ComboBox_Size_ImageColumn, "u32") \
    X(GFC_Control_ComboBox_Size_ImageMargin, "c GRectMargin") \
    X(GFC_Control_ComboBox_Size_ImageNoTextMargin, "c GRectMargin") \
    X(GFC_Control_ComboBox_Font_Default, "p<c GFont>") \
    X(GFC_Control_ComboBox_Font_Select, "p<c GFont>") \
    THEME_COMBO_ITEM_STATE(X, ViewItem, Default) THEME_COMBO_ITEM_STATE(X, ViewItem, Rollover) \
    THEME_COMBO_ITEM_STATE(X, ViewItem, Select) THEME_COMBO_ITEM_STATE(X, ViewItem, Disable) \
    THEME_COMBO_ITEM_STATE(X, PopupItem, Default) THEME_COMBO_ITEM_STATE(X, PopupItem, Select) \
    THEME_COMBO_ITEM_STATE(X, PopupItem, Disable) THEME_COMBO_ITEM_STATE(X, PopupItem, DisableSelect) \
    /* menu */ \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_SeparatorItem, "p<c GMenuSeparatorItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem, "p<c GMenuTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Child_Table, "p<c GTableCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Child_Border, "p<c GBorderCtrl>") \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Inactive) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_InactiveDisable) \
    THEME_MENU_SKINS(X, Default) THEME_MENU_SKINS(X, Select) THEME_MENU_SKINS(X, Submenuselect) \
    THEME_MENU_SKINS(X, Disable) THEME_MENU_SKINS(X, DisableSelect) \
    THEME_MENU_COLORS(X, Default) THEME_MENU_COLORS(X, Select) THEME_MENU_COLORS(X, InactiveSelect) \
    THEME_MENU_COLORS(X, Disable) THEME_MENU_COLORS(X, DisableSelect) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Toggle) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_ToggleDisable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Toggle) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_ToggleDisable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Disable) \
    X(GFC_Control_Menu_Size_Margin, "c GRectMargin") \
    X(GFC_Control_Menu_Size_ItemHeight, "u32") \
    X(GFC_Control_Menu_Size_ImageColumn, "u32") \
    X(GFC_Control_Menu_Size_ImageSpace, "u32") \
    X(GFC_Control_Menu_Size_Image, "c GSize") \
    X(GFC_Control_Menu_Size_ArrowColumn, "u32") \
    X(GFC_Control_Menu_Size_ArrowSpace, "u32") \
    X(GFC_Control_Menu_Size_TextMargin, "c GRectMargin") \
    X(GFC_Control_Menu_Font_Default, "p<c GFont>") \
    X(GFC_Control_Menu_Font_Select, "p<c GFont>") \
    X(GFC_Control_Menu_Flag_NoInnerFill, "u32") \
    X(GFC_Control_Menu_Renderer_TextItem, "p<c GMenuTextItemRenderer>") \
    X(GFC_Control_Menu_Renderer_SeparatorItem, "p<c GMenuSeparatorItemRenderer>") \
    X(GFC_Control_Menu_Bindings, "p<c GInputBinding>") \
    X(GFC_Control_Menu_Binding_Execute, "v") \
    X(GFC_Control_Menu_Binding_Cancel, "v") \
    X(GFC_Control_Menu_Binding_SelectItemLeft, "v") \
    X(GFC_Control_Menu_Binding_SelectItemRight, "v") \
    X(GFC_Control_Menu_Binding_SelectItemUp, "v") \
    X(GFC_Control_Menu_Binding_SelectItemDown, "v") \
    X(GFC_Control_Menu_Binding_SelectItemHome, "v") \
    X(GFC_Control_Menu_Binding_SelectItemEnd, "v") \
    /* menu bar */ \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_SeparatorItem, "p<c GMenuSeparatorItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_TextItem, "p<c GMenuTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Table, "p<c GTableCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Border, "p<c GBorderCtrl>") \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Disable) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Winoff) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_WinoffDisable) \
    THEME_MENUBAR_ITEM4(X, Default) THEME_MENUBAR_ITEM4(X, Select) THEME_MENUBAR_ITEM4(X, Disable) \
    THEME_MENUBAR_ITEM4(X, DisableSelect) \
    THEME_MENUBAR_STATE11(X, Default) THEME_MENUBAR_STATE11(X, Rollover) THEME_MENUBAR_STATE11(X, Select) \
    THEME_MENUBAR_STATE11(X, Disable) THEME_MENUBAR_STATE11(X, DisableRollover) \
    THEME_MENUBAR_STATE11(X, DisableSelect) THEME_MENUBAR_STATE11(X, Winoff) \
    THEME_MENUBAR_STATE11(X, WinoffRollover) THEME_MENUBAR_STATE11(X, WinoffDisable) \
    THEME_MENUBAR_STATE11(X, WinoffDisableRollover) THEME_MENUBAR_STATE11(X, Nomenuselect) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_SeparatorItem_Default) \
    THEME_SKIN_ID(X, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_SeparatorItem_Disable) \
    THEME_COLOR_ID(X, GFC_Control_MenuBar_Color_Separator) \
    THEME_COLOR_ID(X, GFC_Control_MenuBar_Color_SeparatorShadow) \
    X(GFC_Control_MenuBar_Size_Separator, "u32") \
    X(GFC_Control_MenuBar_Size_ItemMinimumWidth, "u32") \
    X(GFC_Control_MenuBar_Size_ItemMargin, "c GRectMargin") \
    X(GFC_Control_MenuBar_Size_TextMargin, "c GRectMargin") \
    X(GFC_Control_MenuBar_Size_ItemSpace, "u32") \
    X(GFC_Control_MenuBar_Size_Image, "c GSize") \
    X(GFC_Control_MenuBar_Size_ImageColumn, "u32") \
    X(GFC_Control_MenuBar_Font_Default, "p<c GFont>") \
    X(GFC_Control_MenuBar_Font_Select, "p<c GFont>") \
    X(GFC_Control_MenuBar_Flag_NoInnerFill, "u32") \
    X(GFC_Control_MenuBar_Renderer_TextItem, "p<c GMenuTextItemRenderer>") \
    X(GFC_Control_MenuBar_Renderer_SeparatorItem, "p<c GMenuSeparatorItemRenderer>") \
    X(GFC_Control_MenuBar_Bindings, "p<c GInputBinding>") \
    X(GFC_Control_MenuBar_Binding_Execute, "v") \
    X(GFC_Control_MenuBar_Binding_Cancel, "v") \
    X(GFC_Control_MenuBar_Binding_DropDown, "v")

// One id of a list above as an array element (the lists give state tables in their order).
#define THEME_ID_ELEMENT(name, signature) name,

// Button and border words the installs pass that the kit gives no meaning yet.
inline constexpr uint32_t GFC_CF_BUTTON_MODE_TOGGLE = 0x4; // the kit's toggle mode
inline constexpr uint64_t GFC_CF_BUTTON_IMAGE_STYLEID = 0x10000000000ull;
