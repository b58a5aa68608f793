/*
 * Keeps the tab property ids in macro lists, so that declaring, defining, registering and indexing
 * them all work from the same names. The master list calls X_ID(name, signature) for each id, and
 * whoever expands it defines X_ID first: here it yields extern declarations, in the source file
 * the objects and then their addresses. The four sub-lists take the macro to apply as their
 * parameter, which lets them feed both the master list and the index tables. Their order is
 * therefore part of the contract: the lookup functions compute a position from side, state or
 * colour number, and a moved name silently changes what a number means.
 */
#pragma once
// The ids of the tab renderers: the skin styles by strip side, alignment, row level and place, the item, frame,
// baseline and focus skins and sizes read out of a style, the renderer and child entries, and the kit's tab
// properties they read that the kit does not declare.

#include <gfc/GObject.h>

// The 288 skin styles in table order: per side (Top, Bottom, Left, Right) three alignments (Begin 0,
// Center 24, End 48) of 24 entries.
#define THEME_TAB_STYLE_LIST(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Begin_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_Center_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Top_End_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Begin_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_Center_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Bottom_End_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Begin_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_Center_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Left_End_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Begin_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_Center_BaseLevel_LastTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_TopLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_TopLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_TopLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_TopLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_MidLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_MidLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_MidLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_MidLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_Single) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_First) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_Middle) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_Last) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_SingleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_SingleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_SingleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_FirstBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_FirstEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_FirstTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_MiddleBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_MiddleEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_MiddleTwoEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_LastBeginEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_LastEndEdge) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_Right_End_BaseLevel_LastTwoEdge)
// The item skins: Full, BeginCut and EndCut, 40 states each (10 item states; + 10 Disable, + 20 Winoff).
#define THEME_TAB_ITEM_SKIN_LIST(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Press) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Itemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_SelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_SelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_SelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_SelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisablePress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_DisableSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_Winoff) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisablePress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_WinoffDisableSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Press) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Itemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_SelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_SelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_SelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_SelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisablePress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_DisableSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Winoff) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisablePress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_WinoffDisableSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Default) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Press) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Rollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Itemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Select) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_SelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_SelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_SelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_SelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_SelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Disable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisablePress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_DisableSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Winoff) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffSelectFocusRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisablePress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableSelect) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableSelectPress) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableSelectRollover) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableSelectItemdisable) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableSelectFocus) \
    X(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_WinoffDisableSelectFocusRollover)
// The caption colours by colour index, and the shadow colours.
#define THEME_TAB_TEXT_COLOR_LIST(X) \
    X(GFC_Control_Tab_Color_Text_Default) \
    X(GFC_Control_Tab_Color_Text_Rollover) \
    X(GFC_Control_Tab_Color_Text_Select) \
    X(GFC_Control_Tab_Color_Text_SelectRollover) \
    X(GFC_Control_Tab_Color_Text_Disable) \
    X(GFC_Control_Tab_Color_Text_DisableSelect) \
    X(GFC_Control_Tab_Color_Text_Winoff) \
    X(GFC_Control_Tab_Color_Text_WinoffRollover) \
    X(GFC_Control_Tab_Color_Text_WinoffSelect) \
    X(GFC_Control_Tab_Color_Text_WinoffSelectRollover) \
    X(GFC_Control_Tab_Color_Text_WinoffDisable) \
    X(GFC_Control_Tab_Color_Text_WinoffDisableSelect)
// Runs parallel to the caption colours: entry 8 is WinoffSelect in both, and a name inserted in
// one list needs its partner at the same place in the other. The second six entries repeat the
// first six for Winoff, so Select is 2 and WinoffSelect is 2 + 6 = 8. These numbers are not item
// skin states. The skins count ten states per group and have Select at 4, whereas the colours have
// no Press, Focus or Itemdisable entries and no rollover for Disable, so a caller must map a skin
// state to a colour index before using it here.
#define THEME_TAB_TEXT_SHADOW_LIST(X) \
    X(GFC_Control_Tab_Color_TextShadow_Default) \
    X(GFC_Control_Tab_Color_TextShadow_Rollover) \
    X(GFC_Control_Tab_Color_TextShadow_Select) \
    X(GFC_Control_Tab_Color_TextShadow_SelectRollover) \
    X(GFC_Control_Tab_Color_TextShadow_Disable) \
    X(GFC_Control_Tab_Color_TextShadow_DisableSelect) \
    X(GFC_Control_Tab_Color_TextShadow_Winoff) \
    X(GFC_Control_Tab_Color_TextShadow_WinoffRollover) \
    X(GFC_Control_Tab_Color_TextShadow_WinoffSelect) \
    X(GFC_Control_Tab_Color_TextShadow_WinoffSelectRollover) \
    X(GFC_Control_Tab_Color_TextShadow_WinoffDisable) \
    X(GFC_Control_Tab_Color_TextShadow_WinoffDisableSelect)
