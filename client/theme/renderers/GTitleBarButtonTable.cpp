// The title-bar button table.

#include "client/theme/renderers/GTitleBarButtonTable.h"

#include "client/theme/language/ThemeIds.h"

// Supplies the rows that drive the title bar's buttons: its layout walks them to add, remove and
// measure button children, and its install walks them beside its own list of template ids. The
// loops stop at the row whose name is null, so that row must stay last. Row order also decides the
// order in which new buttons are inserted, so a change here must be matched in the install's list.
const GTitleBarButton* GetTitleBarButtonTable()
{
// The flag serves as mask and as value, so a button is wanted exactly when its one bit is set.
#define THEME_TITLEBAR_ROW(flag, name, word, message, code) \
    GTitleBarButton{flag, flag, name, GFC_Control_TitleBar_Child_##word, GFC_Control_TitleBar_StyleId_##word, \
                    GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_##word##_Align, \
                    GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_##word##_Index, \
                    GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_##word##_Width, \
                    GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_##word##_Spacing, \
                    GFC_Control_TitleBar_Text_ToolTip_##word, message, code}
    // Built on first use, once the kit has numbered the ids.
    static const GTitleBarButton table[] = {
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_CLOSEBOX, "CloseButton", CloseButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 0),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_COLLAPSEBOX, "CollapseButton", CollapseButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 3),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_COLLAPSERESTOREBOX, "CollapseRestoreButton", CollapseRestoreButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 4),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_MAXBOX, "MaxButton", MaximizeButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 2),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_MAXRESTOREBOX, "MaxRestoreButton", MaximizeRestoreButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 4),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_MINBOX, "MinButton", MinimizeButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 1),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_MINRESTOREBOX, "MinRestoreButton", MinimizeRestoreButton,
                           GFC_Control_TitleBar_Message_OnSystemRequest, 4),
        THEME_TITLEBAR_ROW(GFC_CF_TITLEBAR_HELPBOX, "HelpButton", HelpButton, GFC_Control_TitleBar_Message_OnHelpRequest,
                           0),
        GTitleBarButton{0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
#undef THEME_TITLEBAR_ROW
    // The static array lives until the program ends, so callers may keep row pointers. The ids are
    // stored at the first call and not read again, which is why that call must wait for their
    // numbering.
    return table;
}
