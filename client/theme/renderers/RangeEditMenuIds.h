/*
 * Names the theme ids of these renderers in X-macro lists, so that one list can generate several
 * things. A list calls its parameter X once per id, passing the name and a signature string, and X
 * decides what text comes out. Short family lists hold the ids of one part over its states, and
 * the long list at the end splices those families in between the ids it spells out itself.
 * Expanded with THEME_ID_ELEMENT, a family turns into the elements of an array, so the order of
 * its lines is the order of the indices. Apart from two button flags, nothing is declared until a
 * list is expanded.
 */
#pragma once
// The ids of the combo-box, menu, menu-bar, edit, scroll-bar, progress-bar and slider renderers: their entries
// in the default styles, their skins, and the kit's per-state colours, combines, fonts and sizes they draw
// with. Listed with the other renderer ids (RendererIds.h); the families below are state tables in their order.

#include <cstdint>

// Eight states in two rows of four: the plain row, then the Winoff row, each running default,
// rollover, press, disable. An index is thus 4 for Winoff plus 0 to 3 for the state within the
// row, which puts WinoffPress at 4 + 2 = 6. A state inserted in the middle moves all later
// elements, and an index computed this way would then pick a neighbouring skin without any compile
// error. Keep // comments out of the body: continued lines are joined before comments are removed,
// so one would swallow the rest of the list.
#define THEME_SCROLL_HSHAFT_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_WinoffPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Same states in the same order as the horizontal shaft, so one state index serves both
// orientations: 3 is Disable in either table and 7 is WinoffDisable. Change the two lists
// together, since a state added to one alone gives arrays of different lengths whose later indices
// no longer agree. The orientation sits in the middle of the id name and the lists paste no name
// pieces together, which is why each orientation is written out in full. Besides the renderer and
// the child styles, the shaft skins are the only scroll-bar ids in the master list; it has no
// scroll colours or combines.
#define THEME_SCROLL_VSHAFT_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_WinoffPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_VShaft_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Four states, counted like two binary digits: Winoff is worth 2 and Disable is worth 1. A
// disabled control in a window that is off gives 2 + 1 = 3, WinoffDisable, and an enabled one
// there gives 2. There is no rollover, press or focus entry, so the eight-state index of the
// scroll shafts must not be reused here: the shafts have Disable at 3, where this table has
// WinoffDisable. All ten progress families keep this layout, so an index worked out once fits each
// of them.
#define THEME_PROGRESS_HTRACK_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HTrack_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HTrack_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HTrack_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HTrack_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Index 1 is Disable and index 2 is Winoff, as in the track family. Mind the difference from the
// slider's border families, which have a Focus pair between those two: there index 2 means Focus
// and Winoff comes at 4. Code shared by the two controls therefore can't share the index, only the
// two-column idea of enabled and disabled. A state added here has to go into the other progress
// families at the same position, or the parts of one bar would be looked up under different
// states.
#define THEME_PROGRESS_HBORDER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HBorder_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HBorder_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HBorder_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HBorder_WinoffDisable, "p<c GCtrlBitmapSkin>")

// The four states exist for the skins only. The master list gives the inner part a single colour
// and a single combine, both named Default, so there is no id through which a plain colour could
// vary between enabled, disabled and Winoff. A kit that wants the inner area to look different
// when disabled has to do so through element 1 of this table, or element 3 when the window is off.
// Adding per-state colours would mean new ids in the master list, not a longer family here.
#define THEME_PROGRESS_HINNER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HInner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HInner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HInner_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HInner_WinoffDisable, "p<c GCtrlBitmapSkin>")