// Adapts the one-argument call of the style list to the two arguments of X_ID; X_ID is looked up
// when the list is expanded, not here, so it need not be defined yet. The signature makes each
// style a property interface of its own. Within an alignment's 24 entries, 0 to 3 are TopLevel, 4
// to 7 MidLevel and 8 to 11 BaseLevel, each as Single, First, Middle, Last. Entries 12 to 23 are
// the BaseLevel edge forms, three per place in the order Begin, End, Two, so MiddleTwoEdge is 12 +
// 2 * 3 + 2 = 20.
#define THEME_TAB_STYLE_DECL(name) X_ID(name, "p<c GPropertyInterface>")
// The same adapter for the item skins, whose list already spells out full names. Their states add
// up from offsets: Select is 4, Disable adds 10 and Winoff adds 20, so WinoffDisableSelect is 34
// in each of the three cuts. The signature names GCtrlBitmapSkin, the class SkinOf checks for
// before it hands a property object back.
#define THEME_TAB_SKIN_DECL(name) X_ID(name, "p<c GCtrlBitmapSkin>")
// Serves both the caption and the shadow list, since every entry of the two is a plain GColor
// value and not a pointer to an object.
#define THEME_TAB_COLOR_DECL(name) X_ID(name, "c GColor")
// For skins outside the indexed list, given by their last part only. The paste happens before X_ID
// is expanded, so X_ID and its #name see the whole identifier: Frame_Default is registered as
// GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Frame_Default. A search for the full name will not find it
// in the master list; search for the short part instead.
#define THEME_TAB_SKIN(Name) X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Skin_##Name, "p<c GCtrlBitmapSkin>")
// Takes the signature as a second argument because the sizes differ in type: extents and clip
// margins are GRectMargin, the minimum cut amounts and cut sizes are u32. The prefix is the bitmap
// theme's own; the kit's GFC_Control_Tab_Size_ ids are written out in full in the master list, so
// the two families do not get mixed up.
#define THEME_TAB_SIZE(Name, Signature) X_ID(GFC_CtrlTheme_Bitmap_Control_Tab_Size_##Name, Signature)

// The one place where an id has to be entered to be declared, defined and pushed; a sub-list or
// table is needed only when it is also looked up by number. Each name may appear once, since a
// repeat would define the same object twice. The order here affects only the order of pushing, not
// the numbering, which comes from the sub-lists. Each line but the last must end in a backslash,
// and a // comment inside would swallow the lines after it, because lines are joined before
// comments are removed. The comma in the Update_ChildLayout signature is harmless, being inside a
// string literal.
#define THEME_TAB_RENDERER_IDS \
    THEME_TAB_STYLE_LIST(THEME_TAB_STYLE_DECL) \
    THEME_TAB_ITEM_SKIN_LIST(THEME_TAB_SKIN_DECL) \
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
    X_ID(GFC_Control_Tab_Size_Top_Baseline, "u32") \
    X_ID(GFC_Control_Tab_Size_Top_BaselineExtent, "u32") \
    X_ID(GFC_Control_Tab_Size_Top_FrameExtent, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Top_FocusMargin, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Bottom_Baseline, "u32") \
    X_ID(GFC_Control_Tab_Size_Bottom_BaselineExtent, "u32") \
    X_ID(GFC_Control_Tab_Size_Bottom_FrameExtent, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Bottom_FocusMargin, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Left_Baseline, "u32") \
    X_ID(GFC_Control_Tab_Size_Left_BaselineExtent, "u32") \
    X_ID(GFC_Control_Tab_Size_Left_FrameExtent, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Left_FocusMargin, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Right_Baseline, "u32") \
    X_ID(GFC_Control_Tab_Size_Right_BaselineExtent, "u32") \
    X_ID(GFC_Control_Tab_Size_Right_FrameExtent, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Size_Right_FocusMargin, "c GRectMargin") \
    X_ID(GFC_Control_Tab_Font_Default, "p<c GFont>") \
    X_ID(GFC_Control_Tab_Font_Select, "p<c GFont>") \
    THEME_TAB_TEXT_COLOR_LIST(THEME_TAB_COLOR_DECL) \
    THEME_TAB_TEXT_SHADOW_LIST(THEME_TAB_COLOR_DECL) \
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

// Drops the signature and declares the object without defining it. The extern matters: without it,
// every source file including this header would define its own copy of each id, and the link would
// fail on duplicates.
#define X_ID(name, signature) extern GPropertyIdDecl name;
// Expands to one extern declaration per id. X_ID is removed straight afterwards because the source
// file gives the name two other meanings, first a definition and then an address, and redefining a
// macro with a different body while it is still defined is an error.
THEME_TAB_RENDERER_IDS
#undef X_ID

// The style of side (0 top, 1 bottom, 2 left, 3 right) and table entry (alignment offset plus entry, 0-71).
uint16_t ThemeTabStyleId(int side, int entry);
// Item skins: table 0 Full, 1 BeginCut, 2 EndCut; entry 0-39.
uint16_t ThemeTabItemSkinId(int table, int entry);
// The caption colour and shadow colour of entry 0-11.
uint16_t ThemeTabTextColorId(int entry);
// Gives 0 for an entry outside 0 to 11, like the caption lookup above. Use the entry that chose
// the caption colour, for instance 5 for DisableSelect in both, so that shadow and text describe
// the same state.
uint16_t ThemeTabTextShadowColorId(int entry);
// The side's strip sizes: 0 Baseline, 1 BaselineExtent, 2 FrameExtent, 3 FocusMargin.
uint16_t ThemeTabSideSizeId(int side, int which);
