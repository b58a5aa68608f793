#pragma once
// The client's filter on the kit's input: number keys to the number-pad windows, typing and Return into the
// chat input, compositions cancelled where no text field takes them, the client's own mouse messages to
// windows with one enter and one leave per window, the balloon help following the mouse, a press on empty
// space taking the focus from text fields, and the wheel rerouted to the scrollable control under the mouse.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>

class InputHook : public GObject, public GCtrlManagerInputHook
{
public:
    KVUI_DECLARE_CLASS(InputHook)
    static constexpr const char* SOURCE_FILE = "InputHook";
    static constexpr int32_t CHAT_WINDOW_ID = 6;
    static constexpr int32_t BAZAAR_INVENTORY_WINDOW_ID = 312;
    static constexpr int32_t BAZAAR_WINDOW_ID = 309;

    InputHook() = default;
    InputHook(const InputHook& kOther) : GObject(kOther) {}

    int32_t AddRef() override { return GObject::AddRef(); }
    int32_t Release() override { return GObject::Release(); }

    bool OnPreInput(GCtrl* pkControl, GInputMessage& kMessage) override;
    void OnUnhandledInput(GCtrl* pkControl, GInputMessage& kMessage) override { HandleUnhandledInput(pkControl, kMessage); }
    // True when the wheel was handed on.
    bool HandleUnhandledInput(GCtrl* pkControl, GInputMessage& kMessage);

    static bool CheckDoFocusToChatInputEditCtrl(GCtrl* pkControl);
    static bool IsTypingKey(uint32_t uiCode);
    static void TrackWindowMouse(GCtrl* pkControl, const GInputMessage& kMessage);
    // The edit control that last lost the keyboard focus (not referenced; edits write it and clear it when
    // they go).
    static GCtrl* GetLastFocusLostEdit();
    static void SetLastFocusLostEdit(GCtrl* pkEdit);

private:
    static bool IsMouseMessage(uint16_t uiId);
    // Raises the chat window and focuses its input edit; forwards the message there when given.
    static void FocusChatInput(GInputMessage* pkForward);
    static void SendNumberPadKey(const GInputMessage& kMessage);
    static bool RerouteWheel(GCtrl* pkControl, GCtrl* pkUnder, GInputMessage& kMessage);
    // Leaves the window the mouse was in before and enters the one it is in now.
    static void FollowWindowUnderMouse(GCtrl* pkUnder, const GInputMessage& kMessage);
};