// The side belongs to the family name, not to the index: left and right fills are two tables of
// four rather than one table of eight. Code picks the family first and the state second, so
// HFillLeft_Winoff is element 2 of this table, and the right-hand counterpart is element 2 of the
// next one. The fill's plain colour and combine in the master list name neither a side nor an
// orientation, so the horizontal and vertical fills have just that one pair of ids between them.
#define THEME_PROGRESS_HFILLLEFT_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillLeft_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillLeft_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillLeft_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillLeft_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Last of the five horizontal progress parts, after track, border, inner and left fill. The master
// list splices the parts in this same sequence, so a consumer that numbers ids while expanding it
// meets twenty consecutive horizontal skins: with the track's Default as 0, this family starts at
// 4 * 4 = 16 and its WinoffDisable is 16 + 3 = 19. Moving a family changes such numbering but not
// the per-family arrays, whose indices depend only on the order of lines inside each family.
#define THEME_PROGRESS_HFILLRIGHT_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillRight_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillRight_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillRight_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillRight_WinoffDisable, "p<c GCtrlBitmapSkin>")

// First of the five vertical parts, which repeat the horizontal ones with up and down in place of
// left and right. The states match position by position, so switching orientation means switching
// tables and keeping the index: element 3 is WinoffDisable in both track lists. The slider also
// has ids with VTrack in them, but those carry Slider in the prefix and a further word such as
// Inner or Border after VTrack, so the names don't collide when everything is expanded into one
// scope.
#define THEME_PROGRESS_VTRACK_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VTrack_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VTrack_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VTrack_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VTrack_WinoffDisable, "p<c GCtrlBitmapSkin>")

// The string beside each name is the id's signature, the same one for all the skin ids in these
// lists. THEME_ID_ELEMENT throws it away, so a mistyped string would go unnoticed in an array of
// ids and show up only where a consumer uses X's second argument. When copying a line to make a
// new entry, check the string as well as the name: a colour or size id pasted from here would
// still claim to be a skin.
#define THEME_PROGRESS_VBORDER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VBorder_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VBorder_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VBorder_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VBorder_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Shares its one plain colour and combine with the horizontal inner part, since the master list
// has no separate vertical ids for them. The margins are different:
// GFC_Control_Progress_Size_HMargin and GFC_Control_Progress_Size_VMargin exist side by side, so
// orientation matters for the margin and the skin but not for the colour. Within this table the
// disabled variant directly follows its enabled one, at 0 and 1 for the plain pair and at 2 and 3
// for the Winoff pair.
#define THEME_PROGRESS_VINNER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VInner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VInner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VInner_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VInner_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Takes the place that the left fill has among the horizontal parts, fourth of five. That is a
// matter of position in the lists; the names pair up as left with right and up with down, and
// nothing here ties left to up. Code that maps a horizontal fill to a vertical one has to make
// that choice itself. For the state no mapping is needed: element 1 is Disable in all four fill
// families, and element 2 is Winoff.
#define THEME_PROGRESS_VFILLUP_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillUp_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillUp_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillUp_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillUp_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Every line but the last must end in a backslash. If one is lost, the macro stops at that line
// and the X(...) lines below it become ordinary text at file scope, where they no longer belong to
// any list. The errors then point at those lines or at users of the missing ids rather than at the
// lost backslash. To append a state after WinoffDisable, give the present last line a backslash
// first; the new element gets index 4 and the existing four keep theirs.
#define THEME_PROGRESS_VFILLDOWN_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillDown_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillDown_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillDown_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Skin_VFillDown_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Eleven states in three rows, of which the last is shorter. The plain row takes 0 to 3 and the
// Focus row 4 to 7, both in the order default, rollover, press, disable; the Winoff row takes 8 to
// 10 and has no press entry. So row * 4 + column works for the first two rows, giving FocusPress =
// 4 + 2 = 6, but not for the last: WinoffDisable is at 10, while 2 * 4 + 3 = 11 would read past
// the end of the array. A press in a Winoff window needs a state chosen for it.
#define THEME_SLIDER_HTRACKINNER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_FocusRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_FocusPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Position by position the same states as the inner track, including the short Winoff row, so a
// state index found for one part can be used for the other: 9 is WinoffRollover in both. Because
// the families are parallel arrays, the index is the only link between a track's inner skin and
// its fill skin. Reordering this list alone would still compile, yet it would combine, say, a
// focused inner part with a pressed fill.
#define THEME_SLIDER_HTRACKFILL_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_FocusRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_FocusPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_WinoffDisable, "p<c GCtrlBitmapSkin>")

