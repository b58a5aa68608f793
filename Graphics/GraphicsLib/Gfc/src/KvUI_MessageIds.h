/*
 * Keeps each set of declarations as one macro list that takes another macro, X, and applies it to
 * every entry. Here the lists expand to extern declarations; the source file expands the same
 * lists again to define the objects and to push them onto the kit's list. One new line in a list
 * therefore yields the declaration, the definition, the name string and the registration together.
 * The objects are filled in at run time, so their ids are no compile-time constants: compare them
 * with ==, not in case labels, and do not copy them before the kit has started.
 */
#pragma once
// The client's declarations to the kit, made once each here and nowhere else: its message ids (in the
// order its sources declare them), the theme's fonts and styles in the namespace "GFC_Control_Theme", and
// the property under which the markup marks a link. The kit gives the ids when it starts; users compare the
// 16-bit ids, never the names.

#include <gfc/GObject.h>

// The order of the lines counts, because entries are pushed from top to bottom and numbered in
// that order. KVUI_MID_LISTBASE_SELECT stands at place 150; a line inserted above it makes it 151
// and moves its id and all later ones, the theme's included. A new entry at the end moves the
// fewest, and the line before it then needs a backslash. A line comment inside the list would
// swallow the entries after it, since the backslash joins the lines before comments are removed.
// Each name becomes both a global object and its name string, so a name listed twice does not
// compile.
#define KVUI_CLIENT_IDS(X) \
    X(MID_YESNOEDIT_USERINPUT) \
    X(RVUI_MID_CHAT_COMMIT_MSG) \
    X(RVUI_MID_CHAT_FOCUS) \
    X(RVUI_MID_CHAT_FOCUS_TELL) \
    X(RVUI_MID_CHAT_FOCUS_MESSAGE) \
    X(RVUI_MID_CHAT_TAB) \
    X(RVUI_MID_CHAT_CTRL_UP) \
    X(RVUI_MID_CHAT_CTRL_DOWN) \
    X(RVUI_MID_CHAT_SHIFT_UP) \
    X(RVUI_MID_CHAT_SHIFT_DOWN) \
    X(RVUI_MID_CHAT_ALT_UP) \
    X(RVUI_MID_CHAT_ALT_DOWN) \
    X(RVUI_MID_CHAT_CHANGE_TEXT) \
    X(RVUI_MID_CHAT_SCROLLCTRL) \
    X(RVUI_MID_CHAT_IME) \
    X(MID_KEYCONFIG_SCROLLCTRL) \
    X(MID_KEYCONFIG_TAB) \
    X(RVUI_MID_KEYCONFIG_TAB) \
    X(MID_BANKTICKETLIST_SCROLL) \
    X(MID_PRECIOUSLIST_SCROLL) \
    X(MID_NEWEXPERT_SCROLL_EXPERT) \
    X(MID_NEWEXPERT_SCROLL_CHAIN) \
    X(MID_NEWEXPERT_TAB) \
    X(MID_LEARNSKILL_SCROLL) \
    X(MID_SKILLLIST_SCROLL) \
    X(MID_COMMANDLIST_SCROLL) \
    X(MID_SKILLLIST_TAB) \
    X(MID_DETAIL_TAB) \
    X(MID_DETAIL_SCROLL) \
    X(MID_DoubleClickTableCell) \
    X(MID_MouseDownTableCell) \
    X(MID_MouseEnterTableCell) \
    X(MID_MouseLeaveTableCell) \
    X(MID_ClickTableCell) \
    X(MID_DEVILBOOK_SCROLL) \
    X(MID_MAP_SCROLL_V) \
    X(MID_MAP_UISCROLL_V) \
    X(MID_MAP_SCROLL_H) \
    X(MID_MAP_UISCROLL_H) \
    X(MID_MAP_CLICK) \
    X(MID_COMMU_CATEGORY_TAB) \
    X(MID_PROMOTION_EDITFOCUS) \
    X(MID_PROMOTION_USERINPUT) \
    X(MID_QUESTEPISODE_TAB) \
    X(MID_QUESTEPISODE_SCROLL) \
    X(MID_RESOLUT_SCROLL) \
    X(MID_RESOLUT_ICONSELECT) \
    X(MID_PRODUCT_SCROLL) \
    X(MID_UNION_SCROLL_1ST) \
    X(MID_UNION_SCROLL_2ND) \
    X(MID_WARPLIST_SCROLL) \
    X(MID_SHOP_CATLIST_SELECTED) \
    X(MID_SHOPLIST_OVERED) \
    X(MID_SHOP_ITEMLIST_SCROLL) \
    X(MID_SHOP_STACK_KEY0) \
    X(MID_SHOP_STACK_KEY00) \
    X(MID_SHOP_STACK_KEY1) \
    X(MID_SHOP_STACK_KEY2) \
    X(MID_SHOP_STACK_KEY3) \
    X(MID_SHOP_STACK_KEY4) \
    X(MID_SHOP_STACK_KEY5) \
    X(MID_SHOP_STACK_KEY6) \
    X(MID_SHOP_STACK_KEY7) \
    X(MID_SHOP_STACK_KEY8) \
    X(MID_SHOP_STACK_KEY9) \
    X(MID_SHOP_STACK_KEYCLEAR) \
    X(MID_SHOP_STACK_KEYBS) \
    X(MID_SHOP_STACK_KEYMAX) \
    X(MID_SHOP_STACK_KEYOK) \
    X(MID_SHOP_STACK_KEYCANCEL) \
    X(MID_SHOP_STACK_LEAVE) \
    X(MID_SHOP_STACK_DOWN) \
    X(MID_COMPSHOP_SCROLL) \
    X(MID_GACHALIST_SCROLL) \
    X(MID_CHARAMAKE_EDITFOCUS) \
    X(MID_CHARAMAKE_USERINPUT) \
    X(MID_CHARAMAKE_COMBOBOX) \
    X(MID_CHARASELECT_SCROLL2) \
    X(MID_CHARASELECT_COMBOBOX2) \
    X(MID_TITLE_EDITFOCUS) \
    X(MID_TITLE_USERINPUT) \
    X(MID_TITLE_EXECLOGIN) \
    X(MID_TITLE_TAB) \
    X(MID_CLANLIST_SCROLL) \
    X(MID_CLANCONFIRM_EDITFOCUS) \
    X(MID_CLANCONFIRM_USERINPUT) \
    X(MID_CLANEMB_SLIDER) \
    X(MID_CLANEMB_SCROLL) \
    X(MID_CLANINFO_SCROLL) \
    X(MID_FRIENDLIST_SCROLL) \
    X(MID_EXPERT_RANKDOWN_SCROLL) \
    X(MID_EXPERT_SKILL_SCROLL) \
    X(MID_REPAIR_SCROLL) \
    X(MID_REPAIR_ICONSELECT) \
    X(MID_Calculator_Press_Key0) \
    X(MID_Calculator_Press_Key00) \
    X(MID_Calculator_Press_Key1) \
    X(MID_Calculator_Press_Key2) \
    X(MID_Calculator_Press_Key3) \
    X(MID_Calculator_Press_Key4) \
    X(MID_Calculator_Press_Key5) \
    X(MID_Calculator_Press_Key6) \
    X(MID_Calculator_Press_Key7) \
    X(MID_Calculator_Press_Key8) \
    X(MID_Calculator_Press_Key9) \
    X(MID_Calculator_Press_KeyBS) \
    X(MID_Calculator_Press_KeyAllClear) \
    X(MID_Calculator_Press_KeyCancel) \
    X(MID_Calculator_Press_KeyOK) \
    X(MID_Calculator_TextChange) \
    X(MID_Calculator_CaretChange) \
    X(MID_Calculator_KeyDown_Enter) \
    X(MID_Press_OpenTargetCommandButton) \
    X(MID_Press_MasteryButton) \
    X(MID_Press_HeredityButton) \
    X(MID_Press_OfferListButton) \
    X(MID_Press_CompleteListButton) \
    X(MID_Press_MainEpisodeButton) \
    X(MID_Press_LawEpisodeButton) \
    X(MID_Press_ChaosEpisodeButton) \
    X(MID_CHAINEXPERT_SCROLLCTRL) \
    X(KvUI_Input_Mouse_Message_OnEnter) \
    X(KvUI_Input_Mouse_Message_OnLeave) \
    X(KvUI_Input_Mouse_Message_OnDown) \
    X(KvUI_Input_Mouse_Message_OnUp) \
    X(KvUI_Input_Mouse_Message_OnMove) \
    X(KvUI_Input_Mouse_Message_OnWheel) \
    X(KvUI_Input_Mouse_Message_OnDblClick) \
    X(MID_RECOVERLIST_SCROLL) \
    X(MID_CHARASELECT_SCROLL) \
    X(MID_CHARASELECT_COMBOBOX) \
    X(MID_BLACKLISTLIST_SCROLL) \
    X(MID_Press_SortButtonOfFirstColumn) \
    X(MID_Press_SortButtonOfSecondColumn) \
    X(MID_Press_MapButton) \
    X(KVUI_MID_ICON_CLICK) \
    X(MID_ScrollPanel_Scroll) \
    X(MID_ScrollPanel_EditTextChange) \
    X(MID_ScrollPanel_TellShowingScrollToParent) \
    X(KVUI_MID_BUTTON_EXEC) \
    X(MID_Image_FinishBitmapAnimation) \
    X(MID_Image_FinishColorAnimation) \
    X(MID_Image_FinishOnPaintAnimation) \
    X(KVUI_MID_IMGBTN_ENTER) \
    X(KVUI_MID_IMGBTN_LEAVE) \
    X(KVUI_MID_IMGBTN_DOWN) \
    X(KVUI_MID_IMGBTN_UP) \
    X(KVUI_MID_IMGBTN_EXECUTE) \
    X(KVUI_MID_IMGBTN_CHANGE_ENABLE) \
    X(KVUI_MID_LISTBASE_SELECT) \
    X(MID_PosChange) \
    X(KVUI_MID_COMBOBOX_SELECT) \
    X(SF_SimpleTable_Message_OnItemToggle) \
    X(SF_SimpleTable_Message_OnUIItemToggle) \
    X(MID_Press_BackPageButton) \
    X(MID_Press_NextPageButton)

