#pragma once
// The client's own message ids, given by the kit at start after its own: the mouse messages the input hook
// sends to windows, the button message of the number-pad windows and the table's cell messages.

#include <gfc/GObject.h>

#define KVUI_CLIENT_IDS(X) \
    X(KvUI, Input_Mouse_Message_OnEnter) \
    X(KvUI, Input_Mouse_Message_OnLeave) \
    X(KvUI, Input_Mouse_Message_OnDown) \
    X(KvUI, Input_Mouse_Message_OnUp) \
    X(KvUI, Input_Mouse_Message_OnMove) \
    X(KvUI, Input_Mouse_Message_OnWheel) \
    X(KvUI, Input_Mouse_Message_OnDblClick) \
    X(KVUI, MID_BUTTON_EXEC) \
    X(MID, MouseDownTableCell) \
    X(MID, DoubleClickTableCell) \
    X(MID, ClickTableCell) \
    X(MID, MouseEnterTableCell) \
    X(MID, MouseLeaveTableCell)

#define KVUI_DECLARE_CLIENT_ID(space, name) extern GPropertyIdDecl space##_##name;
KVUI_CLIENT_IDS(KVUI_DECLARE_CLIENT_ID)
#undef KVUI_DECLARE_CLIENT_ID