// The word FillColor in these names doesn't make them colours: all eleven carry the bitmap-skin
// signature, the same as the Fill family above. The slider's plain fill colour is another id,
// GFC_Control_Slider_Color_Fill, which has no states at all. Mixing them up matters to any
// consumer that relies on the signature, since one kind is a skin and the other a GColor. Focus
// starts at 4 and Winoff at 8, as in the other slider track families, so this table can be read
// with their index.
#define THEME_SLIDER_HTRACKFILLCOLOR_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_FocusRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_FocusPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_WinoffDisable, "p<c GCtrlBitmapSkin>")

// The vertical tracks repeat the horizontal set with the same eleven states, so the index doesn't
// depend on the orientation: 7 is FocusDisable in both inner tables. The three track parts in two
// orientations make 6 * 11 = 66 ids, and a new state would have to be added to all six families at
// the same place. Adding the Winoff press state in its natural spot, after WinoffRollover, would
// move WinoffDisable from 10 to 11, so code with fixed positions would need changing at the same
// time.
#define THEME_SLIDER_VTRACKINNER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_FocusRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_FocusPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Inner_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Here too the Winoff row drops the press state but keeps rollover, so a control in an inactive
// window can still have its own look under the pointer. There is also no entry that combines Focus
// with Winoff: the rows exclude each other, and code has to decide which of the two wins before it
// computes an index. The border families have the same three-way split, so one decision about the
// row can serve both, although their rows are only two wide.
#define THEME_SLIDER_VTRACKFILL_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_FocusRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_FocusPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Fill_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Ends the track families; the border families that follow use a different table width. An index
// from here must not be carried over: 4 is Focus in this table and Winoff in the border one, and
// 10 lies beyond the border's six elements. What carries over is the row, 0 for plain, 1 for
// Focus, 2 for Winoff. For a focused, disabled slider the row is 1, which gives 1 * 4 + 3 = 7 here
// and 1 * 2 + 1 = 3 there.
#define THEME_SLIDER_VTRACKFILLCOLOR_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_Press, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_FocusRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_FocusPress, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_FillColor_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Six states in three full rows of two, so row * 2 + disabled always holds: Focus is 2,
// FocusDisable 3, Winoff 4 and WinoffDisable 5. Rollover and press have no border of their own;
// code that tracks them for the inner part has to fold them into the enabled column. The macro
// name is shorter than the ids it lists, which read HTrack_Border, so searching the sources for an
// id will not lead to users of this macro, and searching for the macro will not lead to users of a
// single id.
#define THEME_SLIDER_HBORDER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Same six states and positions as the horizontal border, so the orientation selects the table and
// 5 is WinoffDisable in either. The margins in the master list are split the same way, into
// GFC_Control_Slider_Size_HTrackBorderMargin and GFC_Control_Slider_Size_VTrackBorderMargin, and
// neither has a state: the size of the border area can't change with focus or disabling through
// these ids, only the skin can. No border colour is listed for the slider, so these skins are the
// only ids for its border's look.
#define THEME_SLIDER_VBORDER_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Border_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Border_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Border_Focus, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Border_FocusDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Border_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTrack_Border_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Two rows of four as in the scroll shafts, but with other columns: default, toggle, rollover,
// disable. Toggle takes position 1, where the shafts have rollover, and rollover takes position 2,
// where they have press, so the two index calculations can't be shared. WinoffRollover is 4 + 2 =
// 6 here, while 6 is WinoffPress for a shaft. Toggle and rollover are single entries with no
// combination of the two, so a tick that is both needs one of them to take precedence.
#define THEME_SLIDER_HTICK_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_Toggle, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_WinoffToggle, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Matches the horizontal ticks element for element, so WinoffToggle is 5 in both. The plain tick
// colours and combines in the master list cover fewer states, in the order Default, Disable,
// Winoff, WinoffDisable, and don't depend on orientation. A skin index therefore doesn't fit them:
// Disable is 3 in this table but second in the colour run, and Toggle and Rollover have no colour
// of their own. Code that falls back from a skin to a colour has to reduce eight states to four,
// for example WinoffRollover to Winoff.
#define THEME_SLIDER_VTICK_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_Toggle, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_WinoffToggle, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Slider_Skin_VTickItem_WinoffDisable, "p<c GCtrlBitmapSkin>")