// Each entry carries a type signature as well, a pointer to a font or to a property interface,
// where the client ids above all use "v". The name is pasted behind a prefix, so
// KvUI_Theme_Font_10pt is reached in code as GFC_Control_Theme_KvUI_Theme_Font_10pt, and the kit
// receives the namespace and the short name as separate strings. These are pushed after all client
// ids and before SF_GTML_Link, so a new client id moves the theme ids too.
#define KVUI_THEME_IDS(X) \
    X(KvUI_Theme_Font_10pt, "p<c GFont>") \
    X(KvUI_Theme_Font_12pt, "p<c GFont>") \
    X(KvUI_Theme_Font_13pt_AAOFF, "p<c GFont>") \
    X(KvUI_Theme_Font_14pt, "p<c GFont>") \
    X(KvUI_Theme_Font_16pt, "p<c GFont>") \
    X(KvUI_Theme_Font_16ptShadow, "p<c GFont>") \
    X(KvUI_Theme_Font_20pt, "p<c GFont>") \
    X(KvUI_Theme_Font_Negotiation, "p<c GFont>") \
    X(KvUI_Theme_Font_CenterAnnounce, "p<c GFont>") \
    X(KvUI_Theme_Font_CinescoAnnounce, "p<c GFont>") \
    X(KvUI_Theme_Font_ScrollAnnounce, "p<c GFont>") \
    X(KvUI_Theme_Font_EPAnnounceUpper, "p<c GFont>") \
    X(KvUI_Theme_Font_EPAnnounceLower, "p<c GFont>") \
    X(GFC_Control_Window_Style_00, "p<c GPropertyInterface>") \
    X(GFC_Control_Window_Style_01, "p<c GPropertyInterface>") \
    X(GFC_Control_Window_Style_02, "p<c GPropertyInterface>") \
    X(GFC_Control_Window_Style_Skill, "p<c GPropertyInterface>") \
    X(GFC_Control_CommonButton_00, "p<c GPropertyInterface>")

// The semicolon belongs to this helper because the list has no separators. The helper is undefined
// right after use, and any macro that takes one name can be passed to the list in its place.
#define KVUI_DECLARE_CLIENT_ID(name) extern GPropertyIdDecl name;
KVUI_CLIENT_IDS(KVUI_DECLARE_CLIENT_ID)
#undef KVUI_DECLARE_CLIENT_ID

// The theme's items: GFC_Control_Theme_<name> for code, "GFC_Control_Theme_<name>" for the kit.
#define KVUI_DECLARE_THEME_ID(name, signature) extern GPropertyIdDecl GFC_Control_Theme_##name;
KVUI_THEME_IDS(KVUI_DECLARE_THEME_ID)
#undef KVUI_DECLARE_THEME_ID

extern GPropertyIdDecl SF_GTML_Link;

// Counts of the lists above, for the start-up checks.
inline constexpr int KVUI_CLIENT_ID_COUNT = 156;
// Both counts are written by hand and nothing here ties them to the lists, so a nineteenth theme
// line needs 19 here. SF_GTML_Link is in neither count: 156 and 18 plus that one make 175 pushed
// declarations.
inline constexpr int KVUI_THEME_ID_COUNT = 18;