// Twelve entries: six Insert states, then the same six for Overwrite. Within a half the order is
// default, inactive, disable, each followed by its Select variant. The index is 6 for Overwrite,
// plus 2 per step of activity, plus 1 for Select, so Overwrite_InactiveSelect is 6 + 2 + 1 = 9.
// The carets shown while dragging are not part of this table; copy, move and link have ids of
// their own in the master list, and they have no select, inactive or disabled variants.
#define THEME_EDIT_CARET_SKIN_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Insert_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Insert_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Insert_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Insert_InactiveSelect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Insert_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Insert_DisableSelect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Overwrite_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Overwrite_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Overwrite_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Overwrite_InactiveSelect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Overwrite_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_Overwrite_DisableSelect, "p<c GCtrlBitmapSkin>")

// Parallel to the caret skins, so index 9 is Overwrite_InactiveSelect in both. The edit's text ids
// in the master list cover the same twelve combinations in another order: there Overwrite changes
// fastest and activity slowest. Counting those states from 0, the inactive, selected, overwrite
// text is 1 * 4 + 2 + 1 = 7, not 9. So a caret index can't be used for the text colours, even
// though both have twelve states. The prefix differs from the skins' as well: these names start
// with GFC_Control_Edit, without CtrlTheme_Bitmap.
#define THEME_EDIT_CARET_COLOR_IDS(X) \
    X(GFC_Control_Edit_Color_Caret_Insert_Default, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Insert_Select, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Insert_Inactive, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Insert_InactiveSelect, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Insert_Disable, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Insert_DisableSelect, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Overwrite_Default, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Overwrite_Select, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Overwrite_Inactive, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Overwrite_InactiveSelect, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Overwrite_Disable, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_Overwrite_DisableSelect, "c GColor")

// One combine per caret state, at the same index as its colour and skin: element 4 is
// Insert_Disable in all three caret tables. Colour and combine are meant to be fetched as a pair,
// so a state added or moved in one of the tables has to be changed in the other two as well. Text
// ids work differently in the master list: each text state there has two combines, one ending in
// Dest and one in Factor. The caret, inner and select parts of the edit have a single one.
#define THEME_EDIT_CARET_COMBINE_IDS(X) \
    X(GFC_Control_Edit_Combine_Caret_Insert_Default, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Insert_Select, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Insert_Inactive, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Insert_InactiveSelect, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Insert_Disable, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Insert_DisableSelect, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Overwrite_Default, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Overwrite_Select, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Overwrite_Inactive, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Overwrite_InactiveSelect, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Overwrite_Disable, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_Overwrite_DisableSelect, "c GColorCombine")

// Six states with no regular rows: Default, Rollover, Select and SelectRollover form two pairs at
// 0 to 3, then Popupselect is 4 and Disable 5. Adding 1 for rollover works only within the first
// four; from Popupselect it would land on Disable. The view item's colours and combines in the
// master list exist for Default, Rollover, Select and Disable only, so SelectRollover and
// Popupselect need another state's colour, and Disable, though 5 here, is the fourth state there.
#define THEME_COMBO_VIEWITEM_SKIN_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_SelectRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Popupselect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Disable, "p<c GCtrlBitmapSkin>")

// The same six positions as the view item's skins, so one state index fits both and a combo box
// that switches between the two looks only has to switch tables. Unlike the view item, the edit
// item has no colours or combines of its own in the master list; apart from the skins, the only
// edit-related size there is GFC_Control_ComboBox_Size_EditMargin. The popup's items are a
// separate set of four states, Default, Select, Disable and DisableSelect, spelled out in the
// master list without a family macro, where index 2 is Disable and not Select.
#define THEME_COMBO_EDITITEM_SKIN_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_SelectRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_Popupselect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_Disable, "p<c GCtrlBitmapSkin>")

// Contains every family above, so an id added to a family arrives here by itself; listing it here
// too would hand it to X twice. The families receive X as a bare name and put the bracket after
// it, so it is expanded only inside their bodies. Ids without a family, such as the menu's
// colours, have their order only here and no array macro. Some names differ just by prefix:
// GFC_Control_Menu_Renderer_TextItem and GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem are
// two ids. X may have to cope with plain values, pointers, a function signature and the binding
// entries, depending on what it generates.
#define THEME_RANGE_EDIT_MENU_IDS(X) \
    X(GFC_Control_StandardMenu_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardEdit_Style, "p<c GPropertyInterface>") \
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
    THEME_SCROLL_HSHAFT_IDS(X) \
    THEME_SCROLL_VSHAFT_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Progress_Renderer_Control, "p<c GCtrlRenderer>") \
    THEME_PROGRESS_HTRACK_IDS(X) \
    THEME_PROGRESS_HBORDER_IDS(X) \
    THEME_PROGRESS_HINNER_IDS(X) \
    THEME_PROGRESS_HFILLLEFT_IDS(X) \
    THEME_PROGRESS_HFILLRIGHT_IDS(X) \
    THEME_PROGRESS_VTRACK_IDS(X) \
    THEME_PROGRESS_VBORDER_IDS(X) \
    THEME_PROGRESS_VINNER_IDS(X) \
    THEME_PROGRESS_VFILLUP_IDS(X) \
    THEME_PROGRESS_VFILLDOWN_IDS(X) \
    X(GFC_Control_Progress_Size_HMargin, "c GRectMargin") \
    X(GFC_Control_Progress_Size_VMargin, "c GRectMargin") \
    X(GFC_Control_Progress_Color_Inner_Default, "c GColor") \
    X(GFC_Control_Progress_Combine_Inner_Default, "c GColorCombine") \
    X(GFC_Control_Progress_Color_Fill_Default, "c GColor") \
    X(GFC_Control_Progress_Combine_Fill_Default, "c GColorCombine") \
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
    THEME_SLIDER_HTRACKINNER_IDS(X) \
    THEME_SLIDER_HTRACKFILL_IDS(X) \
    THEME_SLIDER_HTRACKFILLCOLOR_IDS(X) \
    THEME_SLIDER_VTRACKINNER_IDS(X) \
    THEME_SLIDER_VTRACKFILL_IDS(X) \
    THEME_SLIDER_VTRACKFILLCOLOR_IDS(X) \
    THEME_SLIDER_HBORDER_IDS(X) \
    THEME_SLIDER_VBORDER_IDS(X) \
    THEME_SLIDER_HTICK_IDS(X) \
    THEME_SLIDER_VTICK_IDS(X) \
    X(GFC_Control_Slider_Color_Fill, "c GColor") \
    X(GFC_Control_Slider_Color_Inner, "c GColor") \
    X(GFC_Control_Slider_Size_HTrackBorderMargin, "c GRectMargin") \
    X(GFC_Control_Slider_Size_VTrackBorderMargin, "c GRectMargin") \
    X(GFC_Control_Slider_Color_Tick_Default, "c GColor") \
    X(GFC_Control_Slider_Color_Tick_Disable, "c GColor") \
    X(GFC_Control_Slider_Color_Tick_Winoff, "c GColor") \
    X(GFC_Control_Slider_Color_Tick_WinoffDisable, "c GColor") \
    X(GFC_Control_Slider_Combine_Tick_Default, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Tick_Disable, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Tick_Winoff, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Tick_WinoffDisable, "c GColorCombine") \
    X(GFC_Control_Slider_Font_Text, "p<c GFont>") \
    X(GFC_Control_Slider_Color_Text_Default, "c GColor") \
    X(GFC_Control_Slider_Color_Text_Disable, "c GColor") \
    X(GFC_Control_Slider_Color_Text_Winoff, "c GColor") \
    X(GFC_Control_Slider_Color_Text_WinoffDisable, "c GColor") \
    X(GFC_Control_Slider_Color_TextShadow_Default, "c GColor") \
    X(GFC_Control_Slider_Color_TextShadow_Disable, "c GColor") \
    X(GFC_Control_Slider_Color_TextShadow_Winoff, "c GColor") \
    X(GFC_Control_Slider_Color_TextShadow_WinoffDisable, "c GColor") \
    X(GFC_Control_Slider_Color_Image_Default, "c GColor") \
    X(GFC_Control_Slider_Color_Image_Disable, "c GColor") \
    X(GFC_Control_Slider_Color_Image_Winoff, "c GColor") \
    X(GFC_Control_Slider_Color_Image_WinoffDisable, "c GColor") \
    X(GFC_Control_Slider_Combine_Text_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Text_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Text_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Text_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_TextShadow_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_TextShadow_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_TextShadow_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_TextShadow_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Slider_Combine_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Slider_Renderer_TextItem, "p<c GSliderTextItemRenderer>") \
    X(GFC_Control_Slider_Renderer_ImageItem, "p<c GSliderImageItemRenderer>") \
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
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    THEME_EDIT_CARET_SKIN_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragCopy, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragMove, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_DragLink, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Flag_Select_SolidFill, "b") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Select_SingleLine_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Select_SingleLine_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Select_SingleLine_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_Edit_Color_Text_Default, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_Overwrite, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_Overwrite_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_Overwrite_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_Select, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_Select_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_Select_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_SelectOverwrite, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_SelectOverwrite_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_SelectOverwrite_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_Inactive, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_Inactive_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_Inactive_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_InactiveOverwrite, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_InactiveOverwrite_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_InactiveOverwrite_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_InactiveSelect, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_InactiveSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_InactiveSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_InactiveSelectOverwrite, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_InactiveSelectOverwrite_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_InactiveSelectOverwrite_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_Disable, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_DisableOverwrite, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_DisableOverwrite_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_DisableOverwrite_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_DisableSelect, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Text_DisableSelectOverwrite, "c GColor") \
    X(GFC_Control_Edit_Combine_Text_DisableSelectOverwrite_Dest, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Text_DisableSelectOverwrite_Factor, "c GColorCombine") \
    THEME_EDIT_CARET_COLOR_IDS(X) \
    THEME_EDIT_CARET_COMBINE_IDS(X) \
    X(GFC_Control_Edit_Color_Inner_Default, "c GColor") \
    X(GFC_Control_Edit_Color_Inner_Inactive, "c GColor") \
    X(GFC_Control_Edit_Color_Inner_Disable, "c GColor") \
    X(GFC_Control_Edit_Combine_Inner_Default, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Inner_Inactive, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Inner_Disable, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Select_Default, "c GColor") \
    X(GFC_Control_Edit_Color_Select_Inactive, "c GColor") \
    X(GFC_Control_Edit_Color_Select_Disable, "c GColor") \
    X(GFC_Control_Edit_Combine_Select_Default, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Select_Inactive, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Select_Disable, "c GColorCombine") \
    X(GFC_Control_Edit_Color_Caret_DragCopy, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_DragMove, "c GColor") \
    X(GFC_Control_Edit_Color_Caret_DragLink, "c GColor") \
    X(GFC_Control_Edit_Combine_Caret_DragCopy, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_DragMove, "c GColorCombine") \
    X(GFC_Control_Edit_Combine_Caret_DragLink, "c GColorCombine") \
    X(GFC_Control_Color_Image_Default, "c GColor") \
    X(GFC_Control_Color_Image_Select, "c GColor") \
    X(GFC_Control_Color_Image_Inactive, "c GColor") \
    X(GFC_Control_Color_Image_InactiveSelect, "c GColor") \
    X(GFC_Control_Color_Image_Disable, "c GColor") \
    X(GFC_Control_Color_Image_DisableSelect, "c GColor") \
    X(GFC_Control_Combine_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Select_Dest, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Select_Factor, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Inactive_Dest, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Inactive_Factor, "c GColorCombine") \
    X(GFC_Control_Combine_Image_InactiveSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Combine_Image_InactiveSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Combine_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Combine_Image_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Combine_Image_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_TextItem, "p<c GComboBoxTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_OuterBorder, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_InnerBorder, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupBoxTable, "p<c GTableCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_ItemEdit, "p<c GEditCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupButton, "p<c GButtonCtrl>") \
    THEME_COMBO_VIEWITEM_SKIN_IDS(X) \
    THEME_COMBO_EDITITEM_SKIN_IDS(X) \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_DisableSelect, "p<c GCtrlBitmapSkin>") \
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
    X(GFC_Control_ComboBox_Color_ViewItem_Inner_Default, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Image_Default, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Text_Default, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_TextShadow_Default, "c GColor") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Inner_Default, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Default_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Default_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Default_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Default_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_ViewItem_Inner_Rollover, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Image_Rollover, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Text_Rollover, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_TextShadow_Rollover, "c GColor") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Inner_Rollover, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Rollover_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Rollover_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Rollover_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Rollover_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Rollover_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Rollover_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_ViewItem_Inner_Select, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Image_Select, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Text_Select, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_TextShadow_Select, "c GColor") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Inner_Select, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Select_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Select_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Select_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Select_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Select_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Select_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_ViewItem_Inner_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Image_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_Text_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Color_ViewItem_TextShadow_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Inner_Disable, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_Text_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_ViewItem_TextShadow_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_PopupItem_Inner_Default, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Image_Default, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Text_Default, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_TextShadow_Default, "c GColor") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Inner_Default, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_Default_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_Default_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_Default_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_Default_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_PopupItem_Inner_Select, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Image_Select, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Text_Select, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_TextShadow_Select, "c GColor") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Inner_Select, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_Select_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_Select_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_Select_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_Select_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_Select_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_Select_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_PopupItem_Inner_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Image_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Text_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_TextShadow_Disable, "c GColor") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Inner_Disable, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Color_PopupItem_Inner_DisableSelect, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Image_DisableSelect, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_Text_DisableSelect, "c GColor") \
    X(GFC_Control_ComboBox_Color_PopupItem_TextShadow_DisableSelect, "c GColor") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Inner_DisableSelect, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Image_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_Text_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_ComboBox_Combine_PopupItem_TextShadow_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_SeparatorItem, "p<c GMenuSeparatorItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem, "p<c GMenuTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Child_Table, "p<c GTableCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Child_Border, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Inactive, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_InactiveDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Submenuselect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Submenuselect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_DisableSelect, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_DisableSelect, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_Menu_Color_Inner_Default, "c GColor") \
    X(GFC_Control_Menu_Color_Text_Default, "c GColor") \
    X(GFC_Control_Menu_Color_TextShadow_Default, "c GColor") \
    X(GFC_Control_Menu_Color_Image_Default, "c GColor") \
    X(GFC_Control_Menu_Color_ToggleImage_Default, "c GColor") \
    X(GFC_Control_Menu_Combine_Inner_Default, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_Default_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_Default_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Color_Inner_Select, "c GColor") \
    X(GFC_Control_Menu_Color_Text_Select, "c GColor") \
    X(GFC_Control_Menu_Color_TextShadow_Select, "c GColor") \
    X(GFC_Control_Menu_Color_Image_Select, "c GColor") \
    X(GFC_Control_Menu_Color_ToggleImage_Select, "c GColor") \
    X(GFC_Control_Menu_Combine_Inner_Select, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_Select_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_Select_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_Select_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_Select_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_Select_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_Select_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_Select_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_Select_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Color_Inner_InactiveSelect, "c GColor") \
    X(GFC_Control_Menu_Color_Text_InactiveSelect, "c GColor") \
    X(GFC_Control_Menu_Color_TextShadow_InactiveSelect, "c GColor") \
    X(GFC_Control_Menu_Color_Image_InactiveSelect, "c GColor") \
    X(GFC_Control_Menu_Color_ToggleImage_InactiveSelect, "c GColor") \
    X(GFC_Control_Menu_Combine_Inner_InactiveSelect, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_InactiveSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_InactiveSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_InactiveSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_InactiveSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_InactiveSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_InactiveSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_InactiveSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_InactiveSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Color_Inner_Disable, "c GColor") \
    X(GFC_Control_Menu_Color_Text_Disable, "c GColor") \
    X(GFC_Control_Menu_Color_TextShadow_Disable, "c GColor") \
    X(GFC_Control_Menu_Color_Image_Disable, "c GColor") \
    X(GFC_Control_Menu_Color_ToggleImage_Disable, "c GColor") \
    X(GFC_Control_Menu_Combine_Inner_Disable, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Color_Inner_DisableSelect, "c GColor") \
    X(GFC_Control_Menu_Color_Text_DisableSelect, "c GColor") \
    X(GFC_Control_Menu_Color_TextShadow_DisableSelect, "c GColor") \
    X(GFC_Control_Menu_Color_Image_DisableSelect, "c GColor") \
    X(GFC_Control_Menu_Color_ToggleImage_DisableSelect, "c GColor") \
    X(GFC_Control_Menu_Combine_Inner_DisableSelect, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Text_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_TextShadow_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_Image_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_Menu_Combine_ToggleImage_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Toggle, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_ToggleDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Toggle, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_ToggleDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Disable, "p<c GCtrlBitmapSkin>") \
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
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_SeparatorItem, "p<c GMenuSeparatorItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_TextItem, "p<c GMenuTextItemRenderer>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Table, "p<c GTableCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Border, "p<c GBorderCtrl>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Inner_Default, "c GColor") \
    X(GFC_Control_MenuBar_Color_Image_Default, "c GColor") \
    X(GFC_Control_MenuBar_Combine_Inner_Default, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_Default_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_Default_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_Default_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_Default_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_Default_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_Default_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Color_Inner_Select, "c GColor") \
    X(GFC_Control_MenuBar_Color_Image_Select, "c GColor") \
    X(GFC_Control_MenuBar_Combine_Inner_Select, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_Select_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_Select_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_Select_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_Select_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_Select_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_Select_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Color_Inner_Disable, "c GColor") \
    X(GFC_Control_MenuBar_Color_Image_Disable, "c GColor") \
    X(GFC_Control_MenuBar_Combine_Inner_Disable, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_Disable_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_Disable_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Color_Inner_DisableSelect, "c GColor") \
    X(GFC_Control_MenuBar_Color_Image_DisableSelect, "c GColor") \
    X(GFC_Control_MenuBar_Combine_Inner_DisableSelect, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Image_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_Text_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_DisableSelect_Dest, "c GColorCombine") \
    X(GFC_Control_MenuBar_Combine_TextShadow_DisableSelect_Factor, "c GColorCombine") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_Default, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_Default, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Rollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_Rollover, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_Rollover, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Select, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_Select, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_Select, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_Disable, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_Disable, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_DisableRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_DisableRollover, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_DisableRollover, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_DisableSelect, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_DisableSelect, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_DisableSelect, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Winoff, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_Winoff, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_Winoff, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_WinoffRollover, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_WinoffRollover, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffDisable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_WinoffDisable, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_WinoffDisable, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffDisableRollover, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_WinoffDisableRollover, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_WinoffDisableRollover, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Nomenuselect, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Text_Nomenuselect, "c GColor") \
    X(GFC_Control_MenuBar_Color_TextShadow_Nomenuselect, "c GColor") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_SeparatorItem_Default, "p<c GCtrlBitmapSkin>") \
    X(GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_SeparatorItem_Disable, "p<c GCtrlBitmapSkin>") \
    X(GFC_Control_MenuBar_Color_Separator, "c GColor") \
    X(GFC_Control_MenuBar_Color_SeparatorShadow, "c GColor") \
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
// A single bit, number 40: ten hex zeros of four bits each stand below the 1. That is outside 32
// bits, hence the 64-bit type, while the toggle word above fits in 32. Button flags that may
// contain this bit must stay in a uint64_t all the way; storing them in a uint32_t leaves 0 of
// this one and drops it without an error, though many compilers can warn. Combined with toggle it
// gives 0x10000000004, since a 32-bit operand is widened before the or. Being inline constexpr,
// both words can sit in a header included by many sources without duplicate definitions.
inline constexpr uint64_t GFC_CF_BUTTON_IMAGE_STYLEID = 0x10000000000ull;
